#pragma once

#include "dialogs/EditorDialogBase.h"

class DbConnection;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// A free one-line input: the opener sets the caption, Label1 to Label3 and
// fldInput, and reads fldInput after OK. OK needs a text unless bDarfLeerSein is
// set or the person panel panPERS (hidden unless the opener shows it) is visible;
// its search button fills fldInput with the chosen persons' short names.
class TDlgInput : public EditorDialogBase
{
    Q_OBJECT
    Q_PROPERTY(bool bDarfLeerSein READ bDarfLeerSein WRITE setBDarfLeerSein)

public:
    TDlgInput(QWidget* parent, DbConnection* connection);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* fldInput;
    QWidget* panPERS;
    QToolButton* btnPersSearch;
    QToolButton* btnPersDelete;
    QPushButton* btnHelp;

    bool bDarfLeerSein() const { return m_darfLeerSein; }
    void setBDarfLeerSein(bool on);

    void searchPerson();

protected:
    void loadOnShow() override;

private:
    void enableOk();

    DbConnection* m_connection;
    bool m_darfLeerSein = false;
};

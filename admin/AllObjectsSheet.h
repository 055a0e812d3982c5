#pragma once

#include <QWidget>

class AdoQuery;
class EditableGridModel;
class EditableGridView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM;

// The sheet "Alle Zugriffsobjekte": every row of JYVUSE2 of the user, the code edited in
// place, the key and name searches, and the hidden panel that sets one code on all
// objects of the user.
class AllObjectsSheet : public QWidget
{
    Q_OBJECT

public:
    AllObjectsSheet(TDM& dm, QWidget* parent = nullptr);

    // Shows the rows of this user (empty: none); a pending edit is posted first, and
    // when it is refused the sheet stays on its user with the edit.
    void openFor(const QString& kurzname);
    // Reads the rows of the user again, staying on the current object.
    void reload();
    AdoQuery* tblUse2() const { return m_tblUse2; }
    EditableGridView* grdUse2() const { return m_grdUse2; }

    // Asks for the access code of the advanced functions; the right one shows PanGeheim
    // until the program ends.
    void btnGeheimeFunktionenClick();
    // "...an alle Objekte des Users vergeben!": the user's duplicate rows removed, then
    // the chosen code on all of its objects.
    void setCodeOnAllObjectsClick();

Q_SIGNALS:
    // Codes of the user were stored here: the other views of them read them again.
    void codesChanged();

private:
    QWidget* buildSearch(const QString& caption, const char* editName, const char* buttonName,
                         const char* nextName, const QString& field, bool anywhere);
    QWidget* buildPanGeheim();
    void reopen();

    TDM& m_dm;
    QString m_user;
    AdoQuery* m_tblUse2 = nullptr;
    EditableGridModel* m_model = nullptr;
    EditableGridView* m_grdUse2 = nullptr;
    QLabel* m_header = nullptr;
    QWidget* m_panGeheim = nullptr;
    QComboBox* m_cboCodeForAll = nullptr;
};

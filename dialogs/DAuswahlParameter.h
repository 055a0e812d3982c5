#pragma once

#include "dialogs/EditorDialogBase.h"

#include <QStringList>

class AdoQuery;
class QLabel;
class QLineEdit;
class QListWidget;

// PARAMTEXT1 of every row of a list parameter, in the order of the variants read
// as numbers (variants that are no number follow, by their text). Database errors
// raise DbError; the query is closed afterwards.
QStringList parameterListTexts(AdoQuery* query, const QString& paramName);

// One text out of a list parameter (sPARAMNAME), or a text typed into fldInput.
// OK is enabled only while fldInput holds a text; the opener reads fldInput.
class TDlgAuswahlParameter : public EditorDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QString sPARAMNAME READ sPARAMNAME WRITE setSPARAMNAME)

public:
    TDlgAuswahlParameter(QWidget* parent, AdoQuery* query);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* lboxFunktionen;
    QLineEdit* fldInput;

    QString sPARAMNAME() const { return m_paramName; }
    void setSPARAMNAME(const QString& name) { m_paramName = name; }

protected:
    // Fills the list from the parameter rows.
    void loadOnShow() override;

private:
    void enableOk();

    AdoQuery* m_query;
    QString m_paramName;
};

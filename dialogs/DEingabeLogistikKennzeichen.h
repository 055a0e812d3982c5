#pragma once

#include "dialogs/GridTableDialog.h"
#include "lib/db/DataModul.h"

class QLabel;

// The optional logistics flags of orders for one area ("L" warehouse, "T"
// transport): JYVPARAM rows named "LOG_KENNZ_" and the area letter, one per flag.
class TDlgEingabeLogistikKennzeichen : public GridTableDialog
{
    Q_OBJECT
    Q_PROPERTY(QString sBereich MEMBER sBereich)
    Q_PROPERTY(QString sParamVariante MEMBER sParamVariante)

public:
    explicit TDlgEingabeLogistikKennzeichen(QWidget* parent = nullptr, TDM* dm = DM);

    // The area letter, set by the opener before the dialog is shown.
    QString sBereich;
    // The parameter name of the area's rows, set when the dialog is shown.
    QString sParamVariante;

protected:
    void loadOnShow() override;

private:
    // False, after telling the person, when another row holds the pending row's flag.
    bool flagIsFree() const;

    QLabel* m_labCaption;
};

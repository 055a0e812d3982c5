#pragma once

#include "dialogs/PickListDialog.h"

// Pick list of the user groups. OK or a double click on a row gives the group's
// name (sAuswahl) and ID (iAuswahlID); both stay empty/0 otherwise.
class TDlgSuchBenutzergruppen : public PickListDialog
{
    Q_OBJECT
    Q_PROPERTY(QString sAuswahl READ sAuswahl)
    Q_PROPERTY(int iAuswahlID READ iAuswahlID)

public:
    TDlgSuchBenutzergruppen(QWidget* parent, DbConnection* connection);

    QString sAuswahl() const { return m_sAuswahl; }
    int iAuswahlID() const { return m_iAuswahlID; }

    // Lists every group by name; a failure is shown and leaves the list empty.
    void MakeSQL() override;

protected:
    bool save() override;

private:
    QString m_sAuswahl;
    int m_iAuswahlID = 0;
};

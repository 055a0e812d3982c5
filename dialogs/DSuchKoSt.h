#pragma once

#include "dialogs/PickListDialog.h"

// Pick list of the active cost centres (KOST); the opener reads qrySearchKoStNr
// of the chosen row after OK.
class TDlgSuchKoSt : public PickListDialog
{
    Q_OBJECT
    Q_PROPERTY(int qrySearchKoStNr READ qrySearchKoStNr)

public:
    TDlgSuchKoSt(QWidget* parent, DbConnection* connection);
    ~TDlgSuchKoSt() override;

    int qrySearchKoStNr() const;

    void MakeSQL() override;

protected:
    void loadOnShow() override;
};

#pragma once

#include "dialogs/GridTableDialog.h"
#include "lib/db/DataModul.h"

// The workshop's repair reasons (table repagrund), numbered by the identity.
class TDlgRepaGrund : public GridTableDialog
{
    Q_OBJECT

public:
    explicit TDlgRepaGrund(QWidget* parent = nullptr, TDM* dm = DM);

    // ID of the current row; -1 when the table is closed.
    int iRepaGrund_ID = -1;
};

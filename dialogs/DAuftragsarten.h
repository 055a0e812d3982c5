#pragma once

#include "dialogs/GridTableDialog.h"
#include "lib/db/DataModul.h"

// The next order kind: the highest stored AUFTRAGSART plus 1 (1 for an empty table).
// DbError when the table cannot be read.
int nextAuftragsart(AdoQuery* qry);

// Refuses (DbError naming it) an order-kind number another row of the table has;
// row is the row about to be written. DbError when the table cannot be read.
void refuseTakenAuftragsart(AdoQuery* qry, AdoQuery& row, bool isNew);

// The order kinds (table auftragsarten); a new row gets the next number, a number
// another order kind has is refused.
class TDlgAuftragsarten : public GridTableDialog
{
    Q_OBJECT

public:
    explicit TDlgAuftragsarten(QWidget* parent = nullptr, TDM* dm = DM);

    // AUFTRAGSART of the current row; -1 when the table is closed.
    int iAuftragsart = -1;
};

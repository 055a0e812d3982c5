#pragma once

#include "dialogs/GridTableDialog.h"
#include "lib/db/DataModul.h"

// The project timing kinds (table ProjektTimingArt); each row's text is shown in its
// colour, and a double click chooses that colour.
class TDlgProjektTimingArten : public GridTableDialog
{
    Q_OBJECT

public:
    explicit TDlgProjektTimingArten(QWidget* parent = nullptr, TDM* dm = DM);

protected:
    void loadOnShow() override;

private:
    // Throws DbError when the pending row has the values of another row.
    void refuseIdenticalRow(const QStringList& fields) const;
};

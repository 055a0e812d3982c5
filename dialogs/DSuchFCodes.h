#pragma once

#include "dialogs/PickListDialog.h"

class QComboBox;

// Pick list of the error codes (FEHLCODE): the incremental search isSearch moves to
// the first row whose field of the chosen order (cbkeySort) begins with the text.
// The opener reads tblSearchFehlercode and tblSearchText of the chosen row after OK.
class TDlgSuchFCodes : public PickListDialog
{
    Q_OBJECT
    Q_PROPERTY(QString tblSearchFehlercode READ tblSearchFehlercode)
    Q_PROPERTY(QString tblSearchText READ tblSearchText)

public:
    TDlgSuchFCodes(QWidget* parent, DbConnection* connection);

    QComboBox* cbkeySort;

    QString tblSearchFehlercode() const;
    QString tblSearchText() const;

    // Opens the table in the order of cbkeySort and positions it on the search text.
    void MakeSQL() override;

private:
    void locate();
};

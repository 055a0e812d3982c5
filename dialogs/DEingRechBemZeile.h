#pragma once

#include "dialogs/SingleRowEditor.h"

class QLineEdit;

// Remark and delivery text of incoming invoices: row "EINGRECH" / "BEM".
class TDlgEingRechBemZeile : public SingleRowEditor
{
    Q_OBJECT

public:
    TDlgEingRechBemZeile(QWidget* parent, DbConnection* connection);

    QLineEdit* editBem;
    QLineEdit* editLieferBez;
};

#pragma once

#include "dialogs/SingleRowEditor.h"

class QLineEdit;

// The three purpose lines of payment exports: row "VERWZWECK" / "1".
class TDlgEingVerwZweck : public SingleRowEditor
{
    Q_OBJECT

public:
    TDlgEingVerwZweck(QWidget* parent, DbConnection* connection);

    QLineEdit* editVerwZweck1;
    QLineEdit* editVerwZweck2;
    QLineEdit* editVerwZweck3;
};

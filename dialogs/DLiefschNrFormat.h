#pragma once

#include "dialogs/SingleRowEditor.h"

class QCheckBox;
class QPlainTextEdit;

// Format of the numbers printed for single articles on delivery notes: row
// "MArtEinzDruckNr" / "Format"; a new row is in use (PARAMINT1 1).
class TDlgLiefschNrFormat : public SingleRowEditor
{
    Q_OBJECT

public:
    TDlgLiefschNrFormat(QWidget* parent, DbConnection* connection);

    QPlainTextEdit* dmemoParamText1;
    QCheckBox* chkVerwenden;
};

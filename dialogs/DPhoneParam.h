#pragma once

#include "dialogs/SingleRowEditor.h"

class QLineEdit;

// The telephone dialer: row "Phone" / "Dialer" with the program (PARAMTEXT1) and two
// command lines (PARAMTEXT2, PARAMTEXT3); a new row is in use (PARAMINT1 1).
class TDlgPhoneParam : public SingleRowEditor
{
    Q_OBJECT

public:
    TDlgPhoneParam(QWidget* parent, DbConnection* connection);

    QLineEdit* editProgramm;
    QLineEdit* editKommando1;
    QLineEdit* editKommando2;

private:
    // Buttons inserting their placeholder into one edit, whichever has the focus.
    QWidget* placeholdersFor(QLineEdit* target, const QList<Placeholder>& placeholders);
};

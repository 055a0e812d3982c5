#pragma once

#include "dialogs/SingleRowEditor.h"

class QLabel;
class QTextEdit;
class RichTextActionBar;

// The general e-mail signature: the JYVPARAMTEXT row "EMAILSIGN" as rich text, in
// multi-branch mode the one of the current branch (KENNZ1). Several matching rows:
// the one with the lowest ID.
class TDlgEMailSignatur : public SingleRowEditor
{
    Q_OBJECT

public:
    TDlgEMailSignatur(QWidget* parent, DbConnection* connection);

    QTextEdit* reSignatur;
    RichTextActionBar* tbRichText;
    QLabel* labFilialHinweis;
};

#pragma once

#include <QString>

class QLineEdit;

// A line edit whose length limit holds for typing, not for what it shows: a stored
// text longer than the limit is shown whole and can be shortened, never lengthened,
// so that OK writes it back unchanged unless the user changed it. Qt's maxLength
// alone would cut such a text when it is shown.

// Limits typing in the edit to `limit` characters (raised to the length of the text
// it shows while that is longer).
void limitTyping(QLineEdit* edit, int limit);

// Shows a stored text whole in an edit limited by limitTyping (or by maxLength).
void showStoredText(QLineEdit* edit, const QString& text);

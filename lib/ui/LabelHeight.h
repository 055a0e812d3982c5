#pragma once

class QLabel;

// Gives a one-line label the height that the dots of a capital umlaut and the tails of
// descenders need: some fonts draw them beyond the height the font declares, and a
// label only that high cuts them off ("ÖZBEK" shown as "OZBEK"). For labels whose text
// changes with the data (names).
void keepAccentsVisible(QLabel* label);

#pragma once

class QButtonGroup;

// Checks the button of the id in an exclusive group; an id without a button
// leaves none checked.
void checkRadioId(QButtonGroup& group, int id);

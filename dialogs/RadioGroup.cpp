#include "dialogs/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

void checkRadioId(QButtonGroup& group, int id)
{
    if (QAbstractButton* button = group.button(id)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: lift that for the moment.
    const bool exclusive = group.exclusive();
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(false);
    group.setExclusive(exclusive);
}

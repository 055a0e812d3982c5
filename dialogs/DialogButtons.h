#pragma once

#include "lib/ui/NamedWidget.h"

#include <QPushButton>
#include <QString>

// A push button that Enter never presses (not the dialog's default).
inline QPushButton* namedButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = makeNamed<QPushButton>(name, text, parent);
    button->setAutoDefault(false);
    return button;
}

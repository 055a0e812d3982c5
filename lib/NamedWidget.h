#pragma once

#include <QLatin1String>
#include <QObject>

// Gives a new control the name the program's texts and tests know it by:
// named(new QLabel(parent), "labAusgew").
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <utility>

// A new child widget with its object name: the constructor's arguments come
// before the parent (namedWidget<QLabel>(this, "Label1", "Text:")).
template <class Widget, class... Args>
Widget* namedWidget(QWidget* parent, const QString& name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}

// A push button that Enter never presses (not the dialog's default).
inline QPushButton* namedButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = namedWidget<QPushButton>(parent, name, text);
    button->setAutoDefault(false);
    return button;
}

/*
 * Counts an integer within fixed bounds by two stacked arrow buttons. Both clicks go through
 * setValue(), which clamps, drops a value that is no change and only then stores and signals.
 */
#include "dialogs/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // Holding the button down repeats clicked, so the value runs on until it reaches a bound.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
}

} // namespace

UpDown::UpDown(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum), m_value(minimum),
      m_up(arrowButton(this, Qt::UpArrow, QStringLiteral("btnUp"))),
      m_down(arrowButton(this, Qt::DownArrow, QStringLiteral("btnDown")))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_up);
    column->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { setValue(m_value + 1); });
    connect(m_down, &QToolButton::clicked, this, [this] { setValue(m_value - 1); });
}

void UpDown::setValue(int value)
{
    // With a range of 0 to 10, a click at 10 asks for 11, gets 10 back and emits nothing.
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(value);
}

#pragma once

#include <QWidget>

class QToolButton;

// An up-down control beside an edit: two arrow buttons that count a value within
// a range (the upper one up).
class UpDown : public QWidget
{
    Q_OBJECT

public:
    UpDown(int minimum, int maximum, QWidget* parent);

    int value() const { return m_value; }
    // Kept within the range; valueChanged only for a new value.
    void setValue(int value);
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

Q_SIGNALS:
    void valueChanged(int value);

private:
    int m_minimum;
    int m_maximum;
    int m_value;
    QToolButton* m_up;
    QToolButton* m_down;
};

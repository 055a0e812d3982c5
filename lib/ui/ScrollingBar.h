#pragma once

class QWidget;

// Puts a bar of controls into a horizontal scroll area, so that a narrow window scrolls the
// bar instead of being widened by it. The area takes ownership of the bar.
QWidget* scrollingBar(QWidget* bar, QWidget* parent);

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a person cannot read in a shown window: a column title wider than its column,
// a label's text wider or taller than the label (word-wrapped labels excepted, they
// break their lines), a check box or radio button narrower than its text, a date in a
// grid's first-screen rows cut, a grid column narrower than its widest first-screen
// value while the grid has room for all, a scroll area that needs a horizontal scroll
// bar (at the window's own size). Only
// widgets visible now count; a part cut off by an ancestor counts as cut unless the
// ancestor scrolls. Each finding names the widget's objectName and the text.
namespace testsupport {

enum class Extent
{
    WidthAndHeight,
    Width, // texts cut at the side only
};
QStringList unreadableTexts(const QWidget* root, Extent extent = Extent::WidthAndHeight);

// Shows each page of every pager and tab widget under root in turn (nested ones as
// well) and collects the findings of each, without repeats.
QStringList unreadableTextsOnEveryTab(QWidget* root);

} // namespace testsupport

/*
 * Measures whether the texts in a shown window fit the room they have, and returns German
 * sentences about those that do not. unreadableTexts walks the visible descendants of a widget and
 * sends them to the check for their type; a check compares the pixels needed with the pixels
 * available and appends its findings to a shared list. unreadableTextsOnEveryTab repeats this for
 * the pages whose tabs are visible, going through pagers and tab widgets nested in one another and
 * putting the earlier page back. Measuring relies on finished layouts, so events are processed
 * after each page change.
 */
#include "tests/support/LayoutCheck.h"

#include "lib/ui/Pager.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>

#include <functional>

namespace testsupport {

namespace {

QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    // A widget without an object name is reported by its class, as in "<QLabel ohne Namen>".
    if (name.isEmpty())
        name = QStringLiteral("<%1 ohne Namen>").arg(QString::fromLatin1(w->metaObject()->className()));
    return name;
}

// A text as a label shows it: without the mnemonic marks, split into its lines.
QStringList shownLines(QString text, bool mnemonics)
{
    if (mnemonics) {
        // A doubled mark stands for a real ampersand, so it is parked as a control character while
        // the single marks are removed: "A && &B" becomes "A & B". Removing the marks first would
        // lose it.
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QChar(0x01), QLatin1Char('&'));
    }
    // A carriage return before a line break and blanks at a line's end take no room.
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    return lines;
}

int widestLine(const QFontMetrics& metrics, const QStringList& lines)
{
    int widest = 0;
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The part of the widget that its ancestors leave visible, in its own coordinates; a
// scrolling viewport clips nothing (its content is reached by scrolling).
QRect unclippedRect(const QWidget* w)
{
    // Starts as the whole widget and can only shrink; a widget wholly outside an ancestor ends up
    // with an empty rectangle.
    QRect visible = w->rect();
    QPoint offset;
    for (const QWidget* child = w; child->parentWidget() && !child->isWindow();
         child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        // offset is now the place of w in parent's coordinates, so shifting the parent's rectangle
        // by -offset expresses it in those of w. A label 50 px wide at x = 90 in a parent 100 px
        // wide keeps 10 px.
        offset += child->pos();
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent)
            break;
        visible &= parent->rect().translated(-offset);
    }
    return visible;
}

void checkHeader(const QHeaderView* header, QStringList& found)
{
    const QAbstractItemModel* model = header->model();
    if (!model || header->orientation() != Qt::Horizontal)
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QWidget* view = header->parentWidget();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (title.trimmed().isEmpty())
            continue;
        QFont font = header->font();
        // The model may give a column its own font, and a bold title needs more room than the
        // header's font would suggest.
        const QVariant ownFont = model->headerData(c, Qt::Horizontal, Qt::FontRole);
        if (ownFont.canConvert<QFont>())
            font = ownFont.value<QFont>();
        // The style's margin applies on both sides: a title 70 px wide with a margin of 4 needs
        // 78. Ampersands stay in, as a header title has no mnemonics.
        const int need = widestLine(QFontMetrics(font), shownLines(title, false)) + 2 * margin;
        if (header->sectionSize(c) < need)
            found << QStringLiteral("%1: Spaltentitel \"%2\" braucht %3 px, die Spalte hat %4 px")
                         .arg(nameOf(view ? view : header), title)
                         .arg(need)
                         .arg(header->sectionSize(c));
    }
}

// Width and height the label's text needs.
QSize labelTextSize(const QLabel* label)
{
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        // A text document has a margin of its own by default, which would make the text seem
        // larger than the label draws it.
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        return QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    }
    // A label treats an ampersand as a mnemonic mark only when it has a buddy; otherwise the mark
    // is drawn and takes up width.
    const QStringList lines = shownLines(label->text(), label->buddy() != nullptr);
    const QFontMetrics metrics(label->font());
    return QSize(widestLine(metrics, lines), int(lines.size()) * metrics.height());
}

// Pixels of a one-line plain text's ink (the dots of a capital umlaut, descenders)
// that lie outside the label's visible rows, the line placed as the label places it.
int inkCutOff(const QLabel* label, const QRect& room)
{
    if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()) ||
        label->text().contains(QLatin1Char('\n')))
        return 0;
    const QFontMetrics metrics(label->font());
    const QRect contents = label->contentsRect();
    // Centred vertically unless the alignment says top or bottom. With contents 20 px high and a
    // line height of 16 the line starts 2 px down.
    int lineTop = contents.top() + (contents.height() - metrics.height()) / 2;
    if (label->alignment() & Qt::AlignTop)
        lineTop = contents.top();
    else if (label->alignment() & Qt::AlignBottom)
        lineTop = contents.bottom() + 1 - metrics.height();
    const int baseline = lineTop + metrics.ascent();
    // The tight rectangle is relative to the baseline, with negative values above it, so it is
    // moved down to where the label draws the line. Ink starting at row 3 in a label visible from
    // row 5 is cut by 2 px.
    const QRect ink = metrics.tightBoundingRect(label->text()).translated(0, baseline);
    return qMax(qMax(0, room.top() - ink.top()), qMax(0, ink.bottom() - room.bottom()));
}

void checkLabel(const QLabel* label, bool heights, QStringList& found)
{
    // Word wrap fits the text to the width by breaking lines, so a single-line measurement would
    // say nothing about it.
    if (label->text().trimmed().isEmpty() || label->wordWrap())
        return;
    const QSize need = labelTextSize(label);
    // A negative indent means that the label chooses one itself; it is counted as 0 so that it
    // does not add room.
    const int margins = 2 * label->margin() + qMax(0, label->indent());
    const QRect room = label->contentsRect() & unclippedRect(label);
    const int width = room.width() - margins;
    const int height = room.height();
    const QString text = label->text().left(80);
    if (width < need.width())
        found << QStringLiteral("%1: Text \"%2\" braucht %3 px Breite, sichtbar sind %4 px")
                     .arg(nameOf(label), text)
                     .arg(need.width())
                     .arg(width);
    if (!heights)
        return;
    // The ink is looked at only when the line height fits, so a label gets at most one finding
    // about its height.
    if (height < need.height())
        found << QStringLiteral("%1: Text \"%2\" braucht %3 px Höhe, sichtbar sind %4 px")
                     .arg(nameOf(label), text)
                     .arg(need.height())
                     .arg(height);
    else if (const int cut = inkCutOff(label, room); cut > 0)
        found << QStringLiteral("%1: Text \"%2\" oben oder unten um %3 px abgeschnitten")
                     .arg(nameOf(label), text)
                     .arg(cut);
}

bool looksLikeDate(const QVariant& value, const QString& text)
{
    // The pattern is tied only to the start, so a time may follow the date. The word boundary
    // rejects longer digit runs: "1.2.2024 12:00" matches, "1.2.12345" does not.
    static const QRegularExpression date(QStringLiteral(R"(^\d{1,2}\.\d{1,2}\.\d{2,4}\b)"));
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime || date.match(text).hasMatch();
}

// Width a cell needs to show its text whole, as its delegate measures it (the grid
// line included).
int cellNeed(const QTableView* view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.features = view->wordWrap() ? QStyleOptionViewItem::WrapText : QStyleOptionViewItem::None;
    const QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    // The grid line is drawn inside the section's width but is not part of the delegate's hint,
    // hence the extra pixel.
    return delegate->sizeHint(option, index).width() + (view->showGrid() ? 1 : 0);
}

// The cells of the rows on the first screen: a date is shown whole; where the grid has
// room for every column's widest value, no column is narrower than its widest value.
void checkGridCells(const QTableView* view, QStringList& found)
{
    const QAbstractItemModel* model = view->model();
    if (!model || model->rowCount() == 0)
        return;
    const QHeaderView* header = view->horizontalHeader();
    // One and a half font heights separate single-line rows from taller ones: with a font height
    // of 16, a row above 24 px counts as wrapped when the view wraps words.
    const int oneLine = view->fontMetrics().height() * 3 / 2;
    const int lastRow = [&] {
        // rowAt gives -1 when the rows end above the bottom of the viewport; the last row of the
        // model is then the last one on screen.
        const int r = view->rowAt(view->viewport()->height() - 1);
        return r < 0 ? model->rowCount() - 1 : r;
    }();
    // Stays 0 for a column that shows only blank or wrapped cells, so such a column cannot be
    // reported as too narrow below.
    QList<int> need(model->columnCount(), 0);
    QList<QString> widest(model->columnCount());
    QStringList cutDates;
    for (int row = qMax(0, view->rowAt(0)); row <= lastRow; ++row) {
        if (view->isRowHidden(row))
            continue;
        // Text broken into the lines of a taller row takes no more width.
        const bool wraps = view->wordWrap() && view->rowHeight(row) > oneLine;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QModelIndex index = model->index(row, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            const int cell = cellNeed(view, index);
            const bool date = looksLikeDate(index.data(Qt::DisplayRole), text);
            // At most three cut dates are named for each grid, so that a narrow date column does
            // not fill the list with one finding per row.
            if (date && header->sectionSize(c) < cell && cutDates.size() < 3)
                cutDates << QStringLiteral(
                                "%1: Datum \"%2\" in Spalte \"%3\" braucht %4 px, die Spalte hat %5 px")
                                .arg(nameOf(view), text, model->headerData(c, Qt::Horizontal).toString())
                                .arg(cell)
                                .arg(header->sectionSize(c));
            if (!wraps && cell > need[c]) {
                need[c] = cell;
                widest[c] = text;
            }
        }
    }
    // Added before the test for room, because a cut date is reported even when the grid is too
    // small for all its columns.
    found << cutDates;
    int total = 0;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!header->isSectionHidden(c))
            total += qMax(need[c], header->sectionSizeHint(c));
    if (total > view->viewport()->width())
        return;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!header->isSectionHidden(c) && header->sectionSize(c) < need[c])
            found << QStringLiteral("%1: Wert \"%2\" in Spalte \"%3\" braucht %4 px, die Spalte hat %5 px "
                                    "(Platz wäre da)")
                         .arg(nameOf(view), widest[c].left(60),
                              model->headerData(c, Qt::Horizontal).toString())
                         .arg(need[c])
                         .arg(header->sectionSize(c));
}

// A page or dialog at its size needs no horizontal scrolling of its own.
void checkScrollArea(const QScrollArea* area, QStringList& found)
{
    const QScrollBar* bar = area->horizontalScrollBar();
    // The bar's maximum is how far the content can be scrolled, which is the number of pixels it
    // is too wide.
    if (bar->isVisible() && bar->maximum() > 0)
        found << QStringLiteral("%1: waagrechter Rollbalken (%2 px zu breit)")
                     .arg(nameOf(area))
                     .arg(bar->maximum());
}

void checkButton(const QAbstractButton* button, bool heights, QStringList& found)
{
    if (button->text().trimmed().isEmpty())
        return;
    const QRect room = unclippedRect(button);
    // The hint covers the check or radio indicator as well as the text. Its full width is
    // required, but for the height one line of text is enough: with a hint of 22 and a font height
    // of 16, 18 px pass and 15 px do not.
    const QSize need = button->sizeHint();
    if (room.width() < need.width() ||
        (heights && room.height() < qMin(need.height(), button->fontMetrics().height())))
        found << QStringLiteral("%1: Beschriftung \"%2\" braucht %3 × %4 px, sichtbar sind %5 × %6 px")
                     .arg(nameOf(button), button->text())
                     .arg(need.width())
                     .arg(need.height())
                     .arg(room.width())
                     .arg(room.height());
}

void settle()
{
    // Handling a layout event can post further ones, for example to child widgets, so a single
    // pass may leave sizes that are not final.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Declared ahead because visitPages and collectOnTabs call each other.
void collectOnTabs(QWidget* root, QWidget* scope, QStringList& found);

// Showing the pages of a pager or a tab widget.
struct PageSwitcher
{
    std::function<int()> count;
    std::function<QWidget*(int)> page;      // nullptr: its tab is hidden
    std::function<void(QWidget*)> activate; // nullptr: back to the page shown before
    QWidget* before = nullptr;
};

PageSwitcher switcherOf(Pager* pager)
{
    // The active page is read here, so the switcher must be made before any page is activated. The
    // functions hold the plain pointer and are valid only while the pager lives.
    return {[pager] { return pager->count(); },
            [pager](int i) { return pager->isTabVisible(pager->pageAt(i)) ? pager->pageAt(i) : nullptr; },
            [pager](QWidget* page) { pager->setActivePage(page); }, pager->activePage()};
}

PageSwitcher switcherOf(QTabWidget* tabs)
{
    return {[tabs] { return tabs->count(); },
            [tabs](int i) { return tabs->isTabVisible(i) ? tabs->widget(i) : nullptr; },
            [tabs](QWidget* page) { tabs->setCurrentWidget(page); }, tabs->currentWidget()};
}

// Every page, each shown in turn, then the page shown before.
void visitPages(QWidget* root, const PageSwitcher& tabs, QStringList& found)
{
    for (int i = 0; i < tabs.count(); ++i) {
        QWidget* page = tabs.page(i);
        if (!page)
            continue;
        tabs.activate(page);
        settle();
        // The whole root is measured again for each page, so a finding outside the pages turns up
        // every time; only texts not yet in the list are added.
        for (const QString& f : unreadableTexts(root))
            if (!found.contains(f))
                found << f;
        // Nested tabs are visited while their page is showing, since unreadableTexts skips hidden
        // widgets. They are back on their own earlier page before the next outer page is shown.
        collectOnTabs(root, page, found);
    }
    if (tabs.before)
        tabs.activate(tabs.before);
    settle();
}

// The pagers and tab widgets directly under scope (not those inside another one).
void collectOnTabs(QWidget* root, QWidget* scope, QStringList& found)
{
    // Going down one level at a time lets the walk stop at a pager or tab widget, whose pages
    // visitPages enters itself; a full search would find inner ones while their page is hidden.
    for (QWidget* child : scope->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* pager = qobject_cast<Pager*>(child))
            visitPages(root, switcherOf(pager), found);
        else if (auto* tabs = qobject_cast<QTabWidget*>(child))
            visitPages(root, switcherOf(tabs), found);
        else
            collectOnTabs(root, child, found);
    }
}

} // namespace

QStringList unreadableTexts(const QWidget* root, Extent extent)
{
    const bool heights = extent == Extent::WidthAndHeight;
    QStringList found;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        // Skips dialogs and other windows that are children of root but are laid out on their own.
        // If root itself is not shown, nothing is measured and the list comes back empty.
        if (!w->isVisible() || !w->isVisibleTo(root->window()) || w->window() != root->window())
            continue;
        if (const auto* header = qobject_cast<const QHeaderView*>(w))
            checkHeader(header, found);
        else if (const auto* label = qobject_cast<const QLabel*>(w))
            checkLabel(label, heights, found);
        else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            checkButton(static_cast<const QAbstractButton*>(w), heights, found);
        else if (const auto* view = qobject_cast<const QTableView*>(w))
            checkGridCells(view, found);
        else if (const auto* area = qobject_cast<const QScrollArea*>(w); area && heights)
            checkScrollArea(area, found);
    }
    return found;
}

QStringList unreadableTextsOnEveryTab(QWidget* root)
{
    // Lets pending layout work finish before the first measurement; the walk through the tabs then
    // adds what the first view did not show.
    settle();
    QStringList found = unreadableTexts(root);
    collectOnTabs(root, root, found);
    return found;
}

} // namespace testsupport

/*
 * Puts a formatting bar above rich text edits and carries out its commands. ToolRichInit creates a
 * panel for each suitable edit and has it build its controls; a click or choice then goes to the
 * richformat functions, which change the text and report whether to mark it edited. The other way
 * round, signals of the edit run showState, which sets the controls from the text while m_showing
 * stops that from counting as a choice. A button's number, kept in its "Tag" property, ties
 * together its look, its action and its checked state.
 */
#include "lib/ui/tRichFont.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include <algorithm>

namespace richformat {
namespace {

// A twip is a twentieth of a point, so 360 twips are 18 points, or 24 pixels at 96 dpi.
constexpr double kIndentStep = 24; // pixels: 360 twips

// Merges the format into the selection and into the format of what is typed next
// (only the latter without a selection, as a rich edit does); true when either changed.
bool mergeFormat(QTextEdit* edit, const QTextCharFormat& format)
{
    const QTextCursor cursor = edit->textCursor();
    // The merge itself does not report a change, so the selection is compared as HTML before and
    // after; the cost grows with the length of the selection.
    const QString before = cursor.hasSelection() ? cursor.selection().toHtml() : QString();
    const QTextCharFormat typedBefore = edit->currentCharFormat();
    edit->mergeCurrentCharFormat(format);
    const QTextCursor now = edit->textCursor();
    const QString after = now.hasSelection() ? now.selection().toHtml() : QString();
    // Without a selection both HTML strings are empty and the typing format alone decides.
    return before != after || typedBefore != edit->currentCharFormat();
}

} // namespace

bool isOn(const QTextCharFormat& format, Toggle what)
{
    switch (what) {
    case Toggle::Bold:
        // Weights between Normal and Bold, such as DemiBold, count as bold too.
        return format.fontWeight() > QFont::Normal;
    case Toggle::Italic:
        return format.fontItalic();
    case Toggle::Underline:
        return format.fontUnderline();
    case Toggle::StrikeOut:
        return format.fontStrikeOut();
    case Toggle::SubScript:
        return format.verticalAlignment() == QTextCharFormat::AlignSubScript;
    case Toggle::SuperScript:
        return format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    }
    return false;
}

QTextCharFormat shownFormat(const QTextEdit* edit)
{
    const QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        return edit->currentCharFormat();
    QTextCursor first(edit->document());
    // A cursor's charFormat is that of the character before it, hence the + 1: for a selection
    // from 4 to 9, position 5 gives the format of character 4.
    first.setPosition(cursor.selectionStart() + 1);
    return first.charFormat();
}

// True only when every selected character has the format; the selection is walked by fragments,
// runs of text with one format.
bool isOn(const QTextEdit* edit, Toggle what)
{
    const QTextCursor cursor = edit->textCursor();
    if (!cursor.hasSelection())
        return isOn(edit->currentCharFormat(), what);
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    bool anyCharacter = false;
    for (QTextBlock block = edit->document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments can reach beyond the selection, which is half open: for 3 to 6, a fragment
            // covering 0 to 3 or starting at 6 is skipped, one covering 2 to 7 counts.
            if (fragment.position() >= end || fragment.position() + fragment.length() <= start)
                continue;
            anyCharacter = true;
            if (!isOn(fragment.charFormat(), what))
                return false;
        }
    }
    // Only paragraph ends selected: the format of what is typed there.
    return anyCharacter || isOn(edit->currentCharFormat(), what);
}

bool toggle(QTextEdit* edit, Toggle what)
{
    // A partly formatted selection counts as off, so the first toggle formats all of it and the
    // second removes the format.
    const bool on = !isOn(edit, what);
    QTextCharFormat format;
    switch (what) {
    case Toggle::Bold:
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case Toggle::Italic:
        format.setFontItalic(on);
        break;
    case Toggle::Underline:
        format.setFontUnderline(on);
        break;
    case Toggle::StrikeOut:
        format.setFontStrikeOut(on);
        break;
    case Toggle::SubScript:
        // Subscript and superscript share one property, so switching one on replaces the other.
        format.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
        break;
    case Toggle::SuperScript:
        format.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
        break;
    }
    return mergeFormat(edit, format);
}

// The alignment must hold horizontal flags only: it is compared with the masked value of each
// paragraph, and a vertical flag would make every comparison differ.
bool setAlignment(QTextEdit* edit, Qt::Alignment alignment)
{
    QTextCursor cursor = edit->textCursor();
    const int end = cursor.selectionEnd();
    QTextBlock block = edit->document()->findBlock(cursor.selectionStart());
    bool changed = false;
    // The end is included, so that a plain cursor at the start of a paragraph still finds it: with
    // start and end both 10 and a paragraph at 10, "<" would skip it.
    while (block.isValid() && block.position() <= end) {
        if ((block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) != alignment)
            changed = true;
        block = block.next();
    }
    if (changed)
        edit->setAlignment(alignment);
    return changed;
}

// The list at the cursor decides between three cases: the same style is removed, another style is
// changed, and no list means a new one.
bool toggleList(QTextEdit* edit, QTextListFormat::Style style)
{
    QTextCursor cursor = edit->textCursor();
    const QTextList* current = cursor.currentList();
    // Groups the changes to all paragraphs into one undo step.
    cursor.beginEditBlock();
    if (current && current->format().style() == style) {
        const int end = cursor.selectionEnd();
        QTextBlock block = edit->document()->findBlock(cursor.selectionStart());
        while (block.isValid() && block.position() <= end) {
            // Asked for each paragraph, as the selection can also take in plain paragraphs and
            // other lists; those lists lose their selected items whatever their style.
            if (QTextList* list = block.textList()) {
                list->remove(block);
                QTextCursor c(block);
                // Read after the removal: a format taken earlier would still tie the paragraph to
                // the list and put it back.
                QTextBlockFormat format = block.blockFormat();
                // Removing an item moves the list's indent into the paragraph, which would
                // otherwise stay indented.
                format.setIndent(0);
                c.setBlockFormat(format);
            }
            block = block.next();
        }
    } else if (current) {
        QTextListFormat format = current->format();
        format.setStyle(style);
        // Applies to the whole list, including items outside the selection.
        cursor.currentList()->setFormat(format);
    } else {
        cursor.createList(style);
    }
    cursor.endEditBlock();
    return true;
}

// In a list the steps change the level of the whole list; elsewhere they move the left margin of
// each selected paragraph. Negative steps go back.
bool indent(QTextEdit* edit, int steps)
{
    QTextCursor cursor = edit->textCursor();
    if (QTextList* list = cursor.currentList()) {
        QTextListFormat format = list->format();
        // Level 1 is the lowest: at level 1, a step of -1 gives max(1, 0) = 1 and the answer is
        // false.
        const int level = std::max(1, format.indent() + steps);
        if (level == format.indent())
            return false;
        format.setIndent(level);
        list->setFormat(format);
        return true;
    }
    const int end = cursor.selectionEnd();
    QTextBlock block = edit->document()->findBlock(cursor.selectionStart());
    bool changed = false;
    cursor.beginEditBlock();
    while (block.isValid() && block.position() <= end) {
        QTextBlockFormat format = block.blockFormat();
        // Stops at the edge: a margin of 24 with -2 steps gives max(0, -24) = 0, while 10 with one
        // step gives 34.
        const double margin = std::max(0.0, format.leftMargin() + steps * kIndentStep);
        if (margin != format.leftMargin()) {
            format.setLeftMargin(margin);
            QTextCursor(block).setBlockFormat(format);
            changed = true;
        }
        block = block.next();
    }
    cursor.endEditBlock();
    return changed;
}

bool setFontFamily(QTextEdit* edit, const QString& family)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    return mergeFormat(edit, format);
}

bool setFontPointSize(QTextEdit* edit, int points)
{
    if (points <= 0)
        return false;
    QTextCharFormat format;
    format.setFontPointSize(points);
    return mergeFormat(edit, format);
}

// Sets all parts of the font in one merge, so that a single comparison covers them; sub- and
// superscript stay as they are.
bool setFont(QTextEdit* edit, const QFont& font)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{font.family()});
    // A font sized in pixels reports -1 here; the text then keeps its size.
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    // Brings other weights down to the two that the bold toggle sets.
    format.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    format.setFontStrikeOut(font.strikeOut());
    return mergeFormat(edit, format);
}

} // namespace richformat

namespace {

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

FontSizeBox::FontSizeBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(1, 1638);
    // Reports a typed value only on Enter or when the focus leaves; otherwise typing 12 would
    // first set the text to size 1.
    setKeyboardTracking(false);
}

void FontSizeBox::keyPressEvent(QKeyEvent* event)
{
    QSpinBox::keyPressEvent(event);
    // The spin box takes the value over but leaves Enter unaccepted, and it would go on to the
    // parent, where a dialog presses its default button.
    if (isEnter(event))
        event->accept();
}

FontNameBox::FontNameBox(QWidget* parent) : QFontComboBox(parent)
{
    // A name typed in is not added to the list as a new entry.
    setInsertPolicy(QComboBox::NoInsert);
}

void FontNameBox::keyPressEvent(QKeyEvent* event)
{
    QFontComboBox::keyPressEvent(event);
    if (isEnter(event))
        event->accept();
}

namespace {

constexpr int kBarHeight = 28;
constexpr int kButtonSize = 28;
constexpr int kSizeSpinWidth = 58;
// Dynamic property holding the number of a button; on an edit, ToolRichInit reads it to leave that
// edit out.
const char* const kTag = "Tag";

struct ButtonLook
{
    QString text;
    QString hint;
};

// Numbers without a look of their own show the number itself and have no hint.
ButtonLook lookOf(int number)
{
    switch (number) {
    case 1:
        return {QStringLiteral("💾"), QStringLiteral("Speichern")};
    case 2:
        return {QStringLiteral("✗"), QStringLiteral("Text löschen")};
    case 11:
        return {QStringLiteral("F"), QStringLiteral("Fett")};
    case 12:
        return {QStringLiteral("K"), QStringLiteral("Kursiv")};
    case 13:
        return {QStringLiteral("U"), QStringLiteral("Unterstrichen")};
    case 16:
        return {QStringLiteral("S"), QStringLiteral("Durchgestrichen")};
    case 17:
        return {QStringLiteral("•"), QStringLiteral("Aufzählung")};
    case 20:
        return {QStringLiteral("⇤"), QStringLiteral("Linksbündig")};
    case 21:
        return {QStringLiteral("↔"), QStringLiteral("Zentriert")};
    case 22:
        return {QStringLiteral("⇥"), QStringLiteral("Rechtsbündig")};
    default:
        return {QString::number(number), {}};
    }
}

// Draws the letter of a button in the format it switches, so "F" is bold and "K" italic.
void styleGlyph(QToolButton* button, int number)
{
    QFont font = button->font();
    font.setBold(number == 11);
    font.setItalic(number == 12);
    font.setUnderline(number == 13);
    font.setStrikeOut(number == 16);
    button->setFont(font);
}

Qt::Alignment alignmentOf(int number)
{
    return number == 21 ? Qt::AlignHCenter : number == 22 ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace

TRichFontPanel::TRichFontPanel(QTextEdit* edit, QWidget* parent) : QWidget(parent), m_edit(edit)
{
    // ToolRichInit finds an earlier bar of the same edit by this name.
    setObjectName(QStringLiteral("pan") + edit->objectName());
    setFixedHeight(kBarHeight);
    connect(edit, &QTextEdit::cursorPositionChanged, this, &TRichFontPanel::showState);
    connect(edit, &QTextEdit::selectionChanged, this, &TRichFontPanel::showState);
    connect(edit, &QTextEdit::currentCharFormatChanged, this, &TRichFontPanel::showState);
    // Typing marks the row edited; loading a stored text clears the mark.
    connect(edit->document(), &QTextDocument::modificationChanged, this, &TRichFontPanel::setEditing);
}

QToolButton* TRichFontPanel::button(int number) const
{
    // Direct children only, so that buttons inside other controls are not taken for one of the
    // bar's.
    for (QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->property(kTag).toInt() == number)
            return b;
    return nullptr;
}

void TRichFontPanel::setEditing(bool editing)
{
    m_editing = editing;
    // This can signal modificationChanged and come back here once; the document is then already
    // unmodified, signals nothing more, and the calls end.
    if (!editing)
        m_edit->document()->setModified(false);
    if (spSave)
        spSave->setEnabled(editing);
}

// Can be called again: the old controls are deleted and the pointers to them cleared before new
// ones are made.
void TRichFontPanel::buildButtons(const QSet<int>& numbers)
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    spSave = nullptr;
    cboFont = nullptr;
    FontHi = nullptr;
    // A QSet has no order; sorting puts the controls from left to right by number.
    QList<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    int x = 0;
    int height = kBarHeight;
    for (const int number : sorted) {
        // Number 10 stands for two controls, the font name and its size.
        if (number == 10) {
            cboFont = new FontNameBox(this);
            cboFont->setObjectName(QStringLiteral("cboFont"));
            cboFont->setProperty(kTag, number);
            cboFont->setGeometry(x, 0, cboFont->sizeHint().width(), cboFont->sizeHint().height());
            x += cboFont->width() + 1;
            FontHi = new FontSizeBox(this);
            FontHi->setObjectName(QStringLiteral("FontHi"));
            FontHi->setGeometry(x, 0, kSizeSpinWidth, FontHi->sizeHint().height());
            x += kSizeSpinWidth + 1;
            height = std::max({height, cboFont->height(), FontHi->height()});
            // A choice of the user's (not each completion while a name is typed).
            connect(cboFont, &QComboBox::activated, this, &TRichFontPanel::fontComboBoxChange);
            // Unlike activated, valueChanged also fires when showState sets the value, so
            // spinEditChange relies on m_showing.
            connect(FontHi, &QSpinBox::valueChanged, this, &TRichFontPanel::spinEditChange);
            continue;
        }
        auto* b = new QToolButton(this);
        const ButtonLook look = lookOf(number);
        b->setObjectName(number == 1 ? QStringLiteral("spSave") : QStringLiteral("sp%1").arg(number));
        b->setProperty(kTag, number);
        b->setText(look.text);
        b->setToolTip(look.hint);
        b->setAutoRaise(true);
        // Formats and alignments stay pressed to show the state of the text; 1 and 2 are plain
        // actions.
        b->setCheckable(number >= 11 && number <= 22 && number != 18 && number != 19);
        styleGlyph(b, number);
        b->setGeometry(x, 0, kButtonSize, kButtonSize);
        x += kButtonSize + 1;
        connect(b, &QToolButton::clicked, this, [this, number] { spClick(number); });
        if (number == 1) {
            spSave = b;
            // A rebuild in the middle of editing keeps the save button usable.
            spSave->setEnabled(m_editing);
        }
    }
    setFixedHeight(height);
    setMinimumWidth(x);
    showState();
}

void TRichFontPanel::spClick(int number)
{
    bool changed = false;
    switch (number) {
    case 1:
        // Does nothing when the text is unedited. Without a save function the mark is simply
        // cleared; when the function answers false, the text stays marked.
        if (m_editing && (!m_save || m_save()))
            setEditing(false);
        return;
    case 2:
        m_edit->clear();
        // Comes after clear(), which resets the document as loading a text does and can take the
        // mark away.
        setEditing(true);
        emit edited();
        return;
    case 11:
        changed = richformat::toggle(m_edit, richformat::Toggle::Bold);
        break;
    case 12:
        changed = richformat::toggle(m_edit, richformat::Toggle::Italic);
        break;
    case 13:
        changed = richformat::toggle(m_edit, richformat::Toggle::Underline);
        break;
    case 16:
        changed = richformat::toggle(m_edit, richformat::Toggle::StrikeOut);
        break;
    case 17:
        changed = richformat::toggleList(m_edit, QTextListFormat::ListDisc);
        break;
    case 20:
    case 21:
    case 22:
        changed = richformat::setAlignment(m_edit, alignmentOf(number));
        break;
    default:
        break;
    }
    if (changed) {
        setEditing(true);
        emit edited();
    }
    // A checkable button flips itself when clicked. Clicking "left" on text already aligned left
    // changes nothing but releases the button, and this presses it again.
    showState();
}

void TRichFontPanel::fontComboBoxChange()
{
    if (m_showing || !cboFont)
        return;
    if (richformat::setFontFamily(m_edit, cboFont->currentFont().family())) {
        setEditing(true);
        emit edited();
    }
}

void TRichFontPanel::spinEditChange()
{
    if (m_showing || !FontHi)
        return;
    if (richformat::setFontPointSize(m_edit, FontHi->value())) {
        setEditing(true);
        emit edited();
    }
}

void TRichFontPanel::showState()
{
    m_showing = true;
    const QTextCharFormat format = richformat::shownFormat(m_edit);
    if (cboFont) {
        const QStringList families = format.fontFamilies().toStringList();
        // Text without a font or size of its own is shown with the default of the document.
        const QString family =
            families.isEmpty() ? m_edit->document()->defaultFont().family() : families.first();
        cboFont->setCurrentFont(QFont(family));
    }
    if (FontHi) {
        const double points = format.fontPointSize() > 0 ? format.fontPointSize()
                                                         : m_edit->document()->defaultFont().pointSizeF();
        // The box holds whole points, so 10.5 shows as 11; m_showing keeps this rounding from
        // being written into the text.
        FontHi->setValue(qRound(points));
    }
    const auto check = [this](int number, bool down) {
        if (QToolButton* b = button(number))
            b->setChecked(down);
    };
    check(11, richformat::isOn(m_edit, richformat::Toggle::Bold));
    check(12, richformat::isOn(m_edit, richformat::Toggle::Italic));
    check(13, richformat::isOn(m_edit, richformat::Toggle::Underline));
    check(16, richformat::isOn(m_edit, richformat::Toggle::StrikeOut));
    const QTextCursor cursor = m_edit->textCursor();
    check(17, cursor.currentList() && cursor.currentList()->format().style() == QTextListFormat::ListDisc);
    const Qt::Alignment align = m_edit->alignment() & Qt::AlignHorizontal_Mask;
    // Left is whatever is not centred, right or justified; justified text leaves all three buttons
    // up.
    check(20, !(align & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)));
    check(21, bool(align & Qt::AlignHCenter));
    check(22, bool(align & Qt::AlignRight));
    if (spSave)
        spSave->setEnabled(m_editing);
    m_showing = false;
}

QSet<int>& toolRichButtons()
{
    static QSet<int> buttons;
    return buttons;
}

void ToolRichButton(TRichFontPanel* panel, const QSet<int>& buttons)
{
    panel->buildButtons(buttons);
    // The set used last becomes the one that later calls of ToolRichInit give to their bars.
    toolRichButtons() = buttons;
}

void removeEmbeddedObjects(QTextEdit* edit)
{
    QTextDocument* doc = edit->document();
    const char* const guarded = "noEmbeddedObjects";
    // Marks the document as connected, so that repeated calls do not add a further connection each
    // time.
    if (doc->property(guarded).toBool())
        return;
    doc->setProperty(guarded, true);
    // The call is queued and may run after the document is gone, hence the QPointer.
    const auto strip = [doc = QPointer<QTextDocument>(doc)] {
        if (!doc)
            return;
        const QString text = doc->toRawText();
        // Runs backwards, because a removal shifts the positions after it: with objects at 2 and
        // 5, removing 5 leaves 2 in place. Each removal queues another pass, which ends the chain
        // once it finds nothing.
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            if (text.at(i) != QChar::ObjectReplacementCharacter)
                continue;
            QTextCursor cursor(doc);
            cursor.setPosition(int(i));
            cursor.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    };
    // After the paste or drop has finished: the document is not changed inside its own signal.
    QObject::connect(doc, &QTextDocument::contentsChange, edit, strip, Qt::QueuedConnection);
    // Handles what the text already contains, as the connection reacts only to later changes.
    strip();
}

void ToolRichInit(QWidget* form)
{
    if (toolRichButtons().isEmpty())
        toolRichButtons() = {10, 11, 12, 13, 17, 20, 21, 22};
    for (QTextEdit* edit : form->findChildren<QTextEdit*>()) {
        // A "Tag" of -10 keeps an edit without a bar.
        if (edit->property(kTag).toInt() == -10)
            continue;
        QWidget* parent = edit->parentWidget();
        if (!parent)
            continue;
        removeEmbeddedObjects(edit);
        edit->setAcceptRichText(true);
        // A repeated call replaces the earlier bar instead of adding a second one.
        delete form->findChild<QWidget*>(QStringLiteral("pan") + edit->objectName());
        auto* panel = new TRichFontPanel(edit, parent);
        // In a box layout the bar takes the edit's place in the order and the edit follows it.
        // Otherwise the bar's height is cut from the top of the edit: one 200 high becomes 172,
        // below a bar of 28.
        if (auto* box = qobject_cast<QBoxLayout*>(parent->layout()); box && box->indexOf(edit) >= 0) {
            box->insertWidget(box->indexOf(edit), panel);
        } else {
            // Must come before the edit is moved, as it reads the edit's old position.
            panel->setGeometry(edit->x(), edit->y(), edit->width(), kBarHeight);
            edit->setGeometry(edit->x(), edit->y() + kBarHeight, edit->width(),
                              std::max(0, edit->height() - kBarHeight));
        }
        // isVisibleTo also works while the form is not yet shown, when isVisible would be false
        // for every edit.
        panel->setVisible(edit->isVisibleTo(parent));
        ToolRichButton(panel, toolRichButtons());
    }
}

/*
 * Drives two formatting bars for a QTextEdit, the panel that ToolRichInit puts above an edit and
 * the RichTextActionBar, and reads the result back from the formats of the characters. The toggle
 * tests and those of typed sizes and font names run the same steps on either bar, chosen by a data
 * column. Which buttons a panel gets comes from the set in toolRichButtons(), which outlives a
 * single test. A test that wants other buttons must therefore change the set before it calls
 * ToolRichInit, and init() empties it before the next test.
 */
#include "lib/ui/RichTextActionBar.h"
#include "lib/ui/tRichFont.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

using testsupport::ScopedFakeUi;

namespace {

// A form with two rich edits in a column; the second carries Tag -10.
struct Form
{
    // The edits are children of widget, which deletes them. ToolRichInit is left to the test, so
    // that text, alignment and the button set can be prepared first.
    Form()
    {
        auto* column = new QVBoxLayout(&widget);
        first = new QTextEdit(&widget);
        first->setObjectName("reText");
        second = new QTextEdit(&widget);
        second->setObjectName("reOhne");
        // ToolRichInit builds no bar for an edit with this Tag; defaultBarAndTagExcluded checks
        // that.
        second->setProperty("Tag", -10);
        column->addWidget(first);
        column->addWidget(second);
    }
    // A panel is found by its object name, "pan" before the name of its edit: "reText" gives
    // "panreText". The result is null if the edit has no panel.
    TRichFontPanel* bar(const QString& edit) const { return widget.findChild<TRichFontPanel*>("pan" + edit); }

    QWidget widget;
    QTextEdit* first;
    QTextEdit* second;
};

// Selects the characters [from, to) of the edit.
void select(QTextEdit* edit, int from, int to)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // The cursor made above is separate from the edit's own, so the selection counts only once it
    // is set here. With from equal to to it is a bare caret, as buttonsShowTheCaret uses it.
    edit->setTextCursor(cursor);
}

// Clicks the panel's button of that number. QVERIFY2 returns from this helper only: a missing
// button is recorded as a failure, but the calling test goes on.
void click(TRichFontPanel* bar, int number)
{
    QToolButton* button = bar->button(number);
    QVERIFY2(button, qPrintable(QString("button %1 missing").arg(number)));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestRichFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before every test function and every data row. From an empty set
    // ToolRichInit builds its default bar, so a set left by one test cannot change the next.
    void init() { toolRichButtons().clear(); }

    void defaultBarAndTagExcluded();
    void secondInitReplacesTheBar();
    void togglesActOnTheSelection_data();
    void togglesActOnTheSelection();
    void typedSizeAppliesWhenComplete_data();
    void typedSizeAppliesWhenComplete();
    void typedFontNameAppliesOnEnter_data();
    void typedFontNameAppliesOnEnter();
    void centreOnCentredChangesNothing();
    void buttonsShowTheCaret();
    void saveAndClear();
    void fontBoxAndSpinner();
    void pasteInsertsNoPictures();
    void actionBarFontDialogAndLists();
};

void TestRichFont::defaultBarAndTagExcluded()
{
    Form form;
    ToolRichInit(&form.widget);
    QVERIFY(!form.bar("reOhne"));
    TRichFontPanel* bar = form.bar("reText");
    QVERIFY(bar);
    QCOMPARE(bar->wwDBRichEdit(), form.first);
    // The bar is 28 pixels high at least and grows with a taller font box.
    QCOMPARE(bar->height(), std::max(28, bar->cboFont->height()));
    QVERIFY(bar->cboFont && bar->FontHi);
    QCOMPARE(bar->FontHi->width(), 58);
    QVERIFY(!bar->spSave);
    QList<int> numbers;
    for (QToolButton* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        numbers << b->property("Tag").toInt();
    // findChildren gives the buttons in the order of the child list, so they are sorted before the
    // comparison.
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(numbers, (QList<int>{11, 12, 13, 17, 20, 21, 22}));
    // ToolRichInit has filled the empty set with its defaults. Number 10 is in the set, though no
    // tool button carries it.
    QCOMPARE(toolRichButtons(), (QSet<int>{10, 11, 12, 13, 17, 20, 21, 22}));
    // Directly above its edit.
    auto* column = qobject_cast<QVBoxLayout*>(form.widget.layout());
    QCOMPARE(column->indexOf(bar) + 1, column->indexOf(form.first));
    // Buttons left to right by number, 29 pixels apart.
    QCOMPARE(bar->button(12)->x() - bar->button(11)->x(), 29);
    QVERIFY(bar->button(11)->x() > bar->FontHi->x());
}

void TestRichFont::secondInitReplacesTheBar()
{
    Form form;
    ToolRichInit(&form.widget);
    // Stores a set that differs clearly from the default: with 1 and 11 the next bar has a save
    // button and no font box, the reverse of the first bar.
    ToolRichButton(form.bar("reText"), {1, 11});
    ToolRichInit(&form.widget);
    // findChildren also finds hidden panels, so the old bar must really have left the form by now.
    QCOMPARE(form.widget.findChildren<TRichFontPanel*>().size(), 1);
    // The bar gets the set stored last.
    QVERIFY(form.bar("reText")->spSave);
    QVERIFY(!form.bar("reText")->cboFont);
}

namespace {

using richformat::Toggle;

// One format and the way to it on each bar; a null action means that the action bar has none for
// it.
struct ToggleCase
{
    const char* name;
    Toggle what;
    int panelButton; // 0: not on the panel
    const char* action;
};
// Strike-out is tested on the panel only, subscript and superscript on the action bar only, the
// other three on both.
const ToggleCase kToggles[] = {
    {"fett", Toggle::Bold, 11, "actBold"},
    {"kursiv", Toggle::Italic, 12, "actItalic"},
    {"unterstrichen", Toggle::Underline, 13, "actUnderline"},
    {"durchgestrichen", Toggle::StrikeOut, 16, nullptr},
    {"tiefgestellt", Toggle::SubScript, 0, "actSubscript"},
    {"hochgestellt", Toggle::SuperScript, 0, "actSuperscript"},
};

// Sets the one property and leaves all others unset, so the inserted text differs from plain text
// in nothing else.
QTextCharFormat formatOf(Toggle what)
{
    QTextCharFormat format;
    switch (what) {
    case Toggle::Bold:
        format.setFontWeight(QFont::Bold);
        break;
    case Toggle::Italic:
        format.setFontItalic(true);
        break;
    case Toggle::Underline:
        format.setFontUnderline(true);
        break;
    case Toggle::StrikeOut:
        format.setFontStrikeOut(true);
        break;
    case Toggle::SubScript:
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    case Toggle::SuperScript:
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    }
    return format;
}

// "1" for each character that has the format, "0" for the others.
QString formatMask(QTextEdit* edit, Toggle what)
{
    QString mask;
    // characterCount() includes the closing paragraph separator, hence the -1: twelve letters
    // count as 13 and give twelve digits.
    for (int i = 0; i < edit->document()->characterCount() - 1; ++i) {
        QTextCursor cursor(edit->document());
        // charFormat() describes the character before the cursor, so position i + 1 reads
        // character i.
        cursor.setPosition(i + 1);
        mask += richformat::isOn(cursor.charFormat(), what) ? QLatin1Char('1') : QLatin1Char('0');
    }
    return mask;
}

} // namespace

void TestRichFont::togglesActOnTheSelection_data()
{
    QTest::addColumn<int>("toggle");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    // shownOn is the button's state before the click, after the mask of the whole text following
    // it.
    QTest::addColumn<bool>("shownOn");
    QTest::addColumn<QString>("after");
    // "AAAAbbbbCCCC": A and C have the format, b has not.
    struct Selection
    {
        const char* name;
        int anchor;
        int position;
        bool shownOn;
        const char* after;
    };
    // A button counts as on only if the whole selection has the format. Characters 2 to 6 cover
    // "AAbb", so the button is off and the click sets all four: 111111001111. The backward rows
    // matter because the caret then stands at the front: for 8 to 4 the character before it is a
    // formatted A, yet the button must show the state of the b's.
    const Selection selections[] = {
        {"plain forward", 4, 8, false, "111111111111"},
        {"plain backward", 8, 4, false, "111111111111"},
        {"formatted forward", 8, 12, true, "111100000000"},
        {"formatted backward", 12, 8, true, "111100000000"},
        {"start forward", 0, 4, true, "000000001111"},
        {"start backward", 4, 0, true, "000000001111"},
        {"partly forward", 2, 6, false, "111111001111"},
        {"partly backward", 6, 2, false, "111111001111"},
    };
    for (const ToggleCase& toggle : kToggles) {
        for (const bool panel : {true, false}) {
            // Leaves out the pairs a bar has no button for. Four toggles on the panel and five on
            // the action bar, with eight selections each, make 72 rows.
            if (panel ? toggle.panelButton == 0 : toggle.action == nullptr)
                continue;
            for (const Selection& s : selections)
                QTest::addRow("%s, %s, %s", panel ? "Leiste" : "Aktionen", toggle.name, s.name)
                    << int(toggle.what) << panel << s.anchor << s.position << s.shownOn << QString(s.after);
        }
    }
}

// A selection made by keys either way next to formatted text: the button shows the
// selection's state, a click sets or clears the format for exactly the selection,
// and a second click undoes it.
void TestRichFont::togglesActOnTheSelection()
{
    QFETCH(int, toggle);
    QFETCH(bool, panel);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(bool, shownOn);
    QFETCH(QString, after);
    const auto what = Toggle(toggle);
    // The result needs no check against the end, as the data rows take their toggles from
    // kToggles.
    const ToggleCase& which = *std::find_if(std::begin(kToggles), std::end(kToggles),
                                            [what](const ToggleCase& t) { return t.what == what; });
    QWidget form;
    auto* column = new QVBoxLayout(&form);
    auto* edit = new QTextEdit(&form);
    edit->setObjectName("reText");
    column->addWidget(edit);
    QTextCursor cursor(edit->document());
    cursor.insertText("AAAA", formatOf(what));
    // The empty format is given explicitly; without it the b's would take over the format of the
    // A's before them.
    cursor.insertText("bbbb", QTextCharFormat());
    cursor.insertText("CCCC", formatOf(what));
    // Declared after form and so destroyed before it. The bar then leaves its parent by itself,
    // and the form does not delete it a second time.
    std::unique_ptr<RichTextActionBar> actions;
    if (panel) {
        // The set must be stored before ToolRichInit reads it; 16, strike-out, is not among the
        // default buttons.
        toolRichButtons() = {11, 12, 13, 16};
        ToolRichInit(&form);
    } else {
        actions = std::make_unique<RichTextActionBar>(edit, &form);
        column->insertWidget(0, actions.get());
    }
    form.show();
    // Keys reach the edit by way of the focus, which needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QString before = formatMask(edit, what);
    QCOMPARE(before, QString("111100001111"));

    QVERIFY(testsupport::selectByKeys(edit, anchor, position));
    // Both bars yield a plain widget here, so the same mouse click serves either.
    QWidget* button =
        panel ? static_cast<QWidget*>(form.findChild<TRichFontPanel*>("panreText")->button(which.panelButton))
              : actions->widgetForAction(actions->action(which.action));
    // The panel's button holds its checked state itself; on the action bar the state is read from
    // the QAction.
    const auto isDown = [&] {
        return panel ? static_cast<QToolButton*>(button)->isChecked()
                     : actions->action(which.action)->isChecked();
    };
    QCOMPARE(isDown(), shownOn);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(formatMask(edit, what), after);
    QCOMPARE(isDown(), !shownOn);
    // Comparing anchor and position separately also notices a backward selection that was turned
    // round, such as 8 to 4 becoming 4 to 8.
    QCOMPARE(edit->textCursor().anchor(), anchor); // the selection stays as it was made
    QCOMPARE(edit->textCursor().position(), position);
    // The mask is not compared again: a partly formatted selection that is set back as a whole
    // does not regain its first mixture.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(isDown(), shownOn); // the whole selection set back the other way
}

namespace {

// A dialog with a default button, a rich edit and either formatting bar.
struct BarDialog
{
    // Builds one of the two bars and points sizeBox and fontBox at its boxes, so that the tests
    // need not know which bar they drive. The panel gets its default buttons, as init() has
    // emptied the set.
    explicit BarDialog(bool panel)
    {
        auto* column = new QVBoxLayout(&dialog);
        edit = new QTextEdit(&dialog);
        edit->setObjectName("reText");
        column->addWidget(edit);
        ok = new QPushButton("OK", &dialog);
        // A dialog presses its default button on a Return that the focused box lets through; the
        // tests count its clicks to notice that.
        ok->setDefault(true);
        column->addWidget(ok);
        if (panel) {
            ToolRichInit(&dialog);
            auto* bar = dialog.findChild<TRichFontPanel*>("panreText");
            sizeBox = bar->FontHi;
            fontBox = bar->cboFont;
        } else {
            actions = new RichTextActionBar(edit, &dialog);
            column->insertWidget(0, actions);
            sizeBox = actions->FontHi;
            fontBox = actions->cboFont;
        }
        // "Telefon" takes up the characters 5 to 11, which is why the tests select between the
        // positions 5 and 12.
        edit->setPlainText("Name Telefon Ende");
        dialog.resize(1200, 400); // the whole bar, nothing in its overflow menu
    }
    // The point size of each character, or 0 where it has none of its own.
    QList<double> sizes() const
    {
        QList<double> points;
        for (int i = 0; i < edit->document()->characterCount() - 1; ++i) {
            QTextCursor cursor(edit->document());
            cursor.setPosition(i + 1);
            points.append(cursor.charFormat().fontPointSize());
        }
        return points;
    }
    // The first font family of each character, or an empty string where it has none of its own.
    QStringList families() const
    {
        QStringList names;
        for (int i = 0; i < edit->document()->characterCount() - 1; ++i) {
            QTextCursor cursor(edit->document());
            cursor.setPosition(i + 1);
            names.append(cursor.charFormat().fontFamilies().toStringList().value(0));
        }
        return names;
    }

    // The dialog owns the widgets the pointers below refer to. The pointer actions stays null when
    // the panel is used.
    QDialog dialog;
    QTextEdit* edit;
    QPushButton* ok;
    RichTextActionBar* actions = nullptr;
    QSpinBox* sizeBox = nullptr;
    QFontComboBox* fontBox = nullptr;
};

// The ways to finish typing in a box; the data rows carry them as int.
enum class Completion
{
    Enter,
    Tab,
    ClickIntoText,
};

void complete(BarDialog& form, QWidget* box, Completion how)
{
    switch (how) {
    case Completion::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Completion::Tab:
        QTest::keyClick(box, Qt::Key_Tab);
        break;
    case Completion::ClickIntoText:
        // The click also drops the selection in the text, so the typed size has to reach the
        // characters that were selected before it.
        QTest::mouseClick(form.edit->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        break;
    }
}

} // namespace

void TestRichFont::typedSizeAppliesWhenComplete_data()
{
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("how");
    for (const bool panel : {true, false}) {
        const char* bar = panel ? "Leiste" : "Aktionen";
        QTest::addRow("%s, Enter", bar) << panel << int(Completion::Enter);
        QTest::addRow("%s, Tab", bar) << panel << int(Completion::Tab);
        QTest::addRow("%s, Klick in den Text", bar) << panel << int(Completion::ClickIntoText);
    }
}

// "Telefon" selected by keys, the size box clicked, Ctrl+A, "14" typed: nothing
// changes per digit and the box keeps the focus; the completed size formats exactly
// the selection, Enter stays in the box (the dialog's default button is not pressed).
void TestRichFont::typedSizeAppliesWhenComplete()
{
    QFETCH(bool, panel);
    QFETCH(int, how);
    BarDialog form(panel);
    QSignalSpy okClicked(form.ok, &QPushButton::clicked);
    form.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    const QList<double> before = form.sizes();
    QVERIFY(testsupport::selectByKeys(form.edit, 5, 12));
    // The digits are typed one at a time, because a box that applied each change would format the
    // text with the unfinished "1".
    QVERIFY(testsupport::typeIntoBox(form.sizeBox, "1"));
    QCOMPARE(form.sizes(), before);
    QVERIFY(form.sizeBox->hasFocus());
    QTest::keyClicks(form.sizeBox, "4");
    QCOMPARE(form.sizes(), before);
    QVERIFY(form.sizeBox->hasFocus());

    complete(form, form.sizeBox, Completion(how));
    QCOMPARE(form.edit->toPlainText(), QString("Name Telefon Ende"));
    QList<double> expected = before;
    // Only "Telefon" changes; the spaces on both sides at 4 and 12 keep their size, which shows
    // that the range is exact.
    for (int i = 5; i < 12; ++i)
        expected[i] = 14;
    QCOMPARE(form.sizes(), expected);
    QCOMPARE(okClicked.count(), 0);
    QVERIFY(form.dialog.isVisible());
    // Tab and the click into the text are meant to move the focus, so only Enter is checked for
    // keeping it.
    if (Completion(how) == Completion::Enter)
        QVERIFY(form.sizeBox->hasFocus());
}

// A font name typed into the name box counts on Enter only, and only for the selection.
void TestRichFont::typedFontNameAppliesOnEnter_data()
{
    QTest::addColumn<bool>("panel");
    QTest::newRow("Leiste") << true;
    QTest::newRow("Aktionen") << false;
}

void TestRichFont::typedFontNameAppliesOnEnter()
{
    QFETCH(bool, panel);
    BarDialog form(panel);
    QSignalSpy okClicked(form.ok, &QPushButton::clicked);
    form.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    const QStringList before = form.families();
    // Selected backwards, so the caret stands before the "T" and the character in front of it is a
    // space outside the selection.
    QVERIFY(testsupport::selectByKeys(form.edit, 12, 5));
    const QString family = "DejaVu Serif";
    QVERIFY(testsupport::typeIntoBox(form.fontBox, family.left(1)));
    // Each pass checks the state left by the previous character before it types the next; the
    // check after the loop covers the last one.
    for (const QChar c : family.mid(1)) {
        QCOMPARE(form.families(), before);
        QVERIFY(form.fontBox->hasFocus());
        QTest::keyClicks(form.fontBox, QString(c));
    }
    QCOMPARE(form.families(), before);
    QTest::keyClick(form.fontBox, Qt::Key_Return);
    QStringList expected = before;
    for (int i = 5; i < 12; ++i)
        expected[i] = family;
    QCOMPARE(form.families(), expected);
    QCOMPARE(form.edit->toPlainText(), QString("Name Telefon Ende"));
    QCOMPARE(okClicked.count(), 0);
    QVERIFY(form.fontBox->hasFocus());
}

void TestRichFont::centreOnCentredChangesNothing()
{
    Form form;
    form.first->setPlainText("Mitte");
    form.first->setAlignment(Qt::AlignHCenter);
    // Setting text and alignment marks the document as modified; the mark is cleared so that the
    // bar starts out unedited.
    form.first->document()->setModified(false);
    ToolRichInit(&form.widget);
    TRichFontPanel* bar = form.bar("reText");
    QSignalSpy edited(bar, &TRichFontPanel::edited);
    QVERIFY(bar->button(21)->isChecked());
    // Clicking the alignment that already applies must neither release the button nor count as an
    // edit.
    click(bar, 21);
    QVERIFY(bar->button(21)->isChecked()); // stays down
    QVERIFY(!bar->isEditing());
    QCOMPARE(edited.count(), 0);
    click(bar, 22);
    // The mask leaves only the horizontal part of the alignment flags to compare.
    QCOMPARE(form.first->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QVERIFY(bar->button(22)->isChecked());
    QVERIFY(!bar->button(21)->isChecked());
    QVERIFY(bar->isEditing());
}

void TestRichFont::buttonsShowTheCaret()
{
    Form form;
    QTextCursor cursor(form.first->document());
    QTextCharFormat styled;
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    cursor.insertText("schlicht\n");
    cursor.insertText("schräg", styled);
    // The cursor is in the second paragraph by now, so only that one becomes a list item.
    cursor.createList(QTextListFormat::ListDisc);
    ToolRichInit(&form.widget);
    TRichFontPanel* bar = form.bar("reText");
    const auto down = [bar] {
        QList<int> numbers;
        for (int n : {11, 12, 13, 17, 20, 21, 22})
            if (bar->button(n)->isChecked())
                numbers << n;
        return numbers;
    };
    // Inside "schlicht", which has no style of its own, only left alignment (20) is shown.
    select(form.first, 3, 3);
    QCOMPARE(down(), (QList<int>{20}));
    // The first paragraph with its break takes up 0 to 8, so 12 lies inside "schräg": italic (12),
    // underlined (13), in a list (17) and left-aligned (20).
    select(form.first, 12, 12);
    QCOMPARE(down(), (QList<int>{12, 13, 17, 20}));
}

void TestRichFont::saveAndClear()
{
    Form form;
    form.first->setPlainText("alt");
    form.first->document()->setModified(false);
    // With these numbers the panel has save (1), clear (2) and bold (11).
    toolRichButtons() = {1, 2, 11};
    ToolRichInit(&form.widget);
    TRichFontPanel* bar = form.bar("reText");
    int saves = 0;
    // The handler's return value tells the bar whether saving worked: true disables the save
    // button, false leaves it enabled.
    bar->setSaveHandler([&saves] {
        ++saves;
        return true;
    });
    QVERIFY(bar->spSave);
    QVERIFY(!bar->spSave->isEnabled());
    // Clearing the text is an edit too, so it enables the save button.
    click(bar, 2);
    QVERIFY(form.first->toPlainText().isEmpty());
    QVERIFY(bar->spSave->isEnabled());
    click(bar, 1);
    QCOMPARE(saves, 1);
    QVERIFY(!bar->spSave->isEnabled());
    // Typing puts the row into edit state again.
    form.first->setFocus();
    QTest::keyClicks(form.first, "neu");
    QVERIFY(bar->spSave->isEnabled());
    // A refused save leaves it edited.
    bar->setSaveHandler([] { return false; });
    click(bar, 1);
    QVERIFY(bar->spSave->isEnabled());
}

void TestRichFont::fontBoxAndSpinner()
{
    Form form;
    form.first->setPlainText("Schrift rest");
    ToolRichInit(&form.widget);
    TRichFontPanel* bar = form.bar("reText");
    select(form.first, 0, 7);
    // A value set as a whole applies at once, unlike typed digits, which wait until the entry is
    // complete.
    bar->FontHi->setValue(17);
    QCOMPARE(form.first->textCursor().charFormat().fontPointSize(), 17.0);
    bar->cboFont->setCurrentFont(QFont("DejaVu Serif")); // as a choice from the list
    // Changing the current font by code does not emit activated(), which stands for a choice by
    // the user, so the test emits it.
    emit bar->cboFont->activated(bar->cboFont->currentIndex());
    QCOMPARE(form.first->textCursor().charFormat().fontFamilies().toStringList().value(0),
             QString("DejaVu Serif"));
    QVERIFY(bar->isEditing());
    // The caret elsewhere shows its own size.
    select(form.first, 12, 12);
    // Position 12 is the end of "rest", which has no size of its own. The box then shows the
    // document's default size, rounded because a spin box holds whole numbers.
    QCOMPARE(bar->FontHi->value(), qRound(form.first->document()->defaultFont().pointSizeF()));
}

void TestRichFont::pasteInsertsNoPictures()
{
    Form form;
    ToolRichInit(&form.widget);
    auto* mime = new QMimeData;
    mime->setHtml("<p>vor<img src=\"data:image/png;base64,iVBORw0KGgo=\">nach</p>");
    // The clipboard takes ownership of the mime data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(mime);
    form.first->paste();
    // A picture stands in the document as one object replacement character, so its absence shows
    // that none was inserted.
    QTRY_VERIFY(!form.first->document()->toRawText().contains(QChar::ObjectReplacementCharacter));
    QCOMPARE(form.first->toPlainText(), QString("vornach"));
}

void TestRichFont::actionBarFontDialogAndLists()
{
    ScopedFakeUi ui;
    QWidget form;
    auto* edit = new QTextEdit(&form);
    edit->setPlainText("Zeile");
    // Declared after form, so it is destroyed first and the form does not delete it as a child.
    RichTextActionBar bar(edit, &form);
    QSignalSpy edited(&bar, &RichTextActionBar::edited);
    select(edit, 0, 5);
    QFont chosen("DejaVu Serif");
    chosen.setPointSize(15);
    chosen.setItalic(true);
    // Prepares the answer of the font dialog that the next trigger opens; std::nullopt further
    // down stands for cancelling.
    ui->expectFont(chosen);
    bar.action("actFont")->trigger();
    const QTextCharFormat format = edit->textCursor().charFormat();
    QCOMPARE(format.fontFamilies().toStringList().value(0), QString("DejaVu Serif"));
    QCOMPARE(format.fontPointSize(), 15.0);
    QVERIFY(format.fontItalic());
    QVERIFY(bar.action("actItalic")->isChecked());
    ui->expectFont(std::nullopt); // cancelled: nothing changes
    bar.action("actFont")->trigger();
    // Only the accepted choice was reported as an edit, the cancelled dialog was not.
    QCOMPARE(edited.count(), 1);

    bar.action("actSuperscript")->trigger();
    QCOMPARE(edit->textCursor().charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    bar.action("actNumbering")->trigger();
    QCOMPARE(edit->textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
    bar.action("actIndent")->trigger();
    // Inside a list, indenting raises the list's own level from 1 to 2 instead of setting a
    // paragraph margin.
    QCOMPARE(edit->textCursor().currentList()->format().indent(), 2);
    bar.action("actNumbering")->trigger();
    // A second click on numbering takes the paragraph out of the list, so the next indent works on
    // its left margin, in a step of 24.
    QVERIFY(!edit->textCursor().currentList());
    bar.action("actIndent")->trigger();
    QCOMPARE(edit->textCursor().blockFormat().leftMargin(), 24.0);
    bar.action("actUnindent")->trigger();
    bar.action("actUnindent")->trigger(); // not left of the margin
    QCOMPARE(edit->textCursor().blockFormat().leftMargin(), 0.0);
    // One signal for each real change: font, superscript, numbering on, list indent, numbering
    // off, margin indent and the first unindent. The second unindent finds the margin at 0 and
    // reports nothing.
    QCOMPARE(edited.count(), 7);
}

// The test class is defined in a source file, so moc's output has to be included after it, as the
// last line does.
QNADMIN_TEST_MAIN(TestRichFont)
#include "tst_richfont.moc"

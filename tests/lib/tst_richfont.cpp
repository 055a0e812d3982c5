#include "lib/RichTextActionBar.h"
#include "lib/tRichFont.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QFontComboBox>
#include <QMimeData>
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
    Form()
    {
        auto* column = new QVBoxLayout(&widget);
        first = new QTextEdit(&widget);
        first->setObjectName("reText");
        second = new QTextEdit(&widget);
        second->setObjectName("reOhne");
        second->setProperty("Tag", -10);
        column->addWidget(first);
        column->addWidget(second);
    }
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
    edit->setTextCursor(cursor);
}

void click(TRichFontPanel* bar, int number)
{
    QToolButton* button = bar->button(number);
    QVERIFY2(button, qPrintable(QString("button %1 missing").arg(number)));
    QTest::mouseClick(button, Qt::LeftButton);
}

bool isBold(QTextEdit* edit, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() > QFont::Normal;
}

} // namespace

class TestRichFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { toolRichButtons().clear(); }

    void defaultBarAndTagExcluded();
    void secondInitReplacesTheBar();
    void boldFollowsTheReportedStyle_data();
    void boldFollowsTheReportedStyle();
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
    QCOMPARE(bar->height(), std::max(28, bar->cboFont->height()));
    QVERIFY(bar->cboFont && bar->FontHi);
    QCOMPARE(bar->FontHi->width(), 58);
    QVERIFY(!bar->spSave);
    QList<int> numbers;
    for (QToolButton* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        numbers << b->property("Tag").toInt();
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(numbers, (QList<int>{11, 12, 13, 17, 20, 21, 22}));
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
    ToolRichButton(form.bar("reText"), {1, 11});
    ToolRichInit(&form.widget);
    QCOMPARE(form.widget.findChildren<TRichFontPanel*>().size(), 1);
    // The bar gets the set stored last.
    QVERIFY(form.bar("reText")->spSave);
    QVERIFY(!form.bar("reText")->cboFont);
}

void TestRichFont::boldFollowsTheReportedStyle_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("allBold");
    // "fettnormal": "fett" bold. The caret's side of the selection reports the style.
    QTest::newRow("ends in plain") << 2 << 7 << true;
    QTest::newRow("ends in bold") << 7 << 2 << false;
}

void TestRichFont::boldFollowsTheReportedStyle()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(bool, allBold);
    Form form;
    QTextCursor cursor(form.first->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText("fett", bold);
    cursor.insertText("normal", QTextCharFormat());
    form.first->document()->setModified(false);
    ToolRichInit(&form.widget);
    TRichFontPanel* bar = form.bar("reText");
    QSignalSpy edited(bar, &TRichFontPanel::edited);
    QVERIFY(!bar->isEditing());

    select(form.first, anchor, position);
    click(bar, 11);
    for (int i = 2; i < 7; ++i)
        QCOMPARE(isBold(form.first, i), allBold);
    QVERIFY(!isBold(form.first, 8)); // outside the selection
    QVERIFY(bar->isEditing());
    QCOMPARE(edited.count(), 1);
}

void TestRichFont::centreOnCentredChangesNothing()
{
    Form form;
    form.first->setPlainText("Mitte");
    form.first->setAlignment(Qt::AlignHCenter);
    form.first->document()->setModified(false);
    ToolRichInit(&form.widget);
    TRichFontPanel* bar = form.bar("reText");
    QSignalSpy edited(bar, &TRichFontPanel::edited);
    QVERIFY(bar->button(21)->isChecked());
    click(bar, 21);
    QVERIFY(bar->button(21)->isChecked()); // stays down
    QVERIFY(!bar->isEditing());
    QCOMPARE(edited.count(), 0);
    click(bar, 22);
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
    select(form.first, 3, 3);
    QCOMPARE(down(), (QList<int>{20}));
    select(form.first, 12, 12);
    QCOMPARE(down(), (QList<int>{12, 13, 17, 20}));
}

void TestRichFont::saveAndClear()
{
    Form form;
    form.first->setPlainText("alt");
    form.first->document()->setModified(false);
    toolRichButtons() = {1, 2, 11};
    ToolRichInit(&form.widget);
    TRichFontPanel* bar = form.bar("reText");
    int saves = 0;
    bar->setSaveHandler([&saves] {
        ++saves;
        return true;
    });
    QVERIFY(bar->spSave);
    QVERIFY(!bar->spSave->isEnabled());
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
    bar->FontHi->setValue(17);
    QCOMPARE(form.first->textCursor().charFormat().fontPointSize(), 17.0);
    bar->cboFont->setCurrentFont(QFont("DejaVu Serif"));
    QCOMPARE(form.first->textCursor().charFormat().fontFamilies().toStringList().value(0),
             QString("DejaVu Serif"));
    QVERIFY(bar->isEditing());
    // The caret elsewhere shows its own size.
    select(form.first, 12, 12);
    QCOMPARE(bar->FontHi->value(), qRound(form.first->document()->defaultFont().pointSizeF()));
}

void TestRichFont::pasteInsertsNoPictures()
{
    Form form;
    ToolRichInit(&form.widget);
    auto* mime = new QMimeData;
    mime->setHtml("<p>vor<img src=\"data:image/png;base64,iVBORw0KGgo=\">nach</p>");
    QApplication::clipboard()->setMimeData(mime);
    form.first->paste();
    QTRY_VERIFY(!form.first->document()->toRawText().contains(QChar::ObjectReplacementCharacter));
    QCOMPARE(form.first->toPlainText(), QString("vornach"));
}

void TestRichFont::actionBarFontDialogAndLists()
{
    ScopedFakeUi ui;
    QWidget form;
    auto* edit = new QTextEdit(&form);
    edit->setPlainText("Zeile");
    RichTextActionBar bar(edit, &form);
    QSignalSpy edited(&bar, &RichTextActionBar::edited);
    select(edit, 0, 5);
    QFont chosen("DejaVu Serif");
    chosen.setPointSize(15);
    chosen.setItalic(true);
    ui->expectFont(chosen);
    bar.action("actFont")->trigger();
    const QTextCharFormat format = edit->textCursor().charFormat();
    QCOMPARE(format.fontFamilies().toStringList().value(0), QString("DejaVu Serif"));
    QCOMPARE(format.fontPointSize(), 15.0);
    QVERIFY(format.fontItalic());
    QVERIFY(bar.action("actItalic")->isChecked());
    ui->expectFont(std::nullopt); // cancelled: nothing changes
    bar.action("actFont")->trigger();
    QCOMPARE(edited.count(), 1);

    bar.action("actSuperscript")->trigger();
    QCOMPARE(edit->textCursor().charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    bar.action("actNumbering")->trigger();
    QCOMPARE(edit->textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
    bar.action("actIndent")->trigger();
    QCOMPARE(edit->textCursor().currentList()->format().indent(), 2);
    bar.action("actNumbering")->trigger();
    QVERIFY(!edit->textCursor().currentList());
    bar.action("actIndent")->trigger();
    QCOMPARE(edit->textCursor().blockFormat().leftMargin(), 24.0);
    bar.action("actUnindent")->trigger();
    bar.action("actUnindent")->trigger(); // not left of the margin
    QCOMPARE(edit->textCursor().blockFormat().leftMargin(), 0.0);
    QCOMPARE(edited.count(), 7);
}

QNADMIN_TEST_MAIN(TestRichFont)
#include "tst_richfont.moc"

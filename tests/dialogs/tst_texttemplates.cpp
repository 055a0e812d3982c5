// The text template editors on SQLite and MariaDB: opened through the tree or the
// factory, edited through their widgets and saved, with the refused saves that must
// leave the stored rows as they were.
#include "dialogs/DEMailSignatur.h"
#include "dialogs/DEMailSignaturFR.h"
#include "dialogs/DEingParamText.h"
#include "dialogs/DLiefschNrFormat.h"
#include "dialogs/DSMSEinstellungen.h"
#include "dialogs/EditorDialogBase.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/formats/RtfCodec.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/RichTextActionBar.h"
#include "lib/ui/tRichFont.h"
#include "tests/dialogs/TreeNodeRun.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// The single journal entry both tree tests expect after a saved edit. They compare the whole list
// with it, so an extra entry fails as surely as a missing one.
const QString kUsualText = QStringLiteral("Dieser Parameter wurde wahrscheinlich bearbeitet");

// Key events and hasFocus() depend on the window being active, so this waits for activation and
// not just for the window to appear. QVERIFY returns from this helper only: a failure is recorded,
// but the calling test runs on.
void showActive(QWidget& dlg)
{
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
}

// The button is looked up by object name, so the same helper serves every dialog here whatever its
// class. A real click is sent, so the save takes the same path as it does for a user.
void clickOk(QWidget& dlg)
{
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
}

// Types into the control of that name, after what it shows.
void typeInto(QWidget& dlg, const QString& name, const QString& text)
{
    auto* control = dlg.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    control->setFocus();
    // end(false) drops any selection, so the typed text is appended instead of replacing what is
    // there. A multi-line control needs Ctrl+End, because End alone stops at the end of the
    // current line.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->end(false);
    else
        QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(control, text);
}

// The text that is bold in a stored rich text.
QString boldText(const QString& stored)
{
    QTextDocument doc;
    rtf::read(stored, doc);
    QString bold;
    // A fragment is a run of characters that share one format, so checking the weight once per
    // fragment is enough. Bold runs are joined without separators, also across paragraphs. "Gruß
    // fett" with only the second word bold gives "fett".
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() > QFont::Normal)
                bold += it.fragment().text();
    return bold;
}

// The document goes through the RTF writer and reader first. What a dialog shows is therefore
// judged by the same route as what is stored, and both results can be compared with the same
// expected string.
QString boldText(const QTextDocument& doc)
{
    return boldText(rtf::write(doc));
}

// A radio button is hit on its circle or caption, not beside them.
void clickRadio(QAbstractButton* radio)
{
    QVERIFY(radio);
    // Without a position the click would land in the middle of the widget, which can lie right of
    // a short caption when the layout stretches the button. Six pixels from the left edge at half
    // height hits the circle.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// Whether the edit shows its text on screen: every paragraph laid out, and text
// drawn on the viewport.
bool shownOnScreen(QTextEdit* edit)
{
    // Pending layout and paint events have to run first, or the line counts and the picture below
    // would describe an earlier state.
    QCoreApplication::processEvents();
    // An empty paragraph has nothing to show and is skipped. A paragraph with text but no laid-out
    // line means the edit holds the text without displaying it, which toPlainText() alone would
    // not reveal.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        if (!block.text().isEmpty() && (!block.layout() || block.layout()->lineCount() == 0))
            return false;
    // The viewport is rendered into an image and searched for one pixel darker than middle grey
    // (128 on a scale of 0 to 255). This presumes dark text on a light background; a light-on-dark
    // palette would make the test meaningless.
    const QImage image = edit->viewport()->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// The action is found by its name, then the tool bar is asked for the button that stands for it,
// so the click lands on the widget the user sees rather than on the action.
void clickAction(RichTextActionBar* bar, const QString& action)
{
    QTest::mouseClick(bar->widgetForAction(bar->action(action)), Qt::LeftButton);
}

} // namespace

// Runs each test once per database backend and, where a matching _data function exists, once per
// data row as well. init() gives every run its own data module, program state and filled factory,
// and cleanup() takes them down. A typical test seeds rows by SQL, opens a dialog through create()
// or runTreeNode(), drives its widgets, and then reads the tables directly, so the dialog's own
// reading code is not what confirms its writing.
class TestTextTemplates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A column added here is global: QtTest repeats every test function for each of its rows, and
    // init() fetches the current one with QFETCH_GLOBAL.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init();
    void cleanup();

    void signatureNames_data();
    void signatureNames();

    void rowEditorsThroughTheTree_data();
    void rowEditorsThroughTheTree();
    void overlongInputRefused_data();
    void overlongInputRefused();
    void storedLongValueKeptBesideTypedOne_data();
    void storedLongValueKeptBesideTypedOne();

    void signatureTypedBoldThroughTheTree();
    void multiBranchRow();
    void singleBranchReadsLowestId();
    void signatureUpdateRefused();

    void descriptionReopensBold();
    void descriptionEditorWindow();
    void descriptionShowsTheStoredText_data();
    void descriptionShowsTheStoredText();
    void descriptionShownAfterEditorWindow();
    void signatureTypedSizeFormatsTheSelectionOnly();
    void memoLinesStoredWithCrLf_data();
    void memoLinesStoredWithCrLf();

    void electronicSubjectKeptOnSwitch();
    void verwerfenDiscardsAndStaysOpen();
    void overlongNameRefused();
    void subjectRefusedStoresNoText();
    void refusedSwitchUndone();
    void unreadableSignatureOnlyCloses();

    void smsMissingKeys_data();
    void smsMissingKeys();
    void smsEqualChoices();
    void smsStoredRow();
    void smsRefusedWriteKeepsRow_data();
    void smsRefusedWriteKeepsRow();
    void smsUntouchedKeyStaysExact_data();
    void smsUntouchedKeyStaysExact();

private:
    QSqlDatabase db() const { return m_dm->ADOConnection1->database(); }
    // Makes the dialog through the factory by class name and hands it back with its concrete type.
    // The result is null if the object is not a Dialog. EditorDialogBase also works as the type,
    // which lets data-driven tests open different classes with the same code.
    template <class Dialog> std::unique_ptr<Dialog> create(const QString& className)
    {
        std::unique_ptr<QDialog> dlg = m_factory.create(className, nullptr);
        auto* typed = qobject_cast<Dialog*>(dlg.get());
        if (!typed)
            return {};
        // Ownership is given up only after the cast has succeeded. On the early return above, the
        // first pointer still owns the dialog and deletes it; without the release two pointers
        // would delete the same object.
        dlg.release();
        return std::unique_ptr<Dialog>(typed);
    }
    // Inserts one row into JYVPARAMTEXT directly, past the dialogs. An omitted branch is stored as
    // NULL in KENNZ1.
    void storeText(const QString& name, const QString& text, const QString& branch = {});
    // PARAMTEXT of the rows of the name, by ID ("KENNZ1:text").
    QStringList texts(const QString& name);
    std::unique_ptr<TDlgEMailSignaturFR> openCompanySignature(int company = 0);

    std::unique_ptr<TDM> m_dm;
    // The dialogs get the address of this object, not a copy, so a test may change a field after
    // init() and a dialog created later goes by the new value. multiBranchRow relies on this when
    // it moves from branch 02 to 03.
    ProgramState m_state;
    EditorFactory m_factory;
};

void TestTextTemplates::init()
{
    QFETCH_GLOBAL(QString, backend);
    m_dm = testsupport::connectDataModule(backend).dm;
    QVERIFY(m_dm);
    // The test object lives through the whole run, so settings such as bMultiLager from an earlier
    // test would otherwise leak into this one. Assigning a fresh value keeps the address that the
    // next line hands out.
    m_state = ProgramState();
    EditorDialogBase::setProgramState(&m_state);
    // The factory is emptied before it is filled, because this function runs before every test and
    // the editors would otherwise be registered again on top of the previous ones.
    m_factory = EditorFactory();
    registerDialogEditors(m_factory);
}

// Withdraws the program state first, then destroys the data module together with the connection
// that db() reads. Queries and dialogs of the test are local objects and are already gone by then.
void TestTextTemplates::cleanup()
{
    EditorDialogBase::setProgramState(nullptr);
    m_dm.reset();
}

void TestTextTemplates::storeText(const QString& name, const QString& text, const QString& branch)
{
    // Values are bound rather than written into the statement, so names and texts with
    // apostrophes, backslashes or line ends arrive in the table unchanged.
    QSqlQuery q(db());
    q.prepare("INSERT INTO JYVPARAMTEXT (PARAMNAME, PARAMTEXT, KENNZ1) VALUES (?, ?, ?)");
    q.addBindValue(name);
    q.addBindValue(text);
    // An empty branch must become NULL and not an empty string, since the tests tell a row without
    // a branch from one that has a branch.
    q.addBindValue(branch.isEmpty() ? QVariant() : QVariant(branch));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

QStringList TestTextTemplates::texts(const QString& name)
{
    QSqlQuery q(db());
    q.prepare("SELECT KENNZ1, PARAMTEXT FROM JYVPARAMTEXT WHERE PARAMNAME = ? ORDER BY ID");
    q.addBindValue(name);
    // A failed query comes back as a list with one error entry. The caller's comparison then fails
    // and prints the database message, where an empty list could be mistaken for "no rows".
    if (!q.exec())
        return {"error: " + q.lastError().text()};
    QStringList rows;
    // A NULL branch reads as an empty string, so a row without one starts with the colon, as in
    // ":bleibt". Rich text is reduced to its plain text here; tests that care about formatting or
    // line ends read the column themselves.
    while (q.next())
        rows << q.value(0).toString() + ":" + rtf::plainText(q.value(1).toString());
    return rows;
}

std::unique_ptr<TDlgEMailSignaturFR> TestTextTemplates::openCompanySignature(int company)
{
    auto dlg = create<TDlgEMailSignaturFR>("TDlgEMailSignaturFR");
    if (dlg) {
        // The company number travels as a dynamic property and has to be set before the dialog is
        // shown. With company 3 the first row name is already EMAILSIGNANG3 when this function
        // returns.
        dlg->setProperty("iEmail_Firmensignatur_Auswahl", company);
        showActive(*dlg);
    }
    return dlg;
}

// ---- names ----------------------------------------------------------------------------

void TestTextTemplates::signatureNames_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    // Expected names are built as prefix, kind, company digit, language. Companies 0 and 1 add no
    // digit and language D adds no letter, so both of the first rows give EMAILSIGNRG.
    QTest::newRow("RG/0/D") << "EMAILSIGN"
                            << "RG" << 0 << "D"
                            << "EMAILSIGNRG";
    QTest::newRow("RG/1/D") << "EMAILSIGN"
                            << "RG" << 1 << "D"
                            << "EMAILSIGNRG";
    // Company 12 contributes the single digit 2 and language E its letter: EMAILSIGN + AUF + 2 + E
    // gives EMAILSIGNAUF2E.
    QTest::newRow("AUF/12/E") << "EMAILSIGN"
                              << "AUF" << 12 << "E"
                              << "EMAILSIGNAUF2E";
    QTest::newRow("GUT/3/D") << "EMAILSIGN"
                             << "GUT" << 3 << "D"
                             << "EMAILSIGNGUT3";
    QTest::newRow("GUT/3/E") << "EMAILSIGN"
                             << "GUT" << 3 << "E"
                             << "EMAILSIGNGUT3E";
    QTest::newRow("subject ELSIGF/0/D") << "EMAILBETR"
                                        << "ELSIGF" << 0 << "D"
                                        << "EMAILBETRELSIGF";
    // 9 + 6 + 1 characters make 16, one more than EMAILBETRELSIGF above. The function returns the
    // long name uncut; turning it down is left to the dialog, which overlongNameRefused checks.
    QTest::newRow("ELSIGF/3/D, too long") << "EMAILSIGN"
                                          << "ELSIGF" << 3 << "D"
                                          << "EMAILSIGNELSIGF3";
}

void TestTextTemplates::signatureNames()
{
    QFETCH(QString, prefix);
    QFETCH(QString, kind);
    QFETCH(int, company);
    QFETCH(QString, language);
    QFETCH(QString, name);
    QCOMPARE(signatureRowName(prefix, kind, company, language), name);
}

// ---- single-row editors -----------------------------------------------------------------

void TestTextTemplates::rowEditorsThroughTheTree_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("placeholder"); // clicked after typing
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("column");
    // A null value stands for a column that must be NULL after saving, which is not the same as 0.
    QTest::addColumn<QVariant>("paramInt1");
    // The four rows write to different text columns, so a field bound to the wrong column shows up
    // as a missing or wrong value in storedParam().
    QTest::newRow("37") << 37 << "Bemerkung/Lieferbez. für Eingangsrechnungen"
                        << "editLieferBez"
                        << "{RECHNR}"
                        << "EINGRECH"
                        << "BEM"
                        << "PARAMTEXT2" << QVariant();
    QTest::newRow("81") << 81 << "Format der Nummern beim Lieferschein-Druck von Einzelartikeln"
                        << "dmemoParamText1"
                        << "<SerNr>"
                        << "MArtEinzDruckNr"
                        << "Format"
                        << "PARAMTEXT1" << QVariant(1);
    QTest::newRow("112") << 112 << "Einstellungen für Telefon-Wählhilfe"
                         << "editKommando1"
                         << "<PhoneNr>"
                         << "Phone"
                         << "Dialer"
                         << "PARAMTEXT2" << QVariant(1);
    QTest::newRow("123") << 123 << "Verwendungszweck für den Zahlungsexport"
                         << "editVerwZweck3"
                         << "<IBAN>"
                         << "VERWZWECK"
                         << "1"
                         << "PARAMTEXT3" << QVariant();
}

// A new row: typed text and the placeholder stored, PARAMINT1 as the dialog's default.
void TestTextTemplates::rowEditorsThroughTheTree()
{
    QFETCH(int, node);
    QFETCH(QString, caption);
    QFETCH(QString, edit);
    QFETCH(QString, placeholder);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QString, column);
    QFETCH(QVariant, paramInt1);
    ScopedFakeUi ui;
    // The caption is only recorded inside the callback and compared after it. QCOMPARE contains a
    // plain return, which does not compile in a lambda that returns a result, and the dialog is no
    // longer at hand once the node has run.
    QString seenCaption;
    const QStringList journal =
        testsupport::runTreeNode(node, m_dm->qry1, m_state, m_factory, [&](QDialog& dlg) {
            dlg.show();
            seenCaption = dlg.windowTitle();
            typeInto(dlg, edit, "Text ");
            // Placeholder buttons are told apart by their tool tip, which is the placeholder
            // itself. If none matches, nothing is clicked, and the comparison of the stored value
            // fails because the placeholder is missing from it.
            QToolButton* button = nullptr;
            for (QToolButton* b : dlg.findChildren<QToolButton*>())
                if (b->toolTip() == placeholder)
                    button = b;
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            clickOk(dlg);
            return dlg.result();
        });
    // These checks follow the complete run of the node. For node 37 the typed "Text " and the
    // clicked {RECHNR} must be stored together as "Text {RECHNR}", which also proves that the
    // button inserts at the cursor and does not replace the text.
    QCOMPARE(seenCaption, caption);
    QCOMPARE(testsupport::storedParam(db(), name, variant, column),
             std::optional<QVariant>("Text " + placeholder));
    const auto int1 = testsupport::storedParam(db(), name, variant, "PARAMINT1");
    QVERIFY(int1);
    // The null state is compared first, since toInt() turns NULL into 0 and would hide the
    // difference between a column left alone and one set to zero.
    QCOMPARE(int1->isNull(), paramInt1.isNull());
    if (!paramInt1.isNull())
        QCOMPARE(int1->toInt(), paramInt1.toInt());
    QCOMPARE(journal, QStringList{kUsualText});
}

void TestTextTemplates::overlongInputRefused_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("name");
    QTest::newRow("37 Lieferbez.") << "TDlgEingRechBemZeile"
                                   << "editLieferBez" << 60 << "EINGRECH";
    QTest::newRow("81 memo") << "TDlgLiefschNrFormat"
                             << "dmemoParamText1" << 100 << "MArtEinzDruckNr";
    QTest::newRow("112 program") << "TDlgPhoneParam"
                                 << "editProgramm" << 100 << "Phone";
    QTest::newRow("112 second command") << "TDlgPhoneParam"
                                        << "editKommando2" << 60 << "Phone";
    QTest::newRow("123 line 2") << "TDlgEingVerwZweck"
                                << "editVerwZweck2" << 50 << "VERWZWECK";
}

// Tests both sides of each limit in one dialog: one character too many is refused, the exact width
// is saved. The second half also shows that a refusal leaves the dialog usable.
void TestTextTemplates::overlongInputRefused()
{
    QFETCH(QString, className);
    QFETCH(QString, edit);
    QFETCH(int, width);
    QFETCH(QString, name);
    ScopedFakeUi ui;
    auto dlg = create<EditorDialogBase>(className);
    QVERIFY(dlg);
    showActive(*dlg);
    auto* control = dlg->findChild<QWidget*>(edit);
    // The value is put into the control directly, one character over the limit: 61 for a width of
    // 60. Going through showValue lets the same line serve line edits and memos.
    SingleRowEditor::showValue(control, QString(width + 1, QLatin1Char('x')));
    // The message appears while the click is being handled, so it has to be announced before the
    // click. It is matched on the width as a number, which ties the message to the field's real
    // limit.
    ui->expectMessage(mrOk, QString::number(width), MsgDlgType::Error);
    clickOk(*dlg);
    // A refused save leaves the window open and, because no row existed before, none afterwards.
    QVERIFY(dlg->isVisible());
    QCOMPARE(testsupport::paramRowCount(db(), name), 0);
    // Exactly the width is stored.
    SingleRowEditor::showValue(control, QString(width, QLatin1Char('x')));
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(testsupport::paramRowCount(db(), name), 1);
}

void TestTextTemplates::storedLongValueKeptBesideTypedOne_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("name");
    // One column serves two kinds of change: the test clicks the named widget if it is a check box
    // and otherwise types into it.
    QTest::addColumn<QString>("edit"); // changed by the user: a line edit typed into, a box clicked
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored"); // the changed field as stored
    QTest::newRow("123: 70 characters in line 1, line 2 typed")
        << "TDlgEingVerwZweck"
        << "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT3) VALUES ('VERWZWECK','1','" +
               QString(70, 'v') + "',' drei ''3''  ')"
        << "VERWZWECK"
        << "editVerwZweck2"
        << "Rechnung <RECHNR>"
        << "PARAMTEXT2"
        << "Rechnung <RECHNR>";
    // The memo has 49 + 1 + 49 + 1 = 100 characters with plain line feeds, exactly the width
    // overlongInputRefused uses for it. With CR LF it would be 102, so converting the untouched
    // text before measuring it would block the save.
    QTest::newRow("81: memo with line feeds at its limit, box clicked")
        << "TDlgLiefschNrFormat"
        << "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1) VALUES "
           "('MArtEinzDruckNr','Format','" +
               QString(49, 'a') + "\n" + QString(49, 'b') + "\n',0)"
        << "MArtEinzDruckNr"
        << "chkVerwenden"
        << ""
        << "PARAMINT1"
        << "1";
}

// A stored value longer than its field (or longer once its lines end in CR LF) was
// not typed: it neither blocks saving another field nor is written again.
void TestTextTemplates::storedLongValueKeptBesideTypedOne()
{
    QFETCH(QString, className);
    QFETCH(QString, seed);
    QFETCH(QString, name);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    ScopedFakeUi ui;
    QVERIFY(testsupport::execSql(db(), seed));
    // Whole rows are compared, so a change in a column that the dialog does not even show fails
    // the test as well.
    const QString everything = "SELECT * FROM JYVPARAM WHERE PARAMNAME = '" + name + "'";
    QStringList expected = testsupport::queryRows(db(), everything);
    QCOMPARE(expected.size(), 1);
    // The expectation is the row as it was before the dialog opened, with just the one edited
    // field replaced. It has to be taken before the save, or it would only repeat the result.
    expected.first() = testsupport::withValue(db(), "JYVPARAM", expected.first(), field, stored);
    auto dlg = create<EditorDialogBase>(className);
    QVERIFY(dlg);
    showActive(*dlg);
    // findChild returns null when the name belongs to another widget type, and that decides
    // between clicking and typing. The click is placed near the left edge to hit the box and not
    // the empty space beside the caption.
    if (auto* box = dlg->findChild<QCheckBox*>(edit))
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    else
        typeInto(*dlg, edit, typed);
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(testsupport::queryRows(db(), everything), expected);
    QVERIFY(ui->verifyAllConsumed());
}

// ---- general signature ------------------------------------------------------------------

// Node 80 as a person uses it: text typed, bold switched on through the bar, OK.
void TestTextTemplates::signatureTypedBoldThroughTheTree()
{
    ScopedFakeUi ui;
    // Starts as true so that the check after the run fails if the callback was never called.
    bool hintShown = true;
    const QStringList journal =
        testsupport::runTreeNode(80, m_dm->qry1, m_state, m_factory, [&](QDialog& dlg) {
            showActive(dlg);
            hintShown = dlg.findChild<QLabel*>("labFilialHinweis")->isVisible();
            auto* bar = dlg.findChild<RichTextActionBar*>("tbRichText");
            typeInto(dlg, "reSignatur", "Gruß ");
            clickAction(bar, "actBold");
            // The word is typed straight into the edit and not through typeInto, so that no cursor
            // movement comes between switching bold on and typing. Only "fett" may then be bold.
            QTest::keyClicks(dlg.findChild<QTextEdit*>("reSignatur"), "fett");
            clickOk(dlg);
            return dlg.result();
        });
    QVERIFY(!hintShown);
    QCOMPARE(journal, QStringList{kUsualText});
    QSqlQuery q(db());
    QVERIFY(q.exec("SELECT PARAMTEXT, KENNZ1 FROM JYVPARAMTEXT WHERE PARAMNAME = 'EMAILSIGN'"));
    QVERIFY(q.next());
    const QString stored = q.value(0).toString();
    // The general signature is stored as rich text, so plain text and formatting are checked
    // separately: the words through plainText(), the bold part through boldText().
    QVERIFY2(stored.startsWith("{\\rtf1"), qPrintable(stored));
    QCOMPARE(rtf::plainText(stored), QString("Gruß fett"));
    QCOMPARE(boldText(stored), QString("fett"));
    // Without several branches the row carries no branch, and the failing next() after it proves
    // that exactly one row was written.
    QVERIFY(q.value(1).isNull());
    QVERIFY(!q.next());

    // Reopened, it shows the bold word bold.
    auto dlg = create<TDlgEMailSignatur>("TDlgEMailSignatur");
    showActive(*dlg);
    QCOMPARE(boldText(*dlg->reSignatur->document()), QString("fett"));
}

void TestTextTemplates::multiBranchRow()
{
    ScopedFakeUi ui;
    // Both branches have a row under the same name, so only KENNZ1 can lead to the right one.
    storeText("EMAILSIGN", "eins", "01");
    storeText("EMAILSIGN", "zwei", "02");
    // The state is set before the dialog is created. With several branches in use the hint label
    // is visible, where the single-branch test above expects it hidden.
    m_state.bMultiLager = true;
    m_state.sFiliale = "02";
    auto dlg = create<TDlgEMailSignatur>("TDlgEMailSignatur");
    showActive(*dlg);
    QVERIFY(dlg->labFilialHinweis->isVisible());
    QCOMPARE(dlg->reSignatur->toPlainText(), QString("zwei"));
    typeInto(*dlg, "reSignatur", " neu");
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    // Only the row of branch 02 has changed. The inner parentheses are needed because the macro
    // would otherwise take the comma in the braces as a separator between its arguments.
    QCOMPARE(texts("EMAILSIGN"), (QStringList{"01:eins", "02:zwei neu"}));

    // A branch without a signature gets a row of its own.
    m_state.sFiliale = "03";
    auto other = create<TDlgEMailSignatur>("TDlgEMailSignatur");
    showActive(*other);
    QVERIFY(other->reSignatur->toPlainText().isEmpty());
    typeInto(*other, "reSignatur", "drei");
    clickOk(*other);
    QCOMPARE(texts("EMAILSIGN"), (QStringList{"01:eins", "02:zwei neu", "03:drei"}));
}

void TestTextTemplates::singleBranchReadsLowestId()
{
    ScopedFakeUi ui;
    // The row inserted first carries the higher branch number, so choosing by KENNZ1 would find
    // "zweite" and choosing by ID finds "erste". The save must go to the row that was read.
    storeText("EMAILSIGN", "erste", "02");
    storeText("EMAILSIGN", "zweite", "01");
    auto dlg = create<TDlgEMailSignatur>("TDlgEMailSignatur");
    showActive(*dlg);
    QCOMPARE(dlg->reSignatur->toPlainText(), QString("erste"));
    typeInto(*dlg, "reSignatur", "!");
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(texts("EMAILSIGN"), (QStringList{"02:erste!", "01:zweite"}));
}

void TestTextTemplates::signatureUpdateRefused()
{
    ScopedFakeUi ui;
    storeText("EMAILSIGN", "bleibt");
    // The condition 1=1 makes the trigger refuse every update of the table. Reading still works,
    // so the dialog opens normally and fails only when it saves.
    QVERIFY(testsupport::refuseStatement(db(), "JYVPARAMTEXT", testsupport::WriteKind::Update, "1=1"));
    auto dlg = create<TDlgEMailSignatur>("TDlgEMailSignatur");
    showActive(*dlg);
    typeInto(*dlg, "reSignatur", " neu");
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger);
    clickOk(*dlg);
    QVERIFY(dlg->isVisible());
    // The typed text survives the failed save and can be saved again later, while the table still
    // holds the old value.
    QCOMPARE(dlg->reSignatur->toPlainText(), QString("bleibt neu"));
    QCOMPARE(texts("EMAILSIGN"), QStringList{":bleibt"});
}

// ---- parameter description ----------------------------------------------------------------

void TestTextTemplates::descriptionReopensBold()
{
    ScopedFakeUi ui;
    storeText("AUTO´X", "fremd"); // what the literal formatter would look for; the name is matched exactly
    const QString name = "AUTO'X";
    auto dlg = create<TDlgEingParamText>("TDlgEingParamText");
    // The label is not only a caption: its text is the name under which the description is read
    // and stored. It has to be set before the dialog is shown.
    dlg->labParamName->setText(name);
    showActive(*dlg);
    QCOMPARE(dlg->windowTitle(), QString("Parameterbeschreibung eingeben"));
    QVERIFY(dlg->wwDBRichEdit1->hasFocus());
    QVERIFY(dlg->wwDBRichEdit1->toPlainText().isEmpty());
    auto* bar = dlg->findChild<TRichFontPanel*>("panwwDBRichEdit1");
    QVERIFY(bar);
    QTest::keyClicks(dlg->wwDBRichEdit1, "Beschreibung");
    // The text is selected before the button is pressed, so the format applies to existing
    // characters, unlike in the signature test, where it applies to what is typed next.
    dlg->wwDBRichEdit1->selectAll();
    QTest::mouseClick(bar->button(11), Qt::LeftButton);
    // The shortcut is sent to the dialog itself, which shows that saving by keyboard does not
    // depend on a click on the button.
    QTest::keyClick(dlg.get(), Qt::Key_S, Qt::ControlModifier); // &Speichern
    QCOMPARE(dlg->result(), kResultSaved);
    QVERIFY(!dlg->isVisible());

    QSqlQuery q(db());
    q.prepare("SELECT PARAMTEXT FROM JYVPARAMTEXT WHERE PARAMNAME = ?");
    q.addBindValue(name);
    QVERIFY(q.exec() && q.next());
    QVERIFY(q.value(0).toString().startsWith("{\\rtf"));
    // The row with the acute accent instead of the apostrophe must still hold its own text, so
    // neither reading nor saving mixed up the two names.
    QCOMPARE(texts("AUTO´X"), QStringList{":fremd"});

    auto again = create<TDlgEingParamText>("TDlgEingParamText");
    again->labParamName->setText(name);
    showActive(*again);
    QCOMPARE(boldText(*again->wwDBRichEdit1->document()), QString("Beschreibung"));
    // Both dialogs still exist at this point, so the panel found in the second must be a different
    // object. Its button must be pressed in from the start, because it reflects the format of the
    // stored text at the cursor.
    QVERIFY(bar != again->findChild<TRichFontPanel*>("panwwDBRichEdit1"));
    QVERIFY(again->findChild<TRichFontPanel*>("panwwDBRichEdit1")->button(11)->isChecked());
}

void TestTextTemplates::descriptionEditorWindow()
{
    ScopedFakeUi ui;
    auto dlg = create<TDlgEingParamText>("TDlgEingParamText");
    dlg->labParamName->setText("ZAHLUNG");
    showActive(*dlg);
    QString caption;
    // The handler is registered before the click, since the click does not return until the modal
    // window has closed. The handler types there and closes it with OK, which lets the test go on.
    const auto modal = testsupport::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        auto* edit = window->findChild<QTextEdit*>("reEditor");
        edit->setFocus();
        QTest::keyClicks(edit, "Im Editor");
        QTest::mouseClick(window->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    QTest::mouseClick(dlg->btnEditor, Qt::LeftButton);
    // Without this check, a click that opened no window would show up only as an empty caption,
    // with no hint at the cause.
    QVERIFY(modal->ran);
    QCOMPARE(caption, QString("Text eingeben"));
    QCOMPARE(dlg->wwDBRichEdit1->toPlainText(), QString("Im Editor"));
    // The modal window had taken the activation, so the dialog is made active again before it gets
    // the key that saves.
    showActive(*dlg);
    QTest::keyClick(dlg->wwDBRichEdit1, Qt::Key_F3);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(texts("ZAHLUNG"), QStringList{":Im Editor"});
}

void TestTextTemplates::descriptionShowsTheStoredText_data()
{
    QTest::addColumn<QString>("stored"); // empty: typed and saved through the dialog first
    QTest::newRow("im Dialog gespeichert") << QString();
    // This RTF has a font table, its own size and a closing \par. It has to read as the bare word
    // "Einheit", without an extra empty line from that last paragraph mark.
    QTest::newRow("RTF eines anderen Programms")
        << "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
           "\\viewkind4\\uc1 \\pard\\f0\\fs20 Einheit\\par\r\n}\r\n";
    QTest::newRow("Klartext") << "Einheit";
}

// A stored description is shown on every opening: the text on screen, Ctrl+A
// selects it, what is typed replaces it, and F3 stores exactly what was typed.
void TestTextTemplates::descriptionShowsTheStoredText()
{
    QFETCH(QString, stored);
    ScopedFakeUi ui;
    // This case has the dialog write the row itself, so what it stores is also tested as its own
    // input. The other cases put the text into the table directly.
    if (stored.isEmpty()) {
        auto first = create<TDlgEingParamText>("TDlgEingParamText");
        first->labParamName->setText("ARTEINHEIT");
        showActive(*first);
        QTest::keyClicks(first->wwDBRichEdit1, "Einheit");
        QTest::keyClick(first->wwDBRichEdit1, Qt::Key_F3);
        QCOMPARE(first->result(), kResultSaved);
    } else {
        storeText("ARTEINHEIT", stored);
    }
    // Whatever its origin, the row has the same plain text from here on, so the rest of the test
    // needs no distinction.
    QCOMPARE(texts("ARTEINHEIT"), QStringList{":Einheit"});

    auto dlg = create<TDlgEingParamText>("TDlgEingParamText");
    dlg->labParamName->setText("ARTEINHEIT");
    showActive(*dlg);
    QVERIFY(dlg->wwDBRichEdit1->hasFocus());
    QCOMPARE(dlg->wwDBRichEdit1->toPlainText(), QString("Einheit"));
    // Holding the right text is not enough: the check goes down to laid-out lines and drawn
    // pixels.
    QVERIFY(shownOnScreen(dlg->wwDBRichEdit1));
    QTest::keyClick(dlg->wwDBRichEdit1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(dlg->wwDBRichEdit1->textCursor().selectedText(), QString("Einheit"));
    // The trailing blank is intended. It must reach the table, which shows that the description is
    // not trimmed on saving.
    QTest::keyClicks(dlg->wwDBRichEdit1, "Neuer Text ");
    QTest::keyClick(dlg->wwDBRichEdit1, Qt::Key_F3);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(texts("ARTEINHEIT"), QStringList{":Neuer Text "});
}

// "Editor..." and OK there: the taken-over text is shown in the dialog.
void TestTextTemplates::descriptionShownAfterEditorWindow()
{
    ScopedFakeUi ui;
    storeText("ARTEINHEIT", "Einheit");
    auto dlg = create<TDlgEingParamText>("TDlgEingParamText");
    dlg->labParamName->setText("ARTEINHEIT");
    showActive(*dlg);
    // The editor window must start with the text of the dialog. The addition goes to the end, so
    // the result proves that the text made the trip in both directions: "Einheit" becomes "Einheit
    // je Stk.".
    const auto modal = testsupport::onNextModal([&](QWidget* window) {
        auto* edit = window->findChild<QTextEdit*>("reEditor");
        QCOMPARE(edit->toPlainText(), QString("Einheit"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, " je Stk.");
        QTest::mouseClick(window->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    QTest::mouseClick(dlg->btnEditor, Qt::LeftButton);
    QVERIFY(modal->ran);
    QCOMPARE(dlg->wwDBRichEdit1->toPlainText(), QString("Einheit je Stk."));
    QVERIFY(shownOnScreen(dlg->wwDBRichEdit1));
    showActive(*dlg);
    QTest::keyClick(dlg->wwDBRichEdit1, Qt::Key_F3);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(texts("ARTEINHEIT"), QStringList{":Einheit je Stk."});
}

// Node 80: "Telefon" selected by keys, the size box clicked, Ctrl+A, "14": nothing
// happens per digit, the box keeps the focus; Enter formats the word only; F3 stores
// the text unchanged with the word at 14 points.
void TestTextTemplates::signatureTypedSizeFormatsTheSelectionOnly()
{
    ScopedFakeUi ui;
    storeText("EMAILSIGN", "Name Telefon Ende");
    auto dlg = create<TDlgEMailSignatur>("TDlgEMailSignatur");
    showActive(*dlg);
    // "Name " takes positions 0 to 4, so "Telefon" begins at 5 and ends before 12.
    QVERIFY(testsupport::selectByKeys(dlg->reSignatur, 5, 12));
    QSpinBox* size = dlg->tbRichText->FontHi;
    QVERIFY(testsupport::typeIntoBox(size, "1"));
    QVERIFY(size->hasFocus());
    // A digit that strayed into the edit would replace the selected word, so the unchanged text
    // shows that the keys stayed in the size box. The check is repeated after each key.
    QCOMPARE(dlg->reSignatur->toPlainText(), QString("Name Telefon Ende"));
    QTest::keyClicks(size, "4");
    QVERIFY(size->hasFocus());
    QCOMPARE(dlg->reSignatur->toPlainText(), QString("Name Telefon Ende"));
    QTest::keyClick(size, Qt::Key_Return);
    // Enter in the size box applies the size and must not trigger the default button of the
    // dialog, which would save and close it.
    QVERIFY(dlg->isVisible());
    QVERIFY(size->hasFocus());
    QCOMPARE(dlg->reSignatur->toPlainText(), QString("Name Telefon Ende"));
    // The key goes to the size box, not to the text, so saving by F3 has to work from there too.
    QTest::keyClick(size, Qt::Key_F3);
    QCOMPARE(dlg->result(), kResultSaved);

    QSqlQuery q(db());
    QVERIFY(q.exec("SELECT PARAMTEXT FROM JYVPARAMTEXT WHERE PARAMNAME = 'EMAILSIGN'") && q.next());
    QTextDocument doc;
    rtf::read(q.value(0).toString(), doc);
    QCOMPARE(doc.toPlainText(), QString("Name Telefon Ende"));
    // The text has 4 + 1 + 7 + 1 + 4 = 17 characters. charFormat() describes the character before
    // the cursor, so character i is read at position i + 1. Comparing two booleans checks both
    // directions: 14 points from 5 to 11 and another size everywhere else.
    for (int i = 0; i < 17; ++i) {
        QTextCursor cursor(&doc);
        cursor.setPosition(i + 1);
        QVERIFY2((cursor.charFormat().fontPointSize() == 14) == (i >= 5 && i < 12),
                 qPrintable(QString::number(i)));
    }
}

void TestTextTemplates::memoLinesStoredWithCrLf_data()
{
    QTest::addColumn<QString>("dialog");
    // The test asks isNull() and not isEmpty(), so a null string means that no row is inserted
    // beforehand.
    QTest::addColumn<QString>("stored"); // null: no row
    QTest::addColumn<bool>("typeLine");
    QTest::addColumn<QString>("expected"); // as stored after OK
    const QString format = "TDlgLiefschNrFormat";
    const QString signature = "TDlgEMailSignaturFR";
    QTest::newRow("Format: zwei Zeilen getippt") << format << QString() << true << "<InvNr>\r\n<SerNr>";
    QTest::newRow("Format: CR LF gelesen, ergänzt")
        << format << "<InvNr>\r\n<SerNr>" << true << "<InvNr>\r\n<SerNr>\r\n<SerNr>";
    QTest::newRow("Format: LF gelesen, ergänzt")
        << format << "<InvNr>\n<SerNr>" << true << "<InvNr>\r\n<SerNr>\r\n<SerNr>";
    // This case and the last one type nothing. Their line feeds must remain as they are, since
    // conversion belongs to saving a changed text and not to pressing OK.
    QTest::newRow("Format: LF gelesen, nicht geändert")
        << format << "<InvNr>\n<SerNr>" << false << "<InvNr>\n<SerNr>";
    QTest::newRow("Signatur: zwei Zeilen getippt") << signature << QString() << true << "<InvNr>\r\n<SerNr>";
    QTest::newRow("Signatur: CR LF gelesen, ergänzt")
        << signature << "Gruß\r\n<VORNAME>" << true << "Gruß\r\n<VORNAME>\r\n<SerNr>";
    QTest::newRow("Signatur: LF gelesen, nicht geändert")
        << signature << "Gruß\n<VORNAME>" << false << "Gruß\n<VORNAME>";
}

// Multi-line plain texts are stored with CR LF between the lines, as the suite's
// other programs read them, and read with either; a text left as it was is not
// written again.
void TestTextTemplates::memoLinesStoredWithCrLf()
{
    QFETCH(QString, dialog);
    QFETCH(QString, stored);
    QFETCH(bool, typeLine);
    QFETCH(QString, expected);
    ScopedFakeUi ui;
    // The two dialogs keep their memo in different tables: the number format in a column of
    // JYVPARAM, the signature in JYVPARAMTEXT. Seeding and reading back both branch on this flag.
    const bool format = dialog == "TDlgLiefschNrFormat";
    // Reads the column as it is stored, because the line ends are the very thing under test. A
    // missing row gives a marker text that no expected value equals.
    const auto storedValue = [&]() -> QString {
        const QStringList rows = testsupport::queryRows(
            db(), format ? "SELECT PARAMTEXT1 FROM JYVPARAM WHERE PARAMNAME = 'MArtEinzDruckNr'"
                         : "SELECT PARAMTEXT FROM JYVPARAMTEXT WHERE PARAMNAME = 'EMAILSIGNANG'");
        return rows.value(0, "<keine Zeile>");
    };
    if (!stored.isNull()) {
        if (format) {
            QSqlQuery q(db());
            q.prepare("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT1) "
                      "VALUES ('MArtEinzDruckNr', 'Format', ?, 1)");
            q.addBindValue(stored);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        } else {
            storeText("EMAILSIGNANG", stored);
        }
        // Makes sure that the line ends survived the insert, so a later difference can be put down
        // to the dialog.
        QCOMPARE(storedValue(), stored);
    }
    // The dialogs keep their memo under different member names, so the concrete type is needed to
    // reach it. Moving the pointer transfers ownership only; the dialog stays where it is and memo
    // remains valid.
    std::unique_ptr<QDialog> dlg;
    QPlainTextEdit* memo = nullptr;
    if (format) {
        auto typed = create<TDlgLiefschNrFormat>(dialog);
        memo = typed->dmemoParamText1;
        dlg = std::move(typed);
    } else {
        auto typed = create<TDlgEMailSignaturFR>(dialog);
        memo = typed->memoSignatur;
        dlg = std::move(typed);
    }
    showActive(*dlg);
    // CR LF and LF must both be read as a single line break. Two blocks rule out an empty line
    // between them.
    if (!stored.isNull())
        QCOMPARE(memo->blockCount(), 2);
    // With a stored text a third line is added at its end; without one, both lines are typed. A
    // stored LF text thus becomes CR LF throughout, the old break included, once something has
    // been typed.
    if (typeLine) {
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        if (stored.isNull())
            QTest::keyClicks(memo, "<InvNr>");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "<SerNr>");
    }
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(storedValue(), expected);
}

// ---- signatures per document kind ---------------------------------------------------------

void TestTextTemplates::electronicSubjectKeptOnSwitch()
{
    ScopedFakeUi ui;
    auto dlg = openCompanySignature();
    QCOMPARE(dlg->windowTitle(), QString("EMail-Signatur eingeben"));
    // The first radio button is the default, and it belongs to the row name EMAILSIGNANG.
    QVERIFY(dlg->rgFuer->button(0)->isChecked());
    QCOMPARE(dlg->textRowName(), QString("EMAILSIGNANG"));
    QVERIFY(!dlg->panBetreff->isVisible());
    clickRadio(dlg->findChild<QAbstractButton*>("rbELSIGF"));
    QVERIFY(dlg->panBetreff->isVisible());
    QVERIFY(dlg->panESigPlatzhalter->isVisible());
    typeInto(*dlg, "editBetreff", "Ihr ");
    // The button inserts its placeholder at the cursor in the subject, which stands behind "Ihr ".
    // Together they give "Ihr <DOKUMENT>".
    QTest::mouseClick(dlg->findChild<QToolButton*>("btnDokumentenName"), Qt::LeftButton);
    typeInto(*dlg, "memoSignatur", "Signatur");
    // Changing the kind saves what was entered so far. Subject and text are therefore looked up
    // before OK is pressed: the subject in JYVPARAM, the text in JYVPARAMTEXT.
    clickRadio(dlg->findChild<QAbstractButton*>("rbAUF"));
    QVERIFY(!dlg->panBetreff->isVisible());
    QCOMPARE(testsupport::storedParam(db(), "EMAILBETRELSIGF", "1"),
             std::optional<QVariant>("Ihr <DOKUMENT>"));
    QCOMPARE(texts("EMAILSIGNELSIGF"), QStringList{":Signatur"});

    // A language of its own.
    dlg->cboSprache->setCurrentText("E");
    QCOMPARE(dlg->textRowName(), QString("EMAILSIGNAUFE"));
    typeInto(*dlg, "memoSignatur", "Regards");
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(texts("EMAILSIGNAUFE"), QStringList{":Regards"});
    QCOMPARE(texts("EMAILSIGNAUF"), QStringList{}); // visited, nothing typed: no row
}

void TestTextTemplates::verwerfenDiscardsAndStaysOpen()
{
    ScopedFakeUi ui;
    storeText("EMAILSIGNANG", "alt");
    auto dlg = openCompanySignature();
    QCOMPARE(dlg->memoSignatur->toPlainText(), QString("alt"));
    typeInto(*dlg, "memoSignatur", " neu");
    // Escape must do the same as the button: take back the input and leave the window open. The
    // stored text is shown again both times.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->memoSignatur->toPlainText(), QString("alt"));
    typeInto(*dlg, "memoSignatur", " zwei");
    QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);
    QCOMPARE(dlg->btnCancel()->text(), QString("Verwerfen"));
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->memoSignatur->toPlainText(), QString("alt"));
    // After discarding, OK closes normally, and the discarded words do not reach the table.
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(texts("EMAILSIGNANG"), QStringList{":alt"});
}

// ELSIGF of company 3: names of 16 characters, refused instead of stored cut.
void TestTextTemplates::overlongNameRefused()
{
    ScopedFakeUi ui;
    auto dlg = openCompanySignature(3);
    QCOMPARE(dlg->textRowName(), QString("EMAILSIGNANG3"));
    ui->expectMessage(mrOk, "EMAILSIGNELSIGF3", MsgDlgType::Warning);
    // With this kind the name becomes EMAILSIGNELSIGF3, so both fields are locked and nothing can
    // be typed that would have no row to go to. The kind ANG before it fits, with 13 characters.
    clickRadio(dlg->findChild<QAbstractButton*>("rbELSIGF"));
    QVERIFY(!dlg->memoSignatur->isEnabled());
    QVERIFY(!dlg->editBetreff->isEnabled());
    // OK still closes with the saved result, since there is nothing to write.
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    QSqlQuery q(db());
    QVERIFY(q.exec("SELECT COUNT(*) FROM JYVPARAMTEXT"));
    QVERIFY(q.next());
    // The whole table is counted, not one name, so a row under a shortened name would be found
    // too.
    QCOMPARE(q.value(0).toInt(), 0);
    // Cut to 15 characters, EMAILBETRELSIGF3 would turn into EMAILBETRELSIGF and overwrite the
    // subject of company 0. That name is therefore checked.
    QCOMPARE(testsupport::paramRowCount(db(), "EMAILBETRELSIGF"), 0);
}

void TestTextTemplates::subjectRefusedStoresNoText()
{
    ScopedFakeUi ui;
    // Only inserts into JYVPARAM fail, where the subject goes; the table of the signature texts
    // would still accept a row. Subject and text have to be stored together or not at all.
    QVERIFY(testsupport::refuseStatement(db(), "JYVPARAM", testsupport::WriteKind::Insert, "1=1"));
    auto dlg = openCompanySignature();
    clickRadio(dlg->findChild<QAbstractButton*>("rbELSIGF"));
    typeInto(*dlg, "memoSignatur", "Text");
    typeInto(*dlg, "editBetreff", "Betreff");
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger);
    clickOk(*dlg);
    QVERIFY(dlg->isVisible());
    QCOMPARE(texts("EMAILSIGNELSIGF"), QStringList{});
    // Both fields keep their input, so the user can try the same save again.
    QCOMPARE(dlg->memoSignatur->toPlainText(), QString("Text"));
    QCOMPARE(dlg->editBetreff->text(), QString("Betreff"));
}

void TestTextTemplates::refusedSwitchUndone()
{
    ScopedFakeUi ui;
    QVERIFY(testsupport::refuseStatement(db(), "JYVPARAMTEXT", testsupport::WriteKind::Insert, "1=1"));
    auto dlg = openCompanySignature();
    typeInto(*dlg, "memoSignatur", "Angebot");
    // Changing the kind first saves the text typed for the old one. If that fails, the switch must
    // not go ahead, or the typed text would be lost with the old selection.
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    clickRadio(dlg->findChild<QAbstractButton*>("rbRG"));
    QVERIFY(dlg->rgFuer->button(0)->isChecked());
    QCOMPARE(dlg->textRowName(), QString("EMAILSIGNANG"));
    QCOMPARE(dlg->memoSignatur->toPlainText(), QString("Angebot"));
    // The text is still unsaved, so changing the language tries to save it again and needs a
    // second announced message. The box must then go back from F to D.
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    dlg->cboSprache->setCurrentText("F");
    QCOMPARE(dlg->cboSprache->currentText(), QString("D"));
    QCOMPARE(texts("EMAILSIGNANG"), QStringList{});
}

// A signature that cannot be read: OK is off and Verwerfen closes without writing; the
// next signature read offers OK again and Verwerfen discards as before.
void TestTextTemplates::unreadableSignatureOnlyCloses()
{
    ScopedFakeUi ui;
    storeText("EMAILSIGNRG", "Rechnung");
    QSqlQuery q(db());
    // Renaming the table makes every read fail while its rows stay intact, and it can be undone
    // within the test.
    QVERIFY(q.exec("ALTER TABLE JYVPARAMTEXT RENAME TO JYVPARAMTEXT_WEG"));
    // Announced before the dialog opens, because the first signature is read while it is being
    // shown.
    ui->expectMessage(mrOk, {}, MsgDlgType::Warning);
    auto dlg = openCompanySignature();
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(!dlg->btnOK()->isEnabled());

    // With the table back in place, choosing another kind reads successfully and has to lift the
    // lock. Verwerfen then discards again without closing.
    QVERIFY(q.exec("ALTER TABLE JYVPARAMTEXT_WEG RENAME TO JYVPARAMTEXT"));
    clickRadio(dlg->findChild<QAbstractButton*>("rbRG"));
    QCOMPARE(dlg->memoSignatur->toPlainText(), QString("Rechnung"));
    QVERIFY(dlg->btnOK()->isEnabled());
    QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());

    // The failure is now brought about by a switch within the open dialog, not by opening it. This
    // time Verwerfen is the way out and closes with kResultAborted.
    QVERIFY(q.exec("ALTER TABLE JYVPARAMTEXT RENAME TO JYVPARAMTEXT_WEG"));
    ui->expectMessage(mrOk, {}, MsgDlgType::Warning);
    clickRadio(dlg->findChild<QAbstractButton*>("rbANG"));
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(!dlg->btnOK()->isEnabled());
    QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), kResultAborted);
    // The table needs its name back before texts() can read it. The stored row is unchanged, and
    // the unreadable kind has not gained one.
    QVERIFY(q.exec("ALTER TABLE JYVPARAMTEXT_WEG RENAME TO JYVPARAMTEXT"));
    QCOMPARE(texts("EMAILSIGNRG"), QStringList{":Rechnung"});
    QCOMPARE(texts("EMAILSIGNANG"), QStringList{});
}

// ---- SMS gateway ----------------------------------------------------------------------------

void TestTextTemplates::smsMissingKeys_data()
{
    QTest::addColumn<QString>("smsKey");
    QTest::addColumn<QString>("recipientKey");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    // With both fields empty the message names the recipient key, so that one is checked first.
    // Fields with nothing but blanks count as empty.
    QTest::newRow("both empty") << ""
                                << "  "
                                << "Sie haben keine Empfänger Kennung angegeben..."
                                << "Edit_EmpfaengerKennung";
    QTest::newRow("no recipient key") << "#K#G#"
                                      << ""
                                      << "Sie haben keine Empfänger Kennung angegeben..."
                                      << "Edit_EmpfaengerKennung";
    QTest::newRow("no SMS key") << " "
                                << "sms.example"
                                << "Sie haben keine SMS Kennung angegeben..."
                                << "Edit_SMSKennung";
    // The length cases are one over the limit: 101 characters against 100 here and 61 against 60
    // in the next row. The expected message is just the limit.
    QTest::newRow("SMS key too long") << QString(101, 'k') << "sms.example"
                                      << "100"
                                      << "Edit_SMSKennung";
    QTest::newRow("recipient key too long") << "#K#G#" << QString(61, 'e') << "60"
                                            << "Edit_EmpfaengerKennung";
}

void TestTextTemplates::smsMissingKeys()
{
    QFETCH(QString, smsKey);
    QFETCH(QString, recipientKey);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    ScopedFakeUi ui;
    auto dlg = create<TDlgSMSEinstellungen>("TDlgSMSEinstellungen");
    showActive(*dlg);
    QCOMPARE(dlg->windowTitle(), QString("Quoran-SMS-Schnittstelle  (Einstellungen)"));
    dlg->Edit_SMSKennung->setText(smsKey);
    dlg->Edit_EmpfaengerKennung->setText(recipientKey);
    ui->expectMessage(mrOk, message, MsgDlgType::Error);
    clickOk(*dlg);
    QVERIFY(dlg->isVisible());
    // After the message the cursor must be in the field that caused it, so the user can correct it
    // at once.
    QCOMPARE(dlg->focusWidget()->objectName(), focused);
    QCOMPARE(testsupport::paramRowCount(db(), "SMS_KENNUNG"), 0);
}

void TestTextTemplates::smsEqualChoices()
{
    ScopedFakeUi ui;
    auto dlg = create<TDlgSMSEinstellungen>("TDlgSMSEinstellungen");
    showActive(*dlg);
    // Defaults: the message in the subject, the key in the text.
    QCOMPARE(dlg->rgSMSNachricht->checkedId(), 0);
    QCOMPARE(dlg->rgSMSKennung->checkedId(), 1);
    dlg->Edit_SMSKennung->setText("#K#G#");
    dlg->Edit_EmpfaengerKennung->setText("sms.example");
    // This puts the key into the subject as well, where the message already goes. Equal choices
    // bring up the question.
    clickRadio(dlg->findChild<QAbstractButton*>("rgSMSKennung0"));
    // The question asks whether to abort, so Yes keeps the dialog open and writes nothing, and No
    // further down goes on with saving.
    ui->expectMessage(mrYes, "Soll der Speichervorgang abgebrochen werden?", MsgDlgType::Warning);
    clickOk(*dlg);
    QVERIFY(dlg->isVisible());
    QCOMPARE(testsupport::paramRowCount(db(), "SMS_KENNUNG"), 0);
    QCOMPARE(ui->messages().last().buttons, mbYesNo);
    ui->expectMessage(mrNo, "[Empfänger Kennung] genau in den gleichen Bereich wie [SMS Kennung]");
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(testsupport::storedParam(db(), "SMS_KENNUNG", "0", "PARAMINT2"), std::optional<QVariant>(0));
}

void TestTextTemplates::smsStoredRow()
{
    ScopedFakeUi ui;
    // The stored choices are the reverse of the defaults, 1 and 0 instead of 0 and 1, so a dialog
    // that ignored the row would be noticed.
    QVERIFY(testsupport::execSql(
        db(), "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2, "
              "PARAMINT1, PARAMINT2) VALUES ('SMS_KENNUNG', '0', '#A#B#', 'gw.alt', 1, 0)"));
    auto dlg = create<TDlgSMSEinstellungen>("TDlgSMSEinstellungen");
    showActive(*dlg);
    QCOMPARE(dlg->Edit_SMSKennung->text(), QString("#A#B#"));
    QCOMPARE(dlg->Edit_EmpfaengerKennung->text(), QString("gw.alt"));
    QCOMPARE(dlg->rgSMSNachricht->checkedId(), 1);
    QCOMPARE(dlg->rgSMSKennung->checkedId(), 0);
    // A key that was changed is stored without its outer blanks: "  #Key#Gold#  " becomes
    // "#Key#Gold#". A key left alone is treated differently, as smsUntouchedKeyStaysExact shows.
    dlg->Edit_SMSKennung->setText("  #Key#Gold#  ");
    // After both clicks the choices are 0 and 1. They differ, so saving asks no question and none
    // is announced.
    clickRadio(dlg->findChild<QAbstractButton*>("rgSMSNachricht0"));
    clickRadio(dlg->findChild<QAbstractButton*>("rgSMSKennung1"));
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    // The existing row is updated; a second one under the same name would make the count 2.
    QCOMPARE(testsupport::paramRowCount(db(), "SMS_KENNUNG"), 1);
    QCOMPARE(testsupport::storedParam(db(), "SMS_KENNUNG", "0", "PARAMTEXT1"),
             std::optional<QVariant>("#Key#Gold#"));
    QCOMPARE(testsupport::storedParam(db(), "SMS_KENNUNG", "0", "PARAMTEXT2"),
             std::optional<QVariant>("gw.alt"));
    QCOMPARE(testsupport::storedParam(db(), "SMS_KENNUNG", "0", "PARAMINT1")->toInt(), 0);
    QCOMPARE(testsupport::storedParam(db(), "SMS_KENNUNG", "0", "PARAMINT2")->toInt(), 1);
}

void TestTextTemplates::smsRefusedWriteKeepsRow_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("stored row updated") << true;
    QTest::newRow("missing row inserted") << false;
}

void TestTextTemplates::smsRefusedWriteKeepsRow()
{
    QFETCH(bool, stored);
    ScopedFakeUi ui;
    if (stored)
        QVERIFY(testsupport::execSql(
            db(), "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2, "
                  "PARAMINT1, PARAMINT2) VALUES ('SMS_KENNUNG', '0', '#A#B#', 'gw.alt', 0, 1)"));
    // The trigger is limited to the rows of this parameter and matches the statement the dialog
    // will use: an update if the row exists, an insert if it does not. NEW is the row about to be
    // written and is available in both.
    QVERIFY(testsupport::refuseStatement(
        db(), "JYVPARAM", stored ? testsupport::WriteKind::Update : testsupport::WriteKind::Insert,
        "NEW.PARAMNAME = 'SMS_KENNUNG'"));
    auto dlg = create<TDlgSMSEinstellungen>("TDlgSMSEinstellungen");
    showActive(*dlg);
    dlg->Edit_SMSKennung->setText("#neu#");
    dlg->Edit_EmpfaengerKennung->setText("gw.neu");
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger);
    clickOk(*dlg);
    QVERIFY(dlg->isVisible());
    // An empty optional means that there is no row at all, so the insert case does not accept a
    // row with an empty key either.
    QCOMPARE(testsupport::storedParam(db(), "SMS_KENNUNG", "0", "PARAMTEXT1"),
             stored ? std::optional<QVariant>("#A#B#") : std::nullopt);
}

void TestTextTemplates::smsUntouchedKeyStaysExact_data()
{
    QTest::addColumn<bool>("radio"); // the message moves to the mail's text
    QTest::newRow("OK only") << false;
    QTest::newRow("only a radio button") << true;
}

// A stored key with an apostrophe and blanks is a key of the SMS provider: left as
// shown, it is never written again; the columns the dialog does not show stay.
void TestTextTemplates::smsUntouchedKeyStaysExact()
{
    QFETCH(bool, radio);
    ScopedFakeUi ui;
    // Both keys carry outer blanks that a rewrite would trim, and PARAMTEXT3 and BESCHREIBUNG hold
    // values the dialog does not show. Any needless write of the row therefore leaves a trace.
    QVERIFY(testsupport::execSql(db(),
                                 "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2, "
                                 "PARAMTEXT3, PARAMINT1, PARAMINT2, BESCHREIBUNG) VALUES ('SMS_KENNUNG', "
                                 "'0', '#Key''1#Gold#  ', ' gw.example ', 'frei', 0, 1, 'von Hand')"));
    const QString everything = QStringLiteral("SELECT * FROM JYVPARAM WHERE PARAMNAME = 'SMS_KENNUNG'");
    // Taken before the dialog opens. In the radio case exactly one field of this snapshot,
    // PARAMINT1, is changed to the new choice.
    QStringList expected = testsupport::queryRows(db(), everything);
    auto dlg = create<TDlgSMSEinstellungen>("TDlgSMSEinstellungen");
    showActive(*dlg);
    if (radio) {
        clickRadio(dlg->findChild<QAbstractButton*>("rgSMSNachricht1"));
        expected[0] = testsupport::withValue(db(), "JYVPARAM", expected[0], "PARAMINT1", "1");
        // The key goes into the text too: the question is answered "go on".
        ui->expectMessage(mrNo, "Soll der Speichervorgang abgebrochen werden?", MsgDlgType::Warning);
    }
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(testsupport::queryRows(db(), everything), expected);
    QVERIFY(ui->verifyAllConsumed());
}

// Supplies the program's main function for this class. The class is declared in a source file and
// not in a header, so its moc output has to be included below it.
QNADMIN_TEST_MAIN(TestTextTemplates)
#include "tst_texttemplates.moc"

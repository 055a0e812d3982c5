/*
 * Tests the UiServices layer from two sides: the scripted FakeUiServices that stands in for a
 * user, and the desktop's own dialogs and file opener. Cases with a ScopedFakeUi queue their
 * answers first, then act through uiServices(), and finally read back the recorded requests,
 * because a request that nobody scripted counts as a failure. The cases on QtUiServices and
 * LongMessageDialog open real windows or run a small shell script, so they need a platform that
 * can show widgets.
 */
#include "lib/ui/LongMessageDialog.h"
#include "lib/ui/UiServices.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using testsupport::FakeUiServices;
using testsupport::ScopedFakeUi;
using testsupport::UiRequestKind;

// Qt Test finds its cases through the private slots. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestUiServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scriptedAnswersAreReturnedAndRecorded();
    void inputQueryEcho_data();
    void inputQueryEcho();
    void unexpectedRequestIsAFailureWithHarmlessAnswer_data();
    void unexpectedRequestIsAFailureWithHarmlessAnswer();
    void leftoverExpectationIsAFailure();
    void scopedInstallReachesFreeFunctionsAndRestores();
    void modalResultsKeepTheirValues();
    void withoutFakeAWindowFailsTheTest_data();
    void withoutFakeAWindowFailsTheTest();
    void desktopOpenerVerdict_data();
    void desktopOpenerVerdict();
    void writtenFileNoProgramOpensSaysWhere();
    void longMessageScrollsWithinTheScreen_data();
    void longMessageScrollsWithinTheScreen();
    void longMessageIsAScriptedMessage();
};

namespace {

// Left in the test's home folder at the end of each run; the entry must remove it
// before the next run starts.
QString leftoverFile()
{
    // With the variable unset or empty the name stays empty, and both callers then skip their
    // step. QDir would otherwise take an empty path as the working directory and put the file
    // there.
    const QString home = qEnvironmentVariable("QNADMIN_TEST_HOME");
    return home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral("leftover-of-an-earlier-run"));
}

} // namespace

// Qt Test runs this before the first case, and a failure here keeps all cases from running. The
// file comes from cleanupTestCase() of an earlier run, so finding it means the home folder was not
// emptied in between.
void TestUiServices::initTestCase()
{
    if (!leftoverFile().isEmpty())
        QVERIFY(!QFile::exists(leftoverFile()));
}

// Runs after the last case, even if one of them failed, so that the next run has something to find
// missing.
void TestUiServices::cleanupTestCase()
{
    if (!leftoverFile().isEmpty())
        QVERIFY(testsupport::writeFileBytes(leftoverFile(), "x"));
}

void TestUiServices::scriptedAnswersAreReturnedAndRecorded()
{
    ScopedFakeUi ui;
    // Part of the text is enough: "löschen" matches the question "Wirklich löschen?" asked below.
    ui->expectMessage(mrYes, QStringLiteral("löschen"), MsgDlgType::Confirmation);
    ui->expectInputQuery(QStringLiteral("neu"));
    ui->expectOpenFileName(QStringLiteral("/tmp/a.xlsx"));
    ui->expectColor(QColor(Qt::red));

    QCOMPARE(uiServices().messageDlg(QStringLiteral("Wirklich löschen?"), MsgDlgType::Confirmation, mbYesNo),
             int(mrYes));
    // The variable works in both directions: it carries the preset "alt" into the dialog and the
    // answer "neu" out of it. The recorded request keeps the preset, which is checked further
    // down.
    QString value = QStringLiteral("alt");
    QVERIFY(uiServices().inputQuery(QStringLiteral("Titel"), QStringLiteral("Name:"), value));
    QCOMPARE(value, QStringLiteral("neu"));
    QCOMPARE(uiServices().openFileName(QString(), QStringLiteral("/tmp"), QStringLiteral("*.xlsx")),
             QStringLiteral("/tmp/a.xlsx"));
    QCOMPARE(uiServices().chooseColor(Qt::white, QString()), std::optional<QColor>(QColor(Qt::red)));

    // Requests are recorded in the order of the calls, so index 0 is the message and index 1 the
    // input query.
    QCOMPARE(ui->requests().size(), 4);
    const auto& message = ui->requests().first();
    QCOMPARE(message.kind, UiRequestKind::Message);
    QCOMPARE(message.buttons, mbYesNo);
    QCOMPARE(ui->requests().at(1).value, QStringLiteral("alt"));
    QVERIFY(ui->verifyAllConsumed());
}

void TestUiServices::inputQueryEcho_data()
{
    QTest::addColumn<bool>("masked");
    QTest::addColumn<int>("lineEditMode");
    QTest::newRow("normal") << false << int(QLineEdit::Normal);
    QTest::newRow("password") << true << int(QLineEdit::Password);
}

// The desktop's input dialog masks the entry in password mode; the fake records the mode.
void TestUiServices::inputQueryEcho()
{
    QFETCH(bool, masked);
    QFETCH(int, lineEditMode);
    const InputEcho echo = masked ? InputEcho::Password : InputEcho::Normal;

    QtUiServices desktop;
    int seenMode = -1;
    // inputQuery() blocks until its dialog is closed, so the answer must be arranged before the
    // call. The timer fires in the dialog's own event loop, where the dialog is the active modal
    // widget. Without a dialog seenMode stays -1, which is no echo mode.
    QTimer::singleShot(0, [&seenMode] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seenMode = int(dialog->findChild<QLineEdit*>()->echoMode());
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("geheim"));
        dialog->accept();
    });
    QString value;
    QVERIFY(desktop.inputQuery(QStringLiteral("Titel"), QStringLiteral("Passwort:"), value, echo));
    QCOMPARE(seenMode, lineEditMode);
    QCOMPARE(value, QStringLiteral("geheim"));

    ScopedFakeUi ui;
    // An empty optional plays the user who cancels. The call then returns false, yet the request
    // is recorded with its echo mode.
    ui->expectInputQuery(std::nullopt);
    QVERIFY(!uiServices().inputQuery(QStringLiteral("Titel"), QStringLiteral("Passwort:"), value, echo));
    QVERIFY(ui->requests().first().echo == echo);
}

void TestUiServices::unexpectedRequestIsAFailureWithHarmlessAnswer_data()
{
    QTest::addColumn<bool>("scriptSomethingElse");
    QTest::newRow("queue empty") << false;
    QTest::newRow("other kind expected") << true;
}

void TestUiServices::unexpectedRequestIsAFailureWithHarmlessAnswer()
{
    QFETCH(bool, scriptSomethingElse);
    // A fake of its own that is not installed, because its failures are wanted here and are read
    // and cleared by hand.
    FakeUiServices ui;
    // In this row the queue is not empty, but its first entry is an input query and cannot answer
    // a message.
    if (scriptSomethingElse)
        ui.expectInputQuery(QStringLiteral("x"));
    // Must be announced before the call that warns. Qt Test also fails the case if the announced
    // warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("FakeUiServices: unexpected message"));
    QCOMPARE(ui.messageDlg(QStringLiteral("Frage?"), MsgDlgType::Confirmation, mbYesNoCancel), int(mrCancel));
    QCOMPARE(ui.failures().size(), 1);
    QVERIFY(ui.failures().first().contains(QStringLiteral("Frage?")));
    QVERIFY(!ui.verifyAllConsumed());
    // Taking the failures also clears them, which is why the same check that was false one line
    // earlier now succeeds.
    QVERIFY(!ui.takeFailures().isEmpty());
    QVERIFY(ui.verifyAllConsumed());
}

void TestUiServices::leftoverExpectationIsAFailure()
{
    FakeUiServices ui;
    ui.expectMessage(mrOk, QStringLiteral("Hinweis"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("never requested"));
    // The check itself adds the unused expectation to the failures, so the list is read only
    // afterwards; one leftover gives one entry.
    QVERIFY(!ui.verifyAllConsumed());
    QCOMPARE(ui.takeFailures().size(), 1);
}

void TestUiServices::scopedInstallReachesFreeFunctionsAndRestores()
{
    // Kept as an address, so that the end of the case can tell whether the very same object is
    // back in place.
    UiServices* before = &uiServices();
    {
        ScopedFakeUi ui;
        ui->setUserName(QStringLiteral("anna"));
        ui->setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        QCOMPARE(uiServices().userName(), QStringLiteral("anna"));
        QCOMPARE(uiServices().today(), QDate(2026, 3, 5));
        uiServices().setClipboardText(QStringLiteral("abc"));
        QCOMPARE(ui->clipboardText(), QStringLiteral("abc"));
        {
            // The cursor counts up when built and down when destroyed. The inner block ends it
            // while the fake is still installed, so that both depths can be read.
            BusyCursor busy;
            QCOMPARE(ui->busyCursorDepth(), 1);
        }
        QCOMPARE(ui->busyCursorDepth(), 0);
    }
    QCOMPARE(&uiServices(), before);
}

void TestUiServices::modalResultsKeepTheirValues()
{
    // Compared with plain numbers, since a comparison with the mr constants would still hold after
    // somebody renumbered them.
    QCOMPARE(modalResultOf(mbOK), 1);
    QCOMPARE(modalResultOf(mbCancel), 2);
    QCOMPARE(modalResultOf(mbAbort), 3);
    QCOMPARE(modalResultOf(mbRetry), 4);
    QCOMPARE(modalResultOf(mbIgnore), 5);
    QCOMPARE(modalResultOf(mbYes), 6);
    QCOMPARE(modalResultOf(mbNo), 7);
}

void TestUiServices::withoutFakeAWindowFailsTheTest_data()
{
    // The number selects the branch of the switch in the test, so a new row needs a case of its
    // own there.
    QTest::addColumn<int>("request");
    QTest::newRow("message") << 0;
    QTest::newRow("question") << 1;
    QTest::newRow("folder picker") << 2;
    QTest::newRow("URL") << 3;
    QTest::newRow("program start") << 4;
    QTest::newRow("long message") << 5;
}

// The test entry installs services that fail the running test at once on any window
// or outside program nobody scripted, and answer as if cancelled instead of waiting.
void TestUiServices::withoutFakeAWindowFailsTheTest()
{
    QFETCH(int, request);
    QString value;
    // Applies to the next check only, and that is the failure raised inside the call, before the
    // comparison around the call is evaluated. Continue lets the function go on, so the comparison
    // itself still has to hold.
    QEXPECT_FAIL("", "no FakeUiServices is installed", Continue);
    switch (request) {
    case 0:
        QCOMPARE(uiServices().messageDlg(QStringLiteral("Hallo"), MsgDlgType::Confirmation, mbYesNo),
                 int(mrCancel));
        break;
    case 1:
        QVERIFY(!uiServices().inputQuery(QStringLiteral("Titel"), QStringLiteral("Name:"), value));
        break;
    case 2:
        QCOMPARE(uiServices().existingDirectory(QStringLiteral("Ordner"), QStringLiteral("/tmp")), QString());
        break;
    case 3:
        QVERIFY(!uiServices().openUrl(QUrl(QStringLiteral("https://wiki.example.org"))));
        break;
    case 4:
        QVERIFY(!uiServices().startProgram(QStringLiteral("/bin/true"), {}, {}).ok);
        break;
    case 5:
        // There is no result to compare, so the expected failure has to come from within the call.
        // Qt Test would complain about an expected failure that no check follows.
        uiServices().longMessageDlg(QStringLiteral("Hallo"), QStringLiteral("a\r\nb"), MsgDlgType::Warning);
        break;
    }
}

void TestUiServices::desktopOpenerVerdict_data()
{
    QTest::addColumn<QByteArray>("opener"); // the body of the desktop's "xdg-open"
    QTest::addColumn<bool>("opened");
    QTest::newRow("no program for the file") << QByteArray("echo 'no method available' >&2; exit 3") << false;
    QTest::newRow("a program took it") << QByteArray("exit 0") << true;
    QTest::newRow("the program runs in the foreground") << QByteArray("sleep 5") << true;
}

// The desktop's opener tells whether a program took a local file: its failure is heard
// (Qt's own start of it is detached and never hears of one); one still busy counts as
// opened and is left running.
void TestUiServices::desktopOpenerVerdict()
{
    QFETCH(QByteArray, opener);
    QFETCH(bool, opened);
    QTemporaryDir bin;
    const QString script = bin.filePath(QStringLiteral("xdg-open"));
    QVERIFY(testsupport::writeFileBytes(script, "#!/bin/sh\n" + opener + "\n"));
    // The search through PATH passes over files that are not executable, so the script would not
    // be found without this.
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The script's folder goes first so that it wins over an installed xdg-open. The old entries
    // stay behind it because the script itself needs them to find sleep.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    QtUiServices desktop;
    // The file is never created; the script ignores its argument, and only its behaviour decides
    // the result.
    const bool result = desktop.openFile(bin.filePath(QStringLiteral("Liste.html")));
    // Restored before the comparison, because a failing QCOMPARE leaves the function at once and
    // later cases would inherit the changed PATH.
    qputenv("PATH", path);
    QCOMPARE(result, opened);
}

// An export that no program opens says where the file was saved.
void TestUiServices::writtenFileNoProgramOpensSaysWhere()
{
    ScopedFakeUi ui;
    ui->setOpenUrlResult(false);
    ui->expectOpenUrl(QStringLiteral("Liste.xlsx"));
    ui->expectMessage(
        mrOk,
        QStringLiteral("Die Datei wurde gespeichert, lässt sich aber mit keinem Programm öffnen.\n"
                       "Sie liegt hier:\n/tmp/Ordner/Liste.xlsx"),
        MsgDlgType::Warning);
    QVERIFY(!uiServices().openWrittenFile(QStringLiteral("/tmp/Ordner/Liste.xlsx")));
    QVERIFY(ui->verifyAllConsumed());

    // A second fake on top of the first starts with the default, where opening succeeds. No
    // message is queued, so a warning shown in spite of that would fail the case.
    ScopedFakeUi opening;
    opening->expectOpenUrl(QStringLiteral("Liste.xlsx"));
    QVERIFY(uiServices().openWrittenFile(QStringLiteral("/tmp/Ordner/Liste.xlsx")));
    QVERIFY(opening->verifyAllConsumed());
}

void TestUiServices::longMessageScrollsWithinTheScreen_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("three lines") << 3 << false;
    QTest::newRow("1000 lines") << 1000 << true;
}

// However many lines the list has, the window stays on the screen with its OK button;
// every line is in the box, which scrolls when they do not fit.
void TestUiServices::longMessageScrollsWithinTheScreen()
{
    QFETCH(int, lines);
    QFETCH(bool, scrolls);
    QStringList details;
    for (int n = 1; n <= lines; ++n)
        details << QStringLiteral("Zeile %1 (Anna Müller-O'Neil, A.MÜLLER-O): nicht importiert, "
                                  "die FirmenID 77 gehört nicht zu den Firmen dieser Installation")
                       .arg(n + 1);
    LongMessageDialog box(QStringLiteral("%1 Zeilen übersprungen.").arg(lines), details.join("\r\n"),
                          MsgDlgType::Warning, {});
    box.show();
    // The frame around the window is only known once it is on the screen, and the size check below
    // includes that frame.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect screen = box.screen()->availableGeometry();
    QVERIFY2(screen.contains(box.frameGeometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                                  .arg(box.frameGeometry().width())
                                                                  .arg(box.frameGeometry().height())
                                                                  .arg(screen.width())
                                                                  .arg(screen.height())));
    QCOMPARE(box.windowTitle(), QStringLiteral("Warnung"));
    QCOMPARE(box.findChild<QLabel*>("labMessage")->text(),
             QStringLiteral("%1 Zeilen übersprungen.").arg(lines));
    // The details go in with CR LF, but the text box hands its lines back separated by a plain
    // line feed.
    QCOMPARE(box.detailsBox()->toPlainText(), details.join('\n'));
    // A scroll bar whose content fits has a maximum of 0: expected for three lines, but not for
    // 1000.
    QCOMPARE(box.detailsBox()->verticalScrollBar()->maximum() > 0, scrolls);
    // The first lines are shown whole, not cut at the box's edge.
    QVERIFY(box.detailsBox()->horizontalScrollBar()->maximum() == 0 ||
            box.detailsBox()->width() >= screen.width() * 0.4);
    // The key goes to the window and not to a button, so this also needs OK to be the default
    // button.
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

void TestUiServices::longMessageIsAScriptedMessage()
{
    ScopedFakeUi ui;
    // A long message takes its answer from the same queue as a plain one. The scrolling flag tells
    // them apart in the record, and the details arrive there with their CR LF unchanged.
    ui->expectMessage(mrOk, QStringLiteral("2 Zeilen"), MsgDlgType::Information);
    uiServices().longMessageDlg(QStringLiteral("2 Zeilen"), QStringLiteral("a\r\nb"),
                                MsgDlgType::Information);
    QCOMPARE(ui->messages().size(), 1);
    QVERIFY(ui->messages().first().scrolling);
    QCOMPARE(ui->messages().first().value, QStringLiteral("a\r\nb"));
}

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included here,
// after the class.
QNADMIN_TEST_MAIN(TestUiServices)
#include "tst_uiservices.moc"

/*
 * Tests the xBib helpers: message texts, string editing, rounding, row identifiers, folder checks,
 * file copies and the start of the mail program. Pure functions run through tables filled by the
 * _data slots. Helpers that ask the user or need the clock, names or random numbers get them from
 * a ScopedFakeUi, which has to be prepared before the call. File cases work in a QTemporaryDir
 * that disappears with its content when the slot ends. Only the case that really starts a script
 * installs the desktop services instead.
 */
#include "lib/suite/xBib.h"
#include "lib/suite/xBibFilesWindows.h"
#include "lib/suite/xBibString.h"
#include "lib/suite/xuStarteModule.h"
#include "lib/ui/xBibMessages.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using testsupport::ScopedFakeUi;

// The slots share no members. The wiki address is a setting outside this object, so wikiAddress()
// has to reset it before it ends.
class TestXBib : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageText_data();
    void messageText();
    void messageDialogGoesThroughUiServices();
    void wikiAddress();
    void replaceParts_data();
    void replaceParts();
    void deleteAtEnd_data();
    void deleteAtEnd();
    void nextSubString();
    void journalTimeStamp();
    void rowIdentifier_data();
    void rowIdentifier();
    void priceRounding_data();
    void priceRounding();
    void leadingZeros_data();
    void leadingZeros();
    void databaseType_data();
    void databaseType();
    void systemNamesAndClipboard();
    void focus();
    void checkDirectoryWithDialogs();
    void checkDirectoryReportsCode2000();
    void folderAndFileProblems();
    void programmePath();
    void copyFile();
    void copyFileFailuresAreReported();
    void copyFileAsksBeforeReplacing();
    void mailSenderCommandLine_data();
    void mailSenderCommandLine();
    void mailSenderStartsTheProgram();
    void mailSenderMissingIsReported();
};

void TestXBib::messageText_data()
{
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");
    // Placeholders and line break marks count in either case, values are used from left to right,
    // and a line break becomes CR LF.
    QTest::newRow("two values") << "Datei [s] fehlt.[lf]Bitte [S] prüfen" << QStringList{"A", "B"}
                                << "Datei A fehlt.\r\nBitte B prüfen";
    QTest::newRow("surplus placeholder stays")
        << "Datei [s] fehlt.[LF]Bitte [S] prüfen" << QStringList{"A"} << "Datei A fehlt.\r\nBitte [S] prüfen";
    // After an insertion the search goes on behind the inserted text. The first value brings a new
    // "[s]", which stays, and "B" goes to the second original placeholder.
    QTest::newRow("inserted placeholder not searched again")
        << "[s] und [s]" << QStringList{"[s]", "B"} << "[s] und B";
    // A line break mark that arrives inside a value is kept as text; only marks in the message
    // itself are turned into line breaks.
    QTest::newRow("inserted [LF] stays") << "X[s]" << QStringList{"a[LF]b"} << "Xa[LF]b";
    QTest::newRow("surplus values ignored") << "ohne" << QStringList{"A"} << "ohne";
}

void TestXBib::messageText()
{
    QFETCH(QString, msg);
    QFETCH(QStringList, values);
    QFETCH(QString, text);
    QCOMPARE(xMessageText(msg, values), text);
}

void TestXBib::messageDialogGoesThroughUiServices()
{
    ScopedFakeUi ui;
    // The placeholder is filled before the dialog is requested, so the expectation names the
    // finished text.
    ui->expectMessage(mrNo, QStringLiteral("Datei A fehlt."), MsgDlgType::Warning);
    QCOMPARE(xMessageDlg(QStringLiteral("Datei [s] fehlt."), {QStringLiteral("A")}, MsgDlgType::Warning,
                         mbYesNo, 7),
             int(mrNo));
    QCOMPARE(ui->messages().first().buttons, mbYesNo);
}

void TestXBib::wikiAddress()
{
    ScopedFakeUi ui;
    // The closing slash is dropped when addresses are built. With it, the page address would get a
    // double slash before index.php.
    xSetJyvantoWikiAdresse(QStringLiteral("https://hilfe.example.org/"));
    // Without a text any address is accepted here; the exact one is compared below from the list
    // of opened addresses.
    ui->expectOpenUrl();
    ui->expectOpenUrl(QStringLiteral("QUORAN_Benutzer"));
    // No page name opens the bare address, while a page name is appended as the title parameter.
    xShowJyvantoWiki(QString());
    xShowJyvantoWiki(QStringLiteral("QUORAN_Benutzer"));
    QCOMPARE(ui->openedUrls().size(), 2);
    QCOMPARE(ui->openedUrls().at(0).toString(), QStringLiteral("https://hilfe.example.org"));
    QCOMPARE(ui->openedUrls().at(1).toString(),
             QStringLiteral("https://hilfe.example.org/index.php?title=QUORAN_Benutzer"));
    // An empty address brings back a default that is not empty. This also keeps the example
    // address from reaching later slots.
    xSetJyvantoWikiAdresse(QString());
    QVERIFY(!xJyvantoWikiAdresse().isEmpty());
}

void TestXBib::replaceParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("result");
    // A count of 0 means no limit, a positive count stops after that many replacements, and a
    // negative one replaces nothing.
    QTest::newRow("all") << "a-b-c"
                         << "-"
                         << "+" << 0 << true << "a+b+c";
    QTest::newRow("first only") << "a-b-c"
                                << "-"
                                << "+" << 1 << true << "a+b-c";
    QTest::newRow("case differs, exact") << "aXbx"
                                         << "x"
                                         << "_" << 0 << true << "aXb_";
    QTest::newRow("case ignored") << "aXbx"
                                  << "x"
                                  << "_" << 0 << false << "a_b_";
    // Ignoring the case does not extend to umlauts: searching for "ä" leaves the capital "Ä" alone
    // and replaces the small one only.
    QTest::newRow("umlaut case stays") << "Äbä"
                                       << "ä"
                                       << "_" << 0 << false << "Äb_";
    // Each of the two original letters is replaced once, which gives four. Searching the inserted
    // text again would never come to an end.
    QTest::newRow("insert contains search") << "aa"
                                            << "a"
                                            << "aa" << 0 << true << "aaaa";
    // The result "aab" contains "ab" again, from its second character on. It stays, because the
    // part already written is not searched a second time.
    QTest::newRow("insert creates match") << "ab"
                                          << "ab"
                                          << "aab" << 0 << true << "aab";
    QTest::newRow("negative count") << "a-b"
                                    << "-"
                                    << "+" << -1 << true << "a-b";
    // An empty search text would match at every position, so the text is returned unchanged.
    QTest::newRow("empty search") << "a-b"
                                  << ""
                                  << "+" << 0 << true << "a-b";
    QTest::newRow("empty text") << ""
                                << "-"
                                << "+" << 0 << true << "";
}

void TestXBib::replaceParts()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, insert);
    QFETCH(int, count);
    QFETCH(bool, exact);
    QFETCH(QString, result);
    QCOMPARE(TeilStrErsetzen(text, search, insert, count, exact), result);
}

void TestXBib::deleteAtEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("left");
    QTest::newRow("removed") << "12+"
                             << "+" << true << true << "12";
    // When the text consists of nothing but the end, it is emptied although the answer is false. A
    // caller must not read false as "text unchanged".
    QTest::newRow("equal empties") << "+"
                                   << "+" << true << false << "";
    // The end does occur in the text, but not as its last part, so nothing is removed.
    QTest::newRow("not at end") << "1+2"
                                << "+" << true << false << "1+2";
    QTest::newRow("nowhere") << "12"
                             << "+" << true << false << "12";
    QTest::newRow("case ignored") << "Datei.INI"
                                  << ".ini" << false << true << "Datei";
    QTest::newRow("case exact") << "Datei.INI"
                                << ".ini" << true << false << "Datei.INI";
}

void TestXBib::deleteAtEnd()
{
    QFETCH(QString, text);
    QFETCH(QString, end);
    QFETCH(bool, exact);
    QFETCH(bool, result);
    QFETCH(QString, left);
    // The function shortens the text in place, so what is left can only be compared after this
    // call.
    QCOMPARE(xString_Am_Ende_Delete(text, end, exact), result);
    QCOMPARE(text, left);
}

void TestXBib::nextSubString()
{
    // Separators in front are skipped, so ";;a;b" gives "a" and not two empty parts. The separator
    // behind the part stays in the text as ";b" and is skipped by the next call.
    QString text = QStringLiteral(";;a;b");
    QCOMPARE(GetNextSubStr(text, QLatin1Char(';')), QStringLiteral("a"));
    QCOMPARE(text, QStringLiteral(";b"));
    QCOMPARE(GetNextSubStr(text, QLatin1Char(';')), QStringLiteral("b"));
    QCOMPARE(text, QString());
    // A text that is used up gives an empty part, which is how a loop over the parts can tell its
    // end.
    QCOMPARE(GetNextSubStr(text, QLatin1Char(';')), QString());
}

void TestXBib::journalTimeStamp()
{
    ScopedFakeUi ui;
    // One digit each for hour, minute, second and millisecond shows the padding: 6 milliseconds
    // become "006".
    ui->setNow(QDateTime(QDate(2026, 3, 5), QTime(9, 8, 7, 6)));
    QCOMPARE(GetProtokollDateTime(), QStringLiteral("05.03.2026 09:08:07:006 : "));
}

void TestXBib::rowIdentifier_data()
{
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("id");
    // Five characters of the name, then the date as 050326, the time from ten o'clock on, and the
    // random number 123 filled up with zeros.
    QTest::newRow("long name") << "ADMINISTRATOR"
                               << ""
                               << "ADMIN0503261000000000000000123";
    // The start text overwrites the name's first characters instead of pushing them back: "IMP" on
    // "ADMIN" gives "IMPIN".
    QTest::newRow("start text") << "ADMINISTRATOR"
                                << "IMP"
                                << "IMPIN0503261000000000000000123";
    // A name of fewer than five characters is filled up with X.
    QTest::newRow("3 characters") << "ABC"
                                  << ""
                                  << "ABCXX0503261000000000000000123";
    // An empty name gives four X, so this identifier is one character shorter than the others.
    QTest::newRow("empty name") << ""
                                << ""
                                << "XXXX0503261000000000000000123";
    // A start text of blanks counts as none; otherwise the blanks would overwrite the name.
    QTest::newRow("blank start text") << "ABC"
                                      << "   "
                                      << "ABCXX0503261000000000000000123";
}

void TestXBib::rowIdentifier()
{
    QFETCH(QString, shortName);
    QFETCH(QString, start);
    QFETCH(QString, id);
    ScopedFakeUi ui;
    ui->setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    // Clock and random number are both fixed, because otherwise no two runs would give the same
    // identifier.
    ui->setRandomNumbers({123});
    QCOMPARE(ID_Zufallsgenerator(shortName, start), id);
    // Comparing the whole list shows that exactly one number was drawn, and with this bound.
    QCOMPARE(ui->randomBounds(), QList<quint32>{1000000000u});
}

void TestXBib::priceRounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("result");
    // A value exactly in the middle goes to the even neighbour: 2.5 down to 2, 3.5 up to 4, and
    // -2.5 to -2.
    QTest::newRow("2.5 to even") << 2.5 << 0 << 2.0;
    QTest::newRow("3.5 to even") << 3.5 << 0 << 4.0;
    QTest::newRow("two places") << 1.2345 << 2 << 1.23;
    QTest::newRow("negative") << -2.5 << 0 << -2.0;
    // More than nine places are treated as nine, so the digits 1234 behind the ninth place are
    // lost.
    QTest::newRow("12 places count as 9") << 0.1234567891234 << 12 << 0.123456789;
}

void TestXBib::priceRounding()
{
    QFETCH(double, value);
    QFETCH(int, places);
    QFETCH(double, result);
    // QCOMPARE allows doubles a tiny relative difference of about 1e-12. That forgives the last
    // bits of 1.23 but would still notice a tenth decimal place.
    QCOMPARE(Rund2Preis(value, places), result);
}

void TestXBib::leadingZeros_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("result");
    QTest::newRow("filled") << "42" << 5 << "00042";
    // A number that is too long loses its front digits: of 123456 the last four remain. The length
    // therefore has to suit the largest number expected.
    QTest::newRow("cut") << "123456" << 4 << "3456";
    // A length of 0 switches both filling and cutting off.
    QTest::newRow("zero length") << "42" << 0 << "42";
}

void TestXBib::leadingZeros()
{
    QFETCH(QString, number);
    QFETCH(int, length);
    QFETCH(QString, result);
    QCOMPARE(GetVornullen(number, length), result);
}

void TestXBib::databaseType_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<int>("code");
    // Only the exact upper-case names have a code of their own; another spelling gives 0, just
    // like a driver that is not known.
    QTest::newRow("ORACLE") << "ORACLE" << 2;
    QTest::newRow("MYSQL") << "MYSQL" << 1;
    QTest::newRow("SQLITE") << "SQLITE" << 3;
    QTest::newRow("MSSQL") << "MSSQL" << 0;
    QTest::newRow("Oracle exact case") << "Oracle" << 0;
}

void TestXBib::databaseType()
{
    QFETCH(QString, driver);
    QFETCH(int, code);
    QCOMPARE(GetDatabaseType(driver), code);
}

void TestXBib::systemNamesAndClipboard()
{
    ScopedFakeUi ui;
    // The name is cut after 15 characters, here in the middle of "rechner", so the number and the
    // domain behind it are lost.
    ui->setComputerName(QStringLiteral("werkstatt-rechner-01.firma.local"));
    ui->setUserName(QStringLiteral("anna"));
    QCOMPARE(GetComputerName2(), QStringLiteral("werkstatt-rechn"));
    QCOMPARE(GetUserName2(), QStringLiteral("anna"));
    PutTextInClipBoard(QStringLiteral("Text"));
    QCOMPARE(ui->clipboardText(), QStringLiteral("Text"));
}

void TestXBib::focus()
{
    QLineEdit edit;
    QVERIFY(!xSetFocus(&edit, true)); // not shown
    // A null pointer is allowed and simply answers false.
    QVERIFY(!xSetFocus(nullptr, false));
    edit.show();
    QVERIFY(xSetFocus(&edit, true));
    // The field is still visible, but a disabled widget cannot take the focus.
    edit.setEnabled(false);
    QVERIFY(!xSetFocus(&edit, false));
}

void TestXBib::checkDirectoryWithDialogs()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b"));
    ScopedFakeUi ui;
    // An existing folder needs neither message nor beep. Nothing is queued yet, so a message here
    // would fail the case.
    QVERIFY(CheckDirectory(dir.path(), true, true));
    QVERIFY(!CheckDirectory(path, true, true)); // check only
    QCOMPARE(ui->beepCount(), 0);

    // Once creating is allowed, the missing folder is announced and made together with its parent
    // "a".
    ui->expectMessage(mrOk, path + QStringLiteral("\r\nexistiert nicht. Es wird daher jetzt neu angelegt!"),
                      MsgDlgType::Information);
    QVERIFY(CheckDirectory(path, true, false));
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(ui->beepCount(), 1);

    // An ordinary file where a folder is needed makes the path below impossible for every user,
    // without relying on access rights.
    QFile blocker(dir.filePath(QStringLiteral("datei")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString impossible = dir.filePath(QStringLiteral("datei/x"));
    ui->expectMessage(mrOk, impossible + QStringLiteral("\r\n konnte nicht angelegt werden!"),
                      MsgDlgType::Warning);
    // The second argument is false this time, so the folder is not announced and the warning about
    // the failure is the only message.
    QVERIFY(!CheckDirectory(impossible, false, false));
    // One beep was counted before, so the failed attempt adds two.
    QCOMPARE(ui->beepCount(), 3);
}

void TestXBib::checkDirectoryReportsCode2000()
{
    QTemporaryDir dir;
    // Both outputs start with values that success has to overwrite: the code becomes 0 and the old
    // message is cleared.
    int code = -1;
    QString message = QStringLiteral("alt");
    QVERIFY(CheckDirectory(dir.filePath(QStringLiteral("x/y")), code, message));
    QCOMPARE(code, 0);
    QCOMPARE(message, QString());

    QFile blocker(dir.filePath(QStringLiteral("datei")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString impossible = dir.filePath(QStringLiteral("datei/x"));
    // This overload reports through its two outputs. No fake is installed here, so a window would
    // fail the case.
    QVERIFY(!CheckDirectory(impossible, code, message));
    QCOMPARE(code, 2000);
    // The reason in German, the path once.
    QCOMPARE(message, QStringLiteral("Verzeichnis konnte nicht angelegt werden:\r\n"
                                     "Ein Teil des Pfades ist eine Datei, kein Ordner.\r\n") +
                          impossible);
}

// The German reasons of a folder that cannot be made and of a file that cannot be written.
void TestXBib::folderAndFileProblems()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("datei")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A real folder, needed below for the file name that is already taken by a folder.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ordner")));
    QCOMPARE(folderProblem(dir.filePath(QStringLiteral("datei"))),
             QStringLiteral("An seiner Stelle liegt eine Datei gleichen Namens."));
    // Neither "x" nor "y" exists, so the reason has to be found further up the path, at the file
    // "datei".
    QCOMPARE(folderProblem(dir.filePath(QStringLiteral("datei/x/y"))),
             QStringLiteral("Ein Teil des Pfades ist eine Datei, kein Ordner."));
    QString error;
    // MkDirEx() gives the same reason as folderProblem() for the same path, but through its
    // pointer.
    QVERIFY(!MkDirEx(dir.filePath(QStringLiteral("datei")), &error));
    QCOMPARE(error, QStringLiteral("An seiner Stelle liegt eine Datei gleichen Namens."));
    // For a file three obstacles are told apart: a folder bears its name, its folder is really a
    // file, or its folder is missing.
    QCOMPARE(fileWriteProblem(dir.filePath(QStringLiteral("ordner"))),
             QStringLiteral("An ihrer Stelle liegt ein Ordner gleichen Namens."));
    QCOMPARE(fileWriteProblem(dir.filePath(QStringLiteral("datei/a.jzr"))),
             QStringLiteral("Statt ihres Ordners liegt dort eine Datei."));
    QCOMPARE(fileWriteProblem(dir.filePath(QStringLiteral("fehlt/a.jzr"))),
             QStringLiteral("Ihr Ordner ist nicht vorhanden."));
}

void TestXBib::programmePath()
{
    // The German folder name is replaced only in this exact spelling; the lower-case path in the
    // next line comes back unchanged.
    QCOMPARE(xProgrammePfad(QStringLiteral("C:\\Programme\\X")), QStringLiteral("C:\\Program Files\\X"));
    QCOMPARE(xProgrammePfad(QStringLiteral("C:\\programme\\X")), QStringLiteral("C:\\programme\\X"));
}

void TestXBib::copyFile()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("quelle.txt"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Inhalt");
    // Closing writes the buffered text to the disk; the copy might otherwise find an empty file.
    file.close();
    ScopedFakeUi ui;
    // Neither "neu" nor "unter" exists yet, so the copy has to make both folders first.
    const QString target = dir.filePath(QStringLiteral("neu/unter/ziel.txt"));
    QVERIFY(xCopyFileWin(source, target, false));
    QFile copy(target);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("Inhalt"));
    // Into an existing folder, replacing without asking.
    QVERIFY(xCopyFileWin(source, dir.filePath(QStringLiteral("neu/unter")), true));
    // The same call once more, now with quelle.txt already in the folder. A question would be an
    // unscripted request and fail the case, so this shows that true replaces silently.
    QVERIFY(xCopyFileWin(source, dir.filePath(QStringLiteral("neu/unter")), true));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("neu/unter/quelle.txt"))));
}

void TestXBib::copyFileFailuresAreReported()
{
    QTemporaryDir dir;
    ScopedFakeUi ui;
    const QString missing = dir.filePath(QStringLiteral("fehlt.txt"));
    const QString target = dir.filePath(QStringLiteral("ziel.txt"));
    // Both paths are inserted by one arg() call, so a percent sign with a digit in the first path
    // is not taken for a placeholder.
    ui->expectMessage(mrOk,
                      QStringLiteral("Das Kopieren \r\nvon %1 \r\nnach %2 konnte nicht durchgeführt werden!")
                          .arg(missing, target),
                      MsgDlgType::Error);
    QVERIFY(!xCopyFileWin(missing, target, true));
    // A failed copy must not leave an empty target behind.
    QVERIFY(!QFileInfo::exists(target));

    const QString source = dir.filePath(QStringLiteral("quelle.txt"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QFile blocker(dir.filePath(QStringLiteral("datei")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The source is fine this time, but the target's folder cannot be made below a file. The
    // failure is reported by the same message.
    ui->expectMessage(mrOk, QStringLiteral("konnte nicht durchgeführt werden!"), MsgDlgType::Error);
    QVERIFY(!xCopyFileWin(source, dir.filePath(QStringLiteral("datei/x/ziel.txt")), true));
}

void TestXBib::copyFileAsksBeforeReplacing()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("a.txt"));
    const QString target = dir.filePath(QStringLiteral("b.txt"));
    // Each file object lives for one round of the loop, and its end closes the file, so both
    // contents are on the disk before the first copy.
    for (const auto& [path, content] : {std::pair{source, "neu"}, std::pair{target, "alt"}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ScopedFakeUi ui;
    // Answering no makes the copy return false without an error message. Only the yes further down
    // lets the new content replace the old.
    ui->expectMessage(mrNo, QStringLiteral("existiert bereits"), MsgDlgType::Confirmation);
    QVERIFY(!xCopyFileWin(source, target, false));
    ui->expectMessage(mrYes, QStringLiteral("existiert bereits"), MsgDlgType::Confirmation);
    QVERIFY(xCopyFileWin(source, target, false));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("neu"));
}

void TestXBib::mailSenderCommandLine_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("line");
    // The settings file loses its extension, upper or lower case, and each value is put in quotes,
    // while the last option is appended as it is.
    QTest::newRow("upper") << "C:\\X\\QUORAN.INI"
                           << "/K=\"C:\\X\\QUORAN\" /U=\"ADMIN\" /P=\"pw\" /AUTO";
    QTest::newRow("lower") << "/etc/q/QUORAN.ini"
                           << "/K=\"/etc/q/QUORAN\" /U=\"ADMIN\" /P=\"pw\" /AUTO";
    // Only the extension at the very end goes. The ".INI" inside the folder name stays, and
    // "b.Ini" shows that mixed case is recognised too.
    QTest::newRow("only at the end") << "/a.INI/b.Ini"
                                     << "/K=\"/a.INI/b\" /U=\"ADMIN\" /P=\"pw\" /AUTO";
    QTest::newRow("no extension") << "/a/QUORAN"
                                  << "/K=\"/a/QUORAN\" /U=\"ADMIN\" /P=\"pw\" /AUTO";
}

void TestXBib::mailSenderCommandLine()
{
    QFETCH(QString, ini);
    QFETCH(QString, line);
    QCOMPARE(xuQnAutoMailKommandozeile(ini, QStringLiteral("ADMIN"), QStringLiteral("pw"),
                                       QStringLiteral("/AUTO")),
             line);
}

void TestXBib::mailSenderStartsTheProgram()
{
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("args.txt"));
    const QString program = dir.filePath(QStringLiteral("QnAutoMail.exe"));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes one argument per line to a temporary file and renames it at the end. The
    // record therefore appears complete, and the test cannot read half of it.
    script.write(
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
            .arg(record)
            .toUtf8());
    script.close();
    // Without the right to execute, the system would refuse to start the script.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // This test starts the stand-in program for real, to see the arguments it gets.
    QtUiServices desktop;
    // Takes the place of the services that refuse every program start, until the slot ends.
    ScopedUiServices install(desktop);
    QString error = QStringLiteral("alt");
    // Blanks in the path and a quote and a blank in the password are the hard cases, since they
    // would split or end an argument if quoted carelessly.
    QVERIFY(xuStarte_QnAutoMail(QStringLiteral("/x/Mein Ordner/QUORAN.INI"), dir.path(),
                                QStringLiteral("ADMIN"), QStringLiteral("ge\"h eim"),
                                QStringLiteral("/TEST 1"), &error));
    QCOMPARE(error, QString());
    // The program runs on its own after the start, so its record is polled for, by default up to
    // five seconds.
    QTRY_VERIFY(QFileInfo::exists(record));
    QFile result(record);
    QVERIFY(result.open(QIODevice::ReadOnly));
    // Each value arrives whole and without surrounding quotes, and the quote inside the password
    // survives. The options text alone is split at its blank, so "/TEST 1" arrives as two
    // arguments.
    QCOMPARE(QString::fromUtf8(result.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({"/K=/x/Mein Ordner/QUORAN", "/U=ADMIN", "/P=ge\"h eim", "/TEST", "1"}));
}

void TestXBib::mailSenderMissingIsReported()
{
    QTemporaryDir dir;
    ScopedFakeUi ui;
    QString error;
    // The folder is still empty. The program is looked for before the start, so the error names it
    // and no start is recorded.
    QVERIFY(!xuStarte_QnAutoMail(QStringLiteral("/x/QUORAN.INI"), dir.path(), QStringLiteral("A"), QString(),
                                 QString(), &error));
    QVERIFY(error.contains(QStringLiteral("QnAutoMail.exe")));
    QVERIFY(ui->startedPrograms().isEmpty());

    // An empty file is enough from here on, because the fake only records the start and never runs
    // anything.
    QFile file(dir.filePath(QStringLiteral("QnAutoMail.exe")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ui->setStartProgramResult({false, QStringLiteral("kein Start")});
    QVERIFY(!xuStarte_QnAutoMail(QStringLiteral("/x/QUORAN.INI"), dir.path(), QStringLiteral("A"), QString(),
                                 QString(), &error));
    // The reason given by the services reaches the caller unchanged.
    QCOMPARE(error, QStringLiteral("kein Start"));
    // The program is started in its own folder.
    QCOMPARE(ui->startedPrograms().first().workingDir, dir.path());
}

QNADMIN_TEST_MAIN(TestXBib)
#include "tst_xbib.moc"

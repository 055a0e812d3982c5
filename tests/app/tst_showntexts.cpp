// Texts the program shows carry real umlauts: a UTF-8 umlaut read as CP1252 ("Ã¼" for
// "ü") is a fault on screen. Only values stored in the database or in files, and the
// names of help pages, keep that spelling, since the suite's other programs use them so.
// A message box never shows a database's or the system's error text alone: a German
// line saying what could not be done comes first.

#include "tests/support/TestMain.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// A UTF-8 lead byte for Latin-1 letters read as CP1252, followed by a continuation byte
// read the same way.
const QRegularExpression& doubleEncoded()
{
    static const QRegularExpression pattern(QString::fromUtf8(
        "[\u00C3\u00C2][\u0080-\u00BF\u0152\u0153\u0160\u0161\u0178\u017D\u017E\u0192\u02C6\u02DC"
        "\u2013\u2014\u2018-\u201E\u2020-\u2022\u2026\u2030\u2039\u203A\u20AC\u2122]"));
    return pattern;
}

// Stored values and help page names: kept as the suite spells them.
const QStringList kKeptAsStored{
    QString::fromUtf8("Standard-W\u00C3\u00A4hrung"),
    QString::fromUtf8("QUORAN_Zusatzmodul_DATEV-Kontenrahmen_f\u00C3\u00BCr_Debitoren_und_Kreditoren"),
};

QStringList sourceFolders()
{
    return {"admin", "app", "dialogs", "lib", "paramtree", "tools"};
}

// Calls that put their first argument into a message box as it is.
const QRegularExpression& boxCall()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(\b(messageDlg|xMessageDlg|showError|QMessageBox::(?:critical|warning|information))\s*\()"));
    return pattern;
}

// An error's own text: a DbError's or an exception's, a file's or a driver's.
const QRegularExpression& errorTextCall()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(\b(?:e|ex|err|error|\w*Error)\s*(?:\.|->)\s*text\s*\(\s*\)|(?:\.|->)\s*(?:what|errorString)\s*\(\s*\)|)"
        R"(\blastError\s*\(\s*\))"));
    return pattern;
}

// Calls that only convert a text: what they give is still the text they were given.
bool convertsOnly(const QString& code, qsizetype openParenthesis)
{
    static const QRegularExpression conversion(
        QStringLiteral(R"((?:QString::from(?:Utf8|StdString|Local8Bit|Latin1)|trimmed|simplified)\s*$)"));
    return code.left(openParenthesis).contains(conversion);
}

// Steps over string literals: true when the character c at i belongs to one (i then moves
// past an escaped character).
bool inLiteral(QChar c, qsizetype& i, bool& quoted)
{
    if (quoted) {
        if (c == u'\\')
            ++i;
        else if (c == u'"')
            quoted = false;
        return true;
    }
    quoted = c == u'"';
    return quoted;
}

// The first argument of the call whose opening parenthesis is at `open`, as written.
QString firstArgument(const QString& source, qsizetype open)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open + 1; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (inLiteral(c, i, quoted))
            continue;
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (depth-- == 0)
                return source.mid(open + 1, i - open - 1);
        } else if (c == u',' && depth == 0) {
            return source.mid(open + 1, i - open - 1);
        }
    }
    return {};
}

// True when the error text at `at` stands first in the argument, alone or as a branch of
// a choice ("a ? e.text() : ..."), outside any call but a mere conversion. Inside another
// call (dbErrorText(..., e.text())), after a heading ("Heading:\n" + e.text()) or inside
// a string literal it is fine.
bool standsAlone(const QString& argument, qsizetype at)
{
    QList<bool> opened; // per open parenthesis: does it count as a call?
    int depth = 0;
    bool quoted = false;
    bool first = true;
    for (qsizetype i = 0; i < at; ++i) {
        const QChar c = argument.at(i);
        if (inLiteral(c, i, quoted))
            continue;
        if (c == u'(' || c == u'[') {
            const bool counts = !convertsOnly(argument, i);
            opened.append(counts);
            depth += counts ? 1 : 0;
        } else if ((c == u')' || c == u']') && !opened.isEmpty()) {
            depth -= opened.takeLast() ? 1 : 0;
        } else if (depth == 0 && c == u'+') {
            first = false;
        } else if (depth == 0 && (c == u'?' || (c == u':' && argument.mid(i + 1, 1) != QStringLiteral(":") &&
                                                (i == 0 || argument.at(i - 1) != u':')))) {
            first = true;
        }
    }
    return !quoted && depth == 0 && first;
}

bool showsRawErrorText(const QString& argument)
{
    QRegularExpressionMatchIterator it = errorTextCall().globalMatch(argument);
    while (it.hasNext()) {
        if (standsAlone(argument, it.next().capturedStart()))
            return true;
    }
    return false;
}

// Every box call in the text whose first argument is an error's own text alone.
QStringList rawErrorBoxes(const QString& source)
{
    QStringList found;
    QRegularExpressionMatchIterator it = boxCall().globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString argument = firstArgument(source, match.capturedEnd() - 1);
        if (showsRawErrorText(argument))
            found << QStringLiteral("%1(%2)").arg(match.captured(1), argument.simplified());
    }
    return found;
}

} // namespace

class TestShownTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void patternFindsDoubleEncodedUmlauts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("ue") << QString::fromUtf8("ung\u00C3\u00BCltig") << true;
        QTest::newRow("sz") << QString::fromUtf8("mu\u00C3\u0178") << true;
        QTest::newRow("Ae") << QString::fromUtf8("\u00C3\u201Enderungen") << true;
        QTest::newRow("real umlauts") << QString::fromUtf8("\u00C4nderungen f\u00FCr Fu\u00DF") << false;
        QTest::newRow("capital A circumflex before a letter")
            << QString::fromUtf8("\u00C4\u00D6\u00DC\u00C2\u00C9gjpqy") << false;
    }
    void patternFindsDoubleEncodedUmlauts()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QCOMPARE(text.contains(doubleEncoded()), found);
    }

    void rawErrorBoxesAreFound_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        QTest::newRow("database text alone") << "showError(e.text());" << true;
        QTest::newRow("file text alone")
            << "uiServices().messageDlg(file.errorString(), MsgDlgType::Error, mbOK);" << true;
        QTest::newRow("exception text alone")
            << "xMessageDlg(QString::fromUtf8(e.what()), {}, t, b);" << true;
        QTest::newRow("driver text alone") << "showError(db.lastError().text());" << true;
        QTest::newRow("one branch of a choice")
            << "showError(heading.isEmpty() ? e.text() : dbErrorText(heading, e));" << true;
        QTest::newRow("under a heading") << "showError(dbErrorText(kHeading, e.text()));" << false;
        QTest::newRow("after a German line")
            << "uiServices().messageDlg(QStringLiteral(\"Nicht gelesen:\\n\") + e.text(), t, b);" << false;
        QTest::newRow("in an argument list")
            << "messageDlg(QStringLiteral(\"A %1\").arg(e.text()), t, b);" << false;
        QTest::newRow("a label's text") << "messageDlg(m_label->text(), t, b);" << false;
        QTest::newRow("a German text")
            << "messageDlg(QStringLiteral(\"Gespeichert: e.text()\"), t, b);" << false;
    }
    void rawErrorBoxesAreFound()
    {
        QFETCH(QString, code);
        QFETCH(bool, found);
        QCOMPARE(!rawErrorBoxes(code).isEmpty(), found);
    }

    void noMessageBoxShowsARawErrorText()
    {
        const QString root = qEnvironmentVariable("QNADMIN_SOURCE_DIR");
        QVERIFY(!root.isEmpty());
        QStringList offenders;
        for (const QString& folder : sourceFolders()) {
            QDirIterator it(root + '/' + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                for (const QString& call : rawErrorBoxes(QString::fromUtf8(file.readAll())))
                    offenders << file.fileName() + QStringLiteral(": ") + call;
            }
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join('\n')));
    }

    void noShownTextIsDoubleEncoded()
    {
        const QString root = qEnvironmentVariable("QNADMIN_SOURCE_DIR");
        QVERIFY(!root.isEmpty());
        QStringList offenders;
        int files = 0;
        for (const QString& folder : sourceFolders()) {
            QDirIterator it(root + '/' + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                ++files;
                int lineNumber = 0;
                for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
                    ++lineNumber;
                    QString rest = line;
                    for (const QString& kept : kKeptAsStored)
                        rest.remove(kept);
                    if (rest.contains(doubleEncoded()))
                        offenders
                            << QString("%1:%2: %3").arg(file.fileName()).arg(lineNumber).arg(line.trimmed());
                }
            }
        }
        QVERIFY(files > 0);
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join('\n')));
    }
};

QNADMIN_TEST_GUILESS_MAIN(TestShownTexts)
#include "tst_showntexts.moc"

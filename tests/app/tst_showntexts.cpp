// Texts the program shows carry real umlauts: a UTF-8 umlaut read as CP1252 ("Ã¼" for
// "ü") is a fault on screen. Only values stored in the database or in files, and the
// names of help pages, keep that spelling, since the suite's other programs use them so.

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

/*
 * Builds small trees in a QStandardItemModel, exports them as text, wiki or tree file and compares
 * the result with the expected bytes. A node carries its text plus an image index, a hint and a
 * page in its data roles, and the exporters read these from the model. Most file tests write into
 * a temporary folder and read the bytes back, so encoding and line ends are checked too: CRLF and
 * one byte per umlaut.
 */
#include "lib/suite/xMegaBaum.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The caller owns the returned item until appendRow hands it to a model or a parent item. Hint and
// page may be left out and are then empty.
QStandardItem* node(const QString& text, int imageIndex, const QString& hint = {}, const QString& page = {})
{
    auto* item = new QStandardItem(text);
    item->setData(imageIndex, TreeNodeRole::ImageIndex);
    item->setData(hint, TreeNodeRole::StringData1);
    item->setData(page, TreeNodeRole::StringData2);
    return item;
}

// Stammdaten: / Artikel... / Nummern... / Nummernlängen, a separator, Währungen.
void fillSmallTree(QStandardItemModel& model)
{
    // The heading is a sibling of the nodes that follow, not their parent. The wiki export still
    // puts it in front of their paths.
    model.appendRow(node("Stammdaten:", 1, "Grunddaten"));
    QStandardItem* artikel = node("Artikel...", 2);
    model.appendRow(artikel);
    // Image index 3 at the second tree level: the index is not the depth, which lets the tests
    // tell which of the two an export uses for indenting.
    QStandardItem* nummern = node("Nummern...", 3);
    artikel->appendRow(nummern);
    nummern->appendRow(node("Nummernlängen", 4, "Längen#boot", "#wiki"));
    nummern->appendRow(node("+ Unterordner", 4, "Ordner"));
    // A separator is a node made of 40 em dashes. The text export writes it like any other node,
    // the wiki export skips it.
    model.appendRow(node(QString(40, QChar(0x2014)), 2));
    model.appendRow(node("Währungen", 2, "Kurse <b>pflegen</b>"));
}

using testsupport::readFileBytes;

} // namespace

class TestTreeExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The number of leading tabs equals the image index: Artikel... has 2 and gets two tabs
    // although it is a top-level node. Text, hint and page follow, separated by tabs that stay
    // even when a field is empty.
    void textFile()
    {
        QStandardItemModel model;
        fillSmallTree(model);
        QTemporaryDir dir;
        const QString path = dir.filePath("Baum.txt");
        QVERIFY(xExportTreeViewToTextFile(&model, path));
        QByteArray dashes;
        for (int i = 0; i < 40; ++i)
            dashes += '\x97';
        const QByteArray expected = QByteArray("\tStammdaten:\tGrunddaten\t\r\n") + "\t\tArtikel...\t\t\r\n" +
                                    "\t\t\tNummern...\t\t\r\n" +
                                    "\t\t\t\tNummernl\xe4ngen\tL\xe4ngen#boot\t#wiki\r\n" +
                                    "\t\t\t\t+ Unterordner\tOrdner\t\r\n" + "\t\t" + dashes + "\t\t\r\n" +
                                    "\t\tW\xe4hrungen\tKurse <b>pflegen</b>\t\r\n";
        QCOMPARE(readFileBytes(path), expected);
    }

    // Index 0 and -1 both give no indentation, so a negative index must not break the line. This
    // calls the function that returns the bytes directly, without a file.
    void headingLineAsDocumented()
    {
        QStandardItemModel model;
        model.appendRow(node("Stammdaten:", 1));
        model.appendRow(node("Ohne Ebene", 0));
        model.appendRow(node("Negativ", -1));
        QCOMPARE(treeTextExport(model), QByteArray("\tStammdaten:\t\t\r\nOhne Ebene\t\t\r\nNegativ\t\t\r\n"));
    }

    void wikiFile()
    {
        QStandardItemModel model;
        fillSmallTree(model);
        QTemporaryDir dir;
        const QString path = dir.filePath("Baum.wiki");
        QVERIFY(xExportTreeViewToWikiFile(&model, path));
        // Some literals are split after a hex escape because the escape takes in all hex digits
        // that follow: "\xdcber" would swallow b and e. In the rows, "#boot" is cut from the hint,
        // the page becomes a "Siehe auch" link, and "+ Unterordner" loses its plus but keeps the
        // blank. Nodes with children leave only an empty line and appear in the path of their
        // children.
        const QByteArray expected =
            "== Allgemeines ==\r\n"
            "\r\n"
            "\xdc"
            "ber den Parameter-Baum werden die meisten Einstellungen interaktiv vorgenommen.\r\n"
            "\r\n"
            ";Wichtig!\r\n"
            "* Die Einstellungen, die \xfc"
            "ber den QUORAN-Admin &rArr; Parameter-Einstellungen vorgenommen "
            "werden, werden erst wirksam, wenn QUORAN neu gestartet wird!\r\n"
            "== Parameter-Baum ==\r\n"
            "\r\n"
            "\r\n"
            "{| class=\"wikitable\" style=\"text-align: left;width: 100%;\"\r\n"
            "!style=\"width: 20%;\"|Bereich\r\n"
            "!style=\"width: 30%;\"|Name\r\n"
            "!style=\"width: 50%;\"|Beschreibung\r\n"
            // heading
            "|- valign=\"top\"\r\n"
            "|<b><big>Stammdaten:</big></b>\r\n"
            "|\r\n"
            "|<big>Grunddaten</big>\r\n"
            // Artikel... and Nummern... have children
            "\r\n"
            "\r\n"
            // Nummernlängen
            "|- valign=\"top\"\r\n"
            "|Stammdaten:\xbb Artikel...\xbbNummern...\xbb\r\n"
            "|Nummernl\xe4ngen\r\n"
            "|L\xe4ngen<br>Siehe auch:<b>[[#wiki]]</b>\r\n"
            "\r\n"
            // + Unterordner
            "|- valign=\"top\"\r\n"
            "|Stammdaten:\xbb Artikel...\xbbNummern...\xbb\r\n"
            "| Unterordner\r\n"
            "|Ordner\r\n"
            "\r\n"
            // separator skipped; Währungen
            "|- valign=\"top\"\r\n"
            "|Stammdaten:\xbb \r\n"
            "|W\xe4hrungen\r\n"
            "|Kurse <b>pflegen</b>\r\n"
            "\r\n"
            "|}\r\n"
            "\r\n"
            "== Links ==\r\n"
            "\r\n"
            "* [[QUORAN: Programmparameter und Einstellungen]]\r\n"
            "\r\n"
            "* [[Quoran \xdc"
            "bersicht|QUORAN \xdc"
            "bersicht]]\r\n"
            "\r\n"
            "* [[QUORAN-Installation: Technische Informationen|Technische Informationen]]\r\n"
            "\r\n"
            "* [[QUORAN-Installation: Client-Installation: Programm installieren|Client-Installation: "
            "Programm "
            "installieren]]\r\n"
            "\r\n"
            "* [[QUORAN#F.C3.BCr_den_Admin|QUORAN f\xfc"
            "r den Admin]]\r\n";
        const QByteArray actual = readFileBytes(path);
        // Compares line by line first, so that a failure shows the first differing line and not
        // two long texts. If one file merely has extra lines at its end, the loop passes and the
        // comparison after it fails.
        if (actual != expected) {
            const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
            for (int i = 0; i < std::min(a.size(), e.size()); ++i)
                QCOMPARE(a[i], e[i]);
        }
        QCOMPARE(actual, expected);
    }

    // A null model counts as success, not as an error, but no file may be created.
    void missingTreeWritesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(xExportTreeViewToTextFile(nullptr, dir.filePath("a.txt")));
        QVERIFY(xExportTreeViewToWikiFile(nullptr, dir.filePath("a.wiki")));
        QVERIFY(!QFile::exists(dir.filePath("a.txt")));
        QVERIFY(!QFile::exists(dir.filePath("a.wiki")));
    }

    void fileErrorReported()
    {
        QStandardItemModel model;
        fillSmallTree(model);
        QString error;
        QVERIFY(!xExportTreeViewToTextFile(&model, "/nonexistent-folder/Baum.txt", &error));
        QVERIFY(!error.isEmpty());
        // Cleared so that the second check cannot pass on the message left by the text export.
        error.clear();
        QVERIFY(!xExportTreeViewToWikiFile(&model, "/nonexistent-folder/Baum.wiki", &error));
        QVERIFY(!error.isEmpty());
    }

    void overwritesExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Baum.txt");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(1000, 'x'));
        }
        QStandardItemModel model;
        model.appendRow(node("A", 0));
        QVERIFY(xExportTreeViewToTextFile(&model, path));
        QCOMPARE(readFileBytes(path), QByteArray("A\t\t\r\n"));
    }

    // This format indents by depth and ignores the image index: Artikel... has no tab and
    // Nummern... has one, against two and three in the text export. Only the start of the file is
    // compared, so the lines after it are left open.
    void treeFile()
    {
        QStandardItemModel model;
        fillSmallTree(model);
        QTemporaryDir dir;
        const QString path = dir.filePath("Baum.tvf");
        QVERIFY(xExportTreeViewToTreeFile(&model, path));
        QVERIFY(readFileBytes(path).startsWith(
            "Stammdaten:\r\nArtikel...\r\n\tNummern...\r\n\t\tNummernl\xe4ngen\r\n"));
    }
};

// Must stay below the class and above the moc include, which needs the full class definition to
// compile.
QNADMIN_TEST_GUILESS_MAIN(TestTreeExport)
#include "tst_treeexport.moc"

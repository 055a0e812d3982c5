// The parameter journal of the page "Logbuch": filters, sort choice, colours and exports,
// on SQLite and MariaDB.
#include "admin/JournalStatements.h"
#include "admin/ParameterLogPage.h"
#include "app/MainPages.h"
#include "app/StartPage.h"
#include "lib/db/DbConnection.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/grid/xTwwDbGrid.h"
#include "lib/ui/Pager.h"
#include "lib/ui/WindowsColor.h"
#include "tests/admin/JournalFixture.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using journaltest::columnValues;
using journaltest::JournalFixture;

namespace {

// insertRow reads kind and user as Latin-1 but name and change as UTF-8, so letters beyond ASCII
// belong in name and change alone.
struct LogRow
{
    // It also ends the day and the minute of the row, so it has to stay a single digit: 3 gives
    // 2026-03-13 and 10:03, while 10 would give the impossible day 2026-03-110.
    int number; // running number IDENTIFIKATION_KENNZ_01
    const char* kind;
    const char* name;
    const char* change;
    const char* user;
};

// "´" stands for an apostrophe in a name this program wrote; another program stored
// "ZAHLUNG O'NEIL" with the apostrophe itself.
const LogRow kRows[] = {
    {1, "AENDERUNG_PARAMETER", "MWST", "19 Prozent", "ADMIN"},
    {2, "AENDERUNG_PARAMETER", "O´NEIL", "Vorlage geändert", "MAYER"},
    {3, "AENDERUNG_PARAMETER", "AUFTRNR", "Nummer 100", "ADMIN"},
    {4, "AENDERUNG_PARAMETER", "ZAHLUNG O'NEIL", "Ziel 30 Tage", "SCHULZ"},
    {0, "AENDERUNG_PARAMETER", "OHNE NUMMER", "nie gezeigt", "ADMIN"},
    {5, "GELOESCHTE_RECHNUNGEN", "ANDERE ART", "nie gezeigt", "ADMIN"},
};

// Builds one INSERT from a row. Just the name has its apostrophes doubled, so kind, change and
// user must not contain any.
QString insertRow(const LogRow& r)
{
    QString name = QString::fromUtf8(r.name);
    // Within an SQL literal a doubled apostrophe stands for one: O'NEIL is written as O''NEIL and
    // stored as O'NEIL. The accent ´ is an ordinary character and passes unchanged.
    name.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The first two arg calls use up %1 and all three places of %2. The last call fills %3 to %5
    // in a single pass, so a percent sign with a digit inside one of these texts would not be
    // taken for a place marker.
    return QStringLiteral(
               "INSERT INTO vdiv (IDENTIFIKATION_STRING, IDENTIFIKATION_KENNZ_01, IDENTIFIKATION_KENNZ_02, "
               "IDENTIFIKATION_KENNZ_03, STRING_KENNZ_200_01, STRING_KENNZ_160_01, DATETIME_01, "
               "STRING_KENNZ_005_01, STRING_KENNZ_010_01, STRING_KENNZ_200_02, MEMO_01) VALUES "
               "('%1', %2, 2843, 741, '%3', '%4', '2026-03-1%2 00:00:00', '10:0%2', '%5', 'win', 'PC')")
        .arg(QLatin1String(r.kind))
        .arg(r.number)
        .arg(name, QString::fromUtf8(r.change), QLatin1String(r.user));
}

} // namespace

// The slots share m_fx, which init() builds and seeds anew for each run and cleanup() drops. A
// test may therefore change or even drop the table without touching the next one.
class TestParameterLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<JournalFixture> m_fx;

    ParameterLogPage* log() const { return m_fx->page()->parameterLog(); }
    QStringList shownNames() const { return columnValues(log()->grid(), "STRING_KENNZ_200_01"); }
    // A failing QVERIFY2 leaves just this helper. The failure is recorded, but the calling slot
    // goes on with its next line.
    void type(const char* edit, const QString& text) const
    {
        auto* field = m_fx->control<QLineEdit>(edit);
        QVERIFY2(field, edit);
        field->setText(text);
    }

private Q_SLOTS:
    // Global data: each test below runs once for each backend row, and init() fetches the current
    // one.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_fx = std::make_unique<JournalFixture>(backend);
        QVERIFY(m_fx->ok());
        QStringList statements;
        for (const LogRow& r : kRows)
            statements << insertRow(r);
        QVERIFY(m_fx->seed(statements));
    }
    void cleanup()
    {
        // The expectations live in the fixture's ui, so they have to be checked before reset()
        // destroys it.
        m_fx->ui.verifyAllConsumed();
        m_fx.reset();
    }

    void showingThePageListsTheJournal()
    {
        // Shown again, the page reads the rows seeded since it was first shown.
        m_fx->window->pages().pagectrlMain->setActivePage(m_fx->window->pages().tsMenu);
        QVERIFY(testsupport::clickTab(m_fx->window->pages().pagectrlMain->tabBar(), "Logbuch"));
        // Of the six seeded rows four appear, in the order of their numbers. The row with number 0
        // and the row of another kind stay out, here and in the filter tests.
        QCOMPARE(shownNames(), (QStringList{"MWST", "O´NEIL", "AUFTRNR", "ZAHLUNG O'NEIL"}));
        const QTableView* view = log()->grid()->view();
        QCOMPARE(view->objectName(), QString("grdLog"));
        QCOMPARE(log()->grid()->model()->objectName(), QString("qryParamLog"));
        QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QString("Parameter Änderung auf:"));
    }

    void filtersAndOrder_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("user");
        // The text must match the caption of a radio button exactly, because the test finds the
        // button by it.
        QTest::addColumn<QString>("order"); // radio button text
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no filter, by number")
            << ""
            << ""
            << ""
            << "Datum/Uhrzeit" << QStringList{"MWST", "O´NEIL", "AUFTRNR", "ZAHLUNG O'NEIL"};
        QTest::newRow("by parameter name") << ""
                                           << ""
                                           << ""
                                           << "Parameter-Name und Datum/Uhrzeit"
                                           << QStringList{"AUFTRNR", "MWST", "O´NEIL", "ZAHLUNG O'NEIL"};
        // ADMIN owns rows 1 and 3, which stay in time order within the user: MWST, then AUFTRNR.
        // MAYER and SCHULZ follow with one row each.
        QTest::newRow("by user") << ""
                                 << ""
                                 << ""
                                 << "QUORAN User und Datum/Uhrzeit"
                                 << QStringList{"MWST", "AUFTRNR", "O´NEIL", "ZAHLUNG O'NEIL"};
        // Lower case "nr" has to find AUFTRNR, so the filter matches inside the name and ignores
        // case.
        QTest::newRow("part of a name") << "nr"
                                        << ""
                                        << ""
                                        << "Datum/Uhrzeit" << QStringList{"AUFTRNR"};
        QTest::newRow("user") << ""
                              << ""
                              << "MAYER"
                              << "Datum/Uhrzeit" << QStringList{"O´NEIL"};
        QTest::newRow("change text") << ""
                                     << "Nummer"
                                     << ""
                                     << "Datum/Uhrzeit" << QStringList{"AUFTRNR"};
        // Row 2 is stored with the accent and row 4 with the apostrophe. One typed apostrophe must
        // find both, whatever the case of the letters.
        QTest::newRow("apostrophe finds both stored forms")
            << "O'Neil"
            << ""
            << ""
            << "Datum/Uhrzeit" << QStringList{"O´NEIL", "ZAHLUNG O'NEIL"};
        // The filters narrow each other: the name alone would give rows 2 and 4, and the text and
        // the user leave row 4.
        QTest::newRow("all three") << "O'NEIL"
                                   << "Ziel"
                                   << "SCHULZ"
                                   << "Datum/Uhrzeit" << QStringList{"ZAHLUNG O'NEIL"};
        // If the quotes ended the literal, the condition 'a'='a' would let rows through. Compared
        // as plain text the entry occurs in no change text, so the list is empty.
        QTest::newRow("injection stays a text") << ""
                                                << "x' OR 'a'='a"
                                                << ""
                                                << "Datum/Uhrzeit" << QStringList{};
    }
    void filtersAndOrder()
    {
        QFETCH(QString, parameter);
        QFETCH(QString, change);
        QFETCH(QString, user);
        QFETCH(QString, order);
        QFETCH(QStringList, names);
        type("editSearchLogParam", parameter);
        type("editSearchLogText", change);
        type("editSearchLogUser", user);
        QRadioButton* choice = nullptr;
        for (auto* button : m_fx->control<QWidget>("rgrdSortLog")->findChildren<QRadioButton*>())
            if (button->text() == order)
                choice = button;
        QVERIFY(choice);
        // Clicking a radio button that is already checked changes nothing, so that case needs the
        // refresh button. In the other case the click on the choice must refresh the list by
        // itself. It is aimed near the left edge, at the button's indicator rather than at empty
        // space beside the caption.
        if (choice->isChecked())
            QVERIFY(m_fx->click("btnRefreshLog"));
        else
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(4, choice->height() / 2));
        QCOMPARE(shownNames(), names);
        // Filtering and sorting may only read: all six seeded rows must still be in the table, the
        // hidden ones included.
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM vdiv"), int(std::size(kRows)));
    }

    void enterInAFilterRefreshes()
    {
        type("editSearchLogUser", "SCHULZ");
        auto* user = m_fx->control<QLineEdit>("editSearchLogUser");
        user->setFocus();
        // Return is the sole trigger here; the refresh button is not clicked.
        QTest::keyClick(user, Qt::Key_Return);
        QCOMPARE(shownNames(), QStringList{"ZAHLUNG O'NEIL"});
    }

    void errorIsShown()
    {
        // With the table gone the next refresh has to fail in the database.
        QVERIFY(m_fx->db.exec("DROP TABLE vdiv"));
        // The expectation must be queued before the click, since the message comes up while the
        // click is being handled.
        m_fx->ui.expectMessage(mrOk, {}, MsgDlgType::Error);
        QVERIFY(m_fx->click("btnRefreshLog"));
        // The exact text is left open; it just has to name the table, in upper or lower case.
        QVERIFY(m_fx->ui.messages().value(0).text.contains("vdiv", Qt::CaseInsensitive));
        QCOMPARE(m_fx->ui.beepCount(), 1);
        // The rows listed before the failure must not remain in the grid.
        QCOMPARE(log()->grid()->model()->rowCount(), 0);
    }

    void cellColours_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("bold");
        const QColor lightRed = colorFromWindows(9079551);
        // The time column keeps its light red when focused and merely turns bold, whereas another
        // column turns white and bold. Without focus such a column gets an invalid QColor, that
        // is, no background of its own.
        QTest::newRow("time") << "STRING_KENNZ_005_01" << false << lightRed << false;
        QTest::newRow("time focused") << "STRING_KENNZ_005_01" << true << lightRed << true;
        QTest::newRow("other focused") << "STRING_KENNZ_010_01" << true << QColor(Qt::white) << true;
        QTest::newRow("other") << "STRING_KENNZ_010_01" << false << QColor() << false;
    }
    void cellColours()
    {
        QFETCH(QString, field);
        QFETCH(bool, focused);
        QFETCH(QColor, background);
        QFETCH(bool, bold);
        // Windows colours hold red in the lowest byte: 9079551 is 0x8A8AFF, so red is FF and green
        // and blue are 8A.
        QCOMPARE(colorFromWindows(9079551), QColor(0xFF, 0x8A, 0x8A));
        const CellColors colors = grdLogCalcCellColors(field, focused);
        QCOMPARE(colors.background, background);
        QCOMPARE(colors.bold, bold);
        // A text colour is set for the focused cell and left invalid otherwise.
        QCOMPARE(colors.text.isValid(), focused);
    }

    void exportsWriteTheShownRows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Export") << "btnLogExportHtml";
        QTest::newRow("print button") << "btn_wwDrucken_06";
    }
    void exportsWriteTheShownRows()
    {
        QFETCH(QString, button);
        // The filter leaves row 2 alone. The refresh must come before the export, which takes the
        // rows shown and not the text in the filter field.
        type("editSearchLogUser", "MAYER");
        QVERIFY(m_fx->click("btnRefreshLog"));
        const QString file = QDir(gridExportFolder()).filePath("ADMINGridExport.html");
        m_fx->ui.expectOpenUrl("ADMINGridExport.html");
        QVERIFY(m_fx->click(qPrintable(button)));
        QCOMPARE(m_fx->ui.openedUrls().value(0).toLocalFile(), file);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Reading the file as UTF-8 lets the accent and the umlaut below show that it was written
        // in that encoding.
        const QString html = QString::fromUtf8(written.readAll());
        QVERIFY(html.contains("O´NEIL"));
        QVERIFY(html.contains("Vorlage geändert"));
        // MWST belongs to ADMIN, so finding it would mean that the export ignored the filter.
        QVERIFY(!html.contains("MWST"));
    }

    void clipboardTakesTheShownRows()
    {
        QVERIFY(m_fx->click("btnRefreshLog"));
        QVERIFY(m_fx->click("btnLogExportClipboard"));
        // The copy is read from the fixture's ui. It has to carry plain text with the column
        // titles and, beside it, the SYLK form for spreadsheets.
        const QMimeData* copied = m_fx->ui.clipboardMimeData();
        QVERIFY(copied);
        const QString text = copied->text();
        QVERIFY(text.contains("Parameter Bezeichnung"));
        QVERIFY(text.contains("ZAHLUNG O'NEIL"));
        QVERIFY(copied->hasFormat("application/x-sylk"));
    }
};

QNADMIN_TEST_MAIN(TestParameterLog)
#include "tst_parameterlog.moc"

// The deleted-records viewer on SQLite and MariaDB: the lists, their filters and colours,
// closing, the layouts, and the start page's link in the running program.
#include "app/FMainQnAdmin.h"
#include "app/ProgramEntry.h"
#include "lib/db/DataModul.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"
#include "tools/DDeleteRechnungen.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using testsupport::ScopedFakeUi;

namespace {

// One vdiv row: kind, running number, marker 2, document number, deleted at.
QString row(const QString& kind, int nr, int marker, int number, const QString& deletedAt,
            const QString& more = {})
{
    // The two-argument arg() fills %1 and %2 in one pass and the calls after it fill %3 to %7 in
    // turn, so their order has to follow the placeholders. An empty date becomes an unquoted NULL.
    // The extra field is cut at its first equals sign: "STRING_KENNZ_020_01='LS-0800'" adds that
    // column name to the column list and 'LS-0800', with its quotes, to the values.
    return QStringLiteral("INSERT INTO ~vdiv (IDENTIFIKATION_STRING, IDENTIFIKATION_KENNZ_01, "
                          "IDENTIFIKATION_KENNZ_02, INTEGER_01, DATETIME_03, STRING_KENNZ_010_04%1) "
                          "VALUES ('%2', %3, %4, %5, %6, 'ADMIN'%7)")
        .arg(more.isEmpty() ? QString() : QStringLiteral(", ") + more.section(QLatin1Char('='), 0, 0), kind)
        .arg(nr)
        .arg(marker)
        .arg(number)
        .arg(deletedAt.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + deletedAt + QLatin1Char('\''))
        .arg(more.isEmpty() ? QString() : QStringLiteral(", ") + more.section(QLatin1Char('='), 1));
}

// The deleted orders (out of order), rows of 0 and below, the other kinds and the
// orders marked 4700 of several kinds.
QStringList fixture()
{
    // The expected lists below are worked out from these rows, so a change here moves them. 70010
    // is there twice, deleted in 2025 and in 2026, so that the number alone finds two rows and the
    // year narrows them to one. 23:59 on 31 December and 00:00 on 1 January sit on either side of
    // the year change. Marker 4701 is the near miss for the lists that look for 4700.
    return {
        row("GELOESCHTE_AUFTRAEGE", 3, 0, 70030, "2026-03-02 14:30:00"),
        row("GELOESCHTE_AUFTRAEGE", 1, 0, 70010, "2025-12-31 23:59:00"),
        row("GELOESCHTE_AUFTRAEGE", 2, 0, 70020, "2026-01-01 00:00:00"),
        row("GELOESCHTE_AUFTRAEGE", 4, 0, 70010, "2026-06-15 10:00:00"),
        row("GELOESCHTE_AUFTRAEGE", 0, 0, 70099, "2026-02-01 08:00:00"),
        row("GELOESCHTE_AUFTRAEGE", -1, 0, 70098, "2026-02-01 08:00:00"),
        row("GELOESCHTE_RECHNUNGEN", 1, 0, 40112, "2026-02-17 16:40:00"),
        row("GELOESCHTE_RECHNUNGEN", 0, 0, 40199, "2026-02-17 16:40:00"),
        row("ARCHIV_AUFTRAEGE", 1, 0, 61002, "2026-01-15 08:00:00"),
        row("GELOESCHTE_ARTIKEL", 1, 0, 1, "", "STRING_KENNZ_020_01='LS-0800'"),
        row("AUFTRAG_STATUS", 2, 4700, 70060, "2026-03-03 11:20:00"),
        row("GELOESCHTE_AUFTRAEGE", 0, 4700, 70061, "2025-05-03 11:20:00"),
        row("IRGENDWAS", -5, 4700, 70062, "2026-04-03 11:20:00"),
        row("AUFTRAG_STATUS", 1, 4701, 70063, "2026-04-03 11:20:00"),
    };
}

// The values of a field in the rows of a list, as read.
QList<int> numbers(const TDlgDeleteRechnungen& dlg, DeletedList list)
{
    // Goes through the rows in the model's order, so a comparison with the result checks the
    // sorting as well as the content. A NULL would come out as 0.
    JournalGrid* grid = dlg.grid(list);
    QList<int> result;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        result << grid->value(r, QStringLiteral("INTEGER_01")).toInt();
    return result;
}

// The position of a title in the result is its column number in the model, whatever order the
// header shows, so callers may use indexOf() on the result as a column for index() and
// headerData().
QStringList titles(const QTableView* view)
{
    QStringList result;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        result << view->model()->headerData(c, Qt::Horizontal).toString();
    return result;
}

// Searches all levels below the parent. A missing widget is recorded as a failure with its name,
// but qFail() does not leave the calling test: the null pointer still comes back, and the caller
// has to check it before use.
template <typename T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no %1").arg(QLatin1String(name))), __FILE__, __LINE__);
    return found;
}

} // namespace

// Each test function runs once per row of the global column "backend", and each run connects and
// seeds its own data. The temporary folder belongs to the object instead, so layout files written
// there outlive a single test and also the change from one backend to the next.
class TestDeletedRecords : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // QFETCH_GLOBAL finds a value only while a test function is running, so this can't be called
    // from a _data function. If the connection or the seeding fails, dm is null, hence the check
    // after each call. The result must be held in a variable declared before the dialog: the
    // dialog works on *db.dm and has to be destroyed first.
    testsupport::ConnectedDataModule seeded(const QStringList& statements = fixture())
    {
        QFETCH_GLOBAL(QString, backend);
        return testsupport::connectAndSeed(backend, statements);
    }
    // Shared by the tests that don't look at layouts. The one that does uses a file name of its
    // own, so that widths left by other dialogs can't decide its result.
    QString profile() const { return m_dir.filePath(QStringLiteral("ADMIN.JUP")); }

private Q_SLOTS:
    // Qt Test calls this once before the first test. Rows added here are global, which multiplies
    // every test function by the number of backends.
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void tabsListsAndOrder();
    void orderFilter_data();
    void orderFilter();
    void typedYearWithEnter();
    void refusedFilter_data();
    void refusedFilter();
    void articleKindTexts_data();
    void articleKindTexts();
    void cellColours();
    void escapeClosesFromEveryTab();
    void closeButtonAndLayoutKept();
    void unreadableListsShownOnce();
    void startPageLinkOpensViewer();
};

// The dialog is never shown here, and still its lists have to be filled: reading them must not
// wait for show().
void TestDeletedRecords::tabsListsAndOrder()
{
    auto db = seeded();
    QVERIFY(db.dm);
    ScopedFakeUi ui;
    TDlgDeleteRechnungen dlg(*db.dm, profile());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Gelöschte Rechnungen / Gelöschte Aufträge / Archivierte "
                                               "Aufträge / Gelöschte Artikel"));
    QTabWidget* tabs = dlg.PageControlGeloeschteObjekte;
    QCOMPARE(tabs->objectName(), QStringLiteral("PageControlGeloeschteObjekte"));
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions,
             (QStringList{"Gelöschte Rechnungen (Faktura)", "Gelöschte Aufträge", "Archivierte Auftraege",
                          "Gelöschte Artikel (Stammdaten/Artikel)", "Status \"Auftr\" ohne DispoCheck"}));
    // The viewer opens on the second tab, not on the first.
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Gelöschte Aufträge"));

    // By the running number; rows of 0 and below are not shown in the four kind lists.
    QCOMPARE(numbers(dlg, DeletedList::Orders), (QList<int>{70010, 70020, 70030, 70010}));
    QCOMPARE(numbers(dlg, DeletedList::Invoices), QList<int>{40112});
    QCOMPARE(numbers(dlg, DeletedList::ArchivedOrders), QList<int>{61002});
    QCOMPARE(dlg.grid(DeletedList::Articles)->model()->rowCount(), 1);
    // Every row marked 4700, whatever its kind and number.
    QCOMPARE(numbers(dlg, DeletedList::OrdersWithoutDispoCheck), (QList<int>{70062, 70061, 70060}));

    QCOMPARE(titles(dlg.grid(DeletedList::Invoices)->view()),
             (QStringList{"RechnNr", "Status", "Rech. gelöscht am:", "Rech. gelöscht um:",
                          "Rech. gelöscht durch:", "AdrNr", "Adr-Kurzname", "Adresse", "Str", "PLZ", "Ort",
                          "Erf.Datum", "Erf.User", "Änd.Datum", "Änd.User", "Druck.Datum"}));
    QCOMPARE(titles(dlg.grid(DeletedList::ArchivedOrders)->view()).mid(0, 6),
             (QStringList{"AuftrNr", "Status", "Auftr. archiviert am:", "Auftr. archiviert um:",
                          "Auftr. archiviert durch:", "AdrNr"}));
    // Columns 2 to 4 have short titles in this list, because its rows are not deletions but orders
    // of various kinds.
    QCOMPARE(titles(dlg.grid(DeletedList::OrdersWithoutDispoCheck)->view()).mid(2, 3),
             (QStringList{"Datum", "Zeit", "User"}));
    QCOMPARE(titles(dlg.grid(DeletedList::Articles)->view()),
             (QStringList{"Artikelnummer", "Typ", "Hersteller", "Bezeichnung", "Artikelart", "Einezlartikel",
                          "Artikel gelöscht am:", "Artikel gelöscht um:", "Artikel gelöscht durch:"}));

    // Year lists: 2000 to 2099, nothing chosen.
    for (const char* name : {"cboNurLoeschJahr", "cboNurJahrOhneDispoCheck"}) {
        // The empty current text matters as much as the range: a year chosen from the start would
        // filter the orders as soon as somebody refreshed.
        auto* years = child<QComboBox>(&dlg, name);
        QVERIFY(years);
        QCOMPARE(years->count(), 100);
        QCOMPARE(years->itemText(0), QStringLiteral("2000"));
        QCOMPARE(years->itemText(99), QStringLiteral("2099"));
        QCOMPARE(years->currentText(), QString());
    }
    for (const char* name : {"btnRefresh", "btnRefreshOhneDispoCheck"})
        QCOMPARE(child<QToolButton>(&dlg, name)->toolTip(), QStringLiteral("Anzeige aktualisieren"));
    // Opening the viewer on readable tables must not raise any message or question.
    QVERIFY(ui->requests().isEmpty());
}

// An empty number or year means that this filter is off, and both together must match. The blanks
// around 70010 have to be ignored. A year without rows, such as 2030, gives an empty list rather
// than a refusal. In the list without check, 2026 keeps the running numbers -5 and 2, which are
// 70062 and 70060, and drops 70061 of 2025.
void TestDeletedRecords::orderFilter_data()
{
    QTest::addColumn<bool>("withoutDispoCheck");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("neither") << false << ""
                             << "" << QList<int>{70010, 70020, 70030, 70010};
    QTest::newRow("year only: 31.12. 23:59 in its year") << false << ""
                                                         << "2025" << QList<int>{70010};
    QTest::newRow("year only: from 1 January") << false << ""
                                               << "2026" << QList<int>{70020, 70030, 70010};
    QTest::newRow("number only") << false << " 70010 "
                                 << "" << QList<int>{70010, 70010};
    QTest::newRow("both") << false << "70010"
                          << "2026" << QList<int>{70010};
    QTest::newRow("no year matches") << false << ""
                                     << "2030" << QList<int>{};
    QTest::newRow("without check: year") << true << ""
                                         << "2026" << QList<int>{70062, 70060};
    QTest::newRow("without check: both") << true << "70061"
                                         << "2025" << QList<int>{70061};
}

// Typed into the filter bar and refreshed with its button.
void TestDeletedRecords::orderFilter()
{
    QFETCH(bool, withoutDispoCheck);
    QFETCH(QString, number);
    QFETCH(QString, year);
    QFETCH(QList<int>, expected);
    auto db = seeded();
    QVERIFY(db.dm);
    ScopedFakeUi ui;
    TDlgDeleteRechnungen dlg(*db.dm, profile());
    dlg.show();
    // The enum value doubles as the tab's index, so the order of DeletedList and the order of the
    // tabs must stay the same.
    const DeletedList list = withoutDispoCheck ? DeletedList::OrdersWithoutDispoCheck : DeletedList::Orders;
    dlg.PageControlGeloeschteObjekte->setCurrentIndex(int(list));
    auto* edit =
        child<QLineEdit>(&dlg, withoutDispoCheck ? "editNurAuftrNrOhneDispoCheck" : "editNurAuftrNr");
    auto* years = child<QComboBox>(&dlg, withoutDispoCheck ? "cboNurJahrOhneDispoCheck" : "cboNurLoeschJahr");
    auto* refresh = child<QToolButton>(&dlg, withoutDispoCheck ? "btnRefreshOhneDispoCheck" : "btnRefresh");
    QVERIFY(edit && years && refresh);
    QTest::keyClicks(edit, number);
    // A year in the list is chosen as a user would choose it. With an empty year the box stays as
    // the dialog set it up, which is without a choice. The edit text below is the fallback for a
    // year the list doesn't offer, so that the box shows the wanted text in either case before the
    // refresh.
    if (!year.isEmpty())
        years->setCurrentIndex(years->findText(year) >= 0 ? years->findText(year) : -1);
    if (years->currentText() != year)
        years->setEditText(year);
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(numbers(dlg, list), expected);
    // The other filtered list is left alone.
    const DeletedList other = withoutDispoCheck ? DeletedList::Orders : DeletedList::OrdersWithoutDispoCheck;
    // Each filter bar refreshes its own list. Unfiltered, the orders have 4 rows and the list
    // without check has 3.
    QCOMPARE(dlg.grid(other)->model()->rowCount(), withoutDispoCheck ? 4 : 3);
}

// Enter in the year box reads the list; the typed year does not join the choices.
void TestDeletedRecords::typedYearWithEnter()
{
    // The keys go to the line edit inside the combo box, since that is the widget which has the
    // focus when a user types.
    auto db = seeded();
    QVERIFY(db.dm);
    ScopedFakeUi ui;
    TDlgDeleteRechnungen dlg(*db.dm, profile());
    dlg.show();
    auto* years = child<QComboBox>(&dlg, "cboNurLoeschJahr");
    QVERIFY(years);
    QTest::keyClicks(years->lineEdit(), QStringLiteral("2025"));
    QTest::keyClick(years->lineEdit(), Qt::Key_Return);
    QCOMPARE(numbers(dlg, DeletedList::Orders), QList<int>{70010});
    QCOMPARE(years->count(), 100);
    // A QDialog passes a Return nobody handled to its default button, so the key that starts the
    // reading must not close the viewer as well.
    QVERIFY(dlg.isVisible());
}

// The first four inputs are not whole numbers, and the message quotes the input and the caption of
// its field. Year 0 is a whole number and gets past that check, but is then refused as a year with
// other words, so there are two checks to keep.
void TestDeletedRecords::refusedFilter_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("message");
    QTest::newRow("condition") << "1 or 1=1"
                               << ""
                               << "\"1 or 1=1\" ist keine gültige Zahl für \"Nur Auftr.Nr.\": erwartet wird "
                                  "eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    QTest::newRow("letters") << "12a"
                             << ""
                             << "\"12a\" ist keine gültige Zahl für \"Nur Auftr.Nr.\": erwartet wird eine "
                                "ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    QTest::newRow("quote") << "1'"
                           << ""
                           << "\"1'\" ist keine gültige Zahl für \"Nur Auftr.Nr.\": erwartet wird eine ganze "
                              "Zahl (nur Ziffern, ohne Punkt und Komma).";
    QTest::newRow("year typed") << ""
                                << "2026 or 1=1"
                                << "\"2026 or 1=1\" ist keine gültige Zahl für \"Nur Lösch-Jahr\": erwartet "
                                   "wird eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    QTest::newRow("year 0") << ""
                            << "0"
                            << "'0' ist kein gültiges Jahr.";
}

// Nothing is read: the list keeps what the last filter showed.
void TestDeletedRecords::refusedFilter()
{
    QFETCH(QString, number);
    QFETCH(QString, year);
    QFETCH(QString, message);
    auto db = seeded();
    QVERIFY(db.dm);
    ScopedFakeUi ui;
    TDlgDeleteRechnungen dlg(*db.dm, profile());
    auto* edit = child<QLineEdit>(&dlg, "editNurAuftrNr");
    auto* years = child<QComboBox>(&dlg, "cboNurLoeschJahr");
    QVERIFY(edit && years);
    // A valid filter comes first and leaves one row. After the refusal this row tells an untouched
    // list from one that was emptied (0 rows) and from one that was read again without a filter (4
    // rows).
    edit->setText(QStringLiteral("70020"));
    dlg.btnRefreshClick();
    QCOMPARE(numbers(dlg, DeletedList::Orders), QList<int>{70020});

    edit->setText(number);
    years->setEditText(year);
    // The answer has to be queued before the click, because the message is asked for and answered
    // inside btnRefreshClick().
    ui->expectMessage(mrOk, message, MsgDlgType::Error);
    dlg.btnRefreshClick();
    QVERIFY(ui->verifyAllConsumed());
    // Compares the complete wording, including the quoted input and the field's caption.
    QCOMPARE(ui->messages().first().text, message);
    QCOMPARE(numbers(dlg, DeletedList::Orders), QList<int>{70020});
}

// Only 1 to 4 have a text. The neighbours 0 and 5, a negative number and NULL must leave the cell
// empty instead of showing the raw number. The values are strings because they are put into the
// INSERT as they stand, which lets NULL arrive there as the SQL keyword.
void TestDeletedRecords::articleKindTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1") << "1"
                       << "Miete";
    QTest::newRow("2") << "2"
                       << "Verkauf";
    QTest::newRow("3") << "3"
                       << "Dienstleistungen";
    QTest::newRow("4") << "4"
                       << "Arbeitszeit";
    QTest::newRow("0") << "0"
                       << "";
    QTest::newRow("5") << "5"
                       << "";
    QTest::newRow("-1") << "-1"
                        << "";
    QTest::newRow("null") << "NULL"
                          << "";
}

void TestDeletedRecords::articleKindTexts()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The single statement replaces the default rows, so row 0 is certain to be the article with
    // the stored value under test.
    auto db = seeded({QStringLiteral("INSERT INTO ~vdiv (IDENTIFIKATION_STRING, IDENTIFIKATION_KENNZ_01, "
                                     "STRING_KENNZ_020_01, INTEGER_01) VALUES ('GELOESCHTE_ARTIKEL', 1, "
                                     "'LS-0800', %1)")
                          .arg(stored)});
    QVERIFY(db.dm);
    ScopedFakeUi ui;
    TDlgDeleteRechnungen dlg(*db.dm, profile());
    const QTableView* view = dlg.grid(DeletedList::Articles)->view();
    QCOMPARE(view->model()->rowCount(), 1);
    const int column = titles(view).indexOf(QStringLiteral("Artikelart"));
    QVERIFY(column >= 0);
    QCOMPARE(view->model()->index(0, column).data().toString(), shown);
    // The shown text belongs to a calculated column with a field name of its own, not to
    // INTEGER_01. Code that looks up cells or colours by field name has to use this one.
    QCOMPARE(view->model()->headerData(column, Qt::Horizontal, kFieldNameRole).toString(),
             QStringLiteral("ArtikelArt_Berechnet"));
}

void TestDeletedRecords::cellColours()
{
    // One expected result of deletedCellColors(). An invalid QColor as background means that the
    // cell has no colour of its own and the view's normal background stays.
    struct Case
    {
        DeletedList list;
        const char* field;
        bool highlighted;
        QColor background;
        bool bold;
    };
    const QColor cyan(179, 255, 255);
    const QColor red(255, 138, 138);
    // Highlighting makes the text bold and black but keeps a coloured background; a field without
    // a colour turns white. In the articles the cyan cell is STRING_KENNZ_020_01, since the
    // article number is a text, and INTEGER_01 stays plain. The list without check has no colours
    // at all, not even when highlighted.
    const Case cases[] = {
        {DeletedList::Orders, "INTEGER_01", false, cyan, false},
        {DeletedList::Orders, "INTEGER_01", true, cyan, true},
        {DeletedList::Invoices, "DATETIME_03", false, red, false},
        {DeletedList::ArchivedOrders, "STRING_KENNZ_005_01", false, red, false},
        {DeletedList::Orders, "STRING_KENNZ_010_04", true, red, true},
        {DeletedList::Orders, "STRING_KENNZ_160_01", false, QColor(), false},
        {DeletedList::Orders, "STRING_KENNZ_160_01", true, Qt::white, true},
        {DeletedList::Articles, "STRING_KENNZ_020_01", false, cyan, false},
        {DeletedList::Articles, "DATETIME_01", false, red, false},
        {DeletedList::Articles, "STRING_KENNZ_010_01", false, red, false},
        {DeletedList::Articles, "INTEGER_01", false, QColor(), false},
        {DeletedList::OrdersWithoutDispoCheck, "INTEGER_01", true, QColor(), false},
        {DeletedList::OrdersWithoutDispoCheck, "DATETIME_03", false, QColor(), false},
    };
    for (const Case& c : cases) {
        const CellColors colors =
            deletedCellColors(deletedListSpec(c.list), QString::fromLatin1(c.field), c.highlighted);
        // Names list, field and highlighting in the failure, as the loop would otherwise not tell
        // which case it was.
        const QString what = QStringLiteral("%1 %2 %3").arg(int(c.list)).arg(c.field).arg(c.highlighted);
        QVERIFY2(colors.background == c.background, qPrintable(what));
        QVERIFY2(colors.bold == c.bold, qPrintable(what));
        if (c.bold)
            QVERIFY2(colors.text == QColor(Qt::black), qPrintable(what));
    }

    // The grid paints them: the number cell of the current row bold on cyan.
    auto db = seeded();
    QVERIFY(db.dm);
    ScopedFakeUi ui;
    TDlgDeleteRechnungen dlg(*db.dm, profile());
    dlg.show();
    QTableView* view = dlg.grid(DeletedList::Orders)->view();
    // Makes row 1 current before the picture is taken, so row 0 can serve for the cells that are
    // not highlighted.
    QVERIFY(testsupport::clickIndex(view, view->model()->index(1, 0)));
    const QImage shown = view->viewport()->grab().toImage();
    // visualRect() and the picture both count from the viewport's corner, so the positions fit
    // without conversion. The point two pixels inside the cell's corner is meant to hit the
    // background and not the text.
    auto colourAt = [&](int row, int column) {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        return shown.pixelColor(cell.left() + 2, cell.top() + 2);
    };
    QCOMPARE(colourAt(1, 0), cyan);                           // the number, current cell
    QCOMPARE(colourAt(0, 2), red);                            // deleted on
    QCOMPARE(colourAt(0, 4), red);                            // deleted by
    QVERIFY(colourAt(0, 7) != red && colourAt(0, 7) != cyan); // the address
}

void TestDeletedRecords::escapeClosesFromEveryTab()
{
    auto db = seeded();
    QVERIFY(db.dm);
    ScopedFakeUi ui;
    // Escape ends the dialog, so each tab needs a new one. The tab number is used as the
    // DeletedList value too.
    for (int tab = 0; tab < 5; ++tab) {
        TDlgDeleteRechnungen dlg(*db.dm, profile());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.PageControlGeloeschteObjekte->setCurrentIndex(tab);
        QTableView* view = dlg.grid(DeletedList(tab))->view();
        view->setFocus();
        // Sent to the widget that really holds the focus, which is where a user's key would
        // arrive. This needs the active window awaited above, because without one focusWidget()
        // may be null.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY2(!dlg.isVisible(), qPrintable(QString::number(tab)));
        QCOMPARE(dlg.result(), int(mrCancel));
    }
    // Also from the number filter.
    TDlgDeleteRechnungen dlg(*db.dm, profile());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto* edit = child<QLineEdit>(&dlg, "editNurAuftrNr");
    // A line edit gets the key first here, and it must still reach the dialog.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
}

void TestDeletedRecords::closeButtonAndLayoutKept()
{
    auto db = seeded();
    QVERIFY(db.dm);
    ScopedFakeUi ui;
    const QString file = m_dir.filePath(QStringLiteral("layout.JUP"));
    int width = 0;
    {
        TDlgDeleteRechnungen dlg(*db.dm, file);
        dlg.show();
        QHeaderView* header = dlg.grid(DeletedList::Orders)->view()->horizontalHeader();
        // The new width is relative to the present one. On the second backend the file already
        // exists, and a fixed width could then equal the stored one and prove nothing.
        width = header->sectionSize(7) + 55;
        header->resizeSection(7, width);
        QTest::mouseClick(child<QToolButton>(&dlg, "BtnAbbruch"), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(mrCancel));
    }
    TDlgDeleteRechnungen again(*db.dm, file);
    again.show();
    QCOMPARE(again.grid(DeletedList::Orders)->view()->horizontalHeader()->sectionSize(7), width);
}

void TestDeletedRecords::unreadableListsShownOnce()
{
    auto db = seeded();
    QVERIFY(db.dm);
    // The table is dropped on the dialog's own connection before the dialog exists, so every one
    // of the five lists fails at its first reading.
    QSqlQuery drop(db.dm->ADOConnection1->database());
    QVERIFY(drop.exec(QStringLiteral("DROP TABLE vdiv")));
    ScopedFakeUi ui;
    TDlgDeleteRechnungen dlg(*db.dm, profile());
    // The constructor keeps the failure to itself; the message comes with show(), when there is a
    // window to report on.
    QVERIFY(ui->requests().isEmpty());
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    dlg.show();
    QVERIFY(ui->verifyAllConsumed());
    // Five failed lists give one message, not five. Its first line is the heading and the lines
    // after it carry the database's own text, which must name the table.
    QCOMPARE(ui->messages().size(), 1);
    const QString shown = ui->messages().first().text;
    QCOMPARE(shown.section('\n', 0, 0),
             QStringLiteral("Die Liste der gelöschten Belege konnte nicht gelesen werden:"));
    QVERIFY2(shown.section('\n', 1).contains("vdiv", Qt::CaseInsensitive), qPrintable(shown));
    for (int list = 0; list < 5; ++list)
        QCOMPARE(dlg.grid(DeletedList(list))->model()->rowCount(), 0);
    // A refresh reports again and the dialog stays usable.
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    dlg.btnRefreshClick();
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
}

void TestDeletedRecords::startPageLinkOpensViewer()
{
    QFETCH_GLOBAL(QString, backend);
    StartupFixture fx(backend);
    QVERIFY(fx.ok());
    QVERIFY(fx.exec(
        QStringLiteral("INSERT INTO vdiv (IDENTIFIKATION_STRING, IDENTIFIKATION_KENNZ_01, INTEGER_01) "
                       "VALUES ('GELOESCHTE_AUFTRAEGE', 1, 70010)")));
    ScopedFakeUi ui;
    auto w = openMainWindow(fx.args({"/U=ADMIN", "/P=x"}));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QString shownTab;
    // Starts at -1 so that a handler that never ran can't be mistaken for an empty list.
    int rows = -1;
    // Must be set up before the link is activated: the viewer is modal, so activateLink() returns
    // only after it has closed. The handler runs while it is open, copies what the checks below
    // need and ends it with Escape. A failed QVERIFY in here leaves only the lambda, which is why
    // the results are checked again outside.
    const auto step = testsupport::onNextModal([&](QWidget* modal) {
        auto* viewer = qobject_cast<TDlgDeleteRechnungen*>(modal);
        QVERIFY(viewer);
        QCOMPARE(viewer->parentWidget(), static_cast<QWidget*>(w.get()));
        shownTab = viewer->PageControlGeloeschteObjekte->tabText(
            viewer->PageControlGeloeschteObjekte->currentIndex());
        rows = viewer->grid(DeletedList::Orders)->model()->rowCount();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
    });
    // The link's input box is answered from the queue, and verifyAllConsumed() below proves that
    // it was really asked for.
    ui->expectInputQuery(QStringLiteral("QXZ"));
    QVERIFY(testsupport::activateLink(w->findChild<QLabel*>(QStringLiteral("LMDHTMLLabel1")),
                                      QStringLiteral("Deleted")));
    QVERIFY(step->ran);
    QCOMPARE(shownTab, QStringLiteral("Gelöschte Aufträge"));
    QCOMPARE(rows, 1);
    QVERIFY(ui->verifyAllConsumed());
    // The main window is the viewer's parent and would otherwise keep each closed viewer until the
    // program ends.
    QVERIFY(!w->findChild<TDlgDeleteRechnungen*>()); // freed after
}

QNADMIN_TEST_MAIN(TestDeletedRecords)
#include "tst_deletedrecords.moc"

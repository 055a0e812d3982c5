// Page switching of the main pages and the promotion-tips page.
#include "app/PageSwitching.h"
#include "app/PromoTipsPage.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xAdoConnection.h"
#include "lib/ui/PageWidget.h"
#include "lib/ui/Pager.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::ScopedFakeUi;

namespace {

// The complete question, with %1 replaced by the module name through arg(). Any change to the
// wording or the line break in the page has to be repeated here.
const QString kQuestion = QStringLiteral("PromoTips sind wertvolle Informationen über QUORAN und seine "
                                         "Module!\r\nWillst Du den Tipp zu \"%1\" wirklich entfernen?");

// A page that counts how often it opened.
class CountingPage : public PageWidget
{
public:
    // The name goes to the base class and comes back as objectName(), by which the tests tell the
    // pages apart.
    explicit CountingPage(const char* name) : PageWidget(QLatin1String(name)) {}
    int opened = 0;
    // Lets a test act in the middle of an opening, for example by throwing; empty by default.
    std::function<void()> onOpen;

protected:
    void openQueries() override
    {
        // Counted before the hook runs, so an opening that throws is counted as well.
        ++opened;
        // Calling an empty std::function would throw std::bad_function_call.
        if (onOpen)
            onOpen();
    }
};

} // namespace

// Tests two things below the main window: the function that reacts to a page change, with counting
// pages in place of the real ones, and the promotion-tips page on a real connection. The tips
// tests, apart from the one without a table, run once per backend row; connected() reads that
// column and fills the table with known tips. Each of them then opens the page with
// MakeSQLPromoTips, puts the current row where it needs it and calls the link handler, with the
// answer to the question queued beforehand.
class TestPageSwitching : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagesOpenTheirQueries_data();
    void pagesOpenTheirQueries();
    void nothingBeforeTheWindowIsShown();
    void shutPageOpensNothing();
    void databaseErrorIsShown();

    void promoTipsOpen_data() { testsupport::addBackendColumn(); }
    void promoTipsOpen();
    void promoTipDeleteYes_data() { testsupport::addBackendColumn(); }
    void promoTipDeleteYes();
    void promoTipDeleteNo_data() { testsupport::addBackendColumn(); }
    void promoTipDeleteNo();
    void promoTipDeleteWithoutRow_data() { testsupport::addBackendColumn(); }
    void promoTipDeleteWithoutRow();
    void promoTipsWithoutTable();

private:
    // Reads the "backend" column itself, so a test that calls it needs a _data function that adds
    // this column.
    std::unique_ptr<TDM> connected();
    static int countTips(TDM& dm, const QString& modul);
    // Shared by the tests of this object and removed together with it; holds the ini file and the
    // empty database.
    QTemporaryDir m_dir;
};

void TestPageSwitching::pagesOpenTheirQueries_data()
{
    QTest::addColumn<QString>("page");
    // The settings page tsEinstellungen is left out here although it is in the pager below, so it
    // is checked just for staying closed when another page becomes active.
    for (const char* name : {"tsTabelle", "tsParameterLog", "tsPromoTips", "tsZugriff", "tsMenu", "tsUser"})
        QTest::newRow(name) << name;
}

// Only the page that becomes active opens, once per switch.
void TestPageSwitching::pagesOpenTheirQueries()
{
    QFETCH(QString, page);
    Pager pager;
    QList<CountingPage*> pages;
    for (const char* name :
         {"tsMenu", "tsEinstellungen", "tsTabelle", "tsParameterLog", "tsZugriff", "tsUser", "tsPromoTips"}) {
        pages << new CountingPage(name);
        pager.addPage(pages.last(), name);
    }
    connect(&pager, &Pager::activePageChanged, &pager,
            [](QWidget* active) { pagectrlMainChange(qobject_cast<PageWidget*>(active), true); });
    // The start page must differ from the target, otherwise the last step would be no change at
    // all; hence tsUser for the tsMenu row.
    pager.setActivePage(pager.page(page == "tsMenu" ? "tsUser" : "tsMenu"));
    // Filling the pager and choosing the start page may have opened pages already, so counting
    // starts anew. For tsTabelle the switch below must then give 1 there and 0 on the other six.
    for (CountingPage* p : pages)
        p->opened = 0;
    pager.setActivePage(pager.page(page));
    for (CountingPage* p : pages)
        QCOMPARE(p->opened, p->objectName() == page ? 1 : 0);
}

void TestPageSwitching::nothingBeforeTheWindowIsShown()
{
    CountingPage tabelle("tsTabelle");
    CountingPage zugriff("tsZugriff");
    pagectrlMainChange(&tabelle, false);
    pagectrlMainChange(&zugriff, false);
    // Counts never go below zero, so a sum of 0 proves it for both pages.
    QCOMPARE(tabelle.opened + zugriff.opened, 0);
    pagectrlMainChange(&tabelle, true); // the run at the end of FormShow
    QCOMPARE(tabelle.opened, 1);
}

void TestPageSwitching::shutPageOpensNothing()
{
    CountingPage zugriff("tsZugriff");
    zugriff.setEnabled(false); // a failed start-up shuts the pages that need the database
    pagectrlMainChange(&zugriff, true);
    QCOMPARE(zugriff.opened, 0);
}

void TestPageSwitching::databaseErrorIsShown()
{
    ScopedFakeUi ui;
    CountingPage zugriff("tsZugriff");
    // Stands for a query that fails while the page opens. The exception must not leave
    // pagectrlMainChange; it has to end as an error message with the same text.
    zugriff.onOpen = [] { throw DbError("no such table: JYVUSE3"); };
    QSignalSpy activated(&zugriff, &PageWidget::activated);
    ui->expectMessage(mrOk, "no such table: JYVUSE3", MsgDlgType::Error);
    pagectrlMainChange(&zugriff, true);
    // The page was not opened successfully, so it must not announce itself as activated.
    QCOMPARE(activated.size(), 0);
    QVERIFY(ui->verifyAllConsumed());
}

std::unique_ptr<TDM> TestPageSwitching::connected()
{
    QFETCH(QString, backend);
    auto dm = testsupport::connectDataModule(backend, m_dir.filePath("QUORAN.ini")).dm;
    // The failure is reported through a null pointer, because QVERIFY returns without a value and
    // does not fit a function that returns one. The callers check the pointer at once.
    if (!dm)
        return nullptr;
    // Four rows, two of them identical: Dispo counts three rows in the table but gives two lines
    // in a distinct list. By date the modules come as Dispo, Rechnung, Dispo, which differs from
    // both the insertion order and an order by name.
    const QStringList rows{
        "insert into ~Promotips (ModulName, TipDate) values ('Dispo', '2026-03-01 08:00:00')",
        "insert into ~Promotips (ModulName, TipDate) values ('Dispo', '2026-01-15 08:00:00')",
        "insert into ~Promotips (ModulName, TipDate) values ('Dispo', '2026-01-15 08:00:00')",
        "insert into ~Promotips (ModulName, TipDate) values ('Rechnung', '2026-02-01 09:30:00')",
    };
    if (!testsupport::seedRows(dm->qry1, rows))
        return nullptr;
    return dm;
}

// Counts the table rows directly, duplicates included, and so does not depend on what the page
// shows.
int TestPageSwitching::countTips(TDM& dm, const QString& modul)
{
    return testsupport::countRows(dm.qry2, "~Promotips", "ModulName = " + GetSQLString(modul));
}

void TestPageSwitching::promoTipsOpen()
{
    auto dm = connected();
    QVERIFY2(dm, "no connection");
    TPromoTipsPage page(*dm);
    page.MakeSQLPromoTips();
    QAbstractItemModel* model = page.grdPromotips()->model();
    QCOMPARE(model->rowCount(), 3); // distinct rows, by date
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Tipp-Name"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Anzeige-Datum"));
    QCOMPARE(model->index(0, 0).data().toString(), QString("Dispo"));
    QCOMPARE(model->index(0, 1).data().toString(), QString("15.01.2026 08:00:00"));
    QCOMPARE(model->index(1, 0).data().toString(), QString("Rechnung"));
    QCOMPARE(model->index(2, 0).data().toString(), QString("Dispo"));
    // The page's query must be left with its controls enabled, or the grid would no longer follow
    // it.
    QVERIFY(!page.qryPromotips()->controlsDisabled());
}

void TestPageSwitching::promoTipDeleteYes()
{
    ScopedFakeUi ui;
    auto dm = connected();
    QVERIFY2(dm, "no connection");
    TPromoTipsPage page(*dm);
    page.MakeSQLPromoTips();
    // Row 2 is Dispo of 1 March. The current cell is in the date column, so the module name in the
    // question has to come from the row and not from the cell.
    page.grdPromotips()->selectionModel()->setCurrentIndex(page.grdPromotips()->model()->index(2, 1),
                                                           QItemSelectionModel::ClearAndSelect);
    ui->expectMessage(mrYes, kQuestion.arg("Dispo"), MsgDlgType::Confirmation);
    page.LMDHTMLLabelPromotipsLinkClick("DeletePromoTip");
    QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbYesNo));
    QCOMPARE(countTips(*dm, "Dispo"), 0); // every tip of the module, not only the chosen date
    QCOMPARE(countTips(*dm, "Rechnung"), 1);
    // From three lines both of Dispo disappear and Rechnung remains.
    QCOMPARE(page.grdPromotips()->model()->rowCount(), 1); // the page shows the rest
}

void TestPageSwitching::promoTipDeleteNo()
{
    ScopedFakeUi ui;
    auto dm = connected();
    QVERIFY2(dm, "no connection");
    TPromoTipsPage page(*dm);
    page.MakeSQLPromoTips();
    // Row 1 is Rechnung, the middle one by date.
    page.grdPromotips()->selectionModel()->setCurrentIndex(page.grdPromotips()->model()->index(1, 0),
                                                           QItemSelectionModel::ClearAndSelect);
    ui->expectMessage(mrNo, kQuestion.arg("Rechnung"), MsgDlgType::Confirmation);
    page.LMDHTMLLabelPromotipsLinkClick("DeletePromoTip");
    QCOMPARE(countTips(*dm, "Rechnung"), 1);
    QCOMPARE(page.grdPromotips()->model()->rowCount(), 3);
}

// Three clicks that must end without a question: before the query is open, with rows but no
// current one, and with a valid row but a different link name.
void TestPageSwitching::promoTipDeleteWithoutRow()
{
    ScopedFakeUi ui;
    auto dm = connected();
    QVERIFY2(dm, "no connection");
    TPromoTipsPage page(*dm);
    page.LMDHTMLLabelPromotipsLinkClick("DeletePromoTip"); // not opened: no row
    page.MakeSQLPromoTips();
    page.LMDHTMLLabelPromotipsLinkClick("DeletePromoTip"); // no current row
    page.grdPromotips()->selectionModel()->setCurrentIndex(page.grdPromotips()->model()->index(0, 0),
                                                           QItemSelectionModel::ClearAndSelect);
    // The row is valid this time, so just the lower-case spelling keeps the link from acting:
    // names are compared with case.
    page.LMDHTMLLabelPromotipsLinkClick("deletepromotip"); // another link
    QVERIFY(ui->requests().isEmpty());
    QCOMPARE(countTips(*dm, "Dispo"), 3);
}

void TestPageSwitching::promoTipsWithoutTable()
{
    ScopedFakeUi ui;
    // SQLite accepts a file of zero bytes as an empty database, so the connection succeeds and the
    // missing table shows only when the page runs its query.
    QFile empty(m_dir.filePath("leer.db"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    TDM dm;
    int code = -1;
    QString message;
    QVERIFY(xMakeADOConnection(dm.ADOConnection1, m_dir.filePath("QUORAN.ini"), "SQLITE", true, "", "",
                               m_dir.filePath("leer.db"), "", 1, 0, code, message, ""));
    TPromoTipsPage page(dm);
    ui->expectMessage(mrOk, "PROMOTIPS", MsgDlgType::Error);
    page.MakeSQLPromoTips();
    // The controls must be enabled again on the failure path too.
    QVERIFY(!page.qryPromotips()->controlsDisabled());
    QCOMPARE(page.grdPromotips()->model()->rowCount(), 0);
}

QNADMIN_TEST_MAIN(TestPageSwitching)
#include "tst_pageswitching.moc"

// Page switching of the main pages and the promotion-tips page.
#include "app/PageSwitching.h"
#include "app/PromoTipsPage.h"
#include "lib/AdoQuery.h"
#include "lib/DataModul.h"
#include "lib/DataSetModel.h"
#include "lib/DbError.h"
#include "lib/Pager.h"
#include "lib/xAdoBib.h"
#include "lib/xBibQueryAdo.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::ScopedFakeUi;

namespace {

const QString kQuestion = QStringLiteral("PromoTips sind wertvolle Informationen über QUORAN und seine "
                                         "Module!\r\nWillst Du den Tipp zu \"%1\" wirklich entfernen?");

} // namespace

class TestPageSwitching : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagesOpenTheirQueries_data();
    void pagesOpenTheirQueries();
    void nothingBeforeTheWindowIsShown();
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
    std::unique_ptr<TDM> connected();
    static int countTips(TDM& dm, const QString& modul);
    QTemporaryDir m_dir;
};

void TestPageSwitching::pagesOpenTheirQueries_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("parameter table") << "tsTabelle" << QStringList{"MakeSQLPar"};
    QTest::newRow("log") << "tsParameterLog" << QStringList{"MakeSQLLog"};
    QTest::newRow("promo tips") << "tsPromoTips" << QStringList{"MakeSQLPromoTips"};
    QTest::newRow("access") << "tsZugriff"
                            << QStringList{"MakeSQLJyvUse3Lookup", "MakeSQL3Lookup", "MakeSQLZugrUser"};
    QTest::newRow("menu") << "tsMenu" << QStringList{};
    QTest::newRow("current users") << "tsUser" << QStringList{};
    QTest::newRow("tree") << "tsEinstellungen" << QStringList{};
}

void TestPageSwitching::pagesOpenTheirQueries()
{
    QFETCH(QString, page);
    QFETCH(QStringList, opened);
    QStringList calls;
    MainPageOpeners openers;
    openers.MakeSQLPar = [&calls] { calls << "MakeSQLPar"; };
    openers.MakeSQLLog = [&calls] { calls << "MakeSQLLog"; };
    openers.MakeSQLPromoTips = [&calls] { calls << "MakeSQLPromoTips"; };
    openers.MakeSQLJyvUse3Lookup = [&calls] { calls << "MakeSQLJyvUse3Lookup"; };
    openers.MakeSQL3Lookup = [&calls] { calls << "MakeSQL3Lookup"; };
    openers.MakeSQLZugrUser = [&calls] { calls << "MakeSQLZugrUser"; };

    Pager pager;
    for (const char* name :
         {"tsMenu", "tsEinstellungen", "tsTabelle", "tsParameterLog", "tsZugriff", "tsUser", "tsPromoTips"}) {
        auto* w = new QWidget;
        w->setObjectName(name);
        pager.addPage(w, name);
    }
    bool bFormIsCreated = true;
    connect(&pager, &Pager::activePageChanged, &pager,
            [&](QWidget* active) { pagectrlMainChange(active, bFormIsCreated, openers); });
    pager.setActivePage(pager.page(page == "tsMenu" ? "tsUser" : "tsMenu"));
    calls.clear();
    pager.setActivePage(pager.page(page));
    QCOMPARE(calls, opened);
}

void TestPageSwitching::nothingBeforeTheWindowIsShown()
{
    int calls = 0;
    MainPageOpeners openers;
    openers.MakeSQLPar = [&calls] { ++calls; };
    openers.MakeSQLZugrUser = [&calls] { ++calls; };
    QWidget tabelle;
    tabelle.setObjectName("tsTabelle");
    QWidget zugriff;
    zugriff.setObjectName("tsZugriff");
    pagectrlMainChange(&tabelle, false, openers);
    pagectrlMainChange(&zugriff, false, openers);
    QCOMPARE(calls, 0);
    pagectrlMainChange(&tabelle, true, openers); // the run at the end of FormShow
    QCOMPARE(calls, 1);
}

void TestPageSwitching::databaseErrorIsShown()
{
    ScopedFakeUi ui;
    bool zugrUser = false;
    MainPageOpeners openers;
    openers.MakeSQLJyvUse3Lookup = [] { throw DbError("no such table: JYVUSE3"); };
    openers.MakeSQLZugrUser = [&zugrUser] { zugrUser = true; };
    QWidget zugriff;
    zugriff.setObjectName("tsZugriff");
    ui->expectMessage(mrOk, "no such table: JYVUSE3", MsgDlgType::Error);
    pagectrlMainChange(&zugriff, true, openers);
    QVERIFY(!zugrUser);
}

std::unique_ptr<TDM> TestPageSwitching::connected()
{
    QFETCH(QString, backend);
    auto dm = testsupport::connectDataModule(backend, m_dir.filePath("QUORAN.ini")).dm;
    if (!dm)
        return nullptr;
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

int TestPageSwitching::countTips(TDM& dm, const QString& modul)
{
    return testsupport::countRows(dm.qry2, "~Promotips", "ModulName = " + GetSQLString(modul));
}

void TestPageSwitching::promoTipsOpen()
{
    auto dm = connected();
    QVERIFY2(dm, "no connection");
    TPromoTipsPage page(dm.get());
    page.MakeSQLPromoTips();
    QAbstractItemModel* model = page.grdPromotips->model();
    QCOMPARE(model->rowCount(), 3); // distinct rows, by date
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Tipp-Name"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Anzeige-Datum"));
    QCOMPARE(model->index(0, 0).data().toString(), QString("Dispo"));
    QCOMPARE(model->index(0, 1).data().toString(), QString("15.01.2026 08:00:00"));
    QCOMPARE(model->index(1, 0).data().toString(), QString("Rechnung"));
    QCOMPARE(model->index(2, 0).data().toString(), QString("Dispo"));
    QVERIFY(!page.qryPromotips->controlsDisabled());
}

void TestPageSwitching::promoTipDeleteYes()
{
    ScopedFakeUi ui;
    auto dm = connected();
    QVERIFY2(dm, "no connection");
    TPromoTipsPage page(dm.get());
    page.MakeSQLPromoTips();
    page.grdPromotips->selectionModel()->setCurrentIndex(page.grdPromotips->model()->index(2, 1),
                                                         QItemSelectionModel::ClearAndSelect);
    ui->expectMessage(mrYes, kQuestion.arg("Dispo"), MsgDlgType::Confirmation);
    page.LMDHTMLLabelPromotipsLinkClick("DeletePromoTip");
    QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbYesNo));
    QCOMPARE(countTips(*dm, "Dispo"), 0); // every tip of the module, not only the chosen date
    QCOMPARE(countTips(*dm, "Rechnung"), 1);
    QCOMPARE(page.grdPromotips->model()->rowCount(), 1); // the page shows the rest
}

void TestPageSwitching::promoTipDeleteNo()
{
    ScopedFakeUi ui;
    auto dm = connected();
    QVERIFY2(dm, "no connection");
    TPromoTipsPage page(dm.get());
    page.MakeSQLPromoTips();
    page.grdPromotips->selectionModel()->setCurrentIndex(page.grdPromotips->model()->index(1, 0),
                                                         QItemSelectionModel::ClearAndSelect);
    ui->expectMessage(mrNo, kQuestion.arg("Rechnung"), MsgDlgType::Confirmation);
    page.LMDHTMLLabelPromotipsLinkClick("DeletePromoTip");
    QCOMPARE(countTips(*dm, "Rechnung"), 1);
    QCOMPARE(page.grdPromotips->model()->rowCount(), 3);
}

void TestPageSwitching::promoTipDeleteWithoutRow()
{
    ScopedFakeUi ui;
    auto dm = connected();
    QVERIFY2(dm, "no connection");
    TPromoTipsPage page(dm.get());
    page.LMDHTMLLabelPromotipsLinkClick("DeletePromoTip"); // not opened: no row
    page.MakeSQLPromoTips();
    page.LMDHTMLLabelPromotipsLinkClick("DeletePromoTip"); // no current row
    page.grdPromotips->selectionModel()->setCurrentIndex(page.grdPromotips->model()->index(0, 0),
                                                         QItemSelectionModel::ClearAndSelect);
    page.LMDHTMLLabelPromotipsLinkClick("deletepromotip"); // another link
    QVERIFY(ui->requests().isEmpty());
    QCOMPARE(countTips(*dm, "Dispo"), 3);
}

void TestPageSwitching::promoTipsWithoutTable()
{
    ScopedFakeUi ui;
    QFile empty(m_dir.filePath("leer.db"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    TDM dm;
    int code = -1;
    QString message;
    QVERIFY(xMakeADOConnection(dm.ADOConnection1, m_dir.filePath("QUORAN.ini"), "SQLITE", true, "", "",
                               m_dir.filePath("leer.db"), "", 1, 0, code, message, ""));
    TPromoTipsPage page; // the program's data module
    ui->expectMessage(mrOk, "PROMOTIPS", MsgDlgType::Error);
    page.MakeSQLPromoTips();
    QVERIFY(!page.qryPromotips->controlsDisabled());
    QCOMPARE(page.grdPromotips->model()->rowCount(), 0);
}

QNADMIN_TEST_MAIN(TestPageSwitching)
#include "tst_pageswitching.moc"

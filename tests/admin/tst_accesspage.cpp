// The user list of the access page on SQLite and MariaDB: its filters, sort, the
// current user and the rows it reads.
#include "admin/AccessPage.h"
#include "admin/DInputUser.h"
#include "admin/UserListSql.h"
#include "dialogs/PickListDialog.h"
#include "lib/LazyQueryModel.h"
#include "lib/xFirmenID.h"
#include "tests/admin/AdminDialogFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

using testsupport::ScopedFakeUi;
using testsupport::ScriptedDialogs;

namespace {

QStringList shownNames(AccessPage& page)
{
    return page.listedKurznamen();
}

// A script that gives the user editor these values and presses its OK button; the
// result is what the editor closed with (0 while it stays open).
ScriptedDialogs::Script editorOk(std::function<void(UserEditorValues&)> change)
{
    return [change](QDialog& dialog) {
        auto* editor = qobject_cast<TDlgInputUser*>(&dialog);
        if (!editor) {
            QTest::qFail("not the user editor", __FILE__, __LINE__);
            return 2;
        }
        editor->show(); // fills the branch list
        UserEditorValues v = editor->values();
        change(v);
        editor->setValues(v);
        for (int i = 0; i < editor->CheckListBox_Filialen->count(); ++i) {
            QListWidgetItem* item = editor->CheckListBox_Filialen->item(i);
            item->setCheckState(v.slZulaessigeFilialen.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
        dialog.setResult(0);
        editor->btnOK()->click();
        return dialog.result() == 1 ? 1 : 2;
    };
}

// The style a grid's delegate gives a cell.
QStyleOptionViewItem cellStyle(QTableView* grid, const QModelIndex& index)
{
    struct Delegate : QStyledItemDelegate
    {
        using QStyledItemDelegate::initStyleOption;
    };
    QStyleOptionViewItem option;
    option.initFrom(grid);
    static_cast<Delegate*>(static_cast<QStyledItemDelegate*>(grid->itemDelegate()))
        ->initStyleOption(&option, index);
    return option;
}

} // namespace

class TestAccessPage : public QObject
{
    Q_OBJECT
    AdminDialogFixture f;
    ScriptedDialogs m_dialogs;

    bool seed()
    {
        QString error;
        // MAYER left, MUELLER's flag is NULL, GHOST has a negative staff number.
        const bool ok = testsupport::insertRows(f.database(), "JYVUSER",
                                                {"ID", "KURZNAME", "VORNAME", "NACHNAME", "PERSNR",
                                                 "AUSGESCHKENNZ", "FirmenID", "JyvUserGruppe_ID"},
                                                {{1, "ADMIN", "Ada", "Istrator", 1, 0, 11, 0},
                                                 {2, "MAYER", "Max", "Mayer", 2, 1, 11, 0},
                                                 {3, "MUELLER", "Mia", "Rot", 3, QVariant(), 11, 0},
                                                 {4, "GHOST", "Gus", "Geist", -1, 0, 11, 0},
                                                 {5, "OB", "Otto", "O'Brien", 5, 0, 12, 7}},
                                                &error);
        if (!ok)
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return ok;
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(f.connect(backend));
        QVERIFY(seed());
        f.resetState();
        f.state().iUserFirmenID = -1;
    }
    void cleanup()
    {
        QVERIFY(m_dialogs.verifyAllUsed());
        f.disconnect();
    }

    void filters_data();
    void filters();
    void searchTypedIntoTheField();
    void titleClickSortsAndRowClickChoosesUser();
    void currentUserLocated();
    void groupChoiceAndAll();
    void cellColours();
    void newUserGetsInvisibleRights();
    void newUserRefused_data();
    void newUserRefused();
    void editRenamesRightsAndRebuildsZugriff();
    void refusedRenameKeepsOldNameEverywhere();
    void copyUser();
    void deleteUser_data();
    void deleteUser();
    void branches_data();
    void branches();
    void notBuiltButtons();
};

void TestAccessPage::filters_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("ohneAusgeschiedene");
    QTest::addColumn<int>("firma");
    QTest::addColumn<int>("gruppe");
    QTest::addColumn<QStringList>("names");

    const QStringList active{"ADMIN", "MUELLER", "OB"};
    QTest::newRow("empty search, without departed") << "" << true << -1 << 0 << active;
    QTest::newRow("star lists everybody")
        << "*" << false << -1 << 0 << QStringList{"ADMIN", "MAYER", "MUELLER", "OB"};
    QTest::newRow("M*R with departed") << "m*r" << false << -1 << 0 << QStringList{"MAYER", "MUELLER"};
    QTest::newRow("M*R without departed") << "M*R" << true << -1 << 0 << QStringList{"MUELLER"};
    QTest::newRow("prefix of the first name") << "ot" << true << -1 << 0 << QStringList{"OB"};
    QTest::newRow("apostrophe in the search") << "o'b" << true << -1 << 0 << QStringList{"OB"};
    QTest::newRow("no prefix match inside") << "ayer" << false << -1 << 0 << QStringList{};
    QTest::newRow("all companies of the block") << "" << true << 10 << 0 << active;
    QTest::newRow("one company") << "" << true << 11 << 0 << QStringList{"ADMIN", "MUELLER"};
    QTest::newRow("group") << "" << true << -1 << 7 << QStringList{"OB"};
}

void TestAccessPage::filters()
{
    QFETCH(QString, search);
    QFETCH(bool, ohneAusgeschiedene);
    QFETCH(int, firma);
    QFETCH(int, gruppe);
    QFETCH(QStringList, names);

    UserListFilter filter;
    filter.search = search;
    filter.bOhneAusgeschiedene = ohneAusgeschiedene;
    filter.iFirmenID = firma;
    filter.iGruppeAuswahl = gruppe;
    LazyQueryModel model(f.dm()->ADOConnection1);
    model.setStatement(userListStatement(filter).join(QStringLiteral("\r\n")));
    model.open();
    QVERIFY(model.isOpen());
    model.fetchAll();
    QStringList got;
    for (int row = 0; row < model.fetchedRowCount(); ++row)
        got << model.value(row, "KURZNAME").toString();
    QCOMPARE(got, names);
}

void TestAccessPage::searchTypedIntoTheField()
{
    ScopedFakeUi ui;
    AccessPage page(f.state(), *f.dm());
    page.activate();
    QCOMPARE(shownNames(page), (QStringList{"ADMIN", "MUELLER", "OB"}));

    auto* search = page.findChild<QLineEdit*>("editSearchZugrUser");
    QVERIFY(search);
    QTest::keyClicks(search, "M*R");
    QCOMPARE(shownNames(page), QStringList{"MUELLER"});

    // The departed user comes back when the box is unticked.
    auto* ohne = page.findChild<QCheckBox*>("chkOhneAusgeschiedene");
    QVERIFY(ohne && ohne->isChecked());
    ohne->click();
    QCOMPARE(shownNames(page), (QStringList{"MAYER", "MUELLER"}));

    // F8 does not run the search again.
    search->setText("ADMIN");
    QTest::keyClick(search, Qt::Key_F8);
    QCOMPARE(shownNames(page), (QStringList{"MAYER", "MUELLER"}));
    page.findChild<QPushButton*>("btnUserSuchenRefresh")->click();
    QCOMPARE(shownNames(page), QStringList{"ADMIN"});
}

void TestAccessPage::titleClickSortsAndRowClickChoosesUser()
{
    ScopedFakeUi ui;
    AccessPage page(f.state(), *f.dm());
    page.resize(1200, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.activate();
    QStringList chosen;
    connect(&page, &AccessPage::ReadUserData, this, [&](const QString& name) { chosen << name; });

    QHeaderView* header = page.grdUser()->horizontalHeader();
    const int column = page.model()->columnOfField("NACHNAME");
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    QCOMPARE(page.sJyvuserSort, QStringLiteral("NACHNAME"));
    QCOMPARE(shownNames(page), (QStringList{"ADMIN", "OB", "MUELLER"}));
    QCOMPARE(header->sortIndicatorSection(), column);

    QVERIFY(testsupport::clickIndex(page.grdUser(), page.model()->index(2, 0)));
    QCOMPARE(page.currentKurzname(), QStringLiteral("MUELLER"));
    QCOMPARE(chosen.last(), QStringLiteral("MUELLER"));
    QCOMPARE(page.findChild<QLabel*>("labRechteFuer")->text(), QStringLiteral("Rechte für MUELLER:"));
}

void TestAccessPage::currentUserLocated()
{
    ScopedFakeUi ui;
    f.state().strKurzname = QStringLiteral("OB");
    AccessPage page(f.state(), *f.dm());
    page.activate();
    page.findChild<QPushButton*>("btnAktuellerUser")->click();
    QCOMPARE(page.findChild<QLineEdit*>("editSearchZugrUser")->text(), QStringLiteral("OB"));
    QCOMPARE(page.currentKurzname(), QStringLiteral("OB"));

    page.findChild<QLineEdit*>("editSearchZugrUser")->clear();
    page.MakeSQLZugrUser(QStringLiteral("mueller"));
    QCOMPARE(page.currentKurzname(), QStringLiteral("MUELLER"));
}

void TestAccessPage::cellColours()
{
    ScopedFakeUi ui;
    xSetFirmenBlock(10);
    f.state().iUserFirmenID = 11;
    AccessPage page(f.state(), *f.dm());
    page.showCompanies(10, 11);
    page.findChild<QCheckBox*>("chkOhneAusgeschiedene")->setChecked(false);
    page.activate();
    LazyQueryModel* model = page.model();
    const int mayer = model->locate({"KURZNAME"}, {"MAYER"});
    const int admin = model->locate({"KURZNAME"}, {"ADMIN"});
    const int name = model->columnOfField("NACHNAME");
    const int flag = model->columnOfField("AUSGESCHKENNZ");
    QCOMPARE(cellStyle(page.grdUser(), model->index(mayer, name)).palette.color(QPalette::Text),
             QColor(0x80, 0x80, 0x80));
    QCOMPARE(cellStyle(page.grdUser(), model->index(admin, name)).palette.color(QPalette::Text),
             QColor(Qt::black));
    QCOMPARE(cellStyle(page.grdUser(), model->index(mayer, flag)).checkState, Qt::Checked);
    QCOMPARE(cellStyle(page.grdUser(), model->index(admin, flag)).checkState, Qt::Unchecked);
    const QStyleOptionViewItem ob =
        cellStyle(page.grdUser(), model->index(model->locate({"KURZNAME"}, {"OB"}), 0));
    QCOMPARE(ob.backgroundBrush.color(), xFirmen_Farbe(12, 10, true).background);
    QCOMPARE(ob.palette.color(QPalette::Text), xFirmen_Farbe(12, 10, true).font);
    xSetFirmenBlock(kKeinFirmenBlock);
}

void TestAccessPage::groupChoiceAndAll()
{
    ScopedFakeUi ui;
    QString error;
    QVERIFY2(testsupport::insertRows(f.database(), "JYVUSERGRUPPE", {"ID", "GRUPPENNAME"}, {{7, "Montage"}},
                                     &error),
             qPrintable(error));
    AccessPage page(f.state(), *f.dm());
    page.setModalRunner(m_dialogs.runner());
    page.startUpCompleted();
    page.activate();
    m_dialogs.script([](QDialog& dialog) {
        auto* picker = qobject_cast<PickListDialog*>(&dialog);
        if (!picker) {
            QTest::qFail("not the group picker", __FILE__, __LINE__);
            return 2;
        }
        picker->grid()->setCurrentIndex(picker->grid()->model()->index(0, 0));
        picker->btnOK()->click();
        return dialog.result();
    });
    page.findChild<QLineEdit*>("editSearchZugrUser")->setText("AD");
    page.findChild<QPushButton*>("btnAuswahlGruppe")->click();
    QCOMPARE(page.iGruppeAuswahl, 7);
    QCOMPARE(page.findChild<QLabel*>("labGruppeAuswahl")->text(), QStringLiteral("Montage"));
    QVERIFY(!page.findChild<QLabel*>("labGruppeCaption")->isHidden());
    QVERIFY(!page.findChild<QWidget*>("panBenutzerOderGruppe")->isHidden());
    QCOMPARE(page.findChild<QLineEdit*>("editSearchZugrUser")->text(), QString());
    QCOMPARE(shownNames(page), QStringList{"OB"});

    page.findChild<QPushButton*>("btnAuswahlGruppeEntfernen")->click();
    QCOMPARE(page.iGruppeAuswahl, 0);
    QVERIFY(page.findChild<QLabel*>("labGruppeCaption")->isHidden());
    QVERIFY(page.findChild<QWidget*>("panBenutzerOderGruppe")->isHidden());
    QCOMPARE(shownNames(page), (QStringList{"ADMIN", "MUELLER", "OB"}));
}

void TestAccessPage::newUserGetsInvisibleRights()
{
    ScopedFakeUi ui;
    QString error;
    QVERIFY2(testsupport::insertRows(f.database(), "JYVUSE3", {"KEYCODE", "BEZEICHNUNG"},
                                     {{"Auftrag", "Aufträge"}, {"0Info", "Infoseite"}, {"Modul", "-alt"}},
                                     &error),
             qPrintable(error));
    AccessPage page(f.state(), *f.dm());
    page.setModalRunner(m_dialogs.runner());
    page.activate();
    m_dialogs.script(editorOk([](UserEditorValues& v) {
        v.sKurzname = "neu";
        v.sVorname = "Nina";
        v.sPersNr = "";
    }));
    ui->expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
    page.findChild<QPushButton*>("btnZugrUserNeu")->click();
    QCOMPARE(f.rows("SELECT KURZNAME, VORNAME, PERSNR, AUSGESCHKENNZ, JyvUserGruppe_ID FROM JYVUSER WHERE "
                    "KURZNAME='NEU'"),
             QStringList{"NEU|Nina|0|0|0"});
    QCOMPARE(f.rows("SELECT KEYCODE, CODE FROM JYVUSE2 WHERE USERNAME='NEU'"), QStringList{"Auftrag|1"});
    QCOMPARE(page.currentKurzname(), QStringLiteral("NEU"));
}

void TestAccessPage::newUserRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    QTest::newRow("hidden by the filter") << "mayer"
                                          << "\"MAYER\" ist aber schon vorhanden!";
    QTest::newRow("apostrophe") << "O'B"
                                << "Dieser Name kann aus max. 10 Buchstaben";
    QTest::newRow("slash") << "A/B"
                           << "Dieser Name kann aus max. 10 Buchstaben";
    QTest::newRow("staff number taken") << "NEU"
                                        << "Die Personal-Nummer 3 ist schon an \"MUELLER\" vergeben!";
}

void TestAccessPage::newUserRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, warning);
    ScopedFakeUi ui;
    AccessPage page(f.state(), *f.dm());
    page.setModalRunner(m_dialogs.runner());
    page.activate();
    bool stayedOpen = false;
    m_dialogs.script([&](QDialog& dialog) {
        auto& editor = static_cast<TDlgInputUser&>(dialog);
        UserEditorValues v;
        v.sKurzname = name;
        v.sPersNr = "3";
        editor.setValues(v);
        dialog.setResult(0);
        editor.btnOK()->click();
        stayedOpen = dialog.result() == 0;
        return 2;
    });
    ui->expectMessage(mrOk, warning);
    const int before = f.rows("SELECT ID FROM JYVUSER").size();
    page.findChild<QPushButton*>("btnZugrUserNeu")->click();
    QVERIFY(stayedOpen);
    QCOMPARE(f.rows("SELECT ID FROM JYVUSER").size(), before);
}

void TestAccessPage::editRenamesRightsAndRebuildsZugriff()
{
    ScopedFakeUi ui;
    QVERIFY(f.exec(
        "UPDATE JYVUSER SET ZUGRIFF='Fremd;LagerWechseln;FilialAuftragSperre;' WHERE KURZNAME='MUELLER'"));
    QString error;
    QVERIFY2(testsupport::insertRows(f.database(), "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"},
                                     {{"MUELLER", "AUFTRAG", 3}, {"ADMIN", "AUFTRAG", 5}}, &error),
             qPrintable(error));
    QVERIFY2(testsupport::insertRows(f.database(), "jyvuse2_a",
                                     {"USERNAME", "LFDNR", "ANWENDUNG", "KEYCODE", "CODE"},
                                     {{"MUELLER", 1, "CRM", "X", 1}}, &error),
             qPrintable(error));
    AccessPage page(f.state(), *f.dm());
    page.setModalRunner(m_dialogs.runner());
    page.activate();
    page.resize(1200, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    bool lagerShown = false, sperreShown = false;
    m_dialogs.script(editorOk([&](UserEditorValues& v) {
        lagerShown = v.bLagerWechseln;
        sperreShown = v.bFilialAuftragSperre;
        v.sKurzname = "mia";
        v.sNachname = "Roth";
        v.bFilialAuftragSperre = false;
        v.bDarfTranspBestFreigeben = true;
    }));
    QVERIFY(testsupport::doubleClickIndex(page.grdUser(), page.model()->index(1, 0))); // MUELLER
    QVERIFY(lagerShown && sperreShown);
    QCOMPARE(f.rows("SELECT KURZNAME, NACHNAME, ZUGRIFF, FreigabeTransportBest FROM JYVUSER WHERE ID=3"),
             QStringList{"MIA|Roth|LagerWechseln;|1"});
    QCOMPARE(f.rows("SELECT USERNAME, KEYCODE, CODE FROM JYVUSE2 WHERE KEYCODE='AUFTRAG' ORDER BY USERNAME"),
             (QStringList{"ADMIN|AUFTRAG|5", "MIA|AUFTRAG|3"}));
    QCOMPARE(f.rows("SELECT USERNAME FROM jyvuse2_a"), QStringList{"MIA"});
    QCOMPARE(f.rows("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='MUELLER'"), QStringList{"0"});
    QCOMPARE(f.rows("SELECT CODE FROM JYVUSE2 WHERE USERNAME='MIA' AND KEYCODE='BESTELLUNGFREIGEBEN'"),
             QStringList{"4"});
    QCOMPARE(page.currentKurzname(), QStringLiteral("MIA"));
}

void TestAccessPage::refusedRenameKeepsOldNameEverywhere()
{
    ScopedFakeUi ui;
    QString error;
    QVERIFY2(testsupport::insertRows(f.database(), "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"},
                                     {{"MUELLER", "AUFTRAG", 3}}, &error),
             qPrintable(error));
    QVERIFY2(testsupport::insertRows(f.database(), "jyvuse2_a",
                                     {"USERNAME", "LFDNR", "ANWENDUNG", "KEYCODE", "CODE"},
                                     {{"MUELLER", 1, "CRM", "X", 1}}, &error),
             qPrintable(error));
    QVERIFY(testsupport::refuseStatement(f.database(), "jyvuse2_a", testsupport::WriteKind::Update, "1=1"));
    AccessPage page(f.state(), *f.dm());
    page.setModalRunner(m_dialogs.runner());
    page.activate();
    QVERIFY(page.model()->locate({"KURZNAME"}, {"MUELLER"}) >= 0);
    page.model()->setCurrentRow(page.model()->locate({"KURZNAME"}, {"MUELLER"}));
    m_dialogs.script(editorOk([](UserEditorValues& v) { v.sKurzname = "MIA"; }));
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger);
    page.findChild<QPushButton*>("btnZugrUserBearb")->click();
    QCOMPARE(f.rows("SELECT KURZNAME FROM JYVUSER WHERE ID=3"), QStringList{"MUELLER"});
    QCOMPARE(f.rows("SELECT USERNAME FROM JYVUSE2"), QStringList{"MUELLER"});
    QCOMPARE(f.rows("SELECT USERNAME FROM jyvuse2_a"), QStringList{"MUELLER"});
    QCOMPARE(page.currentKurzname(), QStringLiteral("MUELLER"));
}

void TestAccessPage::copyUser()
{
    ScopedFakeUi ui;
    QTemporaryDir root;
    f.state().strUserDirRoot = root.path();
    QVERIFY(QDir(root.path()).mkpath("ADMIN"));
    for (const char* ext : {".JUP", ".JGP"}) {
        QFile file(root.filePath(QStringLiteral("ADMIN/ADMIN") + ext));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ext);
    }
    QString error;
    QVERIFY2(testsupport::insertRows(f.database(), "JYVUSE2", {"USERNAME", "KEYCODE", "CODE", "CODE2"},
                                     {{"ADMIN", "AUFTRAG", 5, 2}}, &error),
             qPrintable(error));
    AccessPage page(f.state(), *f.dm());
    page.setModalRunner(m_dialogs.runner());
    page.activate();
    QString proposedName, proposedNumber;
    m_dialogs.script(editorOk([&](UserEditorValues& v) {
        proposedName = v.sKurzname;
        proposedNumber = v.sPersNr;
    }));
    m_dialogs.script([](QDialog& dialog) {
        if (!dialog.inherits("TDlgPasswort"))
            QTest::qFail("not the password dialog", __FILE__, __LINE__);
        return 2;
    });
    ui->expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
    page.findChild<QPushButton*>("btnZugrUserCopy")->click();
    QCOMPARE(proposedName, QStringLiteral("ADMIN1"));
    QCOMPARE(proposedNumber, QStringLiteral("6"));
    QCOMPARE(f.rows("SELECT KURZNAME, VORNAME, PERSNR FROM JYVUSER WHERE KURZNAME='ADMIN1'"),
             QStringList{"ADMIN1|Ada|6"});
    QCOMPARE(f.rows("SELECT KEYCODE, CODE, CODE2 FROM JYVUSE2 WHERE USERNAME='ADMIN1'"),
             QStringList{"AUFTRAG|5|2"});
    QVERIFY(QFileInfo::exists(root.filePath("ADMIN1/ADMIN1.JUP")));
    QVERIFY(QFileInfo::exists(root.filePath("ADMIN1/ADMIN1.JGP")));
    QCOMPARE(page.currentKurzname(), QStringLiteral("ADMIN1"));
}

void TestAccessPage::deleteUser_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("yes") << int(mrYes) << true;
    QTest::newRow("no") << int(mrNo) << false;
}

void TestAccessPage::deleteUser()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    ScopedFakeUi ui;
    QTemporaryDir root;
    f.state().strUserDirRoot = root.path();
    QVERIFY(QDir(root.path()).mkpath("OB"));
    QFile profile(root.filePath("OB/OB.JUP"));
    QVERIFY(profile.open(QIODevice::WriteOnly));
    profile.close();
    QString error;
    QVERIFY2(testsupport::insertRows(f.database(), "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"},
                                     {{"OB", "A", 1}}, &error),
             qPrintable(error));
    QVERIFY2(testsupport::insertRows(f.database(), "jyvuserfiliale", {"JYVUSER_ID", "FILIALE"}, {{5, "HH"}},
                                     &error),
             qPrintable(error));
    AccessPage page(f.state(), *f.dm());
    page.activate();
    page.model()->setCurrentRow(page.model()->locate({"KURZNAME"}, {"OB"}));
    ui->expectMessage(answer, "User \"OB\" wird nun gelöscht,");
    page.findChild<QPushButton*>("btnZugrUserDelete")->click();
    QCOMPARE(f.rows("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME='OB'"), QStringList{deleted ? "0" : "1"});
    QCOMPARE(f.rows("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='OB'"), QStringList{deleted ? "0" : "1"});
    QCOMPARE(QFileInfo::exists(root.filePath("OB/OB.JUP")), !deleted);
    QCOMPARE(f.rows("SELECT COUNT(*) FROM jyvuserfiliale"), QStringList{"1"});
}

void TestAccessPage::branches_data()
{
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("ticks plus home") << true << QStringList{"MUC"} << false << QStringList{"HH", "MUC"};
    QTest::newRow("home among ticks")
        << true << QStringList{"HH", "MUC"} << false << QStringList{"HH", "MUC"};
    QTest::newRow("none ticked") << true << QStringList{} << false << QStringList{};
    QTest::newRow("single branch untouched") << false << QStringList{"MUC"} << false << QStringList{"OLD"};
    QTest::newRow("refused insert keeps old rows")
        << true << QStringList{"MUC"} << true << QStringList{"OLD"};
}

void TestAccessPage::branches()
{
    QFETCH(bool, multi);
    QFETCH(QStringList, ticked);
    QFETCH(bool, refuse);
    QFETCH(QStringList, stored);
    ScopedFakeUi ui;
    f.state().bMultiLager = multi;
    QString error;
    QVERIFY2(testsupport::insertRows(f.database(), "jyvuserfiliale", {"JYVUSER_ID", "FILIALE"}, {{5, "OLD"}},
                                     &error),
             qPrintable(error));
    QVERIFY2(testsupport::insertRows(f.database(), "FILIALEN", {"FILIALE", "BEZEICHNUNG", "STATUSNR"},
                                     {{"HH", "Hamburg", 0}, {"MUC", "München", 0}, {"OLD", "Alt", 0}},
                                     &error),
             qPrintable(error));
    if (refuse)
        QVERIFY(testsupport::refuseStatement(f.database(), "jyvuserfiliale", testsupport::WriteKind::Insert,
                                             "NEW.FILIALE = 'MUC'"));
    AccessPage page(f.state(), *f.dm());
    page.setModalRunner(m_dialogs.runner());
    page.activate();
    page.model()->setCurrentRow(page.model()->locate({"KURZNAME"}, {"OB"}));
    m_dialogs.script(editorOk([&](UserEditorValues& v) {
        v.sFiliale = "HH";
        v.slZulaessigeFilialen = ticked;
    }));
    if (refuse)
        ui->expectMessage(mrOk, "Fehler beim Versuch, die User-Filialen zu speichern");
    page.findChild<QPushButton*>("btnZugrUserBearb")->click();
    QCOMPARE(f.rows("SELECT FILIALE FROM jyvuserfiliale WHERE JYVUSER_ID=5 ORDER BY FILIALE"), stored);
}

void TestAccessPage::notBuiltButtons()
{
    ScopedFakeUi ui;
    AccessPage page(f.state(), *f.dm());
    page.activate();
    for (const char* name : {"btnUserRechteExport", "btnUserRechteImport", "btnUserImport"}) {
        ui->expectMessage(mrOk, "");
        page.findChild<QPushButton*>(name)->click();
    }
    QCOMPARE(shownNames(page), (QStringList{"ADMIN", "MUELLER", "OB"}));
}

QNADMIN_TEST_MAIN(TestAccessPage)
#include "tst_accesspage.moc"

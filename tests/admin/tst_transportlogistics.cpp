// The transport-logistics rights matrix of "Zugriffsverwaltung" in the running program, on
// SQLite and MariaDB: which users and rights it shows, the ticks, the row and column
// buttons, and the store of the changed cells.
#include "admin/AccessPage.h"
#include "admin/DInputUser.h"
#include "admin/TransportLogisticsPage.h"
#include "admin/TransportLogisticsRights.h"
#include "app/MainPages.h"
#include "lib/db/DataModul.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/Pager.h"
#include "lib/ui/RegistrySettings.h"
#include "tests/admin/CurrentUsersFixture.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using currentuserstest::CurrentUsersFixture;
using currentuserstest::StartOptions;

namespace {

// Rights of KeyGroup 1 (and the object "TransportLogistik", never a row), the access key
// and an ordinary object.
const char* const kObjects[] = {
    "('TransportLogistik', 'TransportLogistik', 1)",
    "('menTourenLogistik', 'Transp./Touren-Logistik', 0)",
    "('menStamm', 'Stammdaten', 0)",
    "('tlAbholen', 'Transport-Logistik: Abholen (Schreiben)', 1)",
    "('tlDisposition', 'TRANSPORTLOGISTIK Disposition', 1)",
    "('tlTouren', 'Touren planen', 1)",
};
// ANNA, BERND and O'HARA may use the transport logistics; CARL holds a code of 2 or more
// elsewhere only; DORA holds none. BERND has two rows for "tlAbholen" and none for
// "tlTouren".
const char* const kCodes[] = {
    "('ANNA', 'menTourenLogistik', 4)",  "('ANNA', 'tlAbholen', 4)",
    "('ANNA', 'tlDisposition', 2)",      "('ANNA', 'tlTouren', 1)",
    "('BERND', 'menTourenLogistik', 2)", "('BERND', 'tlAbholen', 1)",
    "('BERND', 'tlAbholen', 0)",         "('BERND', 'tlDisposition', 8)",
    "('CARL', 'menStamm', 5)",           "('CARL', 'tlAbholen', 0)",
    "('DORA', 'menTourenLogistik', 1)",  "('O''HARA', 'menTourenLogistik', 4)",
};

// The users of the codes, as JYVUSER holds them.
const char* const kUsers[] = {
    "(11, 'ANNA', 11, 0)", "(12, 'BERND', 12, 0)",   "(13, 'CARL', 13, 0)",
    "(14, 'DORA', 14, 0)", "(15, 'O''HARA', 15, 0)",
};

bool seed(const StartupFixture& db)
{
    for (const char* row : kUsers)
        if (!db.exec(QStringLiteral("INSERT INTO JYVUSER (ID, KURZNAME, PERSNR, AUSGESCHKENNZ) VALUES ") +
                     QLatin1String(row)))
            return false;
    for (const char* row : kObjects)
        if (!db.exec(QStringLiteral("INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG, KeyGroup) VALUES ") +
                     QLatin1String(row)))
            return false;
    for (const char* row : kCodes)
        if (!db.exec(QStringLiteral("INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ") +
                     QString::fromUtf8(row)))
            return false;
    return true;
}

// Every JYVUSE2 row, as "USER|KEY|CODE".
const char* const kAllCodes = "SELECT USERNAME, KEYCODE, CODE FROM JYVUSE2 ORDER BY USERNAME, KEYCODE, CODE";

QStringList seededCodes()
{
    return {"ANNA|menTourenLogistik|4", "ANNA|tlAbholen|4",          "ANNA|tlDisposition|2",
            "ANNA|tlTouren|1",          "BERND|menTourenLogistik|2", "BERND|tlAbholen|0",
            "BERND|tlAbholen|1",        "BERND|tlDisposition|8",     "CARL|menStamm|5",
            "CARL|tlAbholen|0",         "DORA|menTourenLogistik|1",  "O'HARA|menTourenLogistik|4"};
}

} // namespace

class TestTransportLogistics : public QObject
{
    Q_OBJECT

    std::unique_ptr<CurrentUsersFixture> m_fx;
    testsupport::ScriptedDialogs m_dialogs;

    TransportLogisticsPage* page() const { return m_fx->window->findChild<TransportLogisticsPage*>(); }
    QTableWidget* grid() const { return page()->grid(); }
    template <typename T> T* control(const char* name) const
    {
        T* found = page()->findChild<T*>(QLatin1String(name));
        if (!found)
            QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(QLatin1String(name))), __FILE__,
                         __LINE__);
        return found;
    }
    bool click(const char* name) const
    {
        auto* button = control<QPushButton>(name);
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    QStringList headers() const
    {
        QStringList titles;
        for (int c = 0; c < grid()->columnCount(); ++c)
            titles << grid()->horizontalHeaderItem(c)->text();
        return titles;
    }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < grid()->rowCount(); ++r)
            texts << grid()->item(r, c)->text();
        return texts;
    }
    // The ticks of a user's column, "x" ticked and "-" empty, top to bottom.
    QString ticks(const QString& user) const
    {
        const int c = int(headers().indexOf(user));
        if (c < 0)
            return QStringLiteral("<no column>");
        QString marks;
        for (int r = 0; r < grid()->rowCount(); ++r)
            marks += grid()->item(r, c)->checkState() == Qt::Checked ? 'x' : '-';
        return marks;
    }
    int rowOf(const QString& key) const { return int(column(grid()->columnCount() - 1).indexOf(key)); }
    // Makes the cell of the right and the user current by a click on it.
    bool clickCell(const QString& key, const QString& user) const
    {
        const int c = user.isEmpty() ? 0 : int(headers().indexOf(user));
        return rowOf(key) >= 0 && c >= 0 &&
               testsupport::clickIndex(grid(), grid()->model()->index(rowOf(key), c));
    }
    bool tickBox(const QString& key, const QString& user) const
    {
        const int c = int(headers().indexOf(user));
        return rowOf(key) >= 0 && c > 0 &&
               testsupport::clickCheckBox(grid(), grid()->model()->index(rowOf(key), c));
    }
    QStringList codes() const { return m_fx->rows(kAllCodes); }
    AccessPage* accessPage() const { return m_fx->window->pages().tsZugriff; }
    // Clicks a button of the user list, or the user's row.
    bool clickAccess(const char* name) const
    {
        auto* button = accessPage()->findChild<QPushButton*>(QLatin1String(name));
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    bool clickUser(const QString& name) const
    {
        QTableView* users = accessPage()->grdUser();
        auto* model = qobject_cast<LazyQueryModel*>(users->model());
        const int row = model->locate({"KURZNAME"}, {name});
        return row >= 0 && testsupport::clickIndex(users, model->index(row, 0)) &&
               accessPage()->currentKurzname() == name;
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        if (QTest::currentTestFunction() == QLatin1String("userColumnWidth"))
            return;
        QFETCH_GLOBAL(QString, backend);
        StartOptions options;
        options.page = QStringLiteral("tsZugriff");
        options.prepare = seed;
        m_fx = std::make_unique<CurrentUsersFixture>(backend, options);
        QVERIFY(m_fx->started());
        m_fx->window->pages().tsZugriff->setModalRunner(m_dialogs.runner());
        QVERIFY(QTest::qWaitForWindowExposed(m_fx->window.get()));
        // Nothing fills while the sub-page is not shown.
        QCOMPARE(grid()->columnCount(), 0);
        AccessPage* access = m_fx->window->pages().tsZugriff;
        QVERIFY(testsupport::clickTab(access->innerPager()->tabBar(), "Transport-Logistik"));
        QCOMPARE(access->innerPager()->activePage(), page());
    }
    void cleanup()
    {
        const bool dialogsUsed = m_dialogs.verifyAllUsed();
        if (m_fx)
            m_fx->ui.verifyAllConsumed();
        m_fx.reset();
        QVERIFY(dialogsUsed);
    }

    void userColumnWidth_data()
    {
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("users");
        QTest::addColumn<int>("width");
        QTest::newRow("3 users: lowered to 120") << 1000 << 3 << 120;
        QTest::newRow("30 users: raised to 40") << 1000 << 30 << 40;
        QTest::newRow("10 users: whole-number division") << 1000 << 10 << 82;
        QTest::newRow("no users") << 1000 << 0 << 0;
    }
    void userColumnWidth()
    {
        QFETCH(int, gridWidth);
        QFETCH(int, users);
        QFETCH(int, width);
        QCOMPARE(transLogUserColumnWidth(gridWidth, users), width);
    }

    // Users with a code of 2 or more on "menTourenLogistik" as columns, the rights by key
    // with their names cleaned, ticks from codes of 2 or more.
    void matrixOnActivation()
    {
        QCOMPARE(headers(), (QStringList{"Recht", "ANNA", "BERND", "O'HARA", "KeyCode"}));
        QCOMPARE(column(0), (QStringList{"Abholen", "Disposition", "Touren planen"}));
        QCOMPARE(column(4), (QStringList{"tlAbholen", "tlDisposition", "tlTouren"}));
        QCOMPARE(ticks("ANNA"), QString("xx-"));
        QCOMPARE(ticks("BERND"), QString("-x-"));
        QCOMPARE(ticks("O'HARA"), QString("---"));
        QCOMPARE(grid()->columnWidth(0), 250);
        QCOMPARE(grid()->columnWidth(4), 180);
        const int width = control<QSpinBox>("SpinEditTransLogUserRechteSpaltenbreite")->value();
        QCOMPARE(width, transLogUserColumnWidth(grid()->width(), 3));
        QCOMPARE(grid()->columnWidth(1), width);
        QVERIFY(grid()->horizontalHeaderItem(1)->textAlignment() & Qt::AlignLeft);
        QVERIFY(!(grid()->item(0, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(grid()->item(0, 4)->flags() & Qt::ItemIsEditable));
        QVERIFY(!grid()->isSortingEnabled());
        QVERIFY(!control<QPushButton>("btnTransLogUserRechteSetzen")->isVisible());

        // Without the first box every user with a code of 2 or more on any object.
        QTest::mouseClick(control<QCheckBox>("chkTransLogUserRechteNurMitZugriff"), Qt::LeftButton);
        QCOMPARE(headers(), (QStringList{"Recht", "ANNA", "BERND", "CARL", "O'HARA", "KeyCode"}));
        QCOMPARE(ticks("CARL"), QString("---"));
    }

    // The first click in the grid shows the store button and names the column and the right;
    // "User mit diesem Recht:" then shows the users holding that right.
    void usersWithSelectedRight()
    {
        auto* right = control<QLabel>("labTransLogSelectedRecht");
        QCOMPARE(right->text(), QString("-"));
        QCOMPARE(control<QLabel>("labUserRechteSpalte")->text(), QString("User"));
        auto* withRight = control<QCheckBox>("chkTransLogUserMitDiesemRecht");
        // Before any selection the key is empty: no user holds it.
        QTest::mouseClick(withRight, Qt::LeftButton);
        QCOMPARE(headers(), (QStringList{"Recht", "KeyCode"}));
        QCOMPARE(grid()->rowCount(), 3);
        QTest::mouseClick(withRight, Qt::LeftButton);
        QCOMPARE(headers().size(), 5);

        // A click on a tick makes its cell the current one.
        QVERIFY(tickBox("tlAbholen", "O'HARA"));
        QCOMPARE(control<QLabel>("labUserRechteSpalte")->text(), QString("O'HARA:"));
        QCOMPARE(right->text(), QString("Abholen"));
        QVERIFY(tickBox("tlAbholen", "O'HARA"));
        QVERIFY(page()->changedCells().isEmpty());

        QVERIFY(clickCell("tlDisposition", "BERND"));
        QVERIFY(control<QPushButton>("btnTransLogUserRechteSetzen")->isVisible());
        QCOMPARE(control<QLabel>("labUserRechteSpalte")->text(), QString("BERND:"));
        QCOMPARE(right->text(), QString("Disposition"));
        QCOMPARE(right->toolTip(), QString("tlDisposition"));
        QTest::mouseClick(withRight, Qt::LeftButton);
        QCOMPARE(headers(), (QStringList{"Recht", "ANNA", "BERND", "KeyCode"}));
        QVERIFY(!control<QPushButton>("btnTransLogUserRechteSetzen")->isVisible());
    }

    // No qualifying user: only "Recht" and "KeyCode"; the row buttons change nothing.
    void noQualifyingUser()
    {
        QTest::keyClicks(control<QLineEdit>("editTransLogRechteUser"), "zz");
        QCOMPARE(control<QLineEdit>("editTransLogRechteUser")->text(), QString("ZZ"));
        QVERIFY(click("btnTransLogUserRechteRefresh"));
        QCOMPARE(headers(), (QStringList{"Recht", "KeyCode"}));
        QVERIFY(clickCell("tlAbholen", QString()));
        QVERIFY(click("btnTransLogUserRechteZeileEin"));
        QVERIFY(click("btnTransLogUserRechteSpalteEin"));
        QVERIFY(page()->changedCells().isEmpty());
        m_fx->ui.expectMessage(mrYes, "Rechte in die Datenbank übernehmen?", MsgDlgType::Confirmation);
        QVERIFY(click("btnTransLogUserRechteSetzen"));
        QCOMPARE(codes(), seededCodes());
    }

    // The filter text enters the statement formatted: an apostrophe finds its user, and a
    // text built to widen the condition finds nobody.
    void filterWithApostrophe_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("apostrophe") << "o'h" << QStringList{"Recht", "O'HARA", "KeyCode"};
        QTest::newRow("injection") << "x' or '1'='1" << QStringList{"Recht", "KeyCode"};
        QTest::newRow("part of the name") << "ER" << QStringList{"Recht", "BERND", "KeyCode"};
    }
    void filterWithApostrophe()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, columns);
        QTest::keyClicks(control<QLineEdit>("editTransLogRechteUser"), typed);
        QVERIFY(click("btnTransLogUserRechteRefresh"));
        QCOMPARE(headers(), columns);
    }

    // "Ein→" on one right, a cleared cell, then "Rechte übernehmen": only the changed cells
    // are written, duplicates alike, a missing row inserted; "Nein" writes nothing.
    void storeChangedCells_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void storeChangedCells()
    {
        QFETCH(bool, confirmed);
        QVERIFY(clickCell("tlAbholen", QString()));
        QVERIFY(click("btnTransLogUserRechteZeileEin"));
        QCOMPARE(ticks("BERND"), QString("xx-"));
        QCOMPARE(ticks("O'HARA"), QString("x--"));
        QVERIFY(tickBox("tlDisposition", "ANNA"));
        QCOMPARE(ticks("ANNA"), QString("x--"));
        QCOMPARE(page()->changedCells().size(), 3);

        m_fx->ui.expectMessage(confirmed ? mrYes : mrNo, "Rechte in die Datenbank übernehmen?",
                               MsgDlgType::Confirmation);
        QVERIFY(click("btnTransLogUserRechteSetzen"));
        if (!confirmed) {
            QCOMPARE(codes(), seededCodes());
            QCOMPARE(page()->changedCells().size(), 3);
            return;
        }
        QCOMPARE(codes(), (QStringList{"ANNA|menTourenLogistik|4", "ANNA|tlAbholen|4", "ANNA|tlDisposition|1",
                                       "ANNA|tlTouren|1", "BERND|menTourenLogistik|2", "BERND|tlAbholen|4",
                                       "BERND|tlAbholen|4", "BERND|tlDisposition|8", "CARL|menStamm|5",
                                       "CARL|tlAbholen|0", "DORA|menTourenLogistik|1",
                                       "O'HARA|menTourenLogistik|4", "O'HARA|tlAbholen|4"}));
        QVERIFY(page()->changedCells().isEmpty());
        QVERIFY(control<QPushButton>("btnTransLogUserRechteSetzen")->isVisible());
        // A refill shows what was shown, without asking.
        QVERIFY(click("btnTransLogUserRechteRefresh"));
        QCOMPARE(ticks("ANNA"), QString("x--"));
        QCOMPARE(ticks("BERND"), QString("xx-"));
        QCOMPARE(ticks("O'HARA"), QString("x--"));
    }

    // Column buttons change only the grid, and only a user column.
    void columnButtons()
    {
        QVERIFY(clickCell("tlTouren", "O'HARA"));
        QVERIFY(click("btnTransLogUserRechteSpalteEin"));
        QCOMPARE(ticks("O'HARA"), QString("xxx"));
        QVERIFY(clickCell("tlTouren", "ANNA"));
        QVERIFY(click("btnTransLogUserRechteSpalteAus"));
        QCOMPARE(ticks("ANNA"), QString("---"));
        QVERIFY(clickCell("tlTouren", QString())); // the "Recht" column
        QVERIFY(click("btnTransLogUserRechteSpalteEin"));
        QCOMPARE(ticks("ANNA"), QString("---"));
        QCOMPARE(codes(), seededCodes());
    }

    // One update refused: every code as before, the error shown, the ticks kept.
    void refusedStoreChangesNothing()
    {
        QVERIFY(testsupport::refuseStatement(m_fx->window->dataModule()->ADOConnection1->database(),
                                             "JYVUSE2", testsupport::WriteKind::Update,
                                             "NEW.USERNAME = 'BERND'"));
        QVERIFY(clickCell("tlAbholen", QString()));
        QVERIFY(click("btnTransLogUserRechteZeileEin"));
        QVERIFY(tickBox("tlDisposition", "ANNA"));
        m_fx->ui.expectMessage(mrYes, "Rechte in die Datenbank übernehmen?", MsgDlgType::Confirmation);
        m_fx->ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        QVERIFY(click("btnTransLogUserRechteSetzen"));
        QCOMPARE(codes(), seededCodes());
        QCOMPARE(page()->changedCells().size(), 3);
        QCOMPARE(m_fx->ui.busyCursorDepth(), 0);
        QVERIFY(grid()->updatesEnabled());
    }

    // A fill that cannot read shows the error and leaves an empty matrix, the store button
    // hidden, the cursor and the grid's painting restored.
    void failedFill()
    {
        QVERIFY(clickCell("tlAbholen", "ANNA"));
        QVERIFY(control<QPushButton>("btnTransLogUserRechteSetzen")->isVisible());
        QVERIFY(m_fx->db.exec("DROP TABLE JYVUSE3"));
        m_fx->ui.expectMessage(mrOk, QString(), MsgDlgType::Error);
        QVERIFY(click("btnTransLogUserRechteRefresh"));
        QCOMPARE(grid()->columnCount(), 0);
        QCOMPARE(grid()->rowCount(), 0);
        QVERIFY(!control<QPushButton>("btnTransLogUserRechteSetzen")->isVisible());
        QCOMPARE(m_fx->ui.busyCursorDepth(), 0);
        QVERIFY(grid()->updatesEnabled());
        QVERIFY(page()->changedCells().isEmpty());
    }

    // A refill with unsaved ticks asks first: "Ja" stores them, "Nein" drops them.
    void refillAsksForUnsavedTicks_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void refillAsksForUnsavedTicks()
    {
        QFETCH(bool, confirmed);
        QVERIFY(clickCell("tlTouren", "ANNA"));
        QVERIFY(click("btnTransLogUserRechteZeileEin"));
        m_fx->ui.expectMessage(confirmed ? mrYes : mrNo, "Rechte in die Datenbank übernehmen?",
                               MsgDlgType::Confirmation);
        QVERIFY(click("btnTransLogUserRechteRefresh"));
        QCOMPARE(ticks("ANNA"), confirmed ? QString("xxx") : QString("xx-"));
        QCOMPARE(ticks("BERND"), confirmed ? QString("-xx") : QString("-x-"));
        QCOMPARE(m_fx->db.count("SELECT CODE FROM JYVUSE2 WHERE USERNAME='ANNA' AND KEYCODE='tlTouren'"),
                 confirmed ? 4 : 1);
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM JYVUSE2 WHERE KEYCODE='tlTouren'"), confirmed ? 3 : 1);
        QVERIFY(page()->changedCells().isEmpty());
    }

    // The matrix is built anew whenever the user list changes; unsaved ticks of a user who
    // is gone cannot be stored and are not asked about.
    void matrixFollowsTheUserList_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("users"); // the columns afterwards
        QTest::newRow("rename") << "rename" << QStringList{"ANNA", "BERND2", "O'HARA"};
        QTest::newRow("copy") << "copy" << QStringList{"ANNA", "BERND", "BERND1", "O'HARA"};
        QTest::newRow("delete") << "delete" << QStringList{"ANNA", "O'HARA"};
        QTest::newRow("import") << "import" << QStringList{"BERND", "O'HARA"};
    }
    void matrixFollowsTheUserList()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, users);
        QCOMPARE(page()->shownUsers(), (QStringList{"ANNA", "BERND", "O'HARA"}));
        QVERIFY(clickUser("BERND"));
        const auto editor = [](std::function<void(UserEditorValues&)> change) {
            return [change](QDialog& dialog) {
                auto& input = static_cast<TDlgInputUser&>(dialog);
                input.show();
                UserEditorValues v = input.values();
                change(v);
                input.setValues(v);
                dialog.setResult(0);
                input.btnOK()->click();
                return dialog.result() == 1 ? 1 : 2;
            };
        };
        if (action == "rename") {
            m_dialogs.script(editor([](UserEditorValues& v) { v.sKurzname = "BERND2"; }));
            QVERIFY(clickAccess("btnZugrUserBearb"));
        } else if (action == "copy") {
            m_dialogs.script(editor([](UserEditorValues& v) { v.sPersNr = "99"; }));
            m_dialogs.script(testsupport::closeWith(2)); // the password of the copy
            m_fx->ui.expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
            QVERIFY(clickAccess("btnZugrUserCopy"));
        } else if (action == "delete") {
            m_fx->ui.expectMessage(mrYes, "User \"BERND\" wird nun gelöscht,", MsgDlgType::Confirmation);
            QVERIFY(clickAccess("btnZugrUserDelete"));
        } else {
            // The import removed ANNA.
            m_dialogs.script([this](QDialog&) {
                return m_fx->db.exec("DELETE FROM JYVUSE2 WHERE USERNAME='ANNA'") &&
                               m_fx->db.exec("DELETE FROM JYVUSER WHERE KURZNAME='ANNA'")
                           ? 2
                           : 0;
            });
            QVERIFY(clickAccess("btnUserImport"));
        }
        QCOMPARE(page()->shownUsers(), users);
        QCOMPARE(headers().mid(1, users.size()), users);
    }

    // A store that meets a user who no longer exists says so and writes nothing for that
    // column; the other columns are stored and the matrix is read anew.
    void storeMeetsAGoneUser()
    {
        // Renamed by another program after the matrix was built.
        QVERIFY(m_fx->db.exec("UPDATE JYVUSER SET KURZNAME='BERND2' WHERE KURZNAME='BERND'"));
        QVERIFY(m_fx->db.exec("UPDATE JYVUSE2 SET USERNAME='BERND2' WHERE USERNAME='BERND'"));
        QVERIFY(clickCell("tlAbholen", "BERND"));
        QVERIFY(click("btnTransLogUserRechteSpalteAus"));
        QVERIFY(tickBox("tlTouren", "ANNA"));
        m_fx->ui.expectMessage(mrYes, "Rechte in die Datenbank übernehmen?", MsgDlgType::Confirmation);
        m_fx->ui.expectMessage(mrOk,
                               "Die Rechte von \"BERND\" wurden nicht gespeichert: Diesen User gibt es nicht "
                               "mehr.",
                               MsgDlgType::Warning);
        QVERIFY(click("btnTransLogUserRechteSetzen"));
        QStringList expected = seededCodes();
        for (QString& row : expected) {
            if (row.startsWith("BERND|"))
                row.replace(0, 5, "BERND2");
        }
        expected.replace(expected.indexOf("ANNA|tlTouren|1"), "ANNA|tlTouren|4");
        expected.sort();
        QStringList stored = codes();
        stored.sort();
        QCOMPARE(stored, expected);
        QCOMPARE(page()->shownUsers(), (QStringList{"ANNA", "BERND2", "O'HARA"}));
        QCOMPARE(ticks("BERND2"), QString("-x-"));
        QVERIFY(page()->changedCells().isEmpty());
    }

    // The widths the fill sets are no layout of the user's: nothing of the matrix is stored
    // when the window ends.
    void noStoredLayout()
    {
        grid()->horizontalHeader()->resizeSection(1, 97);
        m_fx->window.reset();
        const QSettings registry(RegistrySettings::filePath(), QSettings::IniFormat);
        for (const QString& key : registry.allKeys())
            QVERIFY2(!key.contains("grdTransLogUserRechte"), qPrintable(key));
    }
};

QNADMIN_TEST_MAIN(TestTransportLogistics)
#include "tst_transportlogistics.moc"

// The login journal of the page "Aktuelle User": the activities (search, sort, user filter,
// purge), the login/logout counts and their differences, on SQLite and MariaDB.
#include "admin/CurrentUsersPage.h"
#include "admin/LoginJournalSql.h"
#include "admin/LoginLogoutDiffPage.h"
#include "admin/LoginLogoutPage.h"
#include "admin/LoginsPage.h"
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbConnection.h"
#include "lib/db/SqlDialect.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/Pager.h"
#include "tests/admin/CurrentUsersFixture.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/StatementCounter.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using currentuserstest::CurrentUsersFixture;

namespace {

// Fills the journal with a small fixed set of entries and checks what the login pages make of it,
// naming the rows by their IDs. For each test init builds a new fixture, inserts the entries and
// users, lets the page finish its start-up and opens the list of logins; cleanup checks the
// announced messages and drops the fixture. The list tests set the sort label, the search field
// and the user box, and MakeSQLLogins turns the three into one statement. The count pages are read
// after a click on their refresh buttons. Some tests look at the SQL text itself, which also
// reaches dialects that no test connects to.
struct Entry
{
    // Given explicitly instead of by the database, so that expected lists can name a row by its
    // number.
    int id;
    // Goes into the SQL text as it is: an apostrophe has to be doubled by the writer of the entry.
    const char* user;
    // Stored as VORGANGSART; 1 is a login and 2 a logout, the two kinds the count pages add up.
    int kind;
    const char* day;
    const char* time;
};

// Logins, logouts, a refused login (9) and activities (100, 201).
const Entry kEntries[] = {
    {1, "MAYER", 1, "2025-03-13", "08:00"},    {2, "MAYER", 2, "2025-03-13", "17:00"},
    {3, "ADMIN", 1, "2026-03-13", "07:30"},    {4, "MAYER", 1, "2026-03-14", "08:00"},
    {5, "MAYER", 1, "2026-03-14", "12:00"},    {6, "MAYER", 2, "2026-03-14", "17:00"},
    {7, "SCHULZ", 9, "2026-03-14", "09:00"},   {8, "SCHULZ", 100, "2026-03-14", "09:05"},
    {9, "ADMIN", 201, "2026-03-14", "10:00"},  {10, "MUELLER", 1, "2025-03-14", "08:00"},
    {11, "MUELLER", 2, "2025-03-15", "08:00"},
};

// The place holder %2 occurs twice, so the station follows from the user: MAYER works at
// "PC-MAYER". The search by station relies on that.
QString insertEntry(const Entry& e)
{
    return QStringLiteral("INSERT INTO LOGINS (ID, USERKURZNAME, PCNAME, VORGANGSART, DATUM, ZEIT, FILIALE, "
                          "PROGVERSION) VALUES (%1, '%2', 'PC-%2', %3, '%4', '%5', '01', '5.1')")
        .arg(e.id)
        .arg(QLatin1String(e.user))
        .arg(e.kind)
        .arg(QLatin1String(e.day), QLatin1String(e.time));
}

// The IDs from top to bottom as the grid shows them, so a comparison checks the filter and the
// order at once.
QList<int> ids(const JournalGrid& grid)
{
    QList<int> result;
    for (int row = 0; row < grid.view()->model()->rowCount(); ++row)
        result << grid.value(row, "ID").toInt();
    return result;
}

// Each row of a counts grid as "user date logins logouts", with " *" when it is coloured.
QStringList countRows(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(row, c).data().toString();
        const QVariant background = model->index(row, 0).data(Qt::BackgroundRole);
        // A cell without a background yields an invalid colour, which is not equal to yellow.
        const bool yellow = background.value<QColor>() == QColor(Qt::yellow);
        // Column 3 holds the logouts, after user, date and logins.
        const bool red = model->index(row, 3).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red);
        // Both colours belong together. A row with just one of them gets " ?", which occurs in no
        // expected list and so makes the comparison fail.
        rows << cells.join(' ') + (yellow && red ? " *" : yellow || red ? " ?" : "");
    }
    return rows;
}

// QVERIFY2 returns from this helper but not from the calling test; the failure is recorded all the
// same, with the name of the button.
void clickButton(QWidget* page, const char* name)
{
    auto* button = page->findChild<QPushButton*>(name);
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestLoginJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<CurrentUsersFixture> m_fx;

    LoginsPage* logins() const { return m_fx->page()->logins(); }
    JournalGrid& grid() const { return *logins()->grid(); }
    // Searches the whole page with its inner pages by object name; the warning tells which name
    // was not found.
    template <typename T> T* control(const char* name) const
    {
        auto* widget = m_fx->page()->findChild<T*>(name);
        if (!widget)
            qWarning("no control %s", name);
        return widget;
    }
    // Brings the inner page to the front, so that its controls can be clicked.
    void showInner(QWidget* inner) const { m_fx->page()->innerPager()->setActivePage(inner); }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        // A new fixture for each test, so that dropped tables and purged entries do not reach the
        // next one.
        m_fx = std::make_unique<CurrentUsersFixture>(backend);
        QVERIFY(m_fx->started());
        // Entries and users are in the database before the start-up is completed, so whatever the
        // page reads from then on finds them.
        for (const Entry& e : kEntries)
            QVERIFY(m_fx->db.exec(insertEntry(e)));
        // The names that the tests later pick in the user boxes.
        for (const char* user : {"MAYER", "MUELLER", "SCHULZ"})
            QVERIFY(m_fx->db.exec(QStringLiteral("INSERT INTO JYVUSER (KURZNAME) VALUES ('%1')").arg(user)));
        m_fx->page()->startUpCompleted();
        showInner(logins());
    }
    void cleanup()
    {
        // The expectations live in the fixture, so they are checked before reset() destroys it.
        m_fx->ui.verifyAllConsumed();
        m_fx.reset();
    }

    void captionsOfTheKinds()
    {
        // A number without a caption of its own comes back as text, as 117 and 204 do below,
        // although their neighbours are known.
        QCOMPARE(vorgangsartCaption(1), QString("Anmelden"));
        QCOMPARE(vorgangsartCaption(9), QString("Anmelden mit unzulässigem Account"));
        QCOMPARE(vorgangsartCaption(102), QString("Art.gruppen"));
        QCOMPARE(vorgangsartCaption(117), QString("117"));
        QCOMPARE(vorgangsartCaption(200), QString("Auftragsverw."));
        QCOMPARE(vorgangsartCaption(201), QString("Faktura"));
        QCOMPARE(vorgangsartCaption(204), QString("204"));
    }

    void defaultViewNewestFirstPerUser()
    {
        QCOMPARE(control<QLineEdit>("editSearchLogins")->text(), QString("*"));
        QCOMPARE(control<QLabel>("labOrderBy")->text(), QString("USERKURZNAME"));
        logins()->MakeSQLLogins();
        // Users ascending, and within a user the newest first: ADMIN with 9 and 3, MAYER with 6,
        // 5, 4, 2, 1, MUELLER with 11 and 10, SCHULZ with 8 and 7.
        QCOMPARE(ids(grid()), (QList<int>{9, 3, 6, 5, 4, 2, 1, 11, 10, 8, 7}));
        const QAbstractItemModel* model = grid().view()->model();
        // The kind appears twice: VORGANGSART shows the caption, its alias VORGANGSART_NR the bare
        // number.
        const int caption = fieldColumn(model, "VORGANGSART");
        const int number = fieldColumn(model, "VORGANGSART_NR");
        QCOMPARE(model->headerData(number, Qt::Horizontal).toString(), QString("Vorg.Nr."));
        QCOMPARE(model->index(0, caption).data().toString(), QString("Faktura"));
        QCOMPARE(model->index(0, number).data().toString(), QString("201"));
        // The last row is entry 7, the refused login of kind 9.
        QCOMPARE(model->index(10, caption).data().toString(), QString("Anmelden mit unzulässigem Account"));
    }

    void searchSortAndUser_data()
    {
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("expected");
        // An empty search finds nothing; it takes the star to see the whole journal.
        QTest::newRow("empty search") << "USERKURZNAME"
                                      << ""
                                      << "" << QList<int>{};
        QTest::newRow("empty search, user") << "USERKURZNAME"
                                            << ""
                                            << "MAYER" << QList<int>{};
        // The text is matched from the beginning without a star and without regard to case: "may"
        // finds the five entries of MAYER.
        QTest::newRow("beginning, any case") << "USERKURZNAME"
                                             << "may"
                                             << "" << QList<int>{6, 5, 4, 2, 1};
        QTest::newRow("wildcard, user") << "USERKURZNAME"
                                        << "*"
                                        << "SCHULZ" << QList<int>{8, 7};
        // Date and time both descend: the six entries of 14.03.2026 run from 17:00 (6) down to
        // 08:00 (4), then come 3, 11, 10 and the two of 13.03.2025.
        QTest::newRow("by date") << "DATUM"
                                 << "*"
                                 << "" << QList<int>{6, 5, 9, 8, 7, 4, 3, 11, 10, 2, 1};
        // Kinds ascend as numbers: 1, 2, 9, 100, 201. Sorted as text, 100 and 201 would come
        // before 9. Within a kind the newest entry is first.
        QTest::newRow("by kind number") << "VORGANGSART_NR"
                                        << "*"
                                        << "" << QList<int>{5, 4, 3, 10, 1, 6, 11, 2, 7, 8, 9};
        // The beginning counts for numbers too: "2" finds the logouts of kind 2 and entry 9 of
        // kind 201.
        QTest::newRow("kind number searched") << "VORGANGSART_NR"
                                              << "2"
                                              << "" << QList<int>{6, 11, 2, 9};
        // The apostrophe must not end the SQL literal: the right result is an empty list without
        // an error message.
        QTest::newRow("apostrophe") << "USERKURZNAME"
                                    << "O'N"
                                    << "" << QList<int>{};
        // The pattern fits the stations of MAYER and MUELLER; the user filter then leaves
        // MUELLER's two.
        QTest::newRow("station, user") << "PCNAME"
                                       << "pc-m*"
                                       << "MUELLER" << QList<int>{11, 10};
    }
    void searchSortAndUser()
    {
        QFETCH(QString, orderBy);
        QFETCH(QString, search);
        QFETCH(QString, user);
        QFETCH(QList<int>, expected);
        // The label is not just a display: the list takes its sort field from it.
        control<QLabel>("labOrderBy")->setText(orderBy);
        control<QLineEdit>("editSearchLogins")->setText(search);
        QComboBox* users = control<QComboBox>("cboLoginUser");
        // Index 0 is the empty entry, which stands for all users.
        users->setCurrentIndex(user.isEmpty() ? 0 : users->findText(user));
        // Called once more after the controls are set, so that the result rests on all three
        // values together.
        logins()->MakeSQLLogins();
        QCOMPARE(ids(grid()), expected);
    }

    void aliasNamesTheColumn()
    {
        const QStringList lines = loginListStatement("VORGANGSART_NR", "3", "");
        // The tilde marks a table name that ChangeSQLTablePrefixText later replaces by the
        // spelling of the dialect.
        QCOMPARE(lines.value(0),
                 QString("SELECT LOGINS.*,VORGANGSART AS VORGANGSART_NR FROM ~LOGINS LOGINS "));
        // SQL does not know a select alias in the WHERE clause, so the condition has to use the
        // real column; the ORDER BY line uses it too.
        QVERIFY(!lines.value(1).contains("VORGANGSART_NR"));
        QVERIFY(lines.value(1).contains("VORGANGSART"));
        QCOMPARE(lines.value(2), QString("ORDER BY VORGANGSART,DATUM DESC,ZEIT DESC"));
        // The sort field becomes part of the statement and cannot be quoted like a value, so a
        // text that is no field name yields no statement at all.
        QVERIFY(loginListStatement("X;DROP TABLE LOGINS", "*", "").isEmpty());
    }

    // Every dialect gets the star with its table (Oracle refuses "SELECT *,X") and the
    // table named by its own spelling.
    void listStatementPerDialect_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("head");
        QTest::newRow("MSSQL") << int(DB_MSSQL)
                               << "SELECT LOGINS.*,VORGANGSART AS VORGANGSART_NR FROM LOGINS LOGINS ";
        // The table name is in lower case for MySQL, the alias LOGINS stays the same, so the rest
        // of the statement need not differ.
        QTest::newRow("MYSQL") << int(DB_MYSQL)
                               << "SELECT LOGINS.*,VORGANGSART AS VORGANGSART_NR FROM logins LOGINS ";
        QTest::newRow("ORACLE") << int(DB_ORACLE)
                                << "SELECT LOGINS.*,VORGANGSART AS VORGANGSART_NR FROM LOGINS LOGINS ";
        QTest::newRow("SQLITE") << int(DB_SQLITE)
                                << "SELECT LOGINS.*,VORGANGSART AS VORGANGSART_NR FROM LOGINS LOGINS ";
    }
    void listStatementPerDialect()
    {
        QFETCH(int, dialect);
        QFETCH(QString, head);
        // Switches the dialect for this scope. Just text is built, so no Oracle or SQL Server is
        // needed.
        const ScopedSqlDialect scoped(dialect);
        for (const QString& sort : {QString("DATUM"), QString("VORGANGSART_NR"), QString("USERKURZNAME")}) {
            const QStringList lines = loginListStatement(sort, "*", "MUELLER");
            QVERIFY(!lines.isEmpty());
            // The lines still carry the table markers; the comparison needs the final spelling.
            const QString text = ChangeSQLTablePrefixText(lines.join('\n'));
            QCOMPARE(text.section('\n', 0, 0), head);
            // Finds a star at the start or after a space or comma and with a comma behind it.
            // "SELECT *,X" is caught, while "LOGINS.*," passes because a dot stands before its
            // star.
            static const QRegularExpression bareStar(R"((^|[\s,])\*\s*,)");
            QVERIFY2(!text.contains(bareStar), qPrintable(text));
        }
    }

    // Clicks on the column titles sort; the sort column's title is marked.
    // A short name stored with an apostrophe by another program filters its own rows.
    void userFilterTakesTheNameAsStored()
    {
        // Doubled for the literal, so the table holds O'NEIL; the statements below get the name in
        // that stored form and have to double it themselves.
        QVERIFY(m_fx->db.exec(insertEntry({12, "O''NEIL", 1, "2026-03-14", "08:00"})));
        QVERIFY(m_fx->db.exec(insertEntry({13, "O''NEIL", 2, "2026-03-14", "16:00"})));
        const QString list = ChangeSQLTablePrefixText(loginListStatement("DATUM", "*", "O'NEIL").join('\n'));
        // The section leaves out the last line, the ORDER BY, so that the statement can stand as a
        // subselect; the outer query sorts by ID.
        QCOMPARE(m_fx->rows("SELECT ID FROM (" + list.section('\n', 0, -2) + ") X ORDER BY ID"),
                 (QStringList{"12", "13"}));
        // The table markers taken out: the test's own connection runs the statement.
        const QString counts = loginLogoutStatement("O'NEIL").join('\n').remove('~');
        // The login and the logout fall on the same day and make one group.
        QCOMPARE(m_fx->rows(counts).size(), 1);
        QVERIFY2(m_fx->rows(counts).first().startsWith("O'NEIL|"), qPrintable(m_fx->rows(counts).join(';')));
    }
    void titleClickSorts()
    {
        logins()->MakeSQLLogins();
        QHeaderView* titles = grid().view()->horizontalHeader();
        const QAbstractItemModel* model = grid().view()->model();
        const int number = fieldColumn(model, "VORGANGSART_NR");
        // The section position already allows for scrolling; five pixels further in, at half
        // height, the click lands on the title.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(number) + 5, titles->height() / 2));
        // The click goes through the same label that the search reads, so a later search keeps
        // this order.
        QCOMPARE(control<QLabel>("labOrderBy")->text(), QString("VORGANGSART_NR"));
        QCOMPARE(ids(grid()), (QList<int>{5, 4, 3, 10, 1, 6, 11, 2, 7, 8, 9}));
        QCOMPARE(model->headerData(number, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
                 QPalette().color(QPalette::Button));
        // The title of a column that is not sorted by stays white, so the mark is seen to move and
        // not just to appear.
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        const int date = fieldColumn(model, "DATUM");
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(date) + 5, titles->height() / 2));
        QCOMPARE(ids(grid()), (QList<int>{6, 5, 9, 8, 7, 4, 3, 11, 10, 2, 1}));
    }

    // Typing into the search field refills the list; Enter does nothing, Down moves on.
    void typedSearchAndUserChoice()
    {
        QLineEdit* search = control<QLineEdit>("editSearchLogins");
        search->setFocus();
        search->selectAll();
        // Deleting the star refills the list at once, without a call to MakeSQLLogins.
        QTest::keyClick(search, Qt::Key_Delete);
        QCOMPARE(ids(grid()), QList<int>{});
        QTest::keyClicks(search, "mu");
        QCOMPARE(ids(grid()), (QList<int>{11, 10}));
        // From the search field the key moves the grid's cursor from the first row to the second,
        // while the focus may stay in the field.
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(grid().currentRow(), 1);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(ids(grid()), (QList<int>{11, 10}));

        // Back to the star, so that the next result comes from the user filter alone.
        search->setText("*");
        QComboBox* users = control<QComboBox>("cboLoginUser");
        QCOMPARE(users->itemText(0), QString());
        users->setFocus();
        // The second condition ends the loop at the last entry if SCHULZ is missing; the
        // comparison below then fails instead of the test hanging.
        while (users->currentText() != "SCHULZ" && users->currentIndex() + 1 < users->count())
            QTest::keyClick(users, Qt::Key_Down);
        QCOMPARE(ids(grid()), (QList<int>{8, 7}));
    }

    void currentEntrySurvivesRefresh()
    {
        logins()->MakeSQLLogins();
        // In the default order entry 4 stands in row 4.
        const int row = int(ids(grid()).indexOf(4));
        QVERIFY(testsupport::clickIndex(grid().view(), grid().view()->model()->index(row, 0)));
        // ADMIN's newest entry goes to the top and pushes entry 4 down to row 5. A cursor kept by
        // row number would end on entry 5, so it has to be kept by ID.
        QVERIFY(m_fx->db.exec(insertEntry({12, "ADMIN", 2, "2026-03-14", "18:00"})));
        logins()->MakeSQLLogins();
        QCOMPARE(grid().value(grid().currentRow(), "ID").toInt(), 4);
    }

    void failedOpenShowsErrorAndEmptyList()
    {
        // Filled first, so that the empty list at the end shows that the old rows were removed.
        logins()->MakeSQLLogins();
        QVERIFY(m_fx->db.exec("DROP TABLE LOGINS"));
        // The alias is found in the statement and not in the name of the dropped table, so the
        // message must carry the failed SQL.
        m_fx->ui.expectMessage(mrOk, "VORGANGSART_NR", MsgDlgType::Error);
        logins()->MakeSQLLogins();
        QCOMPARE(grid().view()->model()->rowCount(), 0);
    }

    void unknownSortFieldShowsErrorAndEmptyList()
    {
        control<QLabel>("labOrderBy")->setText("NIXDA");
        // The message has to name the field, otherwise the user could not tell what was wrong with
        // the sorting.
        m_fx->ui.expectMessage(mrOk, "NIXDA", MsgDlgType::Error);
        logins()->MakeSQLLogins();
        QCOMPARE(grid().view()->model()->rowCount(), 0);
    }

    void purge_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<bool>("panelOpen");
        // The day is 14.03.2025: entries 1 and 2 of the day before and 10 of the day itself go,
        // while 11 of 15.03.2025 stays.
        QTest::newRow("yes: up to and including the day")
            << int(mrYes) << false << QList<int>{3, 4, 5, 6, 7, 8, 9, 11} << false;
        QTest::newRow("no") << int(mrNo) << false << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << true;
        // After a refusal the panel stays open as after a no, so the user can try again or cancel.
        QTest::newRow("refused by the database")
            << int(mrYes) << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << true;
    }
    void purge()
    {
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(QList<int>, left);
        QFETCH(bool, panelOpen);
        // Set on the connection of the application, because the page purges through that one.
        if (refused)
            QVERIFY(testsupport::refuseStatement(m_fx->window->dataModule()->ADOConnection1->database(),
                                                 "LOGINS", testsupport::WriteKind::Delete, "1=1"));
        logins()->MakeSQLLogins(); // the list as the page shows it; a refused purge leaves it so
        auto* panel = control<QWidget>("panAlteLoginLoeschen");
        QVERIFY(panel->isHidden());
        QVERIFY(testsupport::activateLink(control<QLabel>("labAlteLoginsLoeschen"), "AlteLoginsLoeschen"));
        QVERIFY(panel->isVisible());
        // The date offered is one year before the fixture's current day, 14.03.2026.
        QCOMPARE(control<QDateEdit>("editDatumAlteLoginsLoeschen")->date(), QDate(2025, 3, 14));
        m_fx->ui.expectMessage(
            answer, "Wollen Sie jetzt wirklich alle Login-Aktivitäten bis einschließlich 14.03.2025 löschen?",
            MsgDlgType::Confirmation);
        if (refused)
            m_fx->ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        clickButton(logins(), "btnAlteLoginsLoeschenOK");
        QList<int> stored;
        // Asked from the table for each ID, since the grid could still show an old state.
        for (const Entry& e : kEntries) {
            if (m_fx->db.count(QStringLiteral("SELECT COUNT(*) FROM LOGINS WHERE ID = %1").arg(e.id)) == 1)
                stored << e.id;
        }
        QCOMPARE(stored, left);
        QCOMPARE(panel->isVisible(), panelOpen);
        // With the star in the search field the list shows the whole journal, so its length equals
        // the number of rows kept: 8 after the purge, 11 after a refusal.
        if (answer == mrYes)
            QCOMPARE(grid().view()->model()->rowCount(), int(left.size()));
        // Cancel can be tried just in the cases where the panel is still open.
        if (panelOpen) {
            clickButton(logins(), "btnAlteLoginsLoeschenAbbruch");
            QVERIFY(panel->isHidden());
        }
    }

    void loginsAndLogoutsPerDay_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("expected");
        // Each day with an entry gets a row, even without a login or logout: ADMIN's activity 201
        // gives "0 0", and so do SCHULZ's refused login and activity. MUELLER logs in on one day
        // and out on the next, so both days are unequal and marked. MAYER's 2 against 1 is marked
        // as well.
        QTest::newRow("all users") << ""
                                   << QStringList{"ADMIN 13.03.2026 1 0 *",   "ADMIN 14.03.2026 0 0",
                                                  "MAYER 13.03.2025 1 1",     "MAYER 14.03.2026 2 1 *",
                                                  "MUELLER 14.03.2025 1 0 *", "MUELLER 15.03.2025 0 1 *",
                                                  "SCHULZ 14.03.2026 0 0"};
        QTest::newRow("one user") << "MAYER" << QStringList{"MAYER 13.03.2025 1 1", "MAYER 14.03.2026 2 1 *"};
    }
    void loginsAndLogoutsPerDay()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, expected);
        LoginLogoutPage* page = m_fx->page()->loginLogout();
        showInner(page);
        QComboBox* users = control<QComboBox>("cboUserLoginOut");
        users->setCurrentIndex(user.isEmpty() ? 0 : users->findText(user));
        // The choice of the user takes effect with the refresh.
        clickButton(page, "btnLoginLogoutRefresh");
        QCOMPARE(countRows(page->grid()->view()->model()), expected);
    }

    // The grouped statement aggregates the journal again for every read: after the first
    // screen the rest of the groups comes in one read, not batch by batch.
    void groupsAfterTheFirstScreenInOneRead()
    {
        // One login on each of 150 days makes 150 groups; with the 7 groups of the seeded entries
        // there are 157.
        for (int day = 0; day < 150; ++day)
            QVERIFY(
                m_fx->db.exec(QStringLiteral("INSERT INTO LOGINS (USERKURZNAME, VORGANGSART, DATUM, ZEIT) "
                                             "VALUES ('ZZ', 1, '%1', '08:00')")
                                  .arg(QDate(2020, 1, 1).addDays(day).toString(Qt::ISODate))));
        LoginLogoutPage* page = m_fx->page()->loginLogout();
        showInner(page);
        clickButton(page, "btnLoginLogoutRefresh");
        LazyQueryModel* model = page->grid()->model();
        // The first screen must not have loaded everything, or there would be nothing left to
        // count.
        QVERIFY(model->rowCount() < 157);
        // Created after the first screen, so its own statement is not counted.
        testsupport::StatementCounter counter(model->connection()->database());
        while (model->canFetchMore())
            model->fetchMore();
        QCOMPARE(counter.selects(), 1);
        QCOMPARE(model->rowCount(), 157);
        // ZZ sorts behind the seeded users, so the last row proves that the read reached the end.
        QCOMPARE(model->value(156, "USERKURZNAME").toString(), QString("ZZ"));
    }

    void differencesFromADay()
    {
        LoginLogoutDiffPage* page = m_fx->page()->loginLogoutDiff();
        showInner(page);
        auto* from = control<QDateEdit>("editLoginLogoutDiffAb");
        // The page starts with the fixture's current day, not with the clock of the machine.
        QCOMPARE(from->date(), currentuserstest::kNow.date());
        clickButton(page, "btnLoginLogoutDiffRefresh");
        // Days with equal counts are left out: ADMIN and SCHULZ have 0 and 0 on that day, MAYER
        // has 2 and 1.
        QCOMPARE(countRows(page->grid()->view()->model()), QStringList{"MAYER 14.03.2026 2 1"});
        // One day earlier brings in ADMIN's login without a logout; MUELLER's unequal days of 2025
        // still lie before the start.
        from->setDate(QDate(2026, 3, 13));
        clickButton(page, "btnLoginLogoutDiffRefresh");
        // no colours on this page
        QCOMPARE(countRows(page->grid()->view()->model()),
                 (QStringList{"ADMIN 13.03.2026 1 0", "MAYER 14.03.2026 2 1"}));
    }
};

QNADMIN_TEST_MAIN(TestLoginJournal)
#include "tst_loginjournal.moc"

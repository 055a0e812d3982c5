// The page "Aktuelle User": the register of running programs, its ten-second refresh, the
// reset of the register and the reminders, on SQLite and MariaDB.
#include "admin/ActiveUsersPage.h"
#include "admin/AutoRefreshTimer.h"
#include "admin/CurrentUsersPage.h"
#include "admin/LoginsPage.h"
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/ui/Pager.h"
#include "tests/admin/CurrentUsersFixture.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>

using currentuserstest::CurrentUsersFixture;
using currentuserstest::kNow;

namespace {

QString registration(const QString& osUser, const QString& user, const QString& station,
                     const QString& version)
{
    // A null QString becomes SQL NULL and an empty one becomes '', so both kinds of a program
    // without a user can be registered. Other names are put in quotes.
    const QString text2 = user.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(user);
    // osUser goes to KENNZ, station to VARIANTE and version to TEXT3. The four-argument form of
    // arg fills all places in one pass, so a percent sign in a value is not taken for a place.
    return QStringLiteral(
               "INSERT INTO KENNZ9 (KENNZ, TEXT2, VARIANTE, ERFZEIT, TEXT3) VALUES ('%1', %2, '%3', "
               "'09:00', '%4')")
        .arg(osUser, text2, station, version);
}

// Four programs of three versions; the caller's version is "5.1".
QStringList threeVersions()
{
    // The rows are deliberately not in the order of KENNZ, so the sorted register cannot be
    // mistaken for the order of insertion. Two rows have the caller's version and two differ from
    // it.
    return {registration("hmayer", "MAYER", "PC-2", "5.0"), registration("admin", "ADMIN", "PC-1", "5.1"),
            registration("kschulz", "SCHULZ", "PC-4", "4.9"),
            registration("jmueller", "MUELLER", "PC-3", "5.1")};
}

// Borrowed pointers to the page's widgets. They are null where a name is not found and end with
// the fixture's window.
struct Register
{
    QLabel* count;
    QWidget* warning;
    QLabel* versions;
    QTableView* grid;
};

// Searches the page and everything below it by object name, so it does not depend on which inner
// page holds a widget.
Register registerOf(CurrentUsersPage* page)
{
    return {
        page->findChild<QLabel*>("labAnzahlBenutzer"), page->findChild<QWidget*>("panHinweisProgVersionen"),
        page->findChild<QLabel*>("labAnzUnterschProgVers"), page->findChild<QTableView*>("grdAktUser_V2")};
}

// Collects the display text of one field, row by row from the top. It sees only the rows the model
// has loaded so far, which matters for a model that fetches in portions.
QStringList column(const QAbstractItemModel* model, const QString& field)
{
    QStringList values;
    const int c = fieldColumn(model, field);
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, c).data().toString();
    return values;
}

// QVERIFY2 in a helper leaves only the helper. A missing button is recorded as a failure under its
// name, and the calling test goes on with its next line.
void clickButton(QWidget* page, const char* name)
{
    auto* button = page->findChild<QPushButton*>(name);
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the register's row of the program user on the grid's viewport.
bool clickUser(QTableView* grid, const QString& user)
{
    // Takes the first row with this user. A user who is not in the register gives -1 and false,
    // without a click.
    const int row = int(column(grid->model(), "TEXT2").indexOf(user));
    return row >= 0 && testsupport::clickIndex(grid, grid->model()->index(row, 0));
}

struct ReminderCase
{
    const char* action;
    const char* question;
    const char* subject;
    const char* text;
    const char* secondLine;
};

// The question contains the name MAYER, so these texts fit only a reminder sent on his row.
const ReminderCase kClose{"popAktUserSendCloseQuoranErinner",
                          "An \"MAYER\" eine Erinnerung senden, QUORAN zu schließen?",
                          "Bitte QUORAN schließen!", "QUORAN ist derzeit gesperrt, bitte QUORAN schließen!",
                          "Du wirst benachrichtigt, wenn Du QUORAN wieder benutzen darfst."};

// Puts the two variable lines in front of the fixed closing. The lines are parted by "\r\n", and
// the comparison is exact, so a plain "\n" in the stored memo would fail the test.
QString memoOf(const QString& first, const QString& second)
{
    return first + "\r\n" + second +
           "\r\n\r\nWith great respect\r\n\r\nYour friendly QUORAN-Admin ADMIN\r\n(I am watching you...)";
}

} // namespace

// Runs the page against a register of four programs that init writes straight into KENNZ9. The
// page does not notice such writes, so the tests fill the register themselves, by MakeSQLAktUser,
// the refresh button or a tick, before they read it. A question opens and is answered inside the
// call that causes it, which is why expectMessage stands before that call.
class TestCurrentUsers : public QObject
{
    Q_OBJECT

    std::unique_ptr<CurrentUsersFixture> m_fx;

    CurrentUsersPage* page() const { return m_fx->page(); }
    ActiveUsersPage* activeUsers() const { return m_fx->page()->activeUsers(); }

    // Runs the reminder command on the row of the user, as the context menu does.
    void remind(const char* action, const QString& user)
    {
        QVERIFY(clickUser(registerOf(page()).grid, user));
        auto* command = page()->findChild<QAction*>(action);
        QVERIFY2(command, action);
        // Acts on the row made current by the click above. The question, the insert and any error
        // message are over when trigger returns.
        command->trigger();
    }

    QString taskValue(const QString& column) const
    {
        // Reads without a condition, so it is meant for tests in which MAUFJOB holds a single row.
        return m_fx->db.value("SELECT " + column + " FROM MAUFJOB");
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_fx = std::make_unique<CurrentUsersFixture>(backend);
        QVERIFY(m_fx->db.ok());
        QVERIFY(m_fx->window && m_fx->window->startUpComplete());
        // Written after the program has started, so these rows appear on the page only with its
        // next fill.
        for (const QString& sql : threeVersions())
            QVERIFY(m_fx->db.exec(sql));
    }
    void cleanup()
    {
        m_fx->ui.verifyAllConsumed();
        m_fx.reset();
    }

    void registerShowsProgramsVersionsAndColours()
    {
        clickButton(activeUsers(), "btnRefreshAktUser");
        const Register r = registerOf(page());
        QCOMPARE(r.count->text(), QString("4"));
        // isHidden tells whether the warning itself was hidden. isVisible would also depend on
        // whether the surrounding pages are on screen, which this test does not arrange.
        QVERIFY(!r.warning->isHidden());
        QCOMPARE(r.versions->text(), QString("3"));
        const QAbstractItemModel* model = r.grid->model();
        QCOMPARE(column(model, "KENNZ"), (QStringList{"admin", "hmayer", "jmueller", "kschulz"}));
        const int version = fieldColumn(model, "TEXT3");
        for (int row = 0; row < model->rowCount(); ++row) {
            const bool other = model->index(row, version).data().toString() != "5.1";
            // Compares in both directions: yellow must be there for "5.0" and "4.9" and must be
            // missing for the two rows with "5.1".
            QCOMPARE(model->index(row, version).data(Qt::BackgroundRole).value<QColor>() ==
                         QColor(Qt::yellow),
                     other);
            // Only the yellow cells need a fixed text colour, since black stays readable on yellow
            // whatever colours the desktop uses.
            if (other)
                QCOMPARE(model->index(row, version).data(Qt::ForegroundRole).value<QColor>(),
                         QColor(Qt::black));
            // The first cell of the row has no background of its own, so the colour marks the
            // version and not the whole row.
            QVERIFY(!model->index(row, 0).data(Qt::BackgroundRole).isValid());
        }
        QCOMPARE(model->headerData(version, Qt::Horizontal).toString(), QString("Progr.Version"));
    }

    void versionWarningFollowsEachFill_data()
    {
        QTest::addColumn<QString>("keep"); // condition on the rows kept
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("versions");
        // Keeps the two "5.1" rows: several programs but one version, so there is nothing to warn
        // about.
        QTest::newRow("one version") << "TEXT3 = '5.1'" << false << "1";
        // Drops only the "4.9" row. One "5.0" and two "5.1" remain, which makes two versions.
        QTest::newRow("two versions") << "TEXT3 <> '4.9'" << true << "2";
        QTest::newRow("empty register") << "1 = 0" << false << "0";
    }
    void versionWarningFollowsEachFill()
    {
        QFETCH(QString, keep);
        QFETCH(bool, shown);
        QFETCH(QString, versions);
        // This first fill sees three versions and shows the warning. The second fill then has to
        // take it away again, or correct its number, instead of starting from a hidden warning.
        activeUsers()->MakeSQLAktUser();
        QVERIFY(m_fx->db.exec("DELETE FROM KENNZ9 WHERE NOT (" + keep + ")"));
        activeUsers()->MakeSQLAktUser();
        const Register r = registerOf(page());
        QCOMPARE(r.warning->isHidden(), !shown);
        // The number is compared only while the warning shows. In the other two rows it is not on
        // display, so its text is left open.
        if (shown)
            QCOMPARE(r.versions->text(), versions);
    }

    void closingReminderRow()
    {
        activeUsers()->MakeSQLAktUser();
        m_fx->ui.expectMessage(mrYes, kClose.question, MsgDlgType::Confirmation);
        remind(kClose.action, "MAYER");
        // A single row is also what taskValue relies on in the lines that follow.
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM MAUFJOB"), 1);
        QCOMPARE(taskValue("PERSONEN"), QString("MAYER"));
        QCOMPARE(taskValue("BETREFF"), QString(kClose.subject));
        QCOMPARE(taskValue("TEXT"), QString(kClose.text));
        QCOMPARE(taskValue("MEMO"),
                 memoOf("QUORAN ist derzeit wegen Wartungsarbeiten gesperrt, bitte QUORAN schließen!",
                        kClose.secondLine));
        // Only the first ten characters are compared, which is the date in ISO form. A time part
        // that a backend may add does not matter.
        for (const char* day : {"DATUM", "DATUMBIS", "ERINNERN_DATUM", "ERFDAT", "AENDDAT"})
            QCOMPARE(taskValue(day).left(10), kNow.date().toString(Qt::ISODate));
        for (const char* time : {"UHRZEITVON", "UHRZEITBIS", "ERINNERN_ZEIT"})
            QCOMPARE(taskValue(time), QString("00:01"));
        QCOMPARE(taskValue("ERINNERN"), QString("1"));
        QCOMPARE(taskValue("TERMINART"), QString("-1"));
        QCOMPARE(taskValue("AUFTRNR"), QString("0"));
        QCOMPARE(taskValue("EINGANGSRECH_ID"), QString("0"));
        QCOMPARE(taskValue("ADRKURZNAME"), QString(""));
        QCOMPARE(taskValue("ADR_ID_STRING"), QString(""));
        QCOMPARE(taskValue("ERFUSER"), QString("ADMIN"));
        QCOMPARE(taskValue("AENDUSER"), QString("ADMIN"));
        // Only the beginning is fixed, the user's name followed by six digits. What comes after
        // these 11 characters is not compared.
        QCOMPARE(taskValue("ID_STRING").left(11), QString("ADMIN140326"));
        // Asking the question stopped the timer, so this shows that it was started again once the
        // reminder was written.
        QVERIFY(page()->refreshTimer()->timer()->isActive());
    }

    void restartReminders_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("secondLine");
        // Both commands share the question, subject and text. They differ only in the second line
        // of the memo, which is why the table has just these two columns.
        QTest::newRow("with update") << "popAktUserSendRestartErinner"
                                     << "Please restart QUORAN, confirm and run the update.";
        QTest::newRow("without update") << "popAktUserSendRestartWithoutUpdateErinner"
                                        << "Please restart QUORAN for the update to take effect.";
    }
    void restartReminders()
    {
        QFETCH(QString, action);
        QFETCH(QString, secondLine);
        activeUsers()->MakeSQLAktUser();
        m_fx->ui.expectMessage(mrYes, "An SCHULZ eine QUORAN-Erinnerung wg. QUORAN-Neustart schicken?",
                               MsgDlgType::Confirmation);
        // The buffer made by qPrintable lives until the end of this statement, so the pointer is
        // valid for the whole call.
        remind(qPrintable(action), "SCHULZ");
        QCOMPARE(taskValue("PERSONEN"), QString("SCHULZ"));
        QCOMPARE(taskValue("BETREFF"), QString("Restart QUORAN please"));
        QCOMPARE(taskValue("TEXT"),
                 QString("You are using an old version of QUORAN, restart QUORAN please."));
        QCOMPARE(taskValue("MEMO"), memoOf("You are using an old version of QUORAN!", secondLine));
    }

    void answerNoWritesNothing()
    {
        activeUsers()->MakeSQLAktUser();
        m_fx->ui.expectMessage(mrNo, kClose.question);
        remind(kClose.action, "MAYER");
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM MAUFJOB"), 0);
        QVERIFY(page()->refreshTimer()->timer()->isActive());
    }

    void programWithoutUserAsksNothing()
    {
        // "aaa" and "aab" sort before "admin", which puts the two programs without a user on rows
        // 0 and 1. One has NULL as its user, the other an empty text, and both must be treated
        // alike.
        QVERIFY(m_fx->db.exec(registration("aaa", QString(), "PC-0", "5.1")));
        QVERIFY(m_fx->db.exec(registration("aab", "", "PC-9", "5.1")));
        activeUsers()->MakeSQLAktUser();
        const QTableView* grid = registerOf(page()).grid;
        // The rows are clicked by number because remind looks a row up by its user, and these have
        // none. No answer is queued, as the command has to return without asking.
        for (int row : {0, 1}) {
            QVERIFY(testsupport::clickIndex(registerOf(page()).grid, grid->model()->index(row, 0)));
            page()->findChild<QAction*>(kClose.action)->trigger();
        }
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM MAUFJOB"), 0);
    }

    void sameReminderTwiceGivesTwoRows()
    {
        activeUsers()->MakeSQLAktUser();
        // One answer for each of the two commands. An earlier reminder with the same content
        // neither suppresses the question nor the second row.
        m_fx->ui.expectMessage(mrYes, kClose.question);
        m_fx->ui.expectMessage(mrYes, kClose.question);
        remind(kClose.action, "MAYER");
        remind(kClose.action, "MAYER");
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM MAUFJOB WHERE PERSONEN = 'MAYER'"), 2);
    }

    void refusedReminderShowsTheError()
    {
        activeUsers()->MakeSQLAktUser();
        // The condition 1=1 refuses each insert into MAUFJOB, whatever its values.
        QVERIFY(testsupport::refuseStatement(m_fx->window->dataModule()->ADOConnection1->database(),
                                             "MAUFJOB", testsupport::WriteKind::Insert, "1=1"));
        // The question comes first and the error follows from the yes, so the answers are queued
        // in this order.
        m_fx->ui.expectMessage(mrYes, kClose.question);
        m_fx->ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        remind(kClose.action, "MAYER");
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM MAUFJOB"), 0);
        QVERIFY(page()->refreshTimer()->timer()->isActive());
    }

    // Each question of the page stops the timer while it is open; it runs again afterwards.
    void timerStoppedWhileAsking_data()
    {
        QTest::addColumn<QString>("question");
        QTest::newRow("reminder") << "reminder";
        QTest::newRow("reset") << "reset";
        QTest::newRow("purge") << "purge";
    }
    void timerStoppedWhileAsking()
    {
        QFETCH(QString, question);
        activeUsers()->MakeSQLAktUser();
        QTimer* timer = page()->findChild<QTimer*>("TimerAktUser");
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 10000);
        QVERIFY(timer->isActive());
        // Gets one entry for each message, so comparing it with a list of a single false checks
        // two things at once: exactly one question was asked, and the timer stood still meanwhile.
        QList<bool> activeWhileAsked;
        m_fx->ui.onMessage = [&] { activeWhileAsked << timer->isActive(); };
        // Answered with no, so none of the three cases changes data. The text is left open because
        // each case asks something different.
        m_fx->ui.expectMessage(mrNo);
        if (question == "reminder") {
            remind(kClose.action, "MAYER");
        } else if (question == "reset") {
            clickButton(activeUsers(), "btnResetUserTable");
        } else {
            LoginsPage* logins = page()->logins();
            // The purge takes two steps on the activities page: the link first, then the OK
            // button, whose click raises the question.
            page()->innerPager()->setActivePage(logins);
            QVERIFY(testsupport::activateLink(logins->findChild<QLabel*>("labAlteLoginsLoeschen"),
                                              "AlteLoginsLoeschen"));
            clickButton(logins, "btnAlteLoginsLoeschenOK");
        }
        QCOMPARE(activeWhileAsked, QList<bool>{false});
        QVERIFY(timer->isActive());
    }

    // A tick refreshes only while the page is shown, not paused and no question is open; the
    // refresh button always refreshes.
    void refreshGating_data()
    {
        QTest::addColumn<QString>("mainPage");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("asking");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("shown") << "tsUser" << false << false << false << true;
        QTest::newRow("shown, paused") << "tsUser" << true << false << false << false;
        QTest::newRow("other page") << "tsZugriff" << false << false << false << false;
        QTest::newRow("shown, question open") << "tsUser" << false << true << false << false;
        QTest::newRow("button, paused on another page") << "tsZugriff" << true << false << true << true;
    }
    void refreshGating()
    {
        QFETCH(QString, mainPage);
        QFETCH(bool, paused);
        QFETCH(bool, asking);
        QFETCH(bool, byButton);
        QFETCH(bool, refreshed);
        // Starts from a display of 4, so a blocked refresh has a known old value to keep.
        activeUsers()->MakeSQLAktUser();
        m_fx->showMainPage(mainPage);
        auto* pause = activeUsers()->findChild<QCheckBox*>("DBCheckBoxAktualisierungDerBenutzer");
        QVERIFY(pause);
        QCOMPARE(pause->text(), QString("Aktualisierung anhalten"));
        // A check box reacts only to clicks on its box or text. The point near the left edge hits
        // it even when the widget is much wider than its label.
        if (paused)
            QTest::mouseClick(pause, Qt::LeftButton, {}, QPoint(5, pause->height() / 2));
        QCOMPARE(pause->isChecked(), paused);
        // Inserted after the page change, which may fill the lists itself. Only the tick or the
        // button below can bring the count from 4 to 5.
        QVERIFY(m_fx->db.exec(registration("zneu", "NEU", "PC-5", "5.1")));
        if (byButton) {
            clickButton(activeUsers(), "btnRefreshAktUser");
        } else {
            // The pause lasts as long as this object, so it is declared outside the if and still
            // exists when tick runs. It ends with the block.
            std::optional<AutoRefreshTimer::QuestionPause> question;
            if (asking)
                question.emplace(*page()->refreshTimer());
            page()->refreshTimer()->tick();
        }
        QCOMPARE(registerOf(page()).count->text(), QString(refreshed ? "5" : "4"));
    }

    // The activities are refreshed with the register while they are the inner page shown.
    void tickRefreshesShownActivities()
    {
        m_fx->showMainPage("tsUser");
        page()->innerPager()->setActivePage(page()->logins());
        QVERIFY(
            m_fx->db.exec("INSERT INTO LOGINS (USERKURZNAME, VORGANGSART, DATUM, ZEIT) VALUES ('MAYER', 1, "
                          "'2026-03-14', '08:00')"));
        // The login was inserted after the activities page was opened, so the row can only come
        // from this tick.
        page()->refreshTimer()->tick();
        QCOMPARE(page()->findChild<QTableView*>("grdLogin")->model()->rowCount(), 1);
    }

    // A tick that comes while a refresh runs (here: while its error is shown) does nothing.
    void tickDuringRefreshDoesNothing()
    {
        m_fx->showMainPage("tsUser");
        // Without its table the refresh fails and shows a message, which gives the test a moment
        // in the middle of a running refresh.
        QVERIFY(m_fx->db.exec("DROP TABLE KENNZ9"));
        int ticks = 0;
        // Ticks again while the message is open. If that tick started a refresh, it would fail too
        // and bring a second message, and ticks would reach 2.
        m_fx->ui.onMessage = [&] {
            ++ticks;
            page()->refreshTimer()->tick();
        };
        m_fx->ui.expectMessage(mrOk, "Beim der Anzeige ist ein Fehler aufgetreten:", MsgDlgType::Warning);
        page()->refreshTimer()->tick();
        QCOMPARE(ticks, 1);
        // A failed fill leaves the register empty with a count of 0 instead of showing the rows
        // from before.
        QCOMPARE(registerOf(page()).count->text(), QString("0"));
        QCOMPARE(registerOf(page()).grid->model()->rowCount(), 0);
        // The mark of a running refresh must be cleared after an error too, otherwise each later
        // tick would be ignored.
        QVERIFY(!page()->refreshTimer()->refreshing());
    }

    void resetRegister_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("yes") << int(mrYes) << false << 0;
        QTest::newRow("no") << int(mrNo) << false << 4;
        QTest::newRow("yes, refused by the database") << int(mrYes) << true << 4;
    }
    void resetRegister()
    {
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(int, rowsAfter);
        activeUsers()->MakeSQLAktUser();
        // The trigger refuses each delete on KENNZ9, so a yes ends in an error message and the
        // four rows stay.
        if (refused)
            QVERIFY(testsupport::refuseStatement(m_fx->window->dataModule()->ADOConnection1->database(),
                                                 "KENNZ9", testsupport::WriteKind::Delete, "1=1"));
        m_fx->ui.expectMessage(answer, "Hiermit wird die aktuelle Benutzertabelle neu aufgebaut,",
                               MsgDlgType::Confirmation);
        if (refused)
            m_fx->ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        clickButton(activeUsers(), "btnResetUserTable");
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM KENNZ9"), rowsAfter);
        // The count on the page must agree with the table in all three cases, also when the delete
        // was refused.
        QCOMPARE(registerOf(page()).count->text(), QString::number(rowsAfter));
    }

    // Opening the page shows its lists at once, not after the timer's first tick; so does
    // opening the activities.
    void openedPageShowsItsListsAtOnce()
    {
        // Goes to another main page first, so that the click on tsUser really opens the page. The
        // rows are written in between, while the page is not shown.
        m_fx->showMainPage("tsMenu");
        QVERIFY(m_fx->db.exec("INSERT INTO LOGINS (USERKURZNAME, VORGANGSART, DATUM, ZEIT) VALUES ('MAYER', "
                              "1, '2026-03-14', '08:00')"));
        QVERIFY(m_fx->db.exec(registration("neu", "NEU", "PC-9", "5.1")));
        // Makes sure the new program is not in the list yet. Without this the check after the
        // click would prove nothing.
        QVERIFY(!column(registerOf(page()).grid->model(), "TEXT2").contains("NEU"));
        QVERIFY(m_fx->clickMainTab("tsUser"));
        QCOMPARE(registerOf(page()).count->text(),
                 QString::number(m_fx->db.count("SELECT COUNT(*) FROM KENNZ9")));
        QVERIFY(column(registerOf(page()).grid->model(), "TEXT2").contains("NEU"));

        Pager* inner = page()->innerPager();
        QVERIFY(testsupport::clickTab(inner->tabBar(), "Aktivitäten"));
        QCOMPARE(inner->activePage(), page()->logins());
        QCOMPARE(page()->findChild<QTableView*>("grdLogin")->model()->rowCount(), 1);
    }

    // The ten-second refresh of the activities keeps the reader's row and scroll position,
    // also when a newer entry comes in above it.
    void refreshOfActivitiesKeepsThePlace()
    {
        QList<QVariantList> logins;
        // Makes U000 to U399, padded to three digits, all with the same day and time. The entry
        // added later has a later date and is therefore newer than all of them.
        for (int i = 0; i < 400; ++i)
            logins.append({QStringLiteral("U%1").arg(i, 3, 10, QLatin1Char('0')), 1, QDate(2026, 3, 1),
                           QStringLiteral("08:00")});
        QVERIFY(testsupport::insertRows(m_fx->database(), "LOGINS",
                                        {"USERKURZNAME", "VORGANGSART", "DATUM", "ZEIT"}, logins));
        m_fx->showMainPage("tsUser");
        page()->innerPager()->setActivePage(page()->logins());
        auto* grid = page()->findChild<QTableView*>("grdLogin");
        grid->resize(600, 300);
        grid->show();
        // The scroll bar gets its range only when the grid is laid out, so the small grid has to
        // be on screen before a position is set.
        QVERIFY(QTest::qWaitForWindowExposed(grid));
        // The model loads its rows in portions. Row 250 must exist before it can be made current,
        // and the loop also ends when there is nothing more to fetch.
        while (grid->model()->rowCount() < 300 && grid->model()->canFetchMore({}))
            grid->model()->fetchMore({});
        const int user = fieldColumn(grid->model(), "USERKURZNAME");
        grid->setCurrentIndex(grid->model()->index(250, user));
        // Keeps the text and not the row number, because a newer entry above moves the same login
        // down by one.
        const QString reading = grid->currentIndex().data().toString();
        grid->verticalScrollBar()->setValue(240);
        QVERIFY(m_fx->db.exec("INSERT INTO LOGINS (USERKURZNAME, VORGANGSART, DATUM, ZEIT) "
                              "VALUES ('AAA', 1, '2026-03-14', '09:00')"));
        page()->refreshTimer()->tick();
        QCOMPARE(grid->currentIndex().data().toString(), reading);
        QCOMPARE(grid->verticalScrollBar()->value(), 240);
        // The restored row must be selected exactly once, neither lost nor added to an older
        // selection.
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
    }

    void currentProgramSurvivesRefresh()
    {
        activeUsers()->MakeSQLAktUser();
        QTableView* grid = registerOf(page()).grid;
        QVERIFY(clickUser(grid, "MUELLER"));
        // "aaa" sorts to the top and moves MUELLER from row 2 to row 3. A refresh that kept only
        // the row number would end on MAYER, so the check tells the two apart.
        QVERIFY(m_fx->db.exec(registration("aaa", "ERSTER", "PC-0", "5.1")));
        activeUsers()->MakeSQLAktUser();
        const int user = fieldColumn(grid->model(), "TEXT2");
        QCOMPARE(grid->currentIndex().siblingAtColumn(user).data().toString(), QString("MUELLER"));
    }
};

QNADMIN_TEST_MAIN(TestCurrentUsers)
#include "tst_currentusers.moc"

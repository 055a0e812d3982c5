/*
 * Makes a test database refuse the program's statements by holding locks on it from a second
 * connection, and checks how a message reports that. Call shortenWaits() on the program's
 * connection before provoking a refusal, or each blocked statement waits out its normal timeout.
 * refuse() takes the locks and answer() gives them back.
 */
#include "tests/support/DatabaseRefusal.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace testsupport {

namespace {

bool sqlite(const TestDatabase& db)
{
    return db.dialect == 3;
}

// qFail() records the failure but does not leave the calling function, so callers have to return
// by themselves.
QString fail(const QString& what)
{
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    return what;
}

} // namespace

DatabaseRefusal::DatabaseRefusal(const TestDatabase& db) : m_db(db)
{
    // A unique name lets several objects exist at once; reusing a name would replace the earlier
    // connection.
    m_connection = QStringLiteral("refusal-") + QUuid::createUuid().toString(QUuid::Id128);
    QSqlDatabase con = openTestDatabase(db, m_connection);
    if (!con.isOpen()) {
        fail(QStringLiteral("second connection: ") + con.lastError().text());
        return;
    }
    // Gives the lock up to two seconds to be granted while the program still finishes a statement.
    m_ok = !sqlite(db) || run(QStringLiteral("PRAGMA busy_timeout = 2000"));
}

DatabaseRefusal::~DatabaseRefusal()
{
    if (m_refusing)
        answer();
    // Works on a temporary handle, because removeDatabase() requires that no QSqlDatabase copy is
    // left. The argument false avoids reopening the connection.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool DatabaseRefusal::run(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (q.exec(sql))
        return true;
    fail(sql + QStringLiteral(": ") + q.lastError().text());
    return false;
}

// Every base table, in one statement: a session holds the locks of its last LOCK TABLES.
bool DatabaseRefusal::lockTables()
{
    QSqlQuery tables(QSqlDatabase::database(m_connection, false));
    if (!tables.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                    "WHERE TABLE_SCHEMA = '%1' AND TABLE_TYPE = 'BASE TABLE'")
                         .arg(m_db.database))) {
        fail(QStringLiteral("tables: ") + tables.lastError().text());
        return false;
    }
    QStringList locks;
    while (tables.next())
        locks << QStringLiteral("`%1` WRITE").arg(tables.value(0).toString());
    // Tables a and b give LOCK TABLES `a` WRITE, `b` WRITE. With no tables the statement is
    // incomplete and fails.
    return run(QStringLiteral("LOCK TABLES ") + locks.join(QStringLiteral(", ")));
}

bool DatabaseRefusal::shortenWaits(const QSqlDatabase& programConnection)
{
    QSqlQuery q(programConnection);
    const QString sql =
        sqlite(m_db) ? QStringLiteral("PRAGMA busy_timeout = 50")
                     : QStringLiteral("SET SESSION lock_wait_timeout = 1, innodb_lock_wait_timeout = 1");
    if (q.exec(sql))
        return true;
    fail(QStringLiteral("short lock wait: ") + q.lastError().text());
    return false;
}

bool DatabaseRefusal::refuse()
{
    if (m_refusing)
        return true;
    m_refusing = sqlite(m_db) ? run(QStringLiteral("BEGIN EXCLUSIVE")) : lockTables();
    return m_refusing;
}

bool DatabaseRefusal::answer()
{
    if (!m_refusing)
        return true;
    const bool done = run(sqlite(m_db) ? QStringLiteral("ROLLBACK") : QStringLiteral("UNLOCK TABLES"));
    // Stays true if the release failed, so the destructor tries again.
    m_refusing = !done;
    return done;
}

QString DatabaseRefusal::refusalText() const
{
    return sqlite(m_db) ? QStringLiteral("database is locked") : QStringLiteral("Lock wait timeout exceeded");
}

// Returns an empty string for a good message, otherwise the complaint followed by the whole
// message.
QString DatabaseRefusal::unexplained(const QString& message) const
{
    static const QRegularExpression couldNotBeDone(QStringLiteral(
        "\\b(konnte|konnten|wurde|wurden|war|waren)\\b.* nicht\\b|nicht erfolgreich|\\bFehler\\b"));
    const int sentenceLine =
        message.section(QLatin1Char('\n'), 0, 0).trimmed() == QLatin1String("Fehler:") ? 1 : 0;
    const QString sentence = message.section(QLatin1Char('\n'), sentenceLine, sentenceLine);
    if (!couldNotBeDone.match(sentence).hasMatch() || sentence.contains(refusalText(), Qt::CaseInsensitive))
        return QStringLiteral("no German sentence first saying what could not be done:\n") + message;
    if (!message.section(QLatin1Char('\n'), sentenceLine + 1).contains(refusalText(), Qt::CaseInsensitive))
        return QStringLiteral("the database's text does not follow:\n") + message;
    return {};
}

} // namespace testsupport

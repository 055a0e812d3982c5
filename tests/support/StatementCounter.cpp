#include "tests/support/StatementCounter.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace testsupport {

namespace {

long long g_sqliteSelects = 0;

int countSelect(unsigned type, void*, void*, void* sqlText)
{
    const QByteArray sql = QByteArray(static_cast<const char*>(sqlText)).trimmed().toUpper();
    if (type == SQLITE_TRACE_STMT && sql.startsWith("SELECT"))
        ++g_sqliteSelects;
    return 0;
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (db.driverName() != QLatin1String("QSQLITE"))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

} // namespace

StatementCounter::StatementCounter(const QSqlDatabase& db) : m_db(db)
{
    if (sqlite3* handle = sqliteHandle(db)) {
        m_handle = handle;
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, countSelect, nullptr);
    }
    reset();
}

StatementCounter::~StatementCounter()
{
    if (m_handle)
        sqlite3_trace_v2(static_cast<sqlite3*>(m_handle), 0, nullptr, nullptr);
}

long long StatementCounter::serverCount() const
{
    if (m_handle)
        return g_sqliteSelects;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_select'")) || !q.next())
        return -1;
    return q.value(1).toLongLong();
}

int StatementCounter::selects() const
{
    const long long now = serverCount();
    return now < 0 || m_start < 0 ? -1 : int(now - m_start);
}

void StatementCounter::reset()
{
    m_start = serverCount();
}

} // namespace testsupport

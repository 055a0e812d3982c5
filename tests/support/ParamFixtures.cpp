#include "tests/support/ParamFixtures.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace testsupport {

namespace {

bool isSqlite(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

QString triggerName(const QString& table, const char* event)
{
    return QStringLiteral("refuse_%1_%2").arg(table.toLower(), QString::fromLatin1(event));
}

QString refusingTrigger(const QSqlDatabase& db, const QString& table, const char* event,
                        const QString& condition, const QString& message)
{
    const QString name = triggerName(table, event);
    QString quoted = message;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (isSqlite(db))
        return QStringLiteral(
                   "CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
            .arg(name, QString::fromLatin1(event), table.toUpper(), condition, quoted);
    return QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW IF %4 THEN "
                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '%5'; END IF")
        .arg(name, QString::fromLatin1(event), table.toLower(), condition, quoted);
}

} // namespace

bool execSql(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, q.lastError().text())), __FILE__, __LINE__);
    return false;
}

bool refuseStatement(const QSqlDatabase& db, const QString& table, WriteKind kind, const QString& condition,
                     const QString& message)
{
    const char* const event = kind == WriteKind::Insert   ? "INSERT"
                              : kind == WriteKind::Update ? "UPDATE"
                                                          : "DELETE";
    return execSql(db, refusingTrigger(db, table, event, condition, message));
}

bool refuseWrites(const QSqlDatabase& db, const QString& table, const QString& condition,
                  const QString& message)
{
    return refuseStatement(db, table, WriteKind::Insert, condition, message) &&
           refuseStatement(db, table, WriteKind::Update, condition, message);
}

bool refuseDeletes(const QSqlDatabase& db, const QString& table, const QString& condition,
                   const QString& message)
{
    return refuseStatement(db, table, WriteKind::Delete, condition, message);
}

bool allowWrites(const QSqlDatabase& db, const QString& table)
{
    return execSql(db, QStringLiteral("DROP TRIGGER %1").arg(triggerName(table, "INSERT"))) &&
           execSql(db, QStringLiteral("DROP TRIGGER %1").arg(triggerName(table, "UPDATE")));
}

std::optional<QVariant> storedParam(const QSqlDatabase& db, const QString& name, const QString& variant,
                                    const QString& column)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE PARAMNAME=? AND PARAMVARIANTE=?")
                  .arg(column, isSqlite(db) ? QStringLiteral("JYVPARAM") : QStringLiteral("jyvparam")));
    q.addBindValue(name);
    q.addBindValue(variant);
    if (!q.exec()) {
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return q.value(0);
}

int paramRowCount(const QSqlDatabase& db, const QString& name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PARAMNAME=?")
                  .arg(isSqlite(db) ? QStringLiteral("JYVPARAM") : QStringLiteral("jyvparam")));
    q.addBindValue(name);
    if (!q.exec() || !q.next()) {
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
        return -1;
    }
    return q.value(0).toInt();
}

} // namespace testsupport

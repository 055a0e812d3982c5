#include "dialogs/ConsentDepartments.h"

#include "dialogs/PickListSql.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"

#include <QSet>

QString consentParamName(const QString& companySuffix)
{
    return QStringLiteral("MIZustAbt") + companySuffix;
}

QList<ConsentDepartment> readConsentDepartments(AdoQuery* query, const QString& paramName)
{
    xQueryReset reset(query);
    OpenQryAdo(query,
               {QStringLiteral("Select PARAMVARIANTE,PARAMTEXT1,PARAMINT1 FROM ~JYVPARAM WHERE PARAMNAME=") +
                GetSQLString(paramName) + QStringLiteral(" ORDER BY PARAMVARIANTE")});
    QList<ConsentDepartment> departments;
    for (query->first(); !query->eof(); query->next()) {
        departments.append(
            {query->fieldByName(QStringLiteral("PARAMVARIANTE")).asString(),
             query->fieldByName(QStringLiteral("PARAMINT1")).asInteger() == 1,
             picklist::shortNamesOf(query->fieldByName(QStringLiteral("PARAMTEXT1")).asString())});
    }
    return departments;
}

QStringList activeUserNames(AdoQuery* query)
{
    xQueryReset reset(query);
    OpenQryAdo(
        query,
        {QStringLiteral("select KURZNAME from ~JyvUser where ( AUSGESCHKENNZ=0 or AUSGESCHKENNZ is null )"),
         QStringLiteral("order by KURZNAME")});
    QStringList names;
    for (query->first(); !query->eof(); query->next())
        names.append(query->fieldByName(QStringLiteral("KURZNAME")).asString());
    return names;
}

QString departmentUserText(const QStringList& users)
{
    QString text;
    for (const QString& user : users)
        text += user + QLatin1Char(';');
    return text;
}

QString consentDepartmentsProblem(const QList<ConsentDepartment>& departments)
{
    QSet<QString> seen;
    for (const ConsentDepartment& department : departments) {
        const QString name = department.name.trimmed();
        if (name.isEmpty())
            return QStringLiteral("Eine Abteilung hat keinen Namen. Bitte benennen Sie sie um.");
        if (seen.contains(name.toUpper()))
            return QStringLiteral(
                       "Die Abteilung \"%1\" gibt es mehrfach. Jeder Name darf nur einmal vorkommen.")
                .arg(name);
        seen.insert(name.toUpper());
        if (departmentUserText(department.users).size() > kDepartmentUsersWidth)
            return QStringLiteral("Die Benutzer der Abteilung \"%1\" passen nicht in %2 Zeichen. "
                                  "Bitte weniger Benutzer markieren.")
                .arg(name)
                .arg(kDepartmentUsersWidth);
    }
    return {};
}

void writeConsentDepartments(AdoQuery* query, const QString& paramName,
                             const QList<ConsentDepartment>& departments)
{
    xQueryReset reset(query);
    DbTransaction transaction(query);
    ExecQryAdo(query, {QStringLiteral("DELETE FROM ~JYVPARAM WHERE PARAMNAME=") + GetSQLString(paramName)});
    for (const ConsentDepartment& department : departments) {
        ExecQryAdo(
            query,
            {QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1, PARAMTEXT1) VALUES(") +
             GetSQLString(paramName) + QLatin1Char(',') + GetSQLString(department.name) + QLatin1Char(',') +
             GetSQLInt(department.transport ? 1 : 0) + QLatin1Char(',') +
             GetSQLString(departmentUserText(department.users)) + QLatin1Char(')')});
    }
    transaction.commit();
}

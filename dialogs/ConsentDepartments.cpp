/*
 * Loads the departments kept as JYVPARAM rows under one parameter name, checks an edited list and
 * writes the differences back. An edited department is tied to its row by storedName, which must
 * stay as read when the name is changed. A caller keeps the list from readConsentDepartments,
 * edits a copy, asks consentDepartmentsProblem and then passes both lists to
 * writeConsentDepartments, which does not repeat that check.
 */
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
        const QString name = query->fieldByName(QStringLiteral("PARAMVARIANTE")).value().toString();
        // The name goes in twice, as the editable name and as the key of the row. Only a PARAMINT1
        // of 1 reads as true; a stored 2 reads as false and stays 2 until transport is changed.
        departments.append(
            {name, query->fieldByName(QStringLiteral("PARAMINT1")).asInteger() == 1,
             picklist::shortNamesOf(query->fieldByName(QStringLiteral("PARAMTEXT1")).asString()), name});
    }
    return departments;
}

QStringList activeUserNames(AdoQuery* query)
{
    xQueryReset reset(query);
    // The null test is needed because a comparison with null is not true in SQL: users whose flag
    // is null would be missing.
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
    // {"AB", "CD"} gives "AB;CD;": the last name has its separator too, and the length check
    // counts it.
    QString text;
    for (const QString& user : users)
        text += user + QLatin1Char(';');
    return text;
}

QString consentDepartmentsProblem(const QList<ConsentDepartment>& departments)
{
    QSet<QString> seen;
    for (const ConsentDepartment& department : departments) {
        // Names are compared trimmed and in upper case, so " Lager" and "LAGER" count as the same.
        const QString name = department.name.trimmed();
        if (name.isEmpty())
            return QStringLiteral("Eine Abteilung hat keinen Namen. Bitte benennen Sie sie um.");
        if (seen.contains(name.toUpper()))
            return QStringLiteral(
                       "Die Abteilung \"%1\" gibt es mehrfach. Jeder Name darf nur einmal vorkommen.")
                .arg(name);
        seen.insert(name.toUpper());
        // The separators count: 25 short names of three characters fill exactly 100 and pass, 26
        // need 104 and are refused.
        if (departmentUserText(department.users).size() > kDepartmentUsersWidth)
            return QStringLiteral("Die Benutzer der Abteilung \"%1\" passen nicht in %2 Zeichen. "
                                  "Bitte weniger Benutzer markieren.")
                .arg(name)
                .arg(kDepartmentUsersWidth);
    }
    return {};
}

namespace {

// Exact, case-sensitive search. The pointer is into the list passed in and holds only while that
// list is unchanged. Entries without a stored name are passed over, so a new department matches
// nothing.
const ConsentDepartment* storedUnder(const QList<ConsentDepartment>& departments, const QString& storedName)
{
    for (const ConsentDepartment& department : departments)
        if (!department.storedName.isEmpty() && department.storedName == storedName)
            return &department;
    return nullptr;
}

// The changed columns of a stored department as "COLUMN=value".
QStringList changedColumns(const ConsentDepartment& department, const ConsentDepartment& before)
{
    QStringList sets;
    if (department.name != before.name)
        sets.append(QStringLiteral("PARAMVARIANTE=") + GetSQLString(department.name));
    if (department.transport != before.transport)
        sets.append(QStringLiteral("PARAMINT1=") + GetSQLInt(department.transport ? 1 : 0));
    // The order counts as well: the same users in another order are a change.
    if (department.users != before.users)
        sets.append(QStringLiteral("PARAMTEXT1=") + GetSQLString(departmentUserText(department.users)));
    return sets;
}

// Addresses the row by the name it had when read, since a renamed department still has that name
// in the table until the update runs.
QString storedRow(const QString& paramName, const QString& storedName)
{
    return QStringLiteral(" WHERE PARAMNAME=") + GetSQLString(paramName) +
           QStringLiteral(" AND PARAMVARIANTE=") + GetSQLStringExact(storedName);
}

} // namespace

bool writeConsentDepartments(AdoQuery* query, const QString& paramName,
                             const QList<ConsentDepartment>& departments,
                             const QList<ConsentDepartment>& asRead)
{
    xQueryReset reset(query);
    DbTransaction transaction(query);
    bool wrote = false;
    // Deletes come before inserts. If "Lager" was removed and a new "Lager" added, the other order
    // would delete the new row as well, both having the same key.
    for (const ConsentDepartment& before : asRead) {
        if (storedUnder(departments, before.storedName))
            continue;
        ExecQryAdo(query,
                   {QStringLiteral("DELETE FROM ~JYVPARAM") + storedRow(paramName, before.storedName)});
        wrote = true;
    }
    for (const ConsentDepartment& department : departments) {
        if (const ConsentDepartment* before = storedUnder(asRead, department.storedName)) {
            const QStringList sets = changedColumns(department, *before);
            if (sets.isEmpty())
                continue;
            ExecQryAdo(query, {QStringLiteral("UPDATE ~JYVPARAM SET ") + sets.join(QLatin1Char(',')) +
                               storedRow(paramName, department.storedName)});
            wrote = true;
            continue;
        }
        wrote = true;
        ExecQryAdo(
            query,
            {QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1, PARAMTEXT1) VALUES(") +
             GetSQLString(paramName) + QLatin1Char(',') + GetSQLString(department.name) + QLatin1Char(',') +
             GetSQLInt(department.transport ? 1 : 0) + QLatin1Char(',') +
             GetSQLString(departmentUserText(department.users)) + QLatin1Char(')')});
    }
    transaction.commit();
    return wrote;
}

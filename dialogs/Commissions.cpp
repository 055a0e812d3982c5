/*
 * Builds the SQL of the commission list and runs it on a query the caller passes in. The list
 * selects come back as text lines for the caller to open, while the other functions open or
 * execute their statement themselves under an xQueryReset of their own. Assigning a product group
 * is the one change made of two statements and so runs in a transaction.
 */
#include "dialogs/Commissions.h"

#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"

namespace {

// Ends inside the WHERE clause: used as it stands it takes every row of the employee, and with a
// further " and ..." appended only some of them.
QString ofEmployee(const QString& code)
{
    return QStringLiteral("DELETE FROM ~PROVISIONEN WHERE KURZZEICHEN=") + GetSQLStringExact(code);
}

} // namespace

QStringList commissionEmployeesSql()
{
    // An employee can have several rows, one per product group, and distinct folds them into one
    // line. The outer join keeps a code that has no row in PERS; its names are then null.
    return {
        QStringLiteral("select distinct PROVISIONEN.KURZZEICHEN ,PERS.VORNAME, PERS.NACHNAME, PERS.FUNKTION"),
        QStringLiteral("from ~PROVISIONEN PROVISIONEN"),
        QStringLiteral("left outer join ~PERS PERS on PERS.KURZZEICHEN=PROVISIONEN.KURZZEICHEN"),
        QStringLiteral("order by PROVISIONEN.KURZZEICHEN")};
}

QStringList employeeRatesSql(const QString& code)
{
    return {QStringLiteral("select ID , KURZZEICHEN , WARENGRUPPE, BEZEICHNUNG,PROVPROZ "),
            QStringLiteral("from ~PROVISIONEN PROVISIONEN"),
            QStringLiteral("where KURZZEICHEN=") + GetSQLStringExact(code),
            QStringLiteral("order by WARENGRUPPE")};
}

QStringList productGroupsSql()
{
    return {QStringLiteral("select * from ~WARENGRUPPEN order by WARENGRUPPEN_NR")};
}

int assignedCount(AdoQuery* qry, const QString& code, int group, int exceptId)
{
    xQueryReset reset(qry);
    QStringList sql{QStringLiteral("select count(*) as N from ~PROVISIONEN"),
                    QStringLiteral(" where KURZZEICHEN=") + GetSQLStringExact(code),
                    QStringLiteral(" and WARENGRUPPE=") + GetSQLInt(group)};
    // Leaves out the row being edited: if row 7 holds group 3, asking for group 3 with exceptId 7
    // gives 0 unless another row has it too.
    if (exceptId > 0)
        sql.append(QStringLiteral(" and ID <> ") + GetSQLInt(exceptId));
    OpenQryAdo(qry, sql);
    return xGetFieldAsInteger(qry, QStringLiteral("N"));
}

bool productGroupExists(AdoQuery* qry, int group)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, {QStringLiteral("select count(*) as N from ~WARENGRUPPEN where WARENGRUPPEN_NR=") +
                     GetSQLInt(group)});
    return xGetFieldAsInteger(qry, QStringLiteral("N")) > 0;
}

QVariant storedRateGroup(AdoQuery* qry, int id)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, {QStringLiteral("select WARENGRUPPE from ~PROVISIONEN where ID=") + GetSQLInt(id)});
    return qry->eof() ? QVariant() : qry->fieldByName(QStringLiteral("WARENGRUPPE")).value();
}

bool hasCommissionRows(AdoQuery* qry, const QString& code)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, {QStringLiteral("select count(*) as N from ~PROVISIONEN where KURZZEICHEN=") +
                     GetSQLStringExact(code)});
    return xGetFieldAsInteger(qry, QStringLiteral("N")) > 0;
}

void addCommissionEmployee(AdoQuery* qry, const QString& code)
{
    xQueryReset reset(qry);
    ExecQryAdo(qry, {QStringLiteral("insert into ~PROVISIONEN (KURZZEICHEN,WARENGRUPPE) values (") +
                     GetSQLStringExact(code) + QStringLiteral(",") + GetSQLInt(0) + QStringLiteral(")")});
}

void deleteCommissionEmployee(AdoQuery* qry, const QString& code)
{
    xQueryReset reset(qry);
    ExecQryAdo(qry, {ofEmployee(code)});
}

bool assignProductGroup(AdoQuery* qry, const QString& code, int group, const QString& name,
                        const QVariant& rate)
{
    if (assignedCount(qry, code, group) > 0)
        return false;
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    // A null QVariant converts to 0.0, which would store a rate of zero instead of no rate.
    const QString rateText = rate.isNull() ? QStringLiteral("NULL") : GetSQLFloat(rate.toDouble());
    ExecQryAdo(qry, {QStringLiteral("insert into ~PROVISIONEN (KURZZEICHEN,WARENGRUPPE,BEZEICHNUNG,PROVPROZ) "
                                    "values (") +
                     GetSQLStringExact(code) + QStringLiteral(",") + GetSQLInt(group) + QStringLiteral(",") +
                     GetSQLString(name) + QStringLiteral(",") + rateText + QStringLiteral(")")});
    // For an employee's first group, say 5, the product groups go from {0} to {0, 5} to {5}; for
    // later groups this matches nothing.
    ExecQryAdo(qry, {ofEmployee(code) + QStringLiteral(" and WARENGRUPPE=0")});
    transaction.commit();
    return true;
}

void removeCommissionRate(AdoQuery* qry, int id)
{
    xQueryReset reset(qry);
    ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~PROVISIONEN WHERE ID=") + GetSQLInt(id)});
}

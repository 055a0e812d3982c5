/*
 * Removes users from the database and lists them in a combo box, both by the short name stored in
 * KURZNAME.
 */
#include "lib/suite/xuUser.h"

#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"

#include <QComboBox>

void xDeleteUser(AdoQuery* QryDelete, const QString& sUserKurzname)
{
    xQueryReset reset(QryDelete);
    const QString user = GetSQLStringExact(sUserKurzname); // the short name as read, a key
    // Covers the three deletions, so a user row cannot vanish while its rights remain, or the
    // other way round.
    DbTransaction transaction(QryDelete);
    ExecQryAdo(QryDelete, {QStringLiteral("DELETE FROM ~JYVUSE2 where USERNAME=") + user});
    ExecQryAdo(QryDelete, {QStringLiteral("DELETE FROM ~JYVUSE2_a where USERNAME=") + user});
    ExecQryAdo(QryDelete, {QStringLiteral("DELETE FROM ~JYVUSER where KURZNAME=") + user});
    transaction.commit();
}

void xFillCboUser(AdoQuery* qry, QComboBox* cbo, bool bAllFirst)
{
    // Emptied before the query runs: if that throws, at most the empty first item is left.
    cbo->clear();
    if (bAllFirst)
        cbo->addItem(QString());
    {
        // The inner block ends the guard early, so the query is reset before the last item is
        // added.
        xQueryReset reset(qry);
        OpenQryAdo(qry,
                   {QStringLiteral("SELECT KURZNAME FROM ~JYVUSER WHERE KURZNAME > '' ORDER BY KURZNAME")});
        for (; !qry->eof(); qry->next())
            cbo->addItem(xGetFieldAsString(qry, QStringLiteral("KURZNAME")));
    }
    cbo->addItem(QString());
}

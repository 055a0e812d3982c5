/*
 * Reads and writes the access codes that users hold per key, in the tables JYVUSE2 and jyvuse2_a.
 * The reader leaves the caller's query open on the row found, while the three writers put an
 * xQueryReset on it before they run their statements. Replacing a code deletes and inserts inside
 * one transaction; the other two writers only update, so a missing row stays missing.
 */
#include "lib/suite/xBibUser.h"

#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"

int xGetAccessMode(AdoQuery* qry1, const QString& Key, const QString& strKurzname)
{
    // A key such as "ORDER.EDIT" is looked up as "ORDER"; a key without a dot is used whole.
    const QString key = Key.section(QLatin1Char('.'), 0, 0);
    OpenQryAdo(qry1, {QStringLiteral("SELECT USERNAME,KEYCODE,CODE,CODE2 FROM ~JYVUSE2"),
                      QStringLiteral("WHERE USERNAME=") + GetSQLStringExact(strKurzname),
                      QStringLiteral("AND UPPER(KEYCODE)=") + GetSQLString(key.toUpper())});
    return qry1->eof() ? -1 : xGetFieldAsInteger(qry1, QStringLiteral("CODE"));
}

void xSetAccessMode(AdoQuery* Query, const QString& s_JYVUSE2_KEYCODE, int i_JYVUSE2_CODE,
                    const QString& s_USER_KURZNAME, bool b_Nur_Delete)
{
    const QString key = GetSQLString(s_JYVUSE2_KEYCODE.trimmed().toUpper());
    // The short name as stored: another program may have stored an apostrophe in it.
    const QString user = GetSQLStringExact(s_USER_KURZNAME.trimmed());
    // Values made of blanks count as empty too, and the check comes before the transaction is
    // opened.
    if (s_JYVUSE2_KEYCODE.trimmed().isEmpty() || s_USER_KURZNAME.trimmed().isEmpty())
        return;
    xQueryReset reset(Query);
    // Declared after reset and so destroyed before it: the transaction object is gone when the
    // query is reset.
    DbTransaction transaction(Query);
    // Upper-casing the stored key removes rows in any spelling, so the insert below leaves one
    // row.
    ExecQryAdo(Query, {QStringLiteral("DELETE FROM ~JYVUSE2"), QStringLiteral("WHERE USERNAME = ") + user,
                       QStringLiteral("AND UPPER(KEYCODE) = ") + key});
    if (!b_Nur_Delete) {
        ExecQryAdo(Query,
                   {QStringLiteral("INSERT INTO ~JYVUSE2 "), QStringLiteral("(USERNAME, KEYCODE, CODE)"),
                    QStringLiteral("VALUES ("), user + QLatin1Char(','), key + QLatin1Char(','),
                    GetSQLInt(i_JYVUSE2_CODE), QStringLiteral(")")});
    }
    transaction.commit();
}

bool xSetUserRecht(AdoQuery* qry1Ado, const QString& sUsername, const QString& sKeyCode, int iCode)
{
    xQueryReset reset(qry1Ado);
    ExecQryAdo(qry1Ado, {QStringLiteral("UPDATE ~JYVUSE2 SET CODE=") + GetSQLInt(iCode),
                         QStringLiteral("where Username=") + GetSQLStringExact(sUsername),
                         QStringLiteral("and Keycode=") + GetSQLString(sKeyCode)});
    // True means that the statement raised no error, not that a row matched.
    return true;
}

void Recht_Aendern(AdoQuery* qry1, const QString& s_KURZNAME, const QString& s_KEYCODE,
                   const QString& s_ANWENDUNG, int i_CODE)
{
    xQueryReset reset(qry1);
    ExecQryAdo(qry1, {QStringLiteral("UPDATE ~jyvuse2_a "), QStringLiteral("SET CODE = ") + GetSQLInt(i_CODE),
                      QStringLiteral("WHERE USERNAME  = ") + GetSQLStringExact(s_KURZNAME),
                      QStringLiteral("  AND ANWENDUNG = ") + GetSQLStringExact(s_ANWENDUNG),
                      QStringLiteral("  AND KEYCODE   = ") + GetSQLStringExact(s_KEYCODE)});
}

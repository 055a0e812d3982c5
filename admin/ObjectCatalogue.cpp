/*
 * Reads and changes the catalogue of protectable objects and the users' codes on them through a
 * query object that the caller passes in. Functions that run a single statement stand alone, while
 * those that must change several rows or tables together open a transaction and commit as their
 * last database step. The smaller writers open no transaction of their own, which lets
 * translateObjects and deleteObjectWithRights call them inside theirs. Errors are not caught here,
 * so an exception skips the commit and reaches the caller.
 */
#include "admin/ObjectCatalogue.h"

#include "admin/ObjectNameTable.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/CompanionRightCatalogue.h"
#include "lib/suite/xBibFields.h"

namespace {

// Closes the query before returning, so the caller can run its next statement on the same object.
bool hasRow(AdoQuery* qry, const QStringList& lines)
{
    OpenQryAdo(qry, lines);
    const bool found = !qry->eof();
    CloseQry(qry);
    return found;
}

} // namespace

QStringList objectListStatement(const ObjectListFilter& filter)
{
    QStringList lines{QStringLiteral("select * from ~JYVUSE3")};
    if (!filter.search.isEmpty()) {
        const QString pattern = likeLiteral(QStringLiteral("%") + filter.search + QStringLiteral("%"));
        // The brackets hold the two alternatives together: "and" binds tighter than "or", so
        // without them the filters below would restrict only the name match. A search for KAS
        // becomes the pattern %KAS%.
        lines << QStringLiteral(" Where (    KEYCODE LIKE ") + pattern +
                     QStringLiteral(" or BEZEICHNUNG LIKE ") + pattern + QStringLiteral(" )");
    } else {
        // A condition that is true for each row, so the filters below can begin with "and" whether
        // or not there is a search text.
        lines << QStringLiteral("Where 1=1");
    }
    if (filter.withoutInfoCenterPages)
        lines << QStringLiteral("and KEYCODE not like '0%' and KEYCODE not like '1%'");
    if (filter.withoutUnusedModules)
        lines << QStringLiteral("and Bezeichnung not like '-%'");
    lines << QStringLiteral("order by ") +
                 (filter.sortByName ? QStringLiteral("BEZEICHNUNG") : QStringLiteral("KEYCODE"));
    return lines;
}

QString objectKeyProblem(AdoQuery* qry, const QString& sKey, const QString& sOldKey)
{
    if (sKey.trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie einen Objekt-Code ein.");
    // Counts the key as given, with its blanks: 60 characters pass, 61 do not.
    if (sKey.size() > kObjectKeyWidth)
        return QStringLiteral("Der Objekt-Code darf höchstens %1 Zeichen lang sein.").arg(kObjectKeyWidth);
    xQueryReset reset(qry);
    QStringList lines{QStringLiteral("select KEYCODE from ~JYVUSE3 where KEYCODE=") +
                      GetSQLStringExact(sKey)};
    // Leaves the object's own row out, so a rename that keeps the key is not reported as a
    // duplicate.
    if (!sOldKey.isEmpty())
        lines << QStringLiteral("and KEYCODE<>") + GetSQLStringExact(sOldKey);
    if (hasRow(qry, lines))
        return QStringLiteral("Das Zugriffsobjekt \"%1\" gibt es schon.").arg(sKey);
    return {};
}

// The "not exists" part skips users who already have a row for the key, whatever its code.
// Existing codes stay as they are, and a second run adds rows only for users who came since.
QStringList distributeNewObjectStatement(const QString& sKeyCode)
{
    const QString key = GetSQLStringExact(sKeyCode);
    return {QStringLiteral("insert into ~jyvuse2 (USERNAME,KEYCODE,CODE)"),
            QStringLiteral("select u.KURZNAME,") + key + QStringLiteral(" ,0 from ~jyvuser u"),
            QStringLiteral("where not exists ("),
            QStringLiteral("\t  select * from ~jyvuse2 g2"),
            QStringLiteral("\t  where g2.USERNAME = u.KURZNAME and g2.KEYCODE = ") + key,
            QStringLiteral(")")};
}

int distributeNewObject(AdoQuery* qry, const QString& sKeyCode)
{
    xQueryReset reset(qry);
    return execCounted(qry, distributeNewObjectStatement(sKeyCode));
}

void renameObject(AdoQuery* qry, const QString& sOldKey, const QString& sNewKey)
{
    xQueryReset reset(qry);
    // Declared after the reset object and therefore destroyed before it: the transaction is over
    // when the query is reset.
    DbTransaction transaction(qry);
    const QString oldKey = GetSQLStringExact(sOldKey);
    const QString newKey = GetSQLStringExact(sNewKey);
    ExecQryAdo(qry, {QStringLiteral("update ~JYVUSE3 set KEYCODE=") + newKey +
                     QStringLiteral(" where KeyCode=") + oldKey});
    // Codes refer to their object by key, so they must change together with the catalogue row;
    // otherwise the users' codes would still point to the old key.
    ExecQryAdo(qry, {QStringLiteral("update ~JYVUSE2 set KEYCODE=") + newKey +
                     QStringLiteral(" where KeyCode=") + oldKey});
    transaction.commit();
}

void deleteObjectWithRights(AdoQuery* qry, const QString& sKeyCode)
{
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~JYVUSE2 where KeyCode=") + GetSQLStringExact(sKeyCode)});
    Delete_JyvUse3(qry, sKeyCode);
    transaction.commit();
}

// Checks and inserts user by user. With users A, B and C, where B already has code 0, A and C get
// code 1, B keeps 0 and the result is 2. A name listed twice is written once, because the second
// check finds the row just inserted.
int distributeToUsers(AdoQuery* qry, const QString& sKeyCode, const QStringList& users)
{
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    const QString key = GetSQLStringExact(sKeyCode);
    int written = 0;
    for (const QString& user : users) {
        if (hasRow(qry, {QStringLiteral("select USERNAME,KEYCODE from ~JYVUSE2"),
                         QStringLiteral("where USERNAME=") + GetSQLStringExact(user),
                         QStringLiteral("and KEYCODE=") + key}))
            continue;
        ExecQryAdo(qry, {QStringLiteral("INSERT INTO ~JYVUSE2"), QStringLiteral("(USERNAME,KEYCODE,CODE)"),
                         QStringLiteral("VALUES ( "), GetSQLStringExact(user) + QStringLiteral(","),
                         key + QStringLiteral(",1)")});
        ++written;
    }
    transaction.commit();
    return written;
}

// Looks first and then inserts or updates, using the same formatted key in each statement so that
// they address the same row. The two steps are separate statements; a caller who needs them as one
// unit has to supply the transaction.
void Set_JyvUse3_Bezeichnung(AdoQuery* qry, const QString& sKeyCode, const QString& sBezeichnung)
{
    xQueryReset reset(qry);
    const QString key = GetSQLString(sKeyCode, false, kObjectKeyWidth);
    const QString name = GetSQLString(sBezeichnung, false, kObjectNameWidth);
    if (!hasRow(qry, {QStringLiteral("select * from ~JyvUse3 where KeyCode=") + key}))
        ExecQryAdo(qry, {QStringLiteral("insert into ~JyvUse3 (KeyCode,Bezeichnung) values (") + key +
                         QStringLiteral(",") + name + QStringLiteral(")")});
    else
        ExecQryAdo(qry, {QStringLiteral("update ~JyvUse3 set Bezeichnung=") + name +
                         QStringLiteral(" where KeyCode=") + key});
}

// Removes the catalogue row only. A key that is not there deletes nothing and is no error.
void Delete_JyvUse3(AdoQuery* qry, const QString& sKeyCode)
{
    xQueryReset reset(qry);
    ExecQryAdo(qry, {QStringLiteral("delete from ~JyvUse3 where KeyCode=") + GetSQLStringExact(sKeyCode)});
}

void DeleteUnUsedObjects_JyvUse3(AdoQuery* qry)
{
    for (const QString& key : obsoleteObjectKeys())
        Delete_JyvUse3(qry, key);
}

// Only updates: where the pair of application and key has no row, nothing is written and none is
// created.
void Update_jyvuse3_a_Bezeichnung(AdoQuery* qry, const QString& sANWENDUNG, const QString& sKEYCODE,
                                  const QString& sBEZEICHNUNG)
{
    xQueryReset reset(qry);
    ExecQryAdo(qry, {QStringLiteral("update ~jyvuse3_a set Bezeichnung=") + GetSQLString(sBEZEICHNUNG) +
                     QStringLiteral(" where ANWENDUNG=") + GetSQLString(sANWENDUNG) +
                     QStringLiteral(" and KEYCODE=") + GetSQLString(sKEYCODE)});
}

// The order matters: names are written first and obsolete keys deleted afterwards, so a key found
// in both lists ends up deleted. The helpers reset the query themselves, while the transaction
// here spans all their statements.
void translateObjects(AdoQuery* qry, ObjectLanguage language)
{
    const bool german = language == ObjectLanguage::German;
    DbTransaction transaction(qry);
    for (const ObjectName& row : german ? germanObjectNames() : englishObjectNames())
        Set_JyvUse3_Bezeichnung(qry, row.keyCode, row.bezeichnung);
    DeleteUnUsedObjects_JyvUse3(qry);
    for (const CompanionRight& right : companionRightsInTranslationOrder())
        Update_jyvuse3_a_Bezeichnung(qry, right.anwendung, right.keycode,
                                     german ? right.germanText : right.englishText);
    transaction.commit();
}

QStringList objectSourceListing(AdoQuery* qry)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry,
               {QStringLiteral("select Keycode,Bezeichnung from ~JyvUse3 order by KeyCode,Bezeichnung")});
    QStringList lines;
    // An empty catalogue skips the loop and gives an empty list.
    for (; !qry->eof(); qry->next())
        lines << QStringLiteral("Set_JyvUse3_Bezeichnung( '") +
                     qry->fieldByName(QStringLiteral("Keycode")).asString() + QStringLiteral("','") +
                     qry->fieldByName(QStringLiteral("Bezeichnung")).asString() + QStringLiteral("');");
    return lines;
}

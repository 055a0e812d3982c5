/*
 * Builds the SQL that reads and writes access codes in JYVUSE2, and runs the writes. The list
 * builders only return statement lines, to be opened on a query of the caller's choice. The
 * writing functions take a query and run their updates inside a DbTransaction whose commit is the
 * last step, so an early exit leaves the commit out. No changing state is shared: the code lists
 * are built on first use and stay constant afterwards.
 */
#include "admin/AccessCodes.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"

namespace {

// Values per IN list: well below what every server takes in one list.
constexpr int kInListSize = 500;

const QString kLagAusNichtZus = QStringLiteral("LAGAUSNICHTZUS");

// Joins the values, each quoted by GetSQLStringExact, into one bracketed list for an IN clause. An
// empty input would give "()", but it cannot arise from setAccessCodes: that returns early for
// empty lists, and chunks yields no empty part.
QString inList(const QStringList& storedValues)
{
    QStringList quoted;
    quoted.reserve(storedValues.size());
    for (const QString& value : storedValues)
        quoted << GetSQLStringExact(value);
    return QStringLiteral("(") + quoted.join(QLatin1Char(',')) + QStringLiteral(")");
}

// Cuts the list into parts of at most kInListSize, keeping the order: 1200 values give 500, 500
// and 200. An empty list gives no part, so a loop over the result does nothing.
QList<QStringList> chunks(const QStringList& values)
{
    QList<QStringList> parts;
    for (qsizetype i = 0; i < values.size(); i += kInListSize)
        parts << values.mid(i, kInListSize);
    return parts;
}

// The search line of the menu and program-part lists; nothing for an empty text.
QString searchLine(const QString& search)
{
    if (search.isEmpty())
        return {};
    QString text = search;
    text.replace(QLatin1Char('*'), QLatin1Char('%'));
    // The outer % signs let the text stand anywhere in the name. Because the line begins with
    // "and", it must be placed after an existing where condition.
    return QStringLiteral("and ( Upper(C.Bezeichnung) LIKE('%") + likePattern(sqlUpper(text)) +
           QStringLiteral("%') )");
}

// The first repeated key of the user's rows (case-insensitive) with that row's codes;
// false when no key repeats. Rows with an empty key are skipped.
struct RepeatedRow
{
    QString key;
    QVariant code;
    QVariant code2;
};

bool findRepeatedRow(AdoQuery* query, const QString& user, RepeatedRow& found)
{
    xQueryReset reset(query);
    OpenQryAdo(query, {QStringLiteral("SELECT * FROM ~JYVUSE2"),
                       QStringLiteral("WHERE USERNAME = ") + GetSQLStringExact(user),
                       QStringLiteral("ORDER BY KEYCODE")});
    // Only neighbouring rows are compared, so the search relies on the ORDER BY KEYCODE above. For
    // men1, men2, MEN2 the third row is reported, with its own spelling and codes.
    QString previous;
    for (query->first(); !query->eof(); query->next()) {
        const QString key = query->fieldByName(QStringLiteral("KEYCODE")).asString();
        if (key.isEmpty())
            continue;
        if (!previous.isEmpty() && key.compare(previous, Qt::CaseInsensitive) == 0) {
            found = {key, query->fieldByName(QStringLiteral("CODE")).value(),
                     query->fieldByName(QStringLiteral("CODE2")).value()};
            return true;
        }
        previous = key;
    }
    return false;
}

// A null or empty code stays NULL instead of turning into 0, which is a code of its own ("Nein").
// Text that is not a number becomes 0 through toInt.
QString codeOrNull(const QVariant& code)
{
    return code.isNull() || code.toString().isEmpty() ? QStringLiteral("NULL") : GetSQLInt(code.toInt());
}

// The delete has to come first, because after the insert it would take the new row as well. The
// codes to write back come from row, which was filled before the delete.
void mergeRepeatedRow(AdoQuery* query, const QString& user, const RepeatedRow& row)
{
    DbTransaction transaction(query);
    xQueryReset reset(query);
    ExecQryAdo(query,
               {QStringLiteral("DELETE FROM ~JYVUSE2"),
                QStringLiteral("WHERE (USERNAME = ") + GetSQLStringExact(user) + QStringLiteral(" )"),
                QStringLiteral("AND (KEYCODE = ") + GetSQLStringExact(row.key) + QStringLiteral(" )")});
    ExecQryAdo(query,
               {QStringLiteral("INSERT INTO ~JYVUSE2 "),
                QStringLiteral("(USERNAME, KEYCODE, CODE, CODE2) VALUES (") + GetSQLStringExact(user) +
                    QLatin1Char(',') + GetSQLStringExact(row.key) + QLatin1Char(',') + codeOrNull(row.code) +
                    QLatin1Char(',') + codeOrNull(row.code2) + QLatin1Char(')')});
    transaction.commit();
}

} // namespace

const QList<AccessCode>& allObjectsCodes()
{
    static const QList<AccessCode> codes{
        {1, "Unsichtbar"},
        {2, "Lesen"},
        {3, "Frei (entspr. LESEN)"},
        {4, "Lesen + Schreiben"},
        {5, "Löschen"},
        {8, "System"},
        {9, "Frei"},
    };
    return codes;
}

const QList<AccessCode>& programPartCodes()
{
    static const QList<AccessCode> codes = [] {
        QList<AccessCode> all = allObjectsCodes();
        all << AccessCode{0, "Nein"} << AccessCode{10, "Ja"};
        return all;
    }();
    return codes;
}

QString accessCodeCaption(int code)
{
    // The nine-code list contains the seven-code one, so one search serves both. Codes 6 and 7 are
    // in neither and give an empty text.
    for (const AccessCode& c : programPartCodes()) {
        if (c.code == code)
            return QString::fromUtf8(c.caption);
    }
    return {};
}

CodeColours otherUsersCodeColours(int code)
{
    const QColor grey(0x80, 0x80, 0x80);
    switch (code) {
    case 0:
        return {grey, Qt::white};
    case 1:
        return {QColor(0x6B, 0x6B, 0x6B), Qt::white};
    case 2:
        return {grey, Qt::black};
    case 3:
        return {Qt::white, Qt::black};
    case 4:
        return {Qt::white, Qt::red};
    case 5:
        return {Qt::red, Qt::white};
    default:
        // Codes above 5, such as 8 and 10, are yellow; what remains are negative numbers, shown
        // black on white like 3.
        return code > 5 ? CodeColours{Qt::yellow, Qt::black} : CodeColours{Qt::white, Qt::black};
    }
}

QStringList menuListStatement(const QString& user, const QString& search)
{
    QStringList lines{QStringLiteral("select C.Bezeichnung,B.KeyCode,B.Code,B.Username"),
                      QStringLiteral("from ~JYVUSE3 C,~JYVUSE2 B"),
                      QStringLiteral("where Username=") + GetSQLStringExact(user)};
    if (const QString line = searchLine(search); !line.isEmpty())
        lines << line;
    lines << QStringLiteral("and B.KeyCode like ('men%')") << QStringLiteral("and B.KeyCode=C.KeyCode")
          << QStringLiteral("ORDER BY Bezeichnung");
    return lines;
}

QStringList fieldListStatement(const QString& user)
{
    return {QStringLiteral("select C.Bezeichnung,B.KeyCode,B.Code,B.Username"),
            QStringLiteral("from ~JYVUSE3 C, ~JYVUSE2 B"),
            QStringLiteral("where Username=") + GetSQLStringExact(user),
            QStringLiteral("and B.KeyCode like ('fld%')"),
            QStringLiteral("and B.KeyCode=C.KeyCode"),
            QStringLiteral("ORDER BY Bezeichnung")};
}

QStringList programPartListStatement(const QString& user, const QString& search)
{
    QStringList lines{QStringLiteral("select distinct C.Bezeichnung,B.KeyCode,B.Code,B.Username"),
                      QStringLiteral("from ~jyvuse2 B"),
                      QStringLiteral("left outer join ~jyvuse3 C on C.KEYCODE=B.KEYCODE"),
                      QStringLiteral("where Username=") + GetSQLStringExact(user)};
    // The outer join keeps keys that have no row in JYVUSE3, with an empty name. A search text
    // drops them again, since LIKE on NULL is not true.
    if (const QString line = searchLine(search); !line.isEmpty())
        lines << line;
    lines << QStringLiteral("and not( B.KeyCode like ('men%') ")
          << QStringLiteral("         or B.KeyCode like ('fld%') )")
          << QStringLiteral("ORDER BY Bezeichnung");
    return lines;
}

QStringList otherUsersStatement(const QString& key, bool onlyFromDelete)
{
    QStringList lines{
        QStringLiteral(
            "SELECT JYVUSE2.USERNAME,JYVUSE2.KEYCODE,JYVUSE2.CODE,JYVUSE2.CODE2 FROM ~JYVUSE2 JYVUSE2"),
        QStringLiteral("inner join ~JYVUSER JYVUSER on JYVUSER.KURZNAME=JYVUSE2.USERNAME"),
        QStringLiteral("WHERE JYVUSE2.KEYCODE=") + GetSQLStringExact(key),
        QStringLiteral("and (JYVUSER.AUSGESCHKENNZ <> 1 or JYVUSER.AUSGESCHKENNZ is null)")};
    if (onlyFromDelete)
        lines << QStringLiteral("and JYVUSE2.CODE >= 5");
    lines << QStringLiteral("order by JYVUSE2.USERNAME");
    return lines;
}

bool setAccessCodes(AdoQuery* query, const QStringList& users, const QStringList& keys, int code,
                    QString& error)
{
    if (users.isEmpty() || keys.isEmpty())
        return true;
    try {
        DbTransaction transaction(query);
        xQueryReset reset(query);
        // Each update covers one part of the users and one part of the keys, so every pair is
        // reached: 600 users and 1200 keys make 2 times 3 updates. A failing update returns before
        // the commit.
        for (const QStringList& userPart : chunks(users)) {
            for (const QStringList& keyPart : chunks(keys)) {
                query->SQL().setLines({QStringLiteral("UPDATE ~JYVUSE2 SET"),
                                       QStringLiteral("CODE=") + GetSQLInt(code),
                                       QStringLiteral("where Username in ") + inList(userPart),
                                       QStringLiteral("and Keycode in ") + inList(keyPart)});
                if (!ExecQryAdo(query)) {
                    error = query->lastError();
                    return false;
                }
            }
        }
        transaction.commit();
    } catch (const DbError& e) {
        error = e.text();
        return false;
    }
    return true;
}

void DoppelteDatensaetzeEnfernen(AdoQuery* query, const QString& sUser, int maxPasses)
{
    if (sUser.trimmed().isEmpty())
        return;
    RepeatedRow row;
    // The limit is tested before the search, so maxPasses 0 does nothing. With the default limit,
    // two repeated keys take two merging passes and a third search that finds nothing and ends the
    // loop.
    for (int pass = 0; pass < maxPasses && findRepeatedRow(query, sUser, row); ++pass)
        mergeRepeatedRow(query, sUser, row);
}

void setCodeOnAllObjects(AdoQuery* query, const QString& user, int code)
{
    DbTransaction transaction(query);
    xQueryReset reset(query);
    ExecQryAdo(query, {QStringLiteral("UPDATE ~JYVUSE2 "), QStringLiteral("SET CODE = ") + GetSQLInt(code),
                       QStringLiteral("WHERE USERNAME = ") + GetSQLStringExact(user)});
    // This has to follow the general update, which has just set the new code on this key too. With
    // code 10 the user's rows become 10 and this one goes back to 2; with 5 the first update is
    // the only one.
    if (code > 7)
        ExecQryAdo(query, {QStringLiteral("UPDATE ~JYVUSE2 "), QStringLiteral("SET CODE = ") + GetSQLInt(2),
                           QStringLiteral("WHERE USERNAME = ") + GetSQLStringExact(user),
                           QStringLiteral("AND KEYCODE = ") + GetSQLStringExact(kLagAusNichtZus)});
    transaction.commit();
}

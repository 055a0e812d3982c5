/*
 * Builds the statements that list, count and delete rows of the LOGINS table, and gives captions
 * for its kind numbers. The sort field passes through a fixed table, so only column names from
 * that table reach the SQL. The two counting statements share a head and a tail and differ in the
 * condition between them.
 */
#include "admin/LoginJournalSql.h"

#include "lib/db/FieldKind.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xBibFields.h"

#include <array>

namespace {

struct KindCaption
{
    int kind;
    const char* caption;
};

constexpr std::array<KindCaption, 9> kKindCaptions{{
    {1, "Anmelden"},
    {2, "Abmelden"},
    {9, "Anmelden mit unzulässigem Account"},
    {100, "Artikel"},
    {101, "Kontakte"},
    {102, "Art.gruppen"},
    {103, "Kostenarten"},
    {200, "Auftragsverw."},
    {201, "Faktura"},
}};

struct LoginColumn
{
    const char* name;
    FieldKind kind;
};

// The columns of the list a title click can sort by, with the kinds the search needs.
constexpr std::array<LoginColumn, 9> kLoginColumns{{
    {"ID", FieldKind::Integer},
    {"USERKURZNAME", FieldKind::String},
    {"PCNAME", FieldKind::String},
    {"VORGANGSART", FieldKind::Integer},
    {"DATUM", FieldKind::Date},
    {"ZEIT", FieldKind::String},
    {"PROGVERSION", FieldKind::String},
    {"FILIALE", FieldKind::String},
    {"AccountName", FieldKind::String},
}};

// Returns a pointer into the static table, or null for an unknown name; case is ignored.
const LoginColumn* findColumn(const QString& name)
{
    for (const LoginColumn& c : kLoginColumns) {
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// Each subquery counts over the rows of one user and day; the alias L keeps its rows apart from
// the outer LOGINS row. Only kinds 1 and 2 count, so a kind 9 row adds to neither number.
QStringList countsHead()
{
    return {QStringLiteral("select LOGINS.USERKURZNAME,LOGINS.DATUM,"),
            QStringLiteral("(select count(*) from ~LOGINS L where L.USERKURZNAME=LOGINS.USERKURZNAME and "
                           "L.DATUM=LOGINS.DATUM and L.VORGANGSART=1) as AnzahlLogins,"),
            QStringLiteral("(select count(*) from ~LOGINS L where L.USERKURZNAME=LOGINS.USERKURZNAME and "
                           "L.DATUM=LOGINS.DATUM and L.VORGANGSART=2) as AnzahlLogouts"),
            QStringLiteral("from ~LOGINS LOGINS")};
}

QStringList countsTail()
{
    return {QStringLiteral("group by USERKURZNAME,DATUM"), QStringLiteral("order by USERKURZNAME,DATUM")};
}

} // namespace

QString vorgangsartCaption(int vorgangsart)
{
    for (const KindCaption& k : kKindCaptions) {
        if (k.kind == vorgangsart)
            return QString::fromUtf8(k.caption);
    }
    // A number without a caption shows as itself: 7 gives "7".
    return QString::number(vorgangsart);
}

QString loginColumnOf(const QString& field)
{
    // VORGANGSART_NR is only an alias in the list statement, so it maps to the real column.
    if (field.compare(QLatin1String("VORGANGSART_NR"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("VORGANGSART");
    const LoginColumn* c = findColumn(field);
    return c ? QString::fromLatin1(c->name).toUpper() : QString();
}

QStringList loginListStatement(const QString& sortField, const QString& searchText, const QString& user)
{
    const QString column = loginColumnOf(sortField.trimmed());
    // An unknown sort field gives an empty list instead of a statement; callers have to check for
    // it.
    if (column.isEmpty())
        return {};
    // The star carries its table: Oracle refuses a bare "*" before further columns.
    QStringList lines{QStringLiteral("SELECT LOGINS.*,VORGANGSART AS VORGANGSART_NR FROM ~LOGINS LOGINS ")};
    // Not null here: column came out of the same table, and the lookup ignores the upper-casing.
    const FieldKind kind = findColumn(column)->kind;
    lines << GetSQLWhereString(column, kind, searchText.isEmpty() ? sWHERE_1_0 : searchText,
                               QStringLiteral("WHERE"));
    if (!user.isEmpty())
        lines << QStringLiteral(" AND USERKURZNAME=") + GetSQLStringExact(user);
    // Avoids naming DATUM twice: pcname gives ORDER BY PCNAME,DATUM DESC,ZEIT DESC, while DATUM
    // itself sorts newest first.
    if (column != QLatin1String("DATUM"))
        lines << QStringLiteral("ORDER BY ") + column + QStringLiteral(",DATUM DESC,ZEIT DESC");
    else
        lines << QStringLiteral("ORDER BY DATUM DESC,ZEIT DESC");
    return lines;
}

QStringList loginLogoutStatement(const QString& user)
{
    QStringList lines = countsHead();
    lines << (user.isEmpty() ? QString() : QStringLiteral(" where USERKURZNAME=") + GetSQLStringExact(user));
    lines << countsTail();
    return lines;
}

QStringList loginLogoutDiffStatement(const QDate& from)
{
    QStringList lines = countsHead();
    // The counts are written out again because a WHERE cannot use the aliases of the select list.
    // Three logins against two logouts are listed, two against two are not.
    lines << QStringLiteral(
                 "where (select count(*) from ~LOGINS L where L.USERKURZNAME=LOGINS.USERKURZNAME and "
                 "L.DATUM=LOGINS.DATUM and L.VORGANGSART=1) <> (select count(*) from ~LOGINS L where "
                 "L.USERKURZNAME=LOGINS.USERKURZNAME and L.DATUM=LOGINS.DATUM and L.VORGANGSART=2)")
          << QStringLiteral("and LOGINS.DATUM >= ") + GetSQLDate(from);
    lines << countsTail();
    return lines;
}

QStringList purgeLoginsStatement(const QDate& through)
{
    // The given day itself is deleted too.
    return {QStringLiteral("DELETE FROM ~LOGINS WHERE DATUM <=") + GetSQLDate(through)};
}

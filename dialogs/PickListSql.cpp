/*
 * Builds the SELECT statements, column lists and small text rules of the pick lists; it opens no
 * query and keeps no state but its constant column tables. The column lists serve twice: they
 * describe the grid's columns, and findColumn uses them to decide which fields a search may use
 * and how its condition is written. Each statement is a list of lines in which later lines extend
 * the WHERE opened earlier, so their order matters. The fallback builders drop the search term but
 * keep the list's fixed conditions and use its default sort.
 */
#include "dialogs/PickListSql.h"

#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xBibFields.h"

namespace picklist {

namespace {

PickColumn text(const char* field, const char* title, int width)
{
    return {QString::fromLatin1(field), QString::fromUtf8(title), width, FieldKind::String};
}

PickColumn number(const char* field, const char* title, int width)
{
    return {QString::fromLatin1(field), QString::fromUtf8(title), width, FieldKind::Integer};
}

QString orderBy(const QString& sortField)
{
    // Needs a field name that is not empty, or the clause would end without a column.
    return QStringLiteral("ORDER BY ") + sortField.toUpper();
}

// The condition of the search on the sort field; a field the list does not show
// matches nothing.
QString searchCondition(const PickColumns& columns, const QString& sortField, const QString& searchText,
                        const QString& prefix)
{
    const PickColumn* column = findColumn(columns, sortField);
    // The prefix stays in front, so that lines added later still continue a valid condition:
    // "WHERE 1=0 " followed by "AND INAKTIV = 0".
    if (!column)
        return prefix + QStringLiteral(" 1=0 ");
    // Uses the field name as the list spells it, and the column's kind decides whether the text is
    // compared as a string or as a number.
    return GetSQLWhereString(column->field, column->kind, searchText, prefix);
}

void addKindFilter(QStringList& lines, int kind, bool freeStaff)
{
    // Adds to a WHERE that is already open. The two alternatives are bracketed because AND binds
    // tighter than OR; without the brackets free staff would be listed whatever the search says.
    // For kAllKinds no line is added.
    if (kind == kPersons && freeStaff)
        lines << QStringLiteral("AND (( TAETIGKSCHL = ") + GetSQLInt(kPersons) +
                     QStringLiteral(" ) OR ( TAETIGKSCHL = ") + GetSQLInt(kFreeStaff) + QStringLiteral(" ))");
    else if (kind != kAllKinds)
        lines << QStringLiteral("AND TAETIGKSCHL=") + GetSQLInt(kind);
}

} // namespace

const PickColumns& koStColumns()
{
    // Built once and kept until the program ends, so pointers from findColumn into this list stay
    // valid.
    static const PickColumns columns{number("KoStNr", "", 8), text("KoStBez", "", 50),
                                     text("AbtLeiter", "", 30), text("Anrede", "", 30)};
    return columns;
}

const PickColumns& bearbColumns()
{
    static const PickColumns columns{text("KURZZEICHEN", "Kurzname", 10), text("NACHNAME", "Nachname", 19),
                                     text("VORNAME", "Vorname", 10),      text("FUNKTION", "Funktion", 9),
                                     number("PERSNR", "Pers.Nr.", 8),     text("DURCHWAHL", "Durchwahl", 13),
                                     text("MAIL", "EMail", 28),           text("MOBIL", "Mobil", 15),
                                     text("TELEFAX", "Fax", 17),          text("TELEFON", "Tel.", 20)};
    return columns;
}

const PickColumns& personenColumns()
{
    static const PickColumns columns{text("KURZZEICHEN", "Kurzname", 10),
                                     text("NACHNAME", "Nachname", 13),
                                     text("VORNAME", "Vorname", 14),
                                     text("FUNKTION", "Funktion", 19),
                                     text("ORDNERNAME", "Ordner", 36),
                                     number("PERSNR", "Pers.Nr.", 10),
                                     text("EINSATZGEBIET", "Einsatzgebiet", 20)};
    return columns;
}

const PickColumns& fehlercodeColumns()
{
    static const PickColumns columns{text("Fehlercode", "", 20), text("Text", "", 60),
                                     text("Bemerkung", "", 40)};
    return columns;
}

const PickColumns& jyvUserColumns()
{
    static const PickColumns columns{text("KURZNAME", "Kurzname", 26), text("NACHNAME", "Nachname", 34),
                                     text("VORNAME", "Vorname", 22), text("GRUPPENNAME", "Gruppe", 21)};
    return columns;
}

const PickColumn* findColumn(const PickColumns& columns, const QString& field)
{
    // Ignores case, so "nachname" finds NACHNAME. The result points into the given list and must
    // not outlive it; null means the list has no such field.
    for (const PickColumn& column : columns) {
        if (column.field.compare(field, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

QString validSortField(const PickColumns& columns, const QString& field, const QString& defaultField)
{
    // Returns the trimmed input in its own spelling, not the list's: " nachname " becomes
    // "nachname", while an unknown field gives defaultField.
    return findColumn(columns, field.trimmed()) ? field.trimmed() : defaultField;
}

QString searchTextOrAll(const QString& text)
{
    // Only a truly empty text is replaced; a single blank stays as it is.
    return text.isEmpty() ? QStringLiteral("*") : text;
}

bool longEnough(const QString& text, const QString& minimumLength)
{
    bool ok = false;
    const int minimum = minimumLength.trimmed().toInt(&ok);
    // A minimum that is not a number sets no limit. With "3" the text "Mu" is too short and "Mue"
    // is long enough; blanks in the text count.
    return !ok || text.size() >= minimum;
}

QStringList resourceKindItems()
{
    // The position is the kind's code: createResourceKindFilter uses it as button id and looks up
    // kAllKinds by it, so a new order here would need new constants.
    return {QStringLiteral("Alle"),  QStringLiteral("Personen"),  QStringLiteral("Fahrzeuge"),
            QStringLiteral("Räume"), QStringLiteral("Maschinen"), QStringLiteral("Sonstige")};
}

QStringList koStSearchStatement(const QString& sortField, const QString& searchText)
{
    QStringList lines{QStringLiteral("Select * FROM ~KOST"),
                      searchCondition(koStColumns(), sortField, searchText, QStringLiteral("WHERE")),
                      QStringLiteral("AND INAKTIV = 0")};
    // Without a field the whole line is left out, as ORDER BY needs a column.
    if (!sortField.isEmpty())
        lines << orderBy(sortField);
    return lines;
}

QStringList koStFallbackStatement()
{
    // Keeps inactive entries hidden even when the search itself could not run.
    return {QStringLiteral("Select * FROM ~KOST "), QStringLiteral("WHERE INAKTIV = 0"),
            orderBy(QString::fromLatin1(kKoStDefaultSort))};
}

QStringList bearbSearchStatement(const QString& sortField, const QString& searchText, int kind,
                                 bool freeStaff)
{
    // The first line already opens the WHERE, hence the prefix AND here, where koStSearchStatement
    // passes WHERE.
    QStringList lines{QStringLiteral("SELECT * FROM ~PERS WHERE KURZZEICHEN is not null "),
                      searchCondition(bearbColumns(), sortField, searchText, QStringLiteral(" AND "))};
    addKindFilter(lines, kind, freeStaff);
    lines << orderBy(sortField);
    return lines;
}

QStringList bearbFallbackStatement(int kind, bool freeStaff)
{
    QStringList lines{QStringLiteral("SELECT * FROM ~PERS WHERE KURZZEICHEN is not null ")};
    // The chosen kind still applies in the fallback; only the search term is dropped.
    addKindFilter(lines, kind, freeStaff);
    lines << orderBy(QString::fromLatin1(kBearbDefaultSort));
    return lines;
}

QStringList personenSearchStatement(const QString& searchText, int kind)
{
    // The text is upper-cased to meet upper() on the columns and may stand anywhere in them: "mei"
    // searches for %MEI%.
    const QString pattern = likeLiteral(QStringLiteral("%") + sqlUpper(searchText) + QStringLiteral("%"));
    // The three name conditions share one pair of brackets, so the kind filter added below applies
    // to all of them and not just to the last.
    QStringList lines{
        QStringLiteral("select PERSNR,KURZZEICHEN,VORNAME,NACHNAME,FUNKTION,ORDNERNAME,TAETIGKSCHL,INAKTIV, "
                       "EINSATZGEBIET from ~PERS"),
        QStringLiteral("where ( upper(KURZZEICHEN) like (") + pattern + QStringLiteral(")"),
        QStringLiteral("or upper(VORNAME) like (") + pattern + QStringLiteral(")"),
        QStringLiteral("or upper(NACHNAME) like (") + pattern + QStringLiteral(") )")};
    if (kind != kAllKinds)
        lines << QStringLiteral("and TAETIGKSCHL=") + GetSQLInt(kind);
    lines << QStringLiteral("ORDER BY KURZZEICHEN");
    return lines;
}

QStringList fehlercodeStatement(const QString& sortField)
{
    const PickColumn* column = findColumn(fehlercodeColumns(), sortField);
    // Puts the list's own field name into the statement, not the text passed in; an unknown sort
    // field falls back to the first column, Fehlercode.
    return {QStringLiteral("SELECT * FROM ~FEHLCODE ORDER BY ") +
            (column ? column->field : fehlercodeColumns().first().field)};
}

QStringList shortNamesOf(const QString& earlierChoice)
{
    QStringList names;
    for (const QString& part : earlierChoice.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        // Skips the empty part behind the closing semicolon that choiceText writes, and keeps the
        // first spelling of a repeated name: "ab; CD;;AB" gives ab and CD.
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

QString choiceText(const QStringList& marked, const QString& currentShortName)
{
    // Marks win over the current row: no marks give the current name, one mark gives "AB", and two
    // give "AB;CD;" with a closing semicolon.
    if (marked.isEmpty())
        return currentShortName;
    if (marked.size() == 1)
        return marked.first();
    return marked.join(QLatin1Char(';')) + QLatin1Char(';');
}

QStringList groupMembersStatement(int groupId)
{
    return {QStringLiteral("SELECT KURZNAME FROM ~JYVUSER WHERE JyvUserGruppe_ID=") + GetSQLInt(groupId)};
}

QStringList jyvUserSearchStatement(const QString& searchText, const QStringList& excludedShortNames)
{
    // The test for null is needed because in SQL a comparison with NULL is not true, so users
    // without a value in AUSGESCHKENNZ would drop out of the list.
    QStringList lines{QStringLiteral("select JYVUSER.*,JYVUSERGRUPPE.GRUPPENNAME from ~JYVUSER JYVUSER"),
                      QStringLiteral("left outer join ~JYVUSERGRUPPE JYVUSERGRUPPE on JYVUSERGRUPPE.ID = "
                                     "JYVUSER.JyvUserGruppe_ID"),
                      QStringLiteral("where ( AUSGESCHKENNZ <> 1 or AUSGESCHKENNZ is null)")};
    // An empty text adds no condition, so every user who is not excluded otherwise is listed.
    if (!searchText.isEmpty()) {
        QString t = sqlUpper(searchText);
        // Blanks act as wildcards like the star, so parts of a name are found in the order typed:
        // "me er" becomes %ME%ER%.
        t.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char(' '), QLatin1Char('%'));
        const QString pattern = likeLiteral(QStringLiteral("%") + t + QStringLiteral("%"));
        lines << QStringLiteral("and (")
              << QStringLiteral("   upper(KURZNAME) like (") + pattern + QStringLiteral(")")
              << QStringLiteral("or UPPER(NACHNAME) like (") + pattern + QStringLiteral(")")
              << QStringLiteral("or UPPER(VORNAME) like (") + pattern + QStringLiteral(")")
              << QStringLiteral(")");
    }
    // Tested first because "not in ()" without names is not valid SQL. The names are upper-cased
    // to match upper(KURZNAME).
    if (!excludedShortNames.isEmpty()) {
        QStringList upper;
        for (const QString& name : excludedShortNames)
            upper << sqlUpper(name);
        lines << QStringLiteral("and upper(KURZNAME) not in (") + quotedNameList(upper) + QStringLiteral(")");
    }
    lines << QStringLiteral("ORDER BY KURZNAME");
    return lines;
}

QString quotedNameList(const QStringList& shortNames)
{
    QStringList quoted;
    for (const QString& name : shortNames)
        quoted << GetSQLStringExact(name);
    // An empty list gives an empty text, so a caller that puts the result in brackets has to check
    // the list beforehand.
    return quoted.join(QLatin1Char(','));
}

} // namespace picklist

/*
 * Turns filter values into the lines of SQL statements and supplies the texts of the combos those
 * filters come from. The tables tie both together: a combo index is also the index into the table
 * behind it, so the order of the entries must not change on one side alone. The scan and
 * web-service logs share logStatement(), which adds date, number, status and order in that
 * sequence. The builders touch no database; findMissingPages() is the exception, running its own
 * query and evaluating the rows in memory.
 */
#include "admin/JournalStatements.h"

#include "lib/db/SqlDialect.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/NumberCell.h"
#include "lib/grid/TypedText.h"
#include "lib/suite/xBibFields.h"

#include <QHash>
#include <QSet>

#include <span>

namespace {

const QString kParameterKind = QStringLiteral("AENDERUNG_PARAMETER");

// How a number kind of the "Nur:" combo filters: an integer compared with "=" or as a
// part of the number ("like"), or a text compared with "=".
enum class NumberMatch
{
    Equal,
    Contains,
    Text,
};

struct NumberKind
{
    const char* item;
    const char* field;
    NumberMatch match;
};

// The first item of each list is the empty one.
// clang-format off
const NumberKind kScanNumberKinds[] = {
    {"", nullptr, NumberMatch::Equal},
    {"Auftr.-Nummer", "AuftrNr", NumberMatch::Contains},
    {"Liefersch.Nr", "LieferscheinNr", NumberMatch::Equal},
    {"Rechn.Nr", "RechNr", NumberMatch::Equal},
    {"Adr.Nr.", "AdrNr", NumberMatch::Equal},
    {"Bestell-Nr.", "BestNr", NumberMatch::Equal},
    {"Werkstatt-Nr.", "WerkstattNr", NumberMatch::Equal},
    {"Eing.Rechn.Buch.-Nr", "EingangsrechnungNr", NumberMatch::Equal},
    {"Transport-Proj.Nr.", "TransportProjektNr", NumberMatch::Equal},
};
// Entry 0 has no field; addNumberCondition() returns before reading an entry when the index is 0
// or lower, so the null pointer is not used. PLZ compares as text, so a typed 01234 keeps its
// leading zero, which an integer would drop.
const NumberKind kWebServiceNumberKinds[] = {
    {"", nullptr, NumberMatch::Equal},
    {"Auftr.-Nummer", "AUFTRNR", NumberMatch::Contains},
    {"Liefersch.Nr", "LIEFSCHNR", NumberMatch::Equal},
    {"PLZ", "PLZ", NumberMatch::Text},
};
// clang-format on

struct OrderItem
{
    const char* item;
    const char* line;
};
const OrderItem kScanOrders[] = {
    {"Verabeitung (neueste zuerst)", "order by ID desc"},
    {"Auftragsnummer", "order by AuftrNr"},
    {"Adressnummer", "order by AdrNr"},
    {"Quelle Dateiname", "order by FileName"},
    {"Ziel Dateiname", "order by TargetFileName"},
};
const OrderItem kWebServiceOrders[] = {
    {"Datum", "order by ID desc"},
    {"Auftragsnummer", "order by AUFTRNR"},
    {"Lieferscheinnummer", "order by LIEFSCHNR"},
};

// The position minus one is the number compared with the status column: "Unverarbeitet" at 1 gives
// 0, "Fehler" at 3 gives 2. Position 0 filters nothing. The process items below are read the same
// way against VorgangNr.
const char* const kStatusItems[] = {"Alle", "Unverarbeitet", "Verarbeitet", "Fehler"};
const char* const kSmtpProcessItems[] = {"Alle", "Auto-Auftrag", "Auto-Rechnung", "Auto-Rechnungsprotokoll",
                                         "Werkstatt"};

// The columns of the SMTP search; the upper-cased ones compare with the upper-cased text.
struct SmtpColumn
{
    const char* expression;
    bool upper;
};
const SmtpColumn kSmtpColumns[] = {
    {"SMTP_PROTOCOL.MAIL_SENDER", true},
    {"SMTP_PROTOCOL.MAIL_RECIPIENT", true},
    {"SMTP_PROTOCOL.MAIL_SUBJECT", true},
    {"SMTP_PROTOCOL.MAIL_BODY", false},
    {"ADR.KURZNAME", true},
    {"SMTP_PROTOCOL.AUFTRNR", false},
    {"SMTP_PROTOCOL.RECHNR", false},
    {"SMTP_PROTOCOL.BESTNR", false},
};

// The document numbers of the scan log, a missing one read as 0.
const char* const kDocumentNumbers[] = {"AdrNr",  "AuftrNr",     "LieferscheinNr",     "RechNr",
                                        "BestNr", "WerkstattNr", "EingangsrechnungNr", "TransportProjektNr"};

// Callers name T explicitly, because the compiler cannot deduce it from a plain array passed as a
// span.
template <typename T> QStringList itemTexts(std::span<const T> items)
{
    QStringList texts;
    for (const T& item : items)
        texts << QString::fromUtf8(item.item);
    return texts;
}

// A choice without a valid date adds nothing. On compares with "=" and From with ">=", so the
// chosen day itself is included in both.
void addDateCondition(QStringList& lines, const LogSearch& search, const QString& column)
{
    if (search.dateChoice == DateChoice::None || !search.date.isValid())
        return;
    const QString comparison =
        search.dateChoice == DateChoice::On ? QStringLiteral(" = ") : QStringLiteral(" >= ");
    lines << QStringLiteral("and ") + sqlDatePart(column) + comparison + GetSQLDate(search.date);
}

// The condition of the chosen number kind; false with the message when the typed
// number is needed as an integer and is none.
bool addNumberCondition(QStringList& lines, const LogSearch& search, std::span<const NumberKind> kinds,
                        QString& error)
{
    // Index 0, an index outside the table and a blank text all mean no filter and count as
    // success.
    if (search.numberKind <= 0 || search.numberKind >= int(kinds.size()))
        return true;
    const QString typed = search.number.trimmed();
    if (typed.isEmpty())
        return true;
    const NumberKind& kind = kinds[search.numberKind];
    const QString field = QString::fromUtf8(kind.field);
    if (kind.match == NumberMatch::Text) {
        lines << QStringLiteral("and %1= ").arg(field) + GetSQLString(typed);
        return true;
    }
    const std::optional<int> number = parseInteger(typed, false);
    if (!number) {
        error = numberRefusedMessage(QString::fromUtf8(kind.item), typed, integerColumnSpec());
        return false;
    }
    // With 123 typed for AuftrNr this gives AuftrNr like '%123%', so 91234 is found too; the other
    // integer kinds find only 123 itself.
    if (kind.match == NumberMatch::Contains)
        lines << QStringLiteral("and %1 like '%%2%'").arg(field, GetSQLInt(*number));
    else
        lines << QStringLiteral("and %1= ").arg(field) + GetSQLInt(*number);
    return true;
}

void addStatusCondition(QStringList& lines, int status, const QString& column)
{
    if (status > 0 && status < int(std::size(kStatusItems)))
        lines << QStringLiteral("and %1=%2").arg(column).arg(status - 1);
}

void addOrder(QStringList& lines, int order, std::span<const OrderItem> orders)
{
    // A missing choice (-1) or an index past the end falls back to entry 0, so the statement
    // always ends with an order line.
    const int chosen = order >= 0 && order < int(orders.size()) ? order : 0;
    lines << QString::fromUtf8(orders[chosen].line);
}

std::optional<QStringList> logStatement(const QString& table, const QString& dateColumn,
                                        const QString& statusColumn, std::span<const NumberKind> kinds,
                                        std::span<const OrderItem> orders, const LogSearch& search,
                                        QString& error)
{
    // ID > 0 gives the statement a WHERE to start from, so each later condition can begin with
    // "and" whether or not others precede it.
    QStringList lines{QStringLiteral("select * from ~%1 where ID > 0").arg(table)};
    addDateCondition(lines, search, dateColumn);
    if (!addNumberCondition(lines, search, kinds, error))
        return std::nullopt;
    addStatusCondition(lines, search.status, statusColumn);
    addOrder(lines, search.order, orders);
    return lines;
}

} // namespace

QString containsCondition(const QString& field, const QString& text)
{
    const QString condition = field + QStringLiteral(" like '%") + likePattern(text) + QStringLiteral("%'");
    if (!text.contains(QLatin1Char('\'')))
        return condition;
    // For O'Neil the result has two alternatives, one with the apostrophe and one for O´Neil. The
    // brackets keep the "or" together when the condition is put after an AND, which binds tighter.
    QString stored = text;
    stored.replace(QLatin1Char('\''), QStringLiteral("´"));
    return QStringLiteral("(") + condition + QStringLiteral(" or ") + field + QStringLiteral(" like '%") +
           likePattern(stored) + QStringLiteral("%')");
}

QStringList parameterLogStatement(const ParameterLogFilter& filter)
{
    QStringList lines{
        QStringLiteral("SELECT STRING_KENNZ_200_01, STRING_KENNZ_160_01, DATETIME_01, "),
        QStringLiteral("STRING_KENNZ_005_01, STRING_KENNZ_010_01, STRING_KENNZ_200_02, MEMO_01 "),
        QStringLiteral("FROM ~vdiv "),
        QStringLiteral("WHERE IDENTIFIKATION_STRING =") + GetSQLString(kParameterKind),
        QStringLiteral("AND IDENTIFIKATION_KENNZ_01 > 0 ")};
    const std::pair<const char*, const QString*> filters[] = {{"STRING_KENNZ_200_01", &filter.parameter},
                                                              {"STRING_KENNZ_160_01", &filter.change},
                                                              {"STRING_KENNZ_010_01", &filter.user}};
    // The texts are taken as typed, without trimming; an empty one leaves its condition out.
    for (const auto& [field, text] : filters) {
        if (!text->isEmpty())
            lines << QStringLiteral("AND ") + containsCondition(QLatin1String(field), *text);
    }
    // IDENTIFIKATION_KENNZ_01 ends each of the orders, so rows with the same parameter or user
    // follow it. It also stands in for the time in the DateTime order, where DATETIME_01 is not
    // used.
    switch (filter.order) {
    case ParameterLogOrder::ParameterName:
        lines << QStringLiteral("ORDER BY STRING_KENNZ_200_01, IDENTIFIKATION_KENNZ_01 ");
        break;
    case ParameterLogOrder::User:
        lines << QStringLiteral("ORDER BY STRING_KENNZ_010_01, IDENTIFIKATION_KENNZ_01 ");
        break;
    case ParameterLogOrder::DateTime:
        lines << QStringLiteral("ORDER BY IDENTIFIKATION_KENNZ_01 ");
        break;
    }
    return lines;
}

QStringList scanNumberKinds()
{
    return itemTexts<NumberKind>(kScanNumberKinds);
}

QStringList scanOrders()
{
    return itemTexts<OrderItem>(kScanOrders);
}

QStringList webServiceNumberKinds()
{
    return itemTexts<NumberKind>(kWebServiceNumberKinds);
}

QStringList webServiceOrders()
{
    return itemTexts<OrderItem>(kWebServiceOrders);
}

QStringList logStatusItems()
{
    QStringList items;
    for (const char* item : kStatusItems)
        items << QString::fromUtf8(item);
    return items;
}

std::optional<QStringList> scanLogStatement(const LogSearch& search, QString& error)
{
    return logStatement(QStringLiteral("JyvantoCopyScan"), QStringLiteral("ProcessDateTime"),
                        QStringLiteral("Status"), kScanNumberKinds, kScanOrders, search, error);
}

std::optional<QStringList> webServiceLogStatement(const LogSearch& search, QString& error)
{
    return logStatement(QStringLiteral("WS_LOG"), QStringLiteral("ACTION_DATE"),
                        QStringLiteral("ACTION_STATUS"), kWebServiceNumberKinds, kWebServiceOrders, search,
                        error);
}

QStringList smtpProcessItems()
{
    QStringList items;
    for (const char* item : kSmtpProcessItems)
        items << QString::fromUtf8(item);
    return items;
}

// The text "ab c*" becomes "AB%C%". Upper case matches the columns that the search wraps in
// Upper().
QString smtpSearchPattern(const QString& text)
{
    QString pattern = sqlUpper(text);
    pattern.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char(' '), QLatin1Char('%'));
    return pattern;
}

std::optional<QStringList> smtpSearchStatement(const SmtpSearch& search)
{
    const QString pattern = smtpSearchPattern(search.text);
    // True when the pattern holds only wildcards. That includes an empty text, since 0 equals 0,
    // and one of blanks or stars; such a search skips the text condition and lists all mails the
    // other filters allow.
    const bool everything = pattern.count(QLatin1Char('%')) == pattern.size();
    // Counted on the typed text, so "a*" is refused with its two characters while "*" passes.
    if (!everything && search.text.size() < 3)
        return std::nullopt;

    // The left outer join keeps mails that have no matching ADR row; their KURZNAME is null.
    QStringList lines{QStringLiteral("select SMTP_PROTOCOL.*, ADR.KURZNAME from ~SMTP_PROTOCOL"),
                      QStringLiteral("left outer join ~ADR ADR on ADR.ADRNR=SMTP_PROTOCOL.ADRNR"),
                      QStringLiteral("where SMTP_PROTOCOL.ID > 0")};
    if (!everything) {
        const QString literal = QStringLiteral("('%") + likePattern(pattern) + QStringLiteral("%')");
        // The first column opens the bracket and the others follow with "or"; the bracket closes
        // after the loop, so the date and process filters apply to the whole group.
        bool first = true;
        for (const SmtpColumn& column : kSmtpColumns) {
            const QString expression = QString::fromUtf8(column.expression);
            lines << (first ? QStringLiteral("and ( ") : QStringLiteral("or ")) +
                         (column.upper ? QStringLiteral("Upper(%1)").arg(expression) : expression) +
                         QStringLiteral(" like ") + literal;
            first = false;
        }
        lines << QStringLiteral(")");
    }
    if (search.from.isValid())
        lines << QStringLiteral("and SMTP_PROTOCOL.ERFDAT >= ") + GetSQLDate(search.from);
    if (search.process > 0 && search.process < int(std::size(kSmtpProcessItems)))
        lines << QStringLiteral("and VorgangNr=%1").arg(search.process - 1);
    lines << QStringLiteral("ORDER BY SMTP_PROTOCOL.ID");
    if (search.descending)
        lines << QStringLiteral("DESC");
    return lines;
}

QStringList smtpAttachmentsStatement(qint64 mailId)
{
    return {QStringLiteral("select FileName, FilePath from ~SMTP_PROTOCOL_Attachments"),
            QStringLiteral("where SMTP_PROTOCOL_ID = ") + GetSQLInt(mailId), QStringLiteral("order by ID")};
}

// Works in two passes: the rows are first grouped into documents in ID order, then each document
// is checked for pages 1 to its total. With the same numbers and a total of 3, the logged pages 1,
// 2, 1 form two documents; the first lacks page 3, the second pages 2 and 3.
QStringList findMissingPages(AdoQuery* rows)
{
    // A document is the run of pages of one set of numbers and page count; a page
    // number met again starts the next document of those numbers.
    struct Document
    {
        QString fileName;
        int total = 0;
        QSet<int> scanned;
    };
    std::vector<Document> documents;
    // Holds indexes and not pointers, because documents may move its elements when it grows.
    QHash<QString, std::size_t> current; // numbers and page count -> open document

    xQueryReset reset(rows);
    QStringList columns;
    // The same column list feeds the select and the key, so a number added to kDocumentNumbers
    // takes part in both.
    for (const char* column : kDocumentNumbers)
        columns << QLatin1String(column);
    // Rows with a total of 1 are left out, as they have no further page to miss; the order by ID
    // is what lets a repeated page number mark a new document.
    OpenQryAdo(rows, {QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                          QStringLiteral(", FileName, AktuelleSeitenNr, GesamtSeitenAnzahl"),
                      QStringLiteral("from ~JyvantoCopyScan where GesamtSeitenAnzahl > 1"),
                      QStringLiteral("order by ID")});
    for (; !rows->eof(); rows->next()) {
        const int total = xGetFieldAsInteger(rows, QStringLiteral("GesamtSeitenAnzahl"));
        const int page = xGetFieldAsInteger(rows, QStringLiteral("AktuelleSeitenNr"));
        // The separator keeps neighbouring numbers apart: 1 and 23 would otherwise give the same
        // key as 12 and 3.
        QString key = QString::number(total);
        for (const QString& column : std::as_const(columns))
            key += QLatin1Char('|') + QString::number(xGetFieldAsInteger(rows, column));
        auto open = current.find(key);
        // On a repeated page, the insert replaces the index stored under the key, so later pages
        // go to the new document and the old one takes no more.
        if (open == current.end() || documents[*open].scanned.contains(page)) {
            documents.push_back({xGetFieldAsString(rows, QStringLiteral("FileName")), total, {}});
            open = current.insert(key, documents.size() - 1);
        }
        documents[*open].scanned.insert(page);
    }

    QStringList missing;
    for (const Document& document : documents) {
        for (int page = 1; page <= document.total; ++page) {
            if (!document.scanned.contains(page))
                missing << QStringLiteral("\"%1\": Seite %2 fehlt!").arg(document.fileName).arg(page);
        }
    }
    return missing;
}

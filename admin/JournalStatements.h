#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class AdoQuery;

// Statements of the journal pages "Logbuch", built from their filters, without widgets.
// Every typed text and number reaches SQL formatted; the statements keep the "~" table
// markers.

// Parameter journal (vdiv rows "AENDERUNG_PARAMETER").
enum class ParameterLogOrder
{
    DateTime = 0,      // "Datum/Uhrzeit"
    ParameterName = 1, // "Parameter-Name und Datum/Uhrzeit"
    User = 2,          // "QUORAN User und Datum/Uhrzeit"
};

struct ParameterLogFilter
{
    QString parameter; // part of the parameter's name
    QString change;    // part of the change text
    QString user;      // part of the program user
    ParameterLogOrder order = ParameterLogOrder::DateTime;
};

QStringList parameterLogStatement(const ParameterLogFilter& filter);

// "field like '%text%'" for a typed text: apostrophes doubled, "%" and "_" stay
// wildcards. A text with an apostrophe also matches the stored form the program
// writes, where "´" stands for the apostrophe.
QString containsCondition(const QString& field, const QString& text);

// Filters of the scan log and of the web-service log.
enum class DateChoice
{
    None = -1,
    On = 0,   // "Am"
    From = 1, // "Ab"
};

struct LogSearch
{
    DateChoice dateChoice = DateChoice::None;
    QDate date;
    int numberKind = 0; // item of the "Nur:" combo; 0 is the empty item
    QString number;     // typed value of that kind
    int status = 0;     // item of "Nur Status:": "Alle", "Unverarbeitet", "Verarbeitet", "Fehler"
    int order = -1;     // item of "Sortierung:"; -1 when none is chosen
};

// Items of the combos, in their order.
QStringList scanNumberKinds();
QStringList scanOrders();
QStringList webServiceNumberKinds();
QStringList webServiceOrders();
QStringList logStatusItems();

// The statements; std::nullopt with the message in error when the typed number of a
// kind that needs an integer is none.
std::optional<QStringList> scanLogStatement(const LogSearch& search, QString& error);
std::optional<QStringList> webServiceLogStatement(const LogSearch& search, QString& error);

// SMTP log.
struct SmtpSearch
{
    QString text;    // searched in sender, recipient, subject, text, contact and numbers
    QDate from;      // "Ab:"; a null date restricts nothing
    int process = 0; // "Alle", "Auto-Auftrag", "Auto-Rechnung", "Auto-Rechnungsprotokoll", "Werkstatt"
    bool descending = false;
};

QStringList smtpProcessItems();
// The search text as a LIKE pattern: "*" becomes "%", upper case, blanks become "%".
QString smtpSearchPattern(const QString& text);
// The statement; std::nullopt when the text is too short to search (one or two
// characters that are not all "*").
std::optional<QStringList> smtpSearchStatement(const SmtpSearch& search);
// The attachments of one mail: FileName and FilePath.
QStringList smtpAttachmentsStatement(qint64 mailId);

// Multi-page documents of the scan log with a page that was not scanned: one line
// "\"<file>\": Seite <p> fehlt!" per missing page, named after the document's first
// logged page. The pages of one set of numbers (a missing number counting as 0)
// and page count, in the order logged, form one document until a page number comes
// again: that page starts the next document. DbError passes on.
QStringList findMissingPages(AdoQuery* rows);

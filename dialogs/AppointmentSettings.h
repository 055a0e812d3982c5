#pragma once

#include <QString>
#include <QStringList>

class AdoQuery;

// What the appointment editors store and read, apart from their windows.

inline constexpr const char* kAppointmentKindName = "TERMINART";
inline constexpr const char* kAppointmentTypeName = "TERMINTYP";
// Switch: appointment bars of the job calendar take the colour of their kind.
inline constexpr const char* kBarColourSwitch = "QZ_COL_TERMART";
// vdiv kind of the order appointment rules.
inline constexpr const char* kOrderAppointmentRule = "AUFTRAG_TERMIN_OPTIONEN";
// Shipping kind of a rule that applies to every order.
inline constexpr const char* kAllShippingKinds = "[! Alle Versandarten !]";

// A kind number as stored: read as a whole number (99 when it is none) and written
// with at least two digits ("7" gives "07", "123" stays).
QString normalisedKindNumber(const QString& typed);

// Rewrites the switch in one transaction: every row of its name deleted, then the row
// "1" inserted when on. Rows that already say so (only the row "1" when on, none when
// off) are left as they are. Throws DbError; then nothing has changed.
void writeBarColourSwitch(AdoQuery* query, bool on);

// Number for a new rule: one above the highest stored, 1 when there is none. Throws
// DbError.
int nextRuleNumber(AdoQuery* query);

// The pick lists of the rules' grid.
struct RulePickLists
{
    QStringList actions;       // job-kind article names, then the action texts rules use
    QStringList jobKinds;      // names of the articles of kind 4
    QStringList kinds;         // texts of the appointment kinds
    QStringList staff;         // staff short codes
    QStringList shippingKinds; // VERSART, sorted
};
// Reads every list; throws DbError. The query is closed and cleared on every path.
RulePickLists readRulePickLists(AdoQuery* query);

// Times of day a rule offers: "00:00" to "23:45" in steps of 15 minutes, then "23:59".
QStringList ruleTimes();

// The warning for a rule without a shipping kind (before it gets all kinds).
QString missingShippingKindWarning();
// The question for a rule whose reference date orders of its kind do not have; empty
// when the pair is possible.
QString impossibleRuleQuestion(const QString& referenceDate, const QString& orderKind);

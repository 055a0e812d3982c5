/*
 * Stores and loads the settings behind the appointment editors and supplies their fixed times and
 * messages. The database functions work on a query borrowed from the caller: an xQueryReset is set
 * up first, then statements are opened and read row by row on that one query, so its earlier
 * result is gone afterwards. Only the bar colour switch is written here, and it is read first so
 * that an unchanged setting causes no write. The remaining functions just turn their arguments
 * into a value or text and need no database.
 */
#include "dialogs/AppointmentSettings.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"

namespace {

// Turns the header's plain character constants into the QString that the parameter functions are
// called with.
QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// The non-empty texts of the statement's first column, in order.
QStringList readTexts(AdoQuery* query, const QStringList& lines, const QString& field)
{
    QStringList texts;
    // No reset in here: the caller holds the xQueryReset, so several lists can be read one after
    // the other on the same query.
    OpenQryAdo(query, lines);
    for (; !query->eof(); query->next()) {
        const QString value = xGetFieldAsString(query, field);
        if (!value.isEmpty())
            texts.append(value);
    }
    return texts;
}

} // namespace

QString normalisedKindNumber(const QString& typed)
{
    bool ok = false;
    // The whole trimmed text must be a number: " 7 " is accepted, while "7a", "1.5", an empty text
    // or a number beyond the int range clear ok and lead to 99.
    int number = typed.trimmed().toInt(&ok);
    if (!ok)
        number = 99;
    // The precision pads the digits with zeros and does not count a sign: 0 gives "00", -5 gives
    // "-05".
    return QString::asprintf("%2.2d", number);
}

namespace {

// The variants stored under the switch's name, as stored.
QStringList barColourSwitchRows(AdoQuery* query)
{
    // Ends with this function, so the caller's own statements start after the reading is over.
    xQueryReset reset(query);
    OpenQryAdo(query, {QStringLiteral("SELECT PARAMVARIANTE FROM ~JYVPARAM WHERE PARAMNAME = ") +
                       GetSQLString(kBarColourSwitch)});
    // Every row is collected, not just the first, so that surplus variants are noticed by the
    // comparison in writeBarColourSwitch.
    QStringList variants;
    for (; !query->eof(); query->next())
        variants.append(xGetFieldAsString(query, QStringLiteral("PARAMVARIANTE")));
    return variants;
}

} // namespace

void writeBarColourSwitch(AdoQuery* query, bool on)
{
    // Rows that already say what the box says stay as they are (with every column).
    const QStringList stored = barColourSwitchRows(query);
    // The whole list is compared: for "on", the rows "1" and "2" together, or "1" twice, do not
    // count as already set and are rewritten; for "off", a single row of whatever variant is
    // enough to go on.
    if (on ? stored == QStringList{QStringLiteral("1")} : stored.isEmpty())
        return;
    // Declared before the transaction and so destroyed after it: when a statement throws, the
    // transaction ends first and the query is reset last.
    xQueryReset reset(query);
    DbTransaction transaction(query);
    // Deleting comes first in both cases, so switching on leaves no old row beside the new "1".
    DeleteParam(query, text(kBarColourSwitch), QString());
    if (on)
        ParamWriteParams(query, text(kBarColourSwitch), QStringLiteral("1"), QString());
    // Reached only when no statement has thrown; leaving earlier drops the deletion together with
    // the insertion.
    transaction.commit();
}

int nextRuleNumber(AdoQuery* query)
{
    xQueryReset reset(query);
    // The number is only calculated, not reserved: until a rule with it is stored, a second call
    // returns the same one.
    OpenQryAdo(query,
               {QStringLiteral("SELECT MAX(IDENTIFIKATION_KENNZ_01) + 1 as MAXIMUM FROM ~vdiv "),
                QStringLiteral("WHERE IDENTIFIKATION_STRING =") + GetSQLString(kOrderAppointmentRule)});
    // No rule yet: the maximum is NULL.
    const int next = xGetFieldAsInteger(query, QStringLiteral("MAXIMUM"));
    // With 7 as the highest number the statement gives 8. A result of 0 or less is replaced as
    // well, so a new rule never gets a number below 1.
    return next > 0 ? next : 1;
}

RulePickLists readRulePickLists(AdoQuery* query)
{
    xQueryReset reset(query);
    RulePickLists lists;
    lists.jobKinds = readTexts(query,
                               {QStringLiteral("SELECT BEZEICHNUNG FROM ~MART "),
                                QStringLiteral("WHERE ARTIKELART = 4 AND BEZEICHNUNG > ") + GetSQLString(""),
                                QStringLiteral("ORDER BY BEZEICHNUNG")},
                               QStringLiteral("BEZEICHNUNG"));
    // Starts as a copy, so that the texts added below do not show up among the job kinds.
    lists.actions = lists.jobKinds;
    // Free texts that rules already use are fetched too; without them a stored action that is no
    // article name would be missing from its own pick list.
    const QStringList used =
        readTexts(query,
                  {QStringLiteral("SELECT STRING_KENNZ_160_01 FROM ~vdiv "),
                   QStringLiteral("WHERE IDENTIFIKATION_STRING =") + GetSQLString(kOrderAppointmentRule)},
                  QStringLiteral("STRING_KENNZ_160_01"));
    // The check runs against the growing list, so a text used by many rules is added once:
    // "Aufbau" followed by "AUFBAU" keeps only the first spelling.
    for (const QString& action : used)
        if (!lists.actions.contains(action, Qt::CaseInsensitive))
            lists.actions.append(action);
    // UPPER finds the rows however their name is written, which requires the constant itself to be
    // in capitals. The order is that of the variants, not of the texts.
    lists.kinds = readTexts(query,
                            {QStringLiteral("SELECT PARAMTEXT1 FROM ~JYVPARAM "),
                             QStringLiteral("WHERE UPPER(PARAMNAME) = ") + GetSQLString(kAppointmentKindName),
                             QStringLiteral("ORDER BY PARAMVARIANTE")},
                            QStringLiteral("PARAMTEXT1"));
    // Staff rows with number 0 or below are left out, and readTexts drops those without a short
    // code.
    lists.staff = readTexts(query,
                            {QStringLiteral("SELECT KURZZEICHEN FROM ~PERS "),
                             QStringLiteral("WHERE PERSNR > 0 "), QStringLiteral("ORDER BY KURZZEICHEN")},
                            QStringLiteral("KURZZEICHEN"));
    lists.shippingKinds =
        readTexts(query, {QStringLiteral("SELECT Bezeichnung FROM ~VERSART ORDER BY Bezeichnung")},
                  QStringLiteral("Bezeichnung"));
    return lists;
}

QStringList ruleTimes()
{
    QStringList times;
    // Minutes since midnight: 615 gives "10:15", and the last value below 1440 is 1425, which
    // gives "23:45".
    for (int minutes = 0; minutes < 24 * 60; minutes += 15)
        times.append(QString::asprintf("%02d:%02d", minutes / 60, minutes % 60));
    // Not a multiple of 15, so the loop cannot produce it; appending it last keeps the list
    // ascending.
    times.append(QStringLiteral("23:59"));
    return times;
}

QString missingShippingKindWarning()
{
    // The [LF] marks are returned as literal characters, unlike the real line breaks in
    // impossibleRuleQuestion.
    return QStringLiteral(
        "ACHTUNG: Keine Versandart ausgewählt.[LF][LF]Dies bedeutet, dass später im Auftrag "
        "dieser Termin für ALLE VERSANDARTEN erstellt wird.[LF][LF]Es wird jetzt automatsch "
        "Versandart: \"Alle Versandarten\" eingetragen.");
}

QString impossibleRuleQuestion(const QString& referenceDate, const QString& orderKind)
{
    // Both arguments are compared exactly, including case, so they must be passed in the spelling
    // used here. A different reference date is possible with every order kind.
    if (referenceDate != QLatin1String("DispoBis"))
        return {};
    QString kindLine;
    QString reason;
    if (orderKind == QLatin1String("Verkauf")) {
        kindLine = QStringLiteral("und gleichzeitig die Auftragsart [Verkauf] angegeben.");
        reason =
            QStringLiteral("Eine solche Kombination ist nicht möglich, weil in einem Verkaufs Auftrag das "
                           "Datum [DispoBis] NICHT vorhanden ist...");
    } else if (orderKind == QLatin1String("Mietartikelverkauf")) {
        kindLine = QStringLiteral("und gleichzeitig die Auftragsart [Mietartikelverkauf] angegeben.");
        reason =
            QStringLiteral("Eine Solche Kombination ist nicht möglich, weil in einem Mietartikel-Verkaufs "
                           "Auftrag das Datum [DispoBis] NICHT vorhanden ist...");
    } else {
        // The other order kinds raise no question; the empty result means the rule can be kept
        // without asking.
        return {};
    }
    // The empty entries become blank lines around the reason once the parts are joined.
    return QStringList{QStringLiteral("Sie haben als Grundlage für die zukünftige Terminerstellung das "
                                      "Bezugsdatum [DispoBis] "),
                       kindLine,
                       QString(),
                       reason,
                       QString(),
                       QStringLiteral("Wollen Sie diesen Datensatz weiter bearbeiten?")}
        .join(QStringLiteral("\r\n"));
}

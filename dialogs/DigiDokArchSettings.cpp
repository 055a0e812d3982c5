/*
 * Loads the archiving and ELO settings from parameter rows, checks edited values against column
 * widths and writes back the differences. The same structure is used twice: as the current input
 * and as the state first shown, and comparing the two decides what is checked and written. A
 * caller reads first, keeps that copy as shown, calls digiDokArchInputError() and writes only when
 * it returns an empty text. Reads and most writes go through the one query passed in, so each
 * result is finished before the next statement.
 */
#include "dialogs/DigiDokArchSettings.h"

#include "dialogs/ChangeWriter.h"
#include "dialogs/DeclaredRow.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/xBibMessages.h"

#include <optional>
#include <tuple>

namespace {

// Names both the main switch and the printer rows. The variant tells them apart: "1" for the
// switch, the branch or STANDARD for a printer.
const QString kArchive = QStringLiteral("DIGIDOKARCH");
const QString kElo = QStringLiteral("ELO2QUORAN");
// This row holds server and database in its two text columns, the next one user and password.
const QString kEloServerRow = QStringLiteral("DB1");
const QString kEloUserRow = QStringLiteral("DB2");
const QString kEloUseUser = QStringLiteral("UseSQLUser");
const QString kOn = QStringLiteral("1");
constexpr int kText1Width = 100;
constexpr int kText2Width = 60;

QString text1(const QString& value)
{
    return QStringLiteral("PARAMTEXT1=") + GetSQLString(value);
}

void writeSwitch(AdoQuery* qry, const QString& name, const QString& variant, bool on)
{
    if (on)
        ParamWriteParams(qry, name, variant, text1(QStringLiteral("Aktiviert")));
    else
        DeleteParam(qry, name, variant);
}

QStringList branches(AdoQuery* qry)
{
    // The list is complete before the query is reset, so the caller can use the same query again
    // for each branch.
    xQueryReset reset(qry);
    OpenQryAdo(qry, QStringList{QStringLiteral(" select FILIALE from ~FILIALEN FILIALEN ORDER BY FILIALE")});
    QStringList list;
    for (; !qry->eof(); qry->next())
        list.append(xGetFieldAsString(qry, QStringLiteral("FILIALE")));
    return list;
}

// The stored password exactly as it is (the text readers trim).
QString storedPassword(AdoQuery* qry)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, QStringList{declaredRowSelect(RowDeclaration::jyvParam(kElo, kEloUserRow))});
    // A missing row gives a null string, which compares equal to an empty password.
    return qry->isEmpty() ? QString() : qry->fieldByName(QStringLiteral("PARAMTEXT2")).value().toString();
}

} // namespace

DigiDokArchSettings readDigiDokArchSettings(AdoQuery* qry, bool multiBranch)
{
    DigiDokArchSettings s;
    for (size_t i = 0; i < kArchiveSwitches.size(); ++i)
        s.switches[i] = CheckParam(qry, QString::fromUtf8(kArchiveSwitches[i].name), kOn);
    const QStringList rows = multiBranch ? branches(qry) : QStringList{kStandardBranch};
    for (const QString& branch : rows)
        s.printers.append({branch, GetParamText1(qry, kArchive, branch, {})});
    s.eloServer = GetParamText1(qry, kElo, kEloServerRow, {});
    s.eloDatabase = GetParamText2(qry, kElo, kEloServerRow, {});
    s.eloUseUser = CheckParam(qry, kElo, kEloUseUser);
    s.eloUser = GetParamText1(qry, kElo, kEloUserRow, {});
    s.eloPassword = storedPassword(qry);
    return s;
}

bool digiDokArchStoredOn(AdoQuery* qry)
{
    return CheckParam(qry, kArchive, kOn);
}

namespace {

// The printer shown for a branch; none for a branch that was not listed.
std::optional<QString> shownPrinter(const DigiDokArchSettings& shown, const QString& branch)
{
    // An empty optional differs from every string, even an empty one. An unlisted branch therefore
    // counts as changed, while a listed branch without a printer equals an empty input.
    for (const auto& [listed, printer] : shown.printers)
        if (listed == branch)
            return printer;
    return std::nullopt;
}

} // namespace

QString digiDokArchInputError(const DigiDokArchSettings& s, const DigiDokArchSettings& shown)
{
    // The length counts after trimming: 100 characters with a trailing space pass, 101 are
    // refused.
    for (const auto& [branch, printer] : s.printers)
        if (printer != shownPrinter(shown, branch) && printer.trimmed().size() > kText1Width)
            return inputTooLongMessage(QStringLiteral("Archiv-Drucker (%1)").arg(branch), kText1Width);
    // The password alone is compared and measured untrimmed because it is stored that way; 60
    // characters pass, and a 61st, even a space, is refused.
    const QList<std::tuple<QString, QString, QString, int>> fields{
        {QStringLiteral("Server"), s.eloServer.trimmed(), shown.eloServer.trimmed(), kText1Width},
        {QStringLiteral("Datenbank"), s.eloDatabase.trimmed(), shown.eloDatabase.trimmed(), kText2Width},
        {QStringLiteral("Benutzer"), s.eloUser.trimmed(), shown.eloUser.trimmed(), kText1Width},
        {QStringLiteral("Passwort"), s.eloPassword, shown.eloPassword, kText2Width}};
    for (const auto& [label, value, before, width] : fields)
        if (value != before && value.size() > width)
            return inputTooLongMessage(label, width);
    return {};
}

void writeDigiDokArchSettings(AdoQuery* qry, const DigiDokArchSettings& s, const DigiDokArchSettings& shown)
{
    DbTransaction transaction(qry);
    for (size_t i = 0; i < kArchiveSwitches.size(); ++i)
        if (s.switches[i] != shown.switches[i])
            writeSwitch(qry, QString::fromUtf8(kArchiveSwitches[i].name), kOn, s.switches[i]);
    ChangeWriter writer(qry);
    for (const auto& [branch, printer] : s.printers)
        if (!branch.isEmpty())
            writer.assign(kArchive, branch, text1(printer), printer != shownPrinter(shown, branch));
    writer.assign(kElo, kEloServerRow, text1(s.eloServer), s.eloServer != shown.eloServer);
    writer.assign(kElo, kEloServerRow, QStringLiteral("PARAMTEXT2=") + GetSQLString(s.eloDatabase),
                  s.eloDatabase != shown.eloDatabase);
    if (s.eloUseUser != shown.eloUseUser)
        writeSwitch(qry, kElo, kEloUseUser, s.eloUseUser);
    // Asked before the user name is written, because that write can create the row. Asked
    // afterwards, a new row would look as if it had been stored all along and the password step
    // could be skipped.
    const bool userRowStored = CheckParam(qry, kElo, kEloUserRow);
    writer.assign(kElo, kEloUserRow, text1(s.eloUser), s.eloUser != shown.eloUser);
    if (s.eloPassword != shown.eloPassword || !userRowStored) {
        // The password through a bound value: no trimming, no apostrophe rule.
        QObject owner;
        // The separate query uses the same connection as qry and is deleted with owner at the end
        // of this block.
        const RowDeclaration password = RowDeclaration::jyvParam(kElo, kEloUserRow);
        postRowValues(createRowQuery(&owner, qry->connection(), password), password,
                      {{QStringLiteral("PARAMTEXT2"), s.eloPassword}});
    }
    transaction.commit();
}

/*
 * Records parameter changes as rows of the table ~vdiv. The entry point hands its arguments to
 * writeRow and turns a standard exception from there into false. writeRow settles the name,
 * rejects empty input before it touches the database, takes computer, desktop user and clock from
 * uiServices() and joins ready-made SQL literals into one INSERT. The same query object serves
 * first the lookup of the next number and then the INSERT, under an xQueryReset each time.
 */
#include "paramtree/ParameterJournal.h"

#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"
#include "lib/ui/UiServices.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <exception>

namespace {

// Widths of the text columns written.
constexpr int kJournalNameWidth = 200;
// Equals the width in the name of the target column, STRING_KENNZ_160_01; the other widths match
// their columns in the same way.
constexpr int kActionWidth = 160;
constexpr int kUserWidth = 10;
constexpr int kDesktopUserWidth = 200;

// Without a selection model or a selected index the result is empty, which writeRow treats as
// nothing to record.
QString selectedCaption(const QAbstractItemView* tree)
{
    const QItemSelectionModel* selection = tree->selectionModel();
    if (!selection)
        return {};
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.isEmpty())
        return {};
    return selected.first().data(Qt::DisplayRole).toString().trimmed();
}

QString text(const QString& value, int width)
{
    // Cuts before quoting: the other way round, a long text would lose the closing quote of its
    // literal.
    return GetSQLString(value.left(width));
}

int nextNumber(AdoQuery* Query)
{
    xQueryReset reset(Query);
    OpenQryAdo(Query, {QStringLiteral("SELECT MAX(IDENTIFIKATION_KENNZ_01) AS NEXTNR FROM ~vdiv "),
                       QStringLiteral("WHERE (IDENTIFIKATION_KENNZ_02 = %1)").arg(kJournalKennz02),
                       QStringLiteral("AND (IDENTIFIKATION_KENNZ_03 = %1)").arg(kJournalKennz03),
                       QStringLiteral("AND (IDENTIFIKATION_STRING = ") + GetSQLString(kJournalKind) +
                           QStringLiteral(") ")});
    // With 41 as the highest number stored for this kind and these groups, the new row gets 42.
    return xGetFieldAsInteger(Query, QStringLiteral("NEXTNR")) + 1;
}

bool writeRow(AdoQuery* Query, const QAbstractItemView* ParameterBaum, const QString& s_Param_Name_Direkt,
              const QString& s_Action_Beschreibung, const QString& s_Quoran_User)
{
    // A given tree decides alone: when it has no selected node, s_Param_Name_Direkt is not used as
    // a fallback.
    const QString name = ParameterBaum ? selectedCaption(ParameterBaum) : s_Param_Name_Direkt;
    if (name.isEmpty() || s_Action_Beschreibung.isEmpty())
        return false;
    UiServices& ui = uiServices();
    const QString computer = ui.computerName();
    const QString desktopUser = ui.userName();
    const int number = nextNumber(Query);
    // One clock reading fills both the date and the time column, so the two cannot fall on
    // different sides of midnight.
    const QDateTime now = ui.now();

    // The order must follow the column list of the INSERT below, since the values are matched by
    // position.
    const QStringList values{GetSQLInt(number),
                             GetSQLInt(kJournalKennz02),
                             GetSQLInt(kJournalKennz03),
                             GetSQLString(kJournalKind),
                             text(name, kJournalNameWidth),
                             text(s_Action_Beschreibung, kActionWidth),
                             GetSQLDate(now.date()),
                             GetSQLString(now.time().toString(QStringLiteral("HH:mm"))),
                             text(s_Quoran_User, kUserWidth),
                             text(desktopUser, kDesktopUserWidth),
                             GetSQLString(computer)};
    xQueryReset reset(Query);
    Query->SQL().setLines(
        {QStringLiteral("INSERT INTO ~vdiv "),
         QStringLiteral("( IDENTIFIKATION_KENNZ_01, IDENTIFIKATION_KENNZ_02, IDENTIFIKATION_KENNZ_03, "
                        "IDENTIFIKATION_STRING, "),
         QStringLiteral("STRING_KENNZ_200_01, "), QStringLiteral("STRING_KENNZ_160_01, "),
         QStringLiteral("DATETIME_01, "), QStringLiteral("STRING_KENNZ_005_01, "),
         QStringLiteral("STRING_KENNZ_010_01, "), QStringLiteral("STRING_KENNZ_200_02, "),
         QStringLiteral("MEMO_01  "), QStringLiteral(") "), QStringLiteral("VALUES "), QStringLiteral("( "),
         values.join(QStringLiteral(", ")), QStringLiteral(") ")});
    return ExecQryAdo(Query);
}

} // namespace

bool xParameter_Ueberwachung(AdoQuery* Query, const QAbstractItemView* ParameterBaum,
                             const QString& s_Param_Name_Direkt, const QString& s_Action_Beschreibung,
                             const QString& s_Quoran_User)
{
    try {
        return writeRow(Query, ParameterBaum, s_Param_Name_Direkt, s_Action_Beschreibung, s_Quoran_User);
    } catch (const std::exception&) {
        return false;
    }
}

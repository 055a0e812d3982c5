/*
 * Collects the units in use by articles, fits them into the rows of a unit list, and keeps the job
 * calendar's hour unit. The texts from unitsOfArticles are meant as input for mergeUnits, which
 * works on a copy and touches no database. The hour unit lives in a single parameter row, while
 * replacing a unit updates the article table directly.
 */
#include "dialogs/ArticleUnits.h"

#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"

namespace {

const QString kJobCalendar = QStringLiteral("JOBCAL");
const QString kHourVariant = QStringLiteral("STD");

} // namespace

QStringList unitsOfArticles(AdoQuery* qry)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, {QStringLiteral("Select distinct EINHEIT FROM ~MART ORDER BY EINHEIT")});
    QStringList units;
    for (; !qry->eof(); qry->next()) {
        const QString unit = xGetFieldAsString(qry, QStringLiteral("EINHEIT")).trimmed();
        if (!unit.isEmpty())
            units.append(unit);
    }
    return units;
}

UnitMerge mergeUnits(const QList<QStringList>& rows, const QStringList& units)
{
    UnitMerge merge{rows, {}};
    int next = 0; // the row after the last filled one
    // Looks for the last filled row, so gaps above it stay empty: with "Std", "", "m", "" the next
    // unit goes into the fourth row.
    for (int row = 0; row < rows.size(); ++row)
        if (!rows.at(row).value(0).trimmed().isEmpty())
            next = row + 1;
    for (const QString& unit : units) {
        bool listed = false;
        // Compares with the merged rows, not the original ones, so a unit occurring twice in units
        // is entered once.
        for (const QStringList& row : std::as_const(merge.rows))
            listed = listed || row.value(0).trimmed().compare(unit, Qt::CaseInsensitive) == 0;
        if (listed)
            continue;
        if (next >= merge.rows.size()) {
            merge.leftOver.append(unit);
            continue;
        }
        QStringList& row = merge.rows[next++];
        // A row may have no cells at all, and then there is no cell 0 to assign. Otherwise only
        // cell 0 changes and the other cells stay.
        if (row.isEmpty())
            row.append(unit);
        else
            row[0] = unit;
    }
    return merge;
}

QString hourUnit(AdoQuery* qry)
{
    xQueryReset reset(qry);
    return GetParamText1(qry, kJobCalendar, kHourVariant, QString());
}

void writeHourUnit(AdoQuery* qry, const QString& unit)
{
    // The assignment is passed on as SQL text, so the unit has to be quoted here.
    ParamWriteParams(qry, kJobCalendar, kHourVariant, QStringLiteral("PARAMTEXT1=") + GetSQLString(unit));
}

int replaceArticleUnit(AdoQuery* qry, const QString& oldUnit, const QString& newUnit)
{
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    // A result still open from earlier use is closed before the statement text is replaced.
    if (qry->active())
        qry->close();
    qry->SQL().setLines({QStringLiteral("update ~MART set EINHEIT=") + GetSQLString(newUnit) +
                         QStringLiteral(" where EINHEIT=") + GetSQLStringExact(oldUnit)});
    // The statement is set by hand here, so the "~" before the table name must be resolved before
    // it is executed.
    ChangeSQLTablePrefix(qry);
    const int changed = qry->execSQL();
    transaction.commit();
    return changed;
}

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class AdoQuery;

// The article units beside their list ("ARTEINHEIT"): the units the articles
// use, the hour unit of the job calendar and the replacement of a unit in every
// article. No widgets here; DbError on a database error.

// The distinct non-empty units of the articles (MART.EINHEIT), sorted.
QStringList unitsOfArticles(AdoQuery* qry);

// The article units merged into the grid's rows (column 0 the unit): a unit
// already listed (ignoring case) keeps its row and translations, the others are
// appended after the last filled row; those that no longer fit are leftOver.
struct UnitMerge
{
    QList<QStringList> rows;
    QStringList leftOver;
};
UnitMerge mergeUnits(const QList<QStringList>& rows, const QStringList& units);

// The hour unit of the job calendar ("JOBCAL"/"STD" PARAMTEXT1; empty when none).
QString hourUnit(AdoQuery* qry);
// Writes it at once (empty removes it).
void writeHourUnit(AdoQuery* qry, const QString& unit);

// Replaces the unit in every article, in one transaction; the number of
// articles changed.
int replaceArticleUnit(AdoQuery* qry, const QString& oldUnit, const QString& newUnit);

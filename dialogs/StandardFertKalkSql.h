#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class AdoQuery;

// Main group caption of the tree's root: no group filter.
inline constexpr const char* kAllArticles = "Alle Artikel anzeigen";

// What the article search of the standard production articles filters by.
struct ArticleSearch
{
    QString text; // part of number, description or type; empty: every article
    int kind = 0; // 0 every kind, 1 rental, 2 sale, 3 service, 4 work
    bool groupsShown = true;
    QString oberGruppe; // as stored in the tree; empty or kAllArticles: no group filter
    QString gruppe;
    QString untGruppe;
    QString orderBy; // "ARTNR", "TYP" or "BEZEICHNUNG"; empty: "ARTNR"
};

// The article search over MART; the typed text and the group names reach the
// statement as literals.
QStringList articleSearchSql(const ArticleSearch& search);
// The standard list with the article's description and type, in its own order.
QStringList standardListSql(const QString& orderBy);

// Stores the article as a standard article (replacing its row) in one transaction.
void insertStandardArticle(AdoQuery* qry, const QString& artNr, const QDate& today, const QString& user);
// Removes the article from the standard list.
void removeStandardArticle(AdoQuery* qry, const QString& artNr);

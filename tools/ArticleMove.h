#pragma once

#include <QString>

#include <functional>

class AdoQuery;

// Moving the articles of one main group with what depends on them, the workshop
// articles and orders and, on request, the rental orders from company 2 to company 1.

// The mark of what came from company 2: article flag KENNZ5, the workshop orders'
// KOTRBEZ and the rental orders' flag KENNZ10.
inline constexpr const char* kMovedCompanyMarker = "F2";

// Parameter rows of the settings (JYVPARAM, PARAMNAME "ARTUMZUG").
inline constexpr const char* kArticleMoveParam = "ARTUMZUG";

struct ArticleMoveOptions
{
    QString mainGroup;          // the main group whose articles move
    QString dependentMainGroup; // main group given to moved accessories, set and BOM articles
    QString dependentGroup;     // their group
    bool rentalOrders = false;
    bool activeRentalOrders = false;
};

// The settings as stored (empty texts, unticked boxes when rows are missing); DbError.
ArticleMoveOptions readArticleMoveSettings(AdoQuery* qry);
// Writes the groups and boxes that differ from those read (a ticked box writes its
// row, an unticked one removes it), and the groups whose row is missing, in one
// transaction; a group left as read stays stored as it is. DbError, nothing
// changed then.
void writeArticleMoveSettings(AdoQuery* qry, const ArticleMoveOptions& options,
                              const ArticleMoveOptions& asRead);

// Why the move cannot start; empty when it can. Moved articles need the group that
// their dependent articles are given.
QString articleMoveProblem(const ArticleMoveOptions& options);

// Runs the move in one transaction, writing the protocol line by line (each line
// begins with the time stamp). An error while marking or moving the articles rolls
// everything back: the protocol says so and ends, false with the error text. The group,
// workshop and rental-order steps each run under a savepoint: an error undoes its step
// alone, is written into the protocol and the move goes on; what succeeded is committed.
// When the database has ended the whole transaction instead, the move stops as after an
// article error. A row that should have changed and did not is named as not moved.
bool runArticleMove(AdoQuery* qry, const ArticleMoveOptions& options,
                    const std::function<void(const QString&)>& protocol, QString& error);

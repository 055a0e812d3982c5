#pragma once

#include "dialogs/GridCells.h"
#include "dialogs/ListDeclaration.h"

#include <QString>
#include <QStringList>

#include <optional>

class AdoQuery;

// The templates of the suite's order-budget assistant: ten JYVPARAM names
// "BUDGASSI0" to "BUDGASSI9", each with its name in the row of variant "0" and up
// to 50 lines (variants "01" to "50": default text and cost type). A template
// without a name has no lines.
inline constexpr int kBudgetTemplates = 10;
inline constexpr int kBudgetLines = 50;

// "BUDGASSI" and the template number.
QString budgetTemplateParam(int templateNo);

// The lines of a template as a list: stored by line number with their gaps,
// lines without a default text dropped, the name row spared.
ListDeclaration budgetTemplateLines(int templateNo);

// The names of the ten templates (empty where none is stored). DbError on failure.
QStringList readBudgetTemplateNames(AdoQuery* qry);

// The first typed name too long for its column, as a problem of the template grid
// (row = template, column 1 titled `title`); a name left as read (asRead) is kept.
std::optional<GridProblem> checkBudgetTemplateNames(const QStringList& names, const QString& title,
                                                    const QStringList& asRead = {});

// Stores the names in one transaction: the name row of each template whose name
// differs from the one read (asRead) rewritten, an unnamed template's lines
// deleted; a name left as read stays stored as it is. DbError when anything is
// refused; then nothing has changed.
void saveBudgetTemplateNames(AdoQuery* qry, const QStringList& names, const QStringList& asRead = {});

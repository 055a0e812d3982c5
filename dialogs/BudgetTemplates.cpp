/*
 * Keeps the names and lines of the budget templates as parameter rows, one parameter name per
 * template. The variant separates the two sorts of row: '0' holds the name, everything else is a
 * line. Names are read into a list whose position is the template number, checked for length, and
 * saved against the list as it was read. The lines themselves are only described here, as a
 * ListDeclaration; saving names touches them just to delete those of unnamed templates.
 */
#include "dialogs/BudgetTemplates.h"

#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"

namespace {

// This condition and the next exclude each other, so deleting the name row spares the lines and
// the other way round.
const QString kNameRow = QStringLiteral("PARAMVARIANTE = '0'");
const QString kLineRows = QStringLiteral("PARAMVARIANTE <> '0'");
const QString kText1 = QStringLiteral("PARAMTEXT1");

// The parameter name is always part of the condition, which confines the deletion to one template.
QString deleteRows(int templateNo, const QString& condition)
{
    return QStringLiteral("DELETE FROM ~JYVPARAM WHERE ") + condition + QStringLiteral(" AND PARAMNAME=") +
           GetSQLString(budgetTemplateParam(templateNo));
}

} // namespace

QString budgetTemplateParam(int templateNo)
{
    return QStringLiteral("BUDGASSI") + QString::number(templateNo);
}

ListDeclaration budgetTemplateLines(int templateNo)
{
    ListDeclaration spec;
    spec.paramName = budgetTemplateParam(templateNo);
    spec.rows = kBudgetLines;
    spec.columns = {{QStringLiteral("Text-Vorgabe"), kText1, 300},
                    {QStringLiteral("Kostenart/Konto"), QStringLiteral("PARAMTEXT2"), 130}};
    // Column 0 is the default text: a line without it is dropped even when a cost type is entered.
    spec.decidingColumn = 0;
    spec.variant = ListVariant::QuotedRowNumber;
    spec.rowsAtVariant = true;
    // Without this condition, rewriting the lines would also remove the template's name row.
    spec.deleteCondition = kLineRows;
    return spec;
}

QStringList readBudgetTemplateNames(AdoQuery* qry)
{
    QStringList names;
    xQueryReset reset(qry);
    for (int t = 0; t < kBudgetTemplates; ++t) {
        OpenQryAdo(qry, {QStringLiteral("select PARAMTEXT1 FROM ~JYVPARAM where PARAMNAME=") +
                         GetSQLString(budgetTemplateParam(t)) + QStringLiteral(" AND ") + kNameRow +
                         QStringLiteral(" ORDER BY PARAMNAME")});
        // A missing row still adds an entry; skipping it would shift the names of all later
        // templates.
        names.append(qry->eof() ? QString() : xGetFieldAsString(qry, kText1));
    }
    return names;
}

std::optional<GridProblem> checkBudgetTemplateNames(const QStringList& names, const QString& title,
                                                    const QStringList& asRead)
{
    for (int t = 0; t < names.size(); ++t) {
        // A name left as read is not checked, so an overlong name already stored does not block
        // saving the others.
        if (t < asRead.size() && names.at(t) == asRead.at(t))
            continue;
        // The name is placed in column 1 behind an empty column 0, so a problem points to the
        // column that carries the title.
        GridRowReader reader({QString(), storedText(names.at(t))}, t, {QString(), title});
        reader.text(1, kText1);
        if (reader.problem())
            return reader.problem();
    }
    return std::nullopt;
}

void saveBudgetTemplateNames(AdoQuery* qry, const QStringList& names, const QStringList& asRead)
{
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    for (int t = 0; t < kBudgetTemplates; ++t) {
        // A list shorter than the number of templates yields empty names here, and those templates
        // lose their lines; pass a name for every template.
        const QString name = names.value(t).trimmed();
        // Compares the untrimmed text, so an added blank counts as a change. Without asRead every
        // template counts as changed and is rewritten.
        const bool unchanged = t < asRead.size() && names.value(t) == asRead.at(t);
        if (unchanged && !name.isEmpty())
            continue;
        if (unchanged) { // still unnamed: no lines of its own
            ExecQryAdo(qry, {deleteRows(t, kLineRows)});
            continue;
        }
        // Deleting and inserting covers a first name, a new name and a removed name alike, with no
        // need to know whether the row exists.
        ExecQryAdo(qry, {deleteRows(t, kNameRow)});
        if (!name.isEmpty())
            ExecQryAdo(qry,
                       {QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES(") +
                        GetSQLString(budgetTemplateParam(t)) + QStringLiteral(",'0',") + GetSQLString(name) +
                        QStringLiteral(")")});
        else
            ExecQryAdo(qry, {deleteRows(t, kLineRows)});
    }
    // One commit for all templates: if a statement throws at the fifth, the first four are undone
    // too.
    transaction.commit();
}

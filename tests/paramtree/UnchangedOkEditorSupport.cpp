// Seeds and scripts shared by the editor rows of tst_unchangedok.
#include "tests/paramtree/UnchangedOkRows.h"

#include "tests/support/GridInput.h"

#include <QTableView>
#include <QTest>

namespace unchangedok {

// A JYVPARAM row as a person with an SQL tool or another program left it: name and
// variant as given (no change of case), the columns given, and hostile values in
// columns no dialog shows.
QString storedRow(const QString& name, const QString& variant, const Columns& columns)
{
    QString names = QStringLiteral("PARAMNAME,PARAMVARIANTE");
    QString values = literal(name) + QLatin1Char(',') + literal(variant);
    const Columns unshown{{QStringLiteral("PARAMTEXT5"), literal(QStringLiteral(" fünf's  "))},
                          {QStringLiteral("PARAMINT6"), QString::number(kHostileInt)},
                          {QStringLiteral("PARAMFLOAT5"), kHostileFloat},
                          {QStringLiteral("BESCHREIBUNG"), literal(QStringLiteral(" Beschreibung's  "))}};
    for (const auto& [column, value] : columns + unshown) {
        names += QLatin1Char(',') + column;
        values += QLatin1Char(',') + value;
    }
    return QStringLiteral("INSERT INTO ~JYVPARAM (%1) VALUES (%2)").arg(names, values);
}

// Rows of a list: variant -> PARAMTEXT1 (further columns in extra, by variant).
QStringList storedList(const QString& name, const QList<QPair<QString, QString>>& texts,
                       const std::map<QString, Columns>& extra)
{
    QStringList rows;
    for (const auto& [variant, text] : texts) {
        Columns columns{{QStringLiteral("PARAMTEXT1"), literal(text)}};
        if (const auto found = extra.find(variant); found != extra.end())
            columns += found->second;
        rows << storedRow(name, variant, columns);
    }
    return rows;
}

bool shown(QDialog& dialog)
{
    dialog.show();
    if (QTest::qWaitForWindowExposed(&dialog))
        return true;
    QTest::qFail("Dialog nicht gezeigt", __FILE__, __LINE__);
    return false;
}

// The dialog shown, then OK.
dispatchtest::Script shownThenOk()
{
    return [](QDialog& dialog) { return shown(dialog) ? pressOk()(dialog) : int(QDialog::Rejected); };
}

// Types a text into a cell of the dialog's grid (found by its name), then presses OK.
dispatchtest::Script typingInGrid(const char* grid, int row, int column, const QString& text)
{
    return [=](QDialog& dialog) {
        if (!shown(dialog))
            return int(QDialog::Rejected);
        auto* view = dialog.findChild<QTableView*>(QString::fromLatin1(grid));
        if (!view || !testsupport::typeIntoCell(view, row, column, text)) {
            QTest::qFail("Zelle zum Tippen nicht gefunden", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        return pressOk()(dialog);
    };
}

UnchangedRow okOnly(int node, const QStringList& seed)
{
    UnchangedRow row;
    row.node = node;
    row.seed = seed;
    row.answers = [](Run& run) { run.h.script(shownThenOk()); };
    row.journal = std::nullopt;
    return row;
}

// A row of a list family with exactly one value typed: that row changes, every other
// row stays byte for byte.
UnchangedRow oneValueTyped(int node, const QStringList& seed, const char* grid, int gridRow, int column,
                           const QString& text, const QStringList& changes)
{
    UnchangedRow row = okOnly(node, seed);
    row.what = QStringLiteral("ein Wert getippt");
    row.answers = [=](Run& run) { run.h.script(typingInGrid(grid, gridRow, column, text)); };
    row.changes = changes;
    return row;
}

} // namespace unchangedok

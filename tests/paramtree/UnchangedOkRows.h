#pragma once

// The rows of tst_unchangedok: a tree node opened over hostile stored values and
// left as a person leaves it without changing anything (OK, the stored choice, the
// stored answer). Every table is compared before and after: only the rows a row
// names may differ. Rows come from UnchangedOkEntryRows.cpp (input, choice, yes/no
// and picker entries, and the editors of the dispatch itself) and the editor files
// named at editorRows().
#include "tests/paramtree/DispatchHarness.h"
#include "tests/support/FakeUiServices.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

namespace unchangedok {

// What a row's scripts and checks work on.
struct Run
{
    dispatchtest::DispatchHarness& h;
    testsupport::FakeUiServices& ui;
};

struct UnchangedRow
{
    int node = 0;
    // Further rows of a node (a finding, an action) are tagged "node N <what>".
    QString what;
    // Statements ("~" table markers) run on the fresh test database first.
    QStringList seed;
    // Further statements, made once the backend is connected (literals whose quoting
    // depends on it, e.g. backslashes through GetSQLStringExact); run after seed.
    std::function<QStringList()> seedOnBackend;
    // Scripts every dialog (h.script) and every question or picker (ui) of the run.
    std::function<void(Run&)> answers;
    // Table rows that may differ afterwards, each named by the beginning of its dump
    // ("TABLE: a|b|c", the table name in upper case): "+JYVPARAM: AUTOARTNR|1|" an
    // added row, "-JYVPARAM: AUTOARTNR|" removed ones. Every row that differs must be
    // named, and every name must meet a row that differs.
    QStringList changes;
    // The journal actions expected, in order; nullopt: not compared (an entry that
    // makes its journal texts from the run, checked in verify instead).
    std::optional<QStringList> journal = QStringList();
    // Further checks after the run.
    std::function<void(Run&)> verify;
    // Not run: why the node cannot be opened this way (or where its rows are).
    QString notOpened;
};

// The rows of the input, choice, yes/no and picker entries and of the editors the
// dispatch builds itself.
QList<UnchangedRow> entryRows();
// The rows of the nodes that open editor dialogs and list editors; made of the
// rows of the three files below.
QList<UnchangedRow> editorRows();
// UnchangedOkFolderRows.cpp: document folders, file names, number ranges, texts.
QList<UnchangedRow> folderAndTextRows();
// UnchangedOkGridRows.cpp: grid and option editors.
QList<UnchangedRow> gridAndOptionRows();

// ---- scripts ---------------------------------------------------------------------

// TDlgInputPara and every dialog with the editor button bar: a click on OK; the
// dialog's result (a refusal that keeps it open fails the running test).
dispatchtest::Script pressOk();
// chkDlg: ticks the item it preselected and presses OK.
dispatchtest::Script keepChoice();

// ---- seeds -----------------------------------------------------------------------

// An INSERT of a JYVPARAM row: name and variant upper case as the program stores
// them, then the columns with their SQL literals ("PARAMTEXT1", "'x'").
QString paramRow(const QString& name, const QString& variant,
                 const QList<QPair<QString, QString>>& columns = {});
// A text as an SQL literal, apostrophes doubled, CR LF kept.
QString literal(const QString& text);

// ---- editor rows -----------------------------------------------------------------

using Columns = QList<QPair<QString, QString>>;

// A JYVPARAM row as a person with an SQL tool or another program left it: name and
// variant as given (no change of case), the columns given, and hostile values in
// columns no dialog shows.
QString storedRow(const QString& name, const QString& variant, const Columns& columns);
// Rows of a list: variant -> PARAMTEXT1 (further columns in extra, by variant).
QStringList storedList(const QString& name, const QList<QPair<QString, QString>>& texts,
                       const std::map<QString, Columns>& extra = {});
// Shows the dialog as the program does (its values are read as it is shown); false,
// and the running test failed, when it is not shown.
bool shown(QDialog& dialog);
// The dialog shown as the program shows it, then OK.
dispatchtest::Script shownThenOk();
// Types a text into a cell of the dialog's grid (found by its object name), then OK.
dispatchtest::Script typingInGrid(const char* grid, int row, int column, const QString& text);
// The node opened over the seed and closed with OK: nothing may differ.
UnchangedRow okOnly(int node, const QStringList& seed);
// A row of a list family with exactly one value typed: the rows named in changes
// differ, every other row stays byte for byte.
UnchangedRow oneValueTyped(int node, const QStringList& seed, const char* grid, int gridRow, int column,
                           const QString& text, const QStringList& changes);

// Hostile stored values: an apostrophe, outer blanks, CR LF within and at the end.
inline const QString kHostileText = QStringLiteral("  O'Neil \"x\"\r\nZeile 2  \r\n");
// A hostile text that fits a column of the given width (cut from kHostileText's
// beginning when the column is shorter; never empty).
QString hostileTextOf(int width);
// More digits than any dialog shows.
inline constexpr int kHostileInt = 1234567;
inline const QString kHostileFloat = QStringLiteral("12.3456789");

} // namespace unchangedok

// Rows of tst_unchangedok for the grid and option editors: each dialog opened over
// hostile stored rows (and the rows of the other tables it reads) and left without a
// change, and for each family of grids one value typed (that row alone changes).
#include "tests/paramtree/UnchangedOkRows.h"

#include "dialogs/EditorDialogBase.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/ui/xBibMessages.h"
#include "tests/support/GridInput.h"

#include <QAbstractButton>
#include <QDialog>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include <memory>

namespace unchangedok {

namespace {

// ---- scripts ---------------------------------------------------------------------

// Clicks the named button of the dialog; false (and the test failed) when there is none.
bool click(QDialog& dialog, const char* name)
{
    // A click sent to a hidden or disabled button would press nothing, and the row could then pass
    // without having tried anything. So the button must be there, visible and enabled, and the
    // failure names the one that was not.
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button || !button->isVisible() || !button->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("Knopf %1 nicht bereit").arg(QLatin1String(name))), __FILE__,
                     __LINE__);
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// The dialog shown, the buttons clicked in turn; the dialog's result (the last one
// must close it).
dispatchtest::Script clicking(const QList<const char*>& buttons)
{
    // The list is captured by value because the script runs only when the dialog is open, after
    // the caller has returned. Only the pointers are copied, so the names must be string literals
    // or live as long.
    return [buttons](QDialog& dialog) {
        if (!shown(dialog))
            return int(QDialog::Rejected);
        // QDialog starts with result 0, which is also Rejected. The -1 is neither Rejected nor
        // Accepted, so after the clicks it shows whether any of them finished the dialog.
        dialog.setResult(-1);
        // Each button must be ready at its turn. If an early one closes the dialog, the next is no
        // longer visible and click() fails the test, so only the last button may close it.
        for (const char* name : buttons)
            if (!click(dialog, name))
                return int(QDialog::Rejected);
        // An empty list of buttons also ends here: nothing has replaced the -1, so the test fails.
        if (dialog.result() == -1)
            QTest::qFail("Der Dialog wurde nicht geschlossen", __FILE__, __LINE__);
        return dialog.result();
    };
}

// A value chosen in a cell of the named grid (a list or a number, not typed), then
// the buttons clicked in turn.
dispatchtest::Script choosingInGrid(const char* grid, int row, const QString& field, const QVariant& value,
                                    const QList<const char*>& buttons)
{
    return [=](QDialog& dialog) {
        if (!shown(dialog))
            return int(QDialog::Rejected);
        auto* view = dialog.findChild<EditableGridView*>(QString::fromLatin1(grid));
        // A missing grid, a grid without a model and an unknown field all end as column -1, so the
        // single check below covers the three cases.
        EditableGridModel* model = view ? view->gridModel() : nullptr;
        const int column = model ? model->columnOfField(field) : -1;
        if (column < 0) {
            QTest::qFail("Spalte zum Wählen nicht gefunden", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        const QModelIndex cell = model->index(row, column);
        // The value goes straight into the model, which does not move the view's current cell. It
        // is set by hand so that the buttons clicked afterwards find the changed row as the
        // current one.
        view->setCurrentIndex(cell);
        // When the model refuses the value the script stops, since going on would only test a
        // dialog with nothing changed in it.
        if (!model->setData(cell, value, Qt::EditRole)) {
            QTest::qFail("Wert nicht angenommen", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        // The clicking script is made and run at once on the same dialog. It calls shown() again
        // and sets the result to -1 before its first click, so the buttons given here must close
        // the dialog.
        return clicking(buttons)(dialog);
    };
}

// A cell of the named grid typed into as a person does, after the buttons `before`;
// then the buttons `after` are clicked.
struct TypedCell
{
    // The object name of the grid as a literal; only the pointer is kept, as with the button
    // names.
    const char* grid;
    int row;
    int column;
    QString text;
};
// Works in three steps on one dialog: the buttons before, the typing, the buttons after. The first
// group must leave the dialog open and may be empty. The second goes through clicking() and so
// must end by closing the dialog.
dispatchtest::Script typingBetween(const QList<const char*>& before, const TypedCell& cell,
                                   const QList<const char*>& after)
{
    return [=](QDialog& dialog) {
        if (!shown(dialog))
            return int(QDialog::Rejected);
        for (const char* name : before)
            if (!click(dialog, name))
                return int(QDialog::Rejected);
        // The grid is searched after the first clicks, in the state they leave the dialog in. A
        // plain QTableView is enough here because the text goes in through the view, while
        // choosingInGrid() needs the grid's own model.
        auto* view = dialog.findChild<QTableView*>(QString::fromLatin1(cell.grid));
        if (!view || !testsupport::typeIntoCell(view, cell.row, cell.column, cell.text)) {
            QTest::qFail("Zelle zum Tippen nicht gefunden", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        return clicking(after)(dialog);
    };
}

UnchangedRow closedBy(int node, const QStringList& seed, const QList<const char*>& buttons)
{
    // Everything but the script comes from okOnly(), including what it expects of the stored rows.
    // Only the way out of the dialog differs, for dialogs that are left by buttons of their own.
    UnchangedRow row = okOnly(node, seed);
    row.answers = [buttons](Run& run) { run.h.script(clicking(buttons)); };
    return row;
}

// ---- checks ----------------------------------------------------------------------

// Every column of the rows of the statement by name, NULL told apart from a value.
QList<QMap<QString, QString>> readRows(const QSqlDatabase& db, const QString& select)
{
    QList<QMap<QString, QString>> rows;
    QSqlQuery query(db);
    // A failed statement fails the test and gives an empty list, which the check of exactly one
    // row in onlyTypedColumnsDiffer() then refuses as well.
    if (!query.exec(select)) {
        QTest::qFail(qPrintable(query.lastError().text()), __FILE__, __LINE__);
        return rows;
    }
    while (query.next()) {
        QMap<QString, QString> row;
        // Names are put in upper case so that the keys do not depend on how the table or the
        // driver writes them: RepaGrundText becomes REPAGRUNDTEXT, and the lists of typed columns
        // must use that form. An empty text stays empty and so differs from NULL.
        for (int c = 0; c < query.record().count(); ++c)
            row.insert(query.record().fieldName(c).toUpper(),
                       query.value(c).isNull() ? QStringLiteral("NULL") : query.value(c).toString());
        rows << row;
    }
    return rows;
}

// The row the statement selects may differ afterwards in the typed columns only (the
// changes of the row say that it differs): every other column keeps its value,
// blanks, NULLs and digits included.
void onlyTypedColumnsDiffer(UnchangedRow& row, const QString& select, const QStringList& typed)
{
    // The two lambdas below run long after this function has returned, one filling the list and
    // the other reading it, so they share its ownership. Copies of the row share the same
    // snapshot.
    auto before = std::make_shared<QList<QMap<QString, QString>>>();
    // The old script is copied before answers is replaced, and the new one calls the copy. The row
    // must therefore have its final answers before this function is called: setting them later
    // would drop the snapshot, and the check would find no earlier row.
    const auto script = row.answers;
    // The snapshot is read before the row's own answers are run. The seeded rows must be in the
    // tables by then.
    row.answers = [=](Run& run) {
        *before = readRows(run.h.database(), select);
        script(run);
    };
    row.verify = [=](Run& run) {
        const QList<QMap<QString, QString>> after = readRows(run.h.database(), select);
        // The statement must select exactly one row both before and after. QCOMPARE leaves the
        // lambda when it fails, so first() below is not reached with an empty list.
        QCOMPARE(after.size(), 1);
        QCOMPARE(before->size(), 1);
        QMap<QString, QString> kept = before->first();
        QMap<QString, QString> now = after.first();
        // The typed columns are taken out of both copies. QMap ignores a key it does not hold, so
        // a name in the wrong case stays in the comparison and fails it as soon as its value
        // changes.
        for (const QString& column : typed) {
            kept.remove(column);
            now.remove(column);
        }
        QCOMPARE(now, kept);
    };
}

UnchangedRow typedOnly(UnchangedRow row, const QString& select, const QStringList& typed)
{
    // The row came in by value, so a caller may pass a fresh row or a named one, and a named one
    // stays as it was. An earlier verify of the row is replaced.
    onlyTypedColumnsDiffer(row, select, typed);
    return row;
}

QString paramSelect(const QString& name, const QString& variant)
{
    // This text goes to QSqlQuery as it stands, so the table is named without the ~ that the seed
    // statements carry. Name and variant are filled in by one arg() call, so a percent sign in the
    // name cannot be taken for a placeholder.
    return QStringLiteral("SELECT * FROM JYVPARAM WHERE PARAMNAME = %1 AND PARAMVARIANTE = %2")
        .arg(literal(name), literal(variant));
}

// ---- seeds -----------------------------------------------------------------------

QString insert(const QString& table, const Columns& columns)
{
    // The values are pasted in as SQL text: a number is given bare, a date with its quotes, and
    // any other text has to come through literal(). Names and values are gathered in the same
    // loop, which keeps the two lists in step.
    QStringList names;
    QStringList values;
    for (const auto& [column, value] : columns) {
        names << column;
        values << value;
    }
    // One arg() call fills all three places in a single pass, so hostile text containing something
    // like %2 is not expanded again.
    return QStringLiteral("INSERT INTO ~%1 (%2) VALUES (%3)")
        .arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

QStringList orderFlags()
{
    // Only slots 1, 2 and 12 have a row. The gap from 3 to 11 shows whether OK writes rows for
    // slots that were not stored, and slot 12 holds nothing but blanks, which must not be cut
    // away.
    return {storedRow("AuftrKennz", "1",
                      {{"PARAMTEXT1", literal(kHostileText)},
                       {"PARAMTEXT2", literal(" 99/99 ")},
                       {"PARAMTEXT3", literal(" ja ;n'ein ")},
                       {"PARAMTEXT4", literal(" ja ")},
                       {"PARAMINT1", "1"},
                       {"PARAMINT2", "7"}}),
            // A choice longer than the dialog lets a person type, stored by another program.
            storedRow("AuftrKennz", "2",
                      {{"PARAMTEXT1", literal("Lieferart")},
                       {"PARAMTEXT3", literal("Spedition'Nord;Abholung")},
                       {"PARAMINT1", "2"}}),
            storedRow("AuftrKennz", "12", {{"PARAMTEXT1", literal("  ")}})};
}

// The flag values of addresses (1) or contact persons (2) with the stored flags
// that hold them.
QStringList flagValues(int tableChoice)
{
    // The kinds of contact persons lie 100 further out than those of addresses, on both sides of
    // zero: for 1 the rows below get -1, 1, 1 and 2, for 2 they get -101, 101, 101 and 102. Any
    // choice but 2 counts as addresses.
    const int offset = tableChoice == 2 ? 100 : 0;
    const QString row = QStringLiteral(
        "INSERT INTO ~ADRKENNZ (FUER_KENNZ,KURZNAME,BEZEICHNUNG,ERFDATUM,ERFUSER,AENDDATUM,AENDUSER) "
        "VALUES (%1,%2,%3,'2020-01-02','O''N ',NULL,' x')");
    // The order matters: flagOptionsTyped() expects the second of these rows, " r'ot ", under ID
    // 2. A row put in front of it would move that number.
    QStringList rows{row.arg(-1 - offset).arg(literal("xxxxxx"), literal(" Farbe'n  ")),
                     row.arg(1 + offset).arg(literal(" r'ot "), literal(hostileTextOf(50))),
                     row.arg(1 + offset).arg(literal("gelb"), literal("Gelb  ")),
                     row.arg(2 + offset).arg(literal("A"), literal(" zwei"))};
    const QString table = tableChoice == 2 ? QStringLiteral("ADRANSPR") : QStringLiteral("ADR");
    // The holder of the flags has the first one with its blanks exactly as stored, and the second
    // as a small a where the value is a capital A. Neither may be adjusted when the dialog closes.
    rows << insert(table, {{"ADRNR", "1"}, {"KENNZ1", literal(" r'ot ")}, {"KENNZ2", literal("a")}});
    return rows;
}

QStringList orderRules()
{
    // One list of columns serves two rules. The first insert becomes ID 1, the row in which
    // gridAndOptionRows() types a value.
    const Columns rule{{"IDENTIFIKATION_STRING", literal("AUFTRAG_TERMIN_OPTIONEN")},
                       {"IDENTIFIKATION_KENNZ_01", "1"},
                       {"IDENTIFIKATION_KENNZ_02", "1"},
                       {"IDENTIFIKATION_KENNZ_03", "0"},
                       {"STRING_KENNZ_160_01", literal(kHostileText)},
                       {"STRING_KENNZ_010_01", literal(" Job'a ")},
                       {"STRING_KENNZ_020_01", literal(" DispoVon ")},
                       {"INTEGER_02", QString::number(kHostileInt)},
                       {"STRING_KENNZ_040_01", literal(hostileTextOf(40))},
                       {"STRING_KENNZ_200_01", literal(" Aufbau 'A' ")},
                       {"STRING_KENNZ_020_02", literal("Miete ")},
                       {"STRING_KENNZ_005_01", literal("9:5 ")},
                       {"STRING_KENNZ_010_02", literal(" o'n")},
                       {"INTEGER_03", "2"},
                       {"STRING_KENNZ_030_01", literal(" nicht gezeigt ")},
                       {"INTEGER_01", QString::number(kHostileInt)},
                       {"DATETIME_01", "'2020-01-02 03:04:05'"},
                       {"MEMO_01", literal(kHostileText)}};
    // The copy is changed by position: entry 1 is IDENTIFIKATION_KENNZ_01 and entry 4 is
    // STRING_KENNZ_160_01. A column added near the start of the list shifts both, and the wrong
    // values would be overwritten.
    Columns second = rule;
    second[1].second = "2";
    second[4].second = literal("Abbau");
    // The rows of the other tables match the rule only in part. TERMINART holds " Aufbau 'A' "
    // just as the rule does, while MART has "Job'a" without the blanks of the rule and PERS has
    // its blank on the other side.
    return {
        insert("vdiv", rule),
        insert("vdiv", second),
        insert("MART", {{"ARTNR", literal("J1")}, {"BEZEICHNUNG", literal("Job'a")}, {"ARTIKELART", "4"}}),
        storedRow("TERMINART", "01", {{"PARAMTEXT1", literal(" Aufbau 'A' ")}}),
        insert("PERS", {{"PERSNR", "1"}, {"KURZZEICHEN", literal("o'n ")}}),
        insert("VERSART", {{"Bezeichnung", literal(" Spedition 'S' ")}})};
}

QStringList commissions()
{
    // The first rate must stay the first insert, as commissionTyped() looks for ID 1. The second
    // leaves BEZEICHNUNG and PROVPROZ out, so they keep what the table gives a column that is not
    // named. Group 3 has a rate of its own, 2.5, in WARENGRUPPEN.
    return {insert("PROVISIONEN", {{"KURZZEICHEN", literal(" O'N ")},
                                   {"WARENGRUPPE", "3"},
                                   {"BEZEICHNUNG", literal(kHostileText)},
                                   {"PROVPROZ", kHostileFloat}}),
            insert("PROVISIONEN", {{"KURZZEICHEN", literal("MAX")}, {"WARENGRUPPE", "0"}}),
            insert("PERS", {{"PERSNR", "1"}, {"KURZZEICHEN", literal(" O'N ")}}),
            insert("WARENGRUPPEN", {{"ID_STRING", literal(" w'1 ")},
                                    {"WARENGRUPPEN_NR", "3"},
                                    {"BEZEICHNUNG", literal(" Ton 'A' ")},
                                    {"PROVPROZ", "2.5"}})};
}

QStringList calculationDefaults()
{
    // Six whole numbers and eleven decimal ones give seventeen rows. The dialog stores a default
    // for a value without a row, so one missing here would appear as an added row when nothing is
    // expected to change. MENGE1 comes first, which the row with missing values relies on.
    QStringList rows;
    const QStringList whole{"MENGE1", "MENGE2", "MENGE3", "MENGE4", "MENGE5", "MENGE6"};
    for (const QString& variant : whole)
        rows << storedRow("FERKALK", variant, {{"PARAMINT1", QString::number(kHostileInt)}});
    const QStringList decimal{"MATGEMKOSTPROZ", "FERTGEMKOSTPROZ", "AUSSCHUSSPROZ", "FOLGEKOSTPROZ",
                              "FOLGEKOSTBETR",  "FOLGEKOSTSTD",    "FOLGEKOSTSTCK", "VERWPROZ",
                              "GEWINNSPANNE",   "SKONTOPROZ",      "RABATTPROZ"};
    for (const QString& variant : decimal)
        rows << storedRow("FERKALK", variant, {{"PARAMFLOAT1", kHostileFloat}});
    return rows;
}

QStringList articleUnits()
{
    // The list jumps from 1 to 3, so renumbering on OK would show. The article uses " Stk'  " with
    // the same blanks as the list, whereas JOBCAL holds " Std " for the listed "Std".
    return storedList("ARTEINHEIT", {{"0", " Stk'  "}, {"1", "Std"}, {"3", kHostileText}},
                      {{"0", {{"PARAMTEXT2", literal(" pc ")}, {"PARAMTEXT3", literal("")}}}}) +
           QStringList{storedRow("JOBCAL", "STD", {{"PARAMTEXT1", literal(" Std ")}}),
                       storedRow("FormSprachen", "1",
                                 {{"PARAMTEXT1", literal("D")}, {"PARAMTEXT2", literal(" E'n ")}}),
                       insert("MART", {{"ARTNR", literal("A1")}, {"EINHEIT", literal(" Stk'  ")}})};
}

QStringList standardArticles()
{
    // Only the first of the two articles is in the standard list, and its number has the same
    // outer blanks and apostrophe in both tables.
    return {insert("FER_STLIS_STANDARD",
                   {{"ARTNR", literal(" A'1 ")}, {"ERFDAT", "'2020-01-02'"}, {"ERFUSER", literal("O'N ")}}),
            insert("MART", {{"ARTNR", literal(" A'1 ")}, {"BEZEICHNUNG", literal(kHostileText)}}),
            insert("MART", {{"ARTNR", literal("B2")}, {"BEZEICHNUNG", literal("Zweiter")}})};
}

QStringList helperFlags()
{
    // Flag 0 has a stamp and an action already, flag 1 has neither. helperWayBack() changes the
    // first and then discards it; the other row for this dialog changes flag 1, where stamp and
    // action are newly filled.
    return storedList("QUALIFIKATION", {{"0", "O'Kran  "}, {"1", "Stapler"}},
                      {{"0",
                        {{"PARAMINT1", "3"},
                         {"PARAMTEXT2", literal(" 01.12.2026 um 10:00:00 / O'N ")},
                         {"PARAMTEXT3", literal(" Anlegen ")}}},
                       {"1", {{"PARAMINT1", QString::number(kHostileInt)}}}});
}

QStringList logisticsFlags(const QString& area)
{
    // The last row belongs to the other area but has the same variant "a" as the first. A dialog
    // that wrote by variant without regard to the area would change it too, and that would show as
    // an unexpected change.
    const QString name = QStringLiteral("LOG_KENNZ_") + area;
    return {storedRow(name, "a", {{"PARAMTEXT1", literal(kHostileText)}, {"PARAMINT1", "1"}}),
            storedRow(name, "B", {{"PARAMTEXT1", literal(" Beladen 'B' ")}, {"PARAMINT1", "7"}}),
            // A flag longer than the one letter a person may type, stored by another program.
            storedRow(name, "XY", {{"PARAMTEXT1", literal("Zwei")}}),
            storedRow(area == "L" ? "LOG_KENNZ_T" : "LOG_KENNZ_L", "a", {{"PARAMTEXT1", literal("andere")}})};
}

QStringList repairReasons()
{
    // The second reason is inserted without ID_STRING and becomes ID 2, the one that gets a new
    // text later.
    return {
        insert("repagrund", {{"RepaGrundText", literal(hostileTextOf(50))}, {"ID_STRING", literal(" r'1 ")}}),
        insert("repagrund", {{"RepaGrundText", literal("Defekt")}})};
}

QStringList consentDepartments()
{
    // Here the variant, which is the key of the row, itself has blanks and an apostrophe: a dialog
    // that trimmed it would miss the row or add another.
    return {
        storedRow("MIZustAbt", " Lager'1 ", {{"PARAMTEXT1", literal("ADMIN; O'N ;")}, {"PARAMINT1", "1"}}),
        storedRow("MIZustAbt", "Technik", {{"PARAMTEXT1", literal("")}, {"PARAMINT1", "0"}})};
}

QStringList timingKinds()
{
    // The single placeholder takes the whole list of eight values, in the order of the eight
    // columns. The inner text is filled first, so each insert is completed by one last arg() call.
    const QString row = QStringLiteral(
        "INSERT INTO ~ProjektTimingArt (TimingArt,Bezeichnung,DatumPlusMinus,DatumPlusMinusBasis,"
        "Standard,StandardZeitVon,StandardZeitBis,Color) VALUES (%1)");
    return {row.arg(QStringLiteral("1,%1,-3,7,2,'9:5 ',NULL,255").arg(literal(hostileTextOf(50)))),
            row.arg(QStringLiteral("2,'Aufbau',%1,1,1,'08:00','17:00',NULL").arg(kHostileInt))};
}

QStringList appointmentKinds()
{
    // The kinds "5" and "07" are numbered with one and two digits, so bringing them to one form
    // would change a key. The last row names no columns of its own.
    return {storedRow("TERMINART", "5",
                      {{"PARAMTEXT1", literal(kHostileText)},
                       {"PARAMTEXT2", literal(" K'z ")},
                       {"PARAMTEXT3", literal(" Aktion ")},
                       {"PARAMINT1", QString::number(kHostileInt)},
                       {"PARAMINT2", "9"},
                       {"PARAMINT3", "1"},
                       {"PARAMINT4", "255"},
                       {"PARAMINT5", "65280"}}),
            storedRow("TERMINART", "07", {{"PARAMTEXT1", literal("Abbau")}}),
            storedRow("TERMINTYP", "1", {{"PARAMTEXT1", literal(" Typ 'L' ")}, {"PARAMINT2", "16711680"}}),
            storedRow("QZ_COL_TERMART", "1", {})};
}

// ---- rows ------------------------------------------------------------------------

UnchangedRow flagOptionsTyped()
{
    // The empty list of buttons is only a filler: a script that clicks nothing fails, so the
    // answers set below have to replace it.
    UnchangedRow row = closedBy(30, flagValues(1), {});
    row.what = QStringLiteral("ein Wert getippt");
    row.answers = [](Run& run) {
        run.h.script(typingBetween({}, {"grdKennzeichen", 0, 1, "Rot neu"}, {"btnSpeichern", "btnBeenden"}));
    };
    // The entry with the minus names the row as it was and the one with the plus as it becomes,
    // each by its leading columns: ID 2, kind 1, the short name and, afterwards, the new text.
    row.changes = {"-ADRKENNZ: 2|1| r'ot |", "+ADRKENNZ: 2|1| r'ot |Rot neu|"};
    return row;
}

// The rates of the employee stored with blanks around the short code: one rate typed.
UnchangedRow commissionTyped()
{
    UnchangedRow row = okOnly(110, commissions());
    row.what = QStringLiteral("ein Satz getippt");
    row.answers = [](Run& run) {
        // The grid is typed into only after the click on btnBearbeiten. The rate is typed with a
        // decimal comma.
        run.h.script(typingBetween({"btnBearbeiten"}, {"grdProvisionen", 0, 2, "7,5"}, {"btnOK"}));
    };
    // Both entries stop before the rate and so read alike. They say that this row changed, and
    // typedOnly() adds that nothing but PROVPROZ did.
    row.changes = {"-PROVISIONEN: 1| O'N |3|", "+PROVISIONEN: 1| O'N |3|"};
    return typedOnly(row, "SELECT * FROM PROVISIONEN WHERE ID = 1", {"PROVPROZ"});
}

UnchangedRow helperWayBack()
{
    UnchangedRow row = okOnly(179, helperFlags());
    row.what = QStringLiteral("Wert gewählt, dann alles verworfen");
    row.answers = [](Run& run) {
        // The question appears while the script is running, at the click on btnCancel, so its
        // answer must be ready beforehand. With Yes, the 5 chosen in place of the stored 3 must
        // leave no trace, although btnSpeichern was clicked first; okOnly() is therefore left
        // without changes.
        run.ui.expectMessage(mrYes, QStringLiteral("wirklich alle Ihre Änderungen verwerfen"));
        run.h.script(choosingInGrid("wwDBGrid1", 0, "PARAMINT1", 5, {"btnSpeichern", "btnCancel"}));
    };
    return row;
}

UnchangedRow appointmentKindTyped()
{
    // The grid does not follow the order of the seed: "07" stands above "5", as it does when
    // compared as text, so the kind "5" is typed into at row 1.
    UnchangedRow row = okOnly(336, appointmentKinds());
    row.what = QStringLiteral("ein Wert getippt");
    // The kind numbered "5" by another program keeps its number when its text is typed.
    row.answers = [](Run& run) { run.h.script(typingInGrid("grdTerminarten", 1, 2, "Aufbau neu")); };
    row.changes = {"-JYVPARAM: TERMINART|5|", "+JYVPARAM: TERMINART|5|Aufbau neu| K'z |"};
    return row;
}

} // namespace

QList<UnchangedRow> gridAndOptionRows()
{
    QList<UnchangedRow> rows;
    rows << okOnly(18, orderFlags());
    // Grid row 11 is slot 12, as rows count from 0 and slots from 1. The blanks of PARAMTEXT1 and
    // the NULLs after it must survive the typed "nein".
    rows << typedOnly(
        oneValueTyped(18, orderFlags(), "grdSlots", 11, 4, "nein",
                      {"-JYVPARAM: AuftrKennz|12|", "+JYVPARAM: AuftrKennz|12|  |NULL|NULL|nein|"}),
        paramSelect("AuftrKennz", "12"),
        // A written slot gets its number, PARAMINT2 0 and an empty PARAMTEXT5.
        {"PARAMTEXT4", "PARAMTEXT5", "PARAMINT1", "PARAMINT2"});
    rows << closedBy(30, flagValues(1), {"btnBeenden"});
    rows << typedOnly(flagOptionsTyped(), "SELECT * FROM ADRKENNZ WHERE ID = 2", {"BEZEICHNUNG"});
    rows << closedBy(31, flagValues(2), {"btnBeenden"});
    rows << okOnly(101, orderRules());
    // Column 3 shows INTEGER_02. The whole numbers beside it, INTEGER_01 and INTEGER_03, and the
    // text that is not shown remain in the comparison.
    rows << typedOnly(
        oneValueTyped(101, orderRules(), "Grid_AUFTRAGSTERMINE_01", 0, 3, "5", {"-VDIV: 1|", "+VDIV: 1|"}),
        "SELECT * FROM vdiv WHERE ID = 1", {"INTEGER_02"});
    rows << okOnly(110, commissions());
    rows << commissionTyped();
    rows << okOnly(112, {storedRow("Phone", "Dialer",
                                   {{"PARAMTEXT1", literal(kHostileText)},
                                    {"PARAMTEXT2", literal(hostileTextOf(60))},
                                    {"PARAMTEXT3", literal(" call 'x' ")},
                                    {"PARAMINT1", "7"}})});
    rows << okOnly(140, calculationDefaults());
    // Only MENGE1 is kept from the seed, so the other sixteen values have no row. The expected
    // entry ends after the parameter name and therefore fits every one of the added rows.
    UnchangedRow defaults = okOnly(140, calculationDefaults().mid(0, 1));
    defaults.what = QStringLiteral("ohne Zeilen");
    // The values whose rows are missing are stored with the defaults shown; the
    // stored one stays.
    defaults.changes = {"+JYVPARAM: FERKALK|"};
    rows << defaults;
    rows << okOnly(153, articleUnits());
    rows << okOnly(158, standardArticles());
    rows << okOnly(
        161, storedList("DKR_KREDITOREN", {{"a", ""}, {"st", "ST"}},
                        {{"a", {{"PARAMINT1", "70000"}, {"PARAMINT2", "70000"}, {"PARAMINT3", "70999"}}},
                         {"st", {{"PARAMINT1", "78300"}, {"PARAMINT2", "78300"}, {"PARAMINT3", "78399"}}}}) +
                 QStringList{storedRow("DKR_KREDIT_USE", "1", {})});
    rows << okOnly(179, helperFlags());
    rows << helperWayBack();
    UnchangedRow helperChosen = okOnly(179, helperFlags());
    helperChosen.what = QStringLiteral("ein Wert gewählt");
    // The chosen flag is stored with the stamp and action of the change.
    helperChosen.answers = [](Run& run) {
        run.h.script(choosingInGrid("wwDBGrid1", 1, "PARAMINT1", 5, {"btnOK"}));
    };
    // The stamp is written out in full, so the row matches only with a clock that stands still at
    // that moment and with no user name after the slash. The value behind PARAMTEXT5 is the chosen
    // 5.
    helperChosen.changes = {
        "-JYVPARAM: QUALIFIKATION|1|Stapler|NULL|NULL|NULL|",
        "+JYVPARAM: QUALIFIKATION|1|Stapler|15.01.2026 um 12:00:00 / |Anlegen|NULL| fünf's  |5|"};
    rows << typedOnly(helperChosen, paramSelect("QUALIFIKATION", "1"),
                      {"PARAMINT1", "PARAMTEXT2", "PARAMTEXT3"});
    rows << okOnly(295, logisticsFlags("L"));
    rows << okOnly(296, logisticsFlags("T"));
    rows << typedOnly(oneValueTyped(295, logisticsFlags("L"), "wwDBGrid1", 0, 1, "Laden",
                                    {"-JYVPARAM: LOG_KENNZ_L|a|", "+JYVPARAM: LOG_KENNZ_L|a|Laden|"}),
                      paramSelect("LOG_KENNZ_L", "a"), {"PARAMTEXT1"});
    // Row 2 is the flag "XY", longer than the dialog lets a person type. Typing the text beside it
    // must not shorten it.
    rows << typedOnly(oneValueTyped(296, logisticsFlags("T"), "wwDBGrid1", 2, 1, "Zwei neu",
                                    {"-JYVPARAM: LOG_KENNZ_T|XY|", "+JYVPARAM: LOG_KENNZ_T|XY|Zwei neu|"}),
                      paramSelect("LOG_KENNZ_T", "XY"), {"PARAMTEXT1"});
    rows << okOnly(300, repairReasons());
    // The typed text has apostrophes of its own, so this also tries the quoting of what the dialog
    // writes, not only of what it reads.
    rows << typedOnly(oneValueTyped(300, repairReasons(), "wwDBGrid1", 1, 1, "Defekt 'neu'",
                                    {"-REPAGRUND: 2|Defekt|", "+REPAGRUND: 2|Defekt 'neu'|"}),
                      "SELECT * FROM repagrund WHERE ID = 2", {"REPAGRUNDTEXT"});
    UnchangedRow departments = okOnly(324, consentDepartments());
    // Opened without a department "Header", the dialog adds it and OK stores it.
    departments.changes = {"+JYVPARAM: MIZustAbt|Header||NULL|NULL|NULL|NULL|0|"};
    rows << departments;
    rows << okOnly(325, timingKinds());
    // The row is selected by its TimingArt, which the seed gives explicitly. The hostile number,
    // the times and the NULL colour next to the typed text must stay.
    rows << typedOnly(oneValueTyped(325, timingKinds(), "wwDBGrid1", 1, 1, "Aufbau 'neu'",
                                    {"-PROJEKTTIMINGART: 2|Aufbau|", "+PROJEKTTIMINGART: 2|Aufbau 'neu'|"}),
                      "SELECT * FROM ProjektTimingArt WHERE TimingArt = 2", {"BEZEICHNUNG"});
    rows << okOnly(336, appointmentKinds());
    // The statement looks for the variant "5". Had saving turned it into "05", no row would be
    // found afterwards and the check would fail.
    rows << typedOnly(appointmentKindTyped(), paramSelect("TERMINART", "5"), {"PARAMTEXT1"});
    return rows;
}

} // namespace unchangedok

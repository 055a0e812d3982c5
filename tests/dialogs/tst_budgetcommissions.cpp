// The budget templates and the commission rates on SQLite and MariaDB: what each
// page stores, the refusals before anything is written, the drags between the
// lists, and the refused writes that must leave the stored rows as they were.
#include "dialogs/DAuftrBudgetVorl.h"
#include "dialogs/DProvisionen.h"
#include "dialogs/DSuchBearb.h"
#include "dialogs/EditorFactory.h"
#include "dialogs/RowDrag.h"
#include "dialogs/StringGrid.h"
#include "lib/db/DataModul.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Which write a failure row refuses.
enum class Refused
{
    // Selects the trigger and the steps in refusedWriteKeepsRows(). The first two values run on
    // the budget templates, the other five on the commission rates; a new value needs its place in
    // that switch.
    LinesInsert,
    NamesInsert,
    PlaceholderInsert,
    AssignmentInsert,
    PlaceholderDelete,
    RateDelete,
    RateEdit,
};

// One character more than the 100 that the messages for names and line texts allow.
const QString kLong101 = QString(101, QLatin1Char('x'));

void click(QWidget* button)
{
    // QVERIFY returns from this helper, not from the test that called it. The failure is recorded,
    // but the caller goes on with its next line.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Drags the data over the row of the view and drops them there, as a person does,
// and lets the queued action run. Whether the view took the drop.
bool dropOn(QAbstractItemView* view, int row, std::unique_ptr<QMimeData> data)
{
    // The point is the middle of the row's first cell in viewport coordinates, so the view must be
    // shown and the row must exist.
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Item views take drags on their viewport, so the events go there and not to the view itself.
    QApplication::sendEvent(view->viewport(), &enter);
    // A refused enter ends the drag, as it does for a person: no drop is sent, and the caller sees
    // false.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    // The dialog runs the action of a drop from the event loop. Without this the callers would
    // read the tables before anything was stored. The drag data lives until this function returns
    // and so outlasts the action.
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

} // namespace
// Lets a Refused value travel in a QVariant, which the data column and QFETCH in
// refusedWriteKeepsRows() need. It has to stand at global scope, after the enum is declared.
Q_DECLARE_METATYPE(Refused)

class TestBudgetCommissions : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;

    // Tests that use the database call this in their body, before seeding and before constructing
    // a dialog, and stop if it gives false. The name hides QObject::connect() inside this class,
    // so a signal connection here would have to name QObject.
    bool connect()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = testsupport::connectDataModule(backend);
        return m_db.dm != nullptr;
    }
    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }
    void exec(const QString& sql)
    {
        QSqlQuery q(database());
        // The failure text carries the statement, since the same helper runs for many seeds. As in
        // click(), a failure ends the helper and not the calling test.
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + " / " + sql));
    }
    QStringList rows(const QString& sql) { return testsupport::queryRows(database(), sql, QString()); }
    // The rows of one template: variant|text|cost type.
    QStringList budget(int templateNo)
    {
        // Sorted by variant as text: "0" with the template name comes first, then the lines "01"
        // to "51", then letters such as "X".
        return rows(QStringLiteral("SELECT PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2 FROM JYVPARAM "
                                   "WHERE PARAMNAME = 'BUDGASSI%1' ORDER BY PARAMVARIANTE")
                        .arg(templateNo));
    }
    void seedBudget(int templateNo, const QString& name, const QStringList& lines)
    {
        // The name of a template is its row with variant "0"; each entry of lines is
        // "number|text|cost type" and becomes a row of its own. Cells missing at the end are
        // stored as empty text. Nothing is escaped, so the texts must be free of apostrophes.
        exec(QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES "
                            "('BUDGASSI%1', '0', '%2')")
                 .arg(templateNo)
                 .arg(name));
        for (const QString& line : lines) {
            const QStringList cells = line.split('|');
            exec(QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2) "
                                "VALUES ('BUDGASSI%1', '%2', '%3', '%4')")
                     .arg(templateNo)
                     .arg(cells.value(0), cells.value(1), cells.value(2)));
        }
    }
    void seedCostTypes()
    {
        // Inserted out of order and with one row whose KENNZ1 is "0", so a test can see that the
        // list is sorted by account and filtered: 4100 and 4200 appear, 4900 does not.
        exec("INSERT INTO KOSTENART (KONTO, BEZEICHNUNG, KENNZ1) VALUES ('4200', 'Transport', '1')");
        exec("INSERT INTO KOSTENART (KONTO, BEZEICHNUNG, KENNZ1) VALUES ('4100', 'Personal', '1')");
        exec("INSERT INTO KOSTENART (KONTO, BEZEICHNUNG, KENNZ1) VALUES ('4900', 'Intern', '0')");
    }
    // The commission rows: code|group|name|rate (rates as numbers, NULL when none).
    QStringList commissions()
    {
        QStringList result;
        QSqlQuery q(database());
        // A failed query comes back as one row holding the error text, so the comparison in the
        // test prints it.
        if (!q.exec("SELECT KURZZEICHEN, WARENGRUPPE, BEZEICHNUNG, PROVPROZ FROM PROVISIONEN "
                    "ORDER BY KURZZEICHEN, WARENGRUPPE"))
            return {q.lastError().text()};
        while (q.next())
            result.append(QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                      q.value(3).isNull() ? QStringLiteral("NULL")
                                                          : QString::number(q.value(3).toDouble())}
                              .join('|'));
        return result;
    }
    void seedStaff()
    {
        QVERIFY(testsupport::insertRows(
            database(), "PERS",
            {"PERSNR", "KURZZEICHEN", "VORNAME", "NACHNAME", "FUNKTION", "TAETIGKSCHL", "INAKTIV"},
            {{1, "ANNA", "Anna", "Alt", "Vertrieb", 1, 0}, {2, "CARL", "Carl", "Claus", "Lager", 1, 0}}));
    }
    void seedGroups()
    {
        // One group with a rate and one without, so assigning them shows that a missing rate is
        // copied as NULL and not as 0.
        exec("INSERT INTO WARENGRUPPEN (ID_STRING, WARENGRUPPEN_NR, BEZEICHNUNG, PROVPROZ) "
             "VALUES ('WG10', 10, 'Bühne', 3.5)");
        exec("INSERT INTO WARENGRUPPEN (ID_STRING, WARENGRUPPEN_NR, BEZEICHNUNG, PROVPROZ) "
             "VALUES ('WG20', 20, 'Licht', NULL)");
    }
    // The code is taken by value because replace() changes it; doubling its apostrophes lets a
    // code such as A'NNE be stored. A null name becomes SQL NULL, and the rate is inserted as bare
    // SQL, so "3.5" and "NULL" both work.
    void seedRate(QString code, int group, const char* name, const char* rate)
    {
        exec(QStringLiteral("INSERT INTO PROVISIONEN (KURZZEICHEN, WARENGRUPPE, BEZEICHNUNG, PROVPROZ) "
                            "VALUES ('%1', %2, %3, %4)")
                 .arg(code.replace(QLatin1Char('\''), QStringLiteral("''")))
                 .arg(group)
                 .arg(name ? QStringLiteral("'%1'").arg(QString::fromUtf8(name)) : QStringLiteral("NULL"))
                 .arg(QLatin1String(rate)));
    }
    // Picks the employee in the person search that "Neu" opens (empty: cancels it).
    static void pickOnNew(TDlgProvisionen& dlg, const QString& code)
    {
        // The handler is set up before the click, because the click opens a modal search and does
        // not return until that is closed. The steps inside run while the click is still in
        // progress.
        const auto step = testsupport::onNextModal([code](QWidget* modal) {
            auto* picker = qobject_cast<TDlgSuchBearb*>(modal);
            QVERIFY(picker);
            QCOMPARE(picker->resourceKind(), 1);
            // The search is fixed to kind 1 and the user cannot switch it, so no other kind of
            // resource can end up among the employees.
            QVERIFY(!picker->rgrpResArt->isEnabled());
            if (code.isEmpty()) {
                QTest::mouseClick(picker->btnCancel(), Qt::LeftButton);
                return;
            }
            QAbstractItemModel* model = picker->grid()->model();
            // Column 0 holds the short code. If no row matches, the current row stays as it was
            // and OK would pick that one, so the code must belong to a seeded person.
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->index(row, 0).data().toString() == code)
                    picker->grid()->setCurrentIndex(model->index(row, 0));
            QTest::mouseClick(picker->btnOK(), Qt::LeftButton);
        });
        QTest::mouseClick(dlg.btnNeu, Qt::LeftButton);
        // False if no modal window came up, which would otherwise look like a cancelled search.
        QVERIFY(step->ran);
    }
    // Opens the rates of that employee of the list.
    static bool editEmployee(TDlgProvisionen& dlg, const QString& code)
    {
        QAbstractItemModel* model = dlg.grdMitarbeiter->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == code)
                dlg.grdMitarbeiter->setCurrentIndex(model->index(row, 0));
        QTest::mouseClick(dlg.btnBearbeiten, Qt::LeftButton);
        // True when the page has changed and shows this very employee. A code missing from the
        // list leaves another row current, and the second condition catches that.
        return dlg.PageControl1->currentWidget() == dlg.tsProvisionen && dlg.employee() == code;
    }
    // The short codes the employee list shows.
    static QStringList listed(const TDlgProvisionen& dlg)
    {
        QStringList codes;
        QAbstractItemModel* model = dlg.grdMitarbeiter->model();
        for (int row = 0; row < model->rowCount(); ++row)
            codes.append(model->index(row, 0).data().toString());
        return codes;
    }
    // Opens the editor of the cell with F2 and types the text into it.
    static void typeIntoCell(EditableGridView* grid, int row, int column, const QString& text)
    {
        grid->setCurrentIndex(grid->model()->index(row, column));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        // The text stays in the open editor: no Enter is sent. Posting it is part of what the
        // tests check when they click a button next.
        auto* edit = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Opens the template in that row by a double-click on its name.
    static bool openTemplate(TDlgAuftrBudgetVorl& dlg, int row)
    {
        if (!testsupport::doubleClickIndex(dlg.sgrdVorlagen, dlg.sgrdVorlagen->model()->index(row, 1)))
            return false;
        // The row is also the template number, as the list runs from 0 and shows the number in
        // column 0 and the name in column 1.
        return dlg.PageControl1->currentWidget() == dlg.tsInhalt && dlg.currentTemplate() == row;
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void cleanup() { m_db.dm.reset(); }

    void templateLinesKeepTheirNumbers();
    void linesWithoutPlaceKept();
    void namesAndLinesAtOk_data();
    void namesAndLinesAtOk();
    void cancelAfterBackKeepsLines();
    void overlongCellsRefused_data();
    void overlongCellsRefused();
    void costTypeDroppedOnLine();

    void newEmployeeWithPlaceholder();
    void groupAssignedOnce();
    void unknownGroupRefused();
    void ratesRemoved();
    void employeeDeletedOnYes_data();
    void employeeDeletedOnYes();
    void commissionHelpPage();

    void refusedWriteKeepsRows_data();
    void refusedWriteKeepsRows();
    void registeredForTheTree();
    void untouchedNamesAndLinesStayExact_data();
    void untouchedNamesAndLinesStayExact();
};

void TestBudgetCommissions::untouchedNamesAndLinesStayExact_data()
{
    QTest::addColumn<bool>("typed"); // the text of line 3 typed on the lines page
    QTest::newRow("OK on the names") << false;
    QTest::newRow("one line typed") << true;
}

// Names and lines the user did not change stay exactly as stored (apostrophes,
// blanks, the columns the dialog does not show); a value typed changes that value.
void TestBudgetCommissions::untouchedNamesAndLinesStayExact()
{
    QFETCH(bool, typed);
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedCostTypes();
    exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT4) VALUES ('BUDGASSI2', '0', "
         "'Bau ''Süd''  ', 'frei')");
    exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2, PARAMINT1) VALUES "
         "('BUDGASSI2', '01', ' Aufbau ''A'' ', '4100 ', 1)");
    exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2, BESCHREIBUNG) VALUES "
         "('BUDGASSI2', '03', 'Abbau', '4100', 'von Hand')");
    exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('BUDGASSI5', '0', 'Messe ')");
    const QString everything = QStringLiteral(
        "SELECT * FROM JYVPARAM WHERE PARAMNAME LIKE 'BUDGASSI%' ORDER BY PARAMNAME, PARAMVARIANTE");
    QStringList expected = testsupport::queryRows(database(), everything);
    // Makes sure that expected[2] below exists and is line "03" of template 2: the order is its
    // name, "01", "03", and then template 5.
    QCOMPARE(expected.size(), 4);
    TDlgAuftrBudgetVorl dlg(nullptr, m_db.dm.get());
    dlg.show();
    if (typed) {
        QVERIFY(openTemplate(dlg, 2));
        setCellText(dlg.sgrdInhalt, 2, 0, QStringLiteral("Abbau neu"));
        expected[2] = testsupport::withValue(database(), "JYVPARAM", expected[2], "PARAMTEXT1", "Abbau neu");
    }
    click(dlg.btnOK());
    QCOMPARE(dlg.result(), kResultSaved);
    QCOMPARE(testsupport::queryRows(database(), everything), expected);
    QVERIFY(ui->verifyAllConsumed());
}

// Template 3 named "Bau" with lines 1 and 7: "Zurück" stores "01" and "07" (a line
// with a cost type but no text is dropped), OK the name; opened again, line 7 is
// on line 7.
void TestBudgetCommissions::templateLinesKeepTheirNumbers()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedCostTypes();
    {
        TDlgAuftrBudgetVorl dlg(nullptr, m_db.dm.get());
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Vorlagen für den Auftragsbudget-Assistenten"));
        QCOMPARE(dlg.labHinweis->text(),
                 QStringLiteral("* Die Vorlage Nr. 0 wird für den Projekt-Manager verwendet!"));
        QCOMPARE(cellText(dlg.sgrdVorlagen, 9, 0), QStringLiteral("9"));
        setCellText(dlg.sgrdVorlagen, 3, 1, "Bau");
        QVERIFY(openTemplate(dlg, 3));
        QCOMPARE(dlg.grdKostenarten->model()->rowCount(), 2);
        QCOMPARE(dlg.grdKostenarten->model()->index(0, 0).data().toString(), QStringLiteral("4100"));
        setRowTexts(dlg.sgrdInhalt, 0, {"Aufbau", "4100"});
        setRowTexts(dlg.sgrdInhalt, 3, {"", "4200"});
        // A typed text is trimmed: "Abbau " is stored as "Abbau". The trailing blank survives just
        // in texts the user left alone, as untouchedNamesAndLinesStayExact() shows.
        setRowTexts(dlg.sgrdInhalt, 6, {"Abbau ", "4100"});
        click(dlg.btnZurueck);
        QCOMPARE(dlg.PageControl1->currentWidget(), dlg.tsAuswahl);
        // The name "Bau" typed above is not there yet: "Zurück" writes the lines, and the names
        // wait for OK.
        QCOMPARE(budget(3), (QStringList{"01|Aufbau|4100", "07|Abbau|4100"}));
        click(dlg.btnOK());
        QCOMPARE(dlg.result(), kResultSaved);
    }
    QCOMPARE(budget(3), (QStringList{"0|Bau|", "01|Aufbau|4100", "07|Abbau|4100"}));
    TDlgAuftrBudgetVorl again(nullptr, m_db.dm.get());
    again.show();
    QCOMPARE(cellText(again.sgrdVorlagen, 3, 1), QStringLiteral("Bau"));
    // The other way in: the template is made current and opened with the button instead of a
    // double-click.
    again.sgrdVorlagen->setCurrentCell(3, 1);
    click(again.btnWeiter);
    QCOMPARE(rowTexts(again.sgrdInhalt, 6), (QStringList{"Abbau", "4100"}));
    QCOMPARE(rowTexts(again.sgrdInhalt, 1), (QStringList{"", ""}));
    QVERIFY(ui->verifyAllConsumed());
}

// Lines stored at numbers the grid has no row for are named when the template opens
// and stay stored when the template's lines are written again.
void TestBudgetCommissions::linesWithoutPlaceKept()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedCostTypes();
    exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('BUDGASSI2', '0', 'Bau')");
    exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2) VALUES ('BUDGASSI2', '01', "
         "'Aufbau', '4100')");
    exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2) VALUES ('BUDGASSI2', '51', "
         "'Nachlauf', '4200')");
    exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('BUDGASSI2', 'X', 'Fremd')");
    TDlgAuftrBudgetVorl dlg(nullptr, m_db.dm.get());
    dlg.show();
    // The two are "51", beyond the grid, and "X", not a number. The name in variant "0" is not
    // counted as a line.
    ui->expectMessage(mrOk, "2 gespeicherte Zeile(n) dieser Vorlage haben keinen Platz",
                      MsgDlgType::Information);
    QVERIFY(openTemplate(dlg, 2));
    QVERIFY(ui->verifyAllConsumed());
    setRowTexts(dlg.sgrdInhalt, 1, {"Abbau", "4100"});
    click(dlg.btnZurueck);
    click(dlg.btnOK());
    QCOMPARE(dlg.result(), kResultSaved);
    QCOMPARE(budget(2),
             (QStringList{"0|Bau|", "01|Aufbau|4100", "02|Abbau|4100", "51|Nachlauf|4200", "X|Fremd|"}));
    QVERIFY(ui->verifyAllConsumed());
}

void TestBudgetCommissions::namesAndLinesAtOk_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("named: lines, then the name") << "Messe" << QStringList{"0|Messe|", "02|Zelt|4300"};
    QTest::newRow("name cleared: template and lines go") << "" << QStringList{};
}

// OK on the lines page stores the lines typed there and then the names; a cleared
// name takes the template's lines with it (the stored ones and the new one).
void TestBudgetCommissions::namesAndLinesAtOk()
{
    QFETCH(QString, name);
    QFETCH(QStringList, stored);
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedBudget(2, "Alt", {"01|Alt eins|4100"});
    seedBudget(4, "Andere", {"01|Bleibt|4100"});
    TDlgAuftrBudgetVorl dlg(nullptr, m_db.dm.get());
    dlg.show();
    QCOMPARE(cellText(dlg.sgrdVorlagen, 2, 1), QStringLiteral("Alt"));
    // The name is changed first and is still unsaved when the lines page opens, so OK has to deal
    // with both pages at once.
    setCellText(dlg.sgrdVorlagen, 2, 1, name);
    QVERIFY(openTemplate(dlg, 2));
    QCOMPARE(rowTexts(dlg.sgrdInhalt, 0), (QStringList{"Alt eins", "4100"}));
    setRowTexts(dlg.sgrdInhalt, 0, {});
    setRowTexts(dlg.sgrdInhalt, 1, {"Zelt", "4300"});
    click(dlg.btnOK());
    QCOMPARE(dlg.result(), kResultSaved);
    QCOMPARE(budget(2), stored);
    // Template 4 must not be touched by the removal of template 2, which the cleared name
    // triggers.
    QCOMPARE(budget(4), (QStringList{"0|Andere|", "01|Bleibt|4100"}));
    QVERIFY(ui->verifyAllConsumed());
}

// "Abbrechen" after "Zurück" keeps the lines "Zurück" stored but not the new name.
void TestBudgetCommissions::cancelAfterBackKeepsLines()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedBudget(1, "Alt", {});
    TDlgAuftrBudgetVorl dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(openTemplate(dlg, 1));
    // Grid row 4 becomes line "05". A text without a cost type is kept, unlike a cost type without
    // a text.
    setRowTexts(dlg.sgrdInhalt, 4, {"Neu", ""});
    click(dlg.btnZurueck);
    setCellText(dlg.sgrdVorlagen, 1, 1, "Umbenannt");
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QCOMPARE(dlg.result(), kResultCancelled);
    // "Zurück" has already stored the line, and Esc does not take it back. What is lost is the
    // rename made after it.
    QCOMPARE(budget(1), (QStringList{"0|Alt|", "05|Neu|"}));
    QVERIFY(ui->verifyAllConsumed());
}

void TestBudgetCommissions::overlongCellsRefused_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("okButton");
    QTest::addColumn<QString>("message");
    // Each row gives the cell to fill and the button to press. The message counts from 1, so grid
    // row 2 is "Zeile 3". A row of -1 stands for the name of template 0, which the message calls
    // "Zeile 1".
    QTest::newRow("line text of 101, Zurück")
        << 2 << 0 << kLong101 << false
        << "Zeile 3: Die Eingabe \"Text-Vorgabe\" ist zu lang: höchstens 100 Zeichen.";
    QTest::newRow("cost type of 61, OK")
        << 1 << 1 << QString(61, 'k') << true
        << "Zeile 2: Die Eingabe \"Kostenart/Konto\" ist zu lang: höchstens 60 "
           "Zeichen.";
    QTest::newRow("name of 101, OK")
        << -1 << 1 << kLong101 << true
        << "Zeile 1: Die Eingabe \"Bezeichnung\" ist zu lang: höchstens 100 Zeichen.";
}

// A text longer than its column is refused before anything is deleted: the
// message names line and column, the cell is selected, the dialog stays.
void TestBudgetCommissions::overlongCellsRefused()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, okButton);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedBudget(0, "Projekt", {"01|Eins|4100", "03|Drei|4200"});
    const QStringList before = budget(0);
    TDlgAuftrBudgetVorl dlg(nullptr, m_db.dm.get());
    dlg.show();
    // The overlong name is typed before the lines page opens, so opening a template does not yet
    // check it; the refusal comes at OK.
    if (row < 0)
        setCellText(dlg.sgrdVorlagen, 0, column, text);
    QVERIFY(openTemplate(dlg, 0));
    setRowTexts(dlg.sgrdInhalt, 1, {"Zwei", "4300"});
    if (row >= 0)
        setCellText(dlg.sgrdInhalt, row, column, text);
    ui->expectMessage(mrOk, message, MsgDlgType::Warning);
    // The cast brings both operands to one pointer type, as the conditional expression needs.
    click(okButton ? static_cast<QWidget*>(dlg.btnOK()) : dlg.btnZurueck);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
    // The lines page stays in front even when the refused text is a name from the other page. The
    // selected cell is checked for the lines alone.
    QCOMPARE(dlg.PageControl1->currentWidget(), dlg.tsInhalt);
    if (row >= 0)
        QCOMPARE(dlg.sgrdInhalt->currentIndex(), dlg.sgrdInhalt->model()->index(row, column));
    QCOMPARE(budget(0), before);
}

// A cost type dropped on line 3 fills its text and account; drag data of another
// view are refused and change nothing.
void TestBudgetCommissions::costTypeDroppedOnLine()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedCostTypes();
    TDlgAuftrBudgetVorl dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(openTemplate(dlg, 0));
    // A text being typed on that line gives way to the dropped one.
    dlg.sgrdInhalt->setCurrentCell(2, 0);
    // Making the cell current has opened its editor, a child of the viewport. The text set here is
    // not committed, so it could still overwrite the dropped one when the editor closes.
    auto* editor = dlg.sgrdInhalt->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText("Alt");
    QVERIFY(
        dropOn(dlg.sgrdInhalt, 2,
               rowDragData(dlg.grdKostenarten, TDlgAuftrBudgetVorl::kCostTypeMime, {"4200", "Transport"})));
    // The drag data holds the account first and the name second; the line has them the other way
    // round, text and then account.
    QCOMPARE(rowTexts(dlg.sgrdInhalt, 2), (QStringList{"Transport", "4200"}));
    // This drag has the right data type and the wrong source, the next one the right source and
    // the wrong type. Both conditions must hold for a drop to be taken.
    QVERIFY(!dropOn(dlg.sgrdInhalt, 3,
                    rowDragData(dlg.sgrdVorlagen, TDlgAuftrBudgetVorl::kCostTypeMime, {"4100", "Personal"})));
    QVERIFY(!dropOn(dlg.sgrdInhalt, 3, rowDragData(dlg.grdKostenarten, "text/plain", {"4100", "Personal"})));
    QCOMPARE(rowTexts(dlg.sgrdInhalt, 3), (QStringList{"", ""}));
    click(dlg.btnZurueck);
    // The drop just fills the cells. It is stored with the other lines at "Zurück", as line "03"
    // for grid row 2.
    QCOMPARE(budget(0), QStringList{"03|Transport|4200"});
}

// "Neu" adds the chosen person with the placeholder row and moves the list to it;
// chosen again, no second row is added; a cancelled search does nothing.
void TestBudgetCommissions::newEmployeeWithPlaceholder()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedStaff();
    seedRate("ANNA", 10, "Bühne", "3.5");
    TDlgProvisionen dlg(nullptr, m_db.dm.get());
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Provisionen"));
    // CARL is on the staff but has no commission row, so he is not listed. The list comes from
    // PROVISIONEN, which is why a new employee needs a placeholder there.
    QCOMPARE(listed(dlg), QStringList{"ANNA"});
    pickOnNew(dlg, "CARL");
    // The placeholder has group 0, no name and no rate: "CARL|0||NULL".
    QCOMPARE(commissions(), (QStringList{"ANNA|10|Bühne|3.5", "CARL|0||NULL"}));
    QCOMPARE(listed(dlg), (QStringList{"ANNA", "CARL"}));
    QCOMPARE(dlg.currentEmployee(), QStringLiteral("CARL"));
    QCOMPARE(dlg.grdMitarbeiter->model()->index(1, 2).data().toString(), QStringLiteral("Claus"));
    // Puts the cursor on CARL, so that picking ANNA has to move it and does not pass by leaving it
    // where it was.
    dlg.grdMitarbeiter->setCurrentIndex(dlg.grdMitarbeiter->model()->index(1, 0));
    pickOnNew(dlg, "ANNA");
    QCOMPARE(dlg.currentEmployee(), QStringLiteral("ANNA"));
    pickOnNew(dlg, QString());
    QCOMPARE(commissions(), (QStringList{"ANNA|10|Bühne|3.5", "CARL|0||NULL"}));
    QVERIFY(ui->verifyAllConsumed());
}

// A double-click on a product group assigns it (name and rate copied) and removes
// the placeholder; the same group again beeps, warns and stores nothing; a group
// dragged onto the rates is assigned too, one dragged from elsewhere is refused.
void TestBudgetCommissions::groupAssignedOnce()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedStaff();
    seedGroups();
    // The employee starts with the placeholder alone, the state "Neu" leaves behind.
    seedRate("CARL", 0, nullptr, "NULL");
    TDlgProvisionen dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(testsupport::doubleClickIndex(dlg.grdMitarbeiter, dlg.grdMitarbeiter->model()->index(0, 0)));
    QCOMPARE(dlg.PageControl1->currentWidget(), dlg.tsProvisionen);
    QCOMPARE(dlg.labKurzzeichen->text(), QStringLiteral("CARL"));
    QCOMPARE(dlg.groups()->rowCount(), 2);
    QVERIFY(testsupport::doubleClickIndex(dlg.grdWarengruppen, dlg.groups()->index(0, 1)));
    // Two writes in one step: group 10 comes in with the name and rate of its master row, and the
    // row with group 0 goes. refusedWriteKeepsRows() checks that they succeed or fail together.
    QCOMPARE(commissions(), QStringList{"CARL|10|Bühne|3.5"});
    QCOMPARE(dlg.rates()->rowCount(), 1);

    ui->expectMessage(mrOk, "Diese Provision ist schon zugewiesen!", MsgDlgType::Warning);
    QVERIFY(testsupport::doubleClickIndex(dlg.grdWarengruppen, dlg.groups()->index(0, 1)));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->beepCount(), 1);
    QCOMPARE(commissions(), QStringList{"CARL|10|Bühne|3.5"});

    // The data type is that of a group but the source is the rates grid itself, so the drop is
    // refused. The next call sends the same data from the groups and is accepted.
    QVERIFY(!dropOn(dlg.grdProvisionen, 0,
                    rowDragData(dlg.grdProvisionen, TDlgProvisionen::kGroupMime, {QStringLiteral("1")})));
    QCOMPARE(commissions(), QStringList{"CARL|10|Bühne|3.5"});
    // The data "1" means the second entry of the group list, counted from 0, and so assigns group
    // 20. Its empty rate is copied as NULL.
    QVERIFY(dropOn(dlg.grdProvisionen, 0,
                   rowDragData(dlg.grdWarengruppen, TDlgProvisionen::kGroupMime, {QStringLiteral("1")})));
    QCOMPARE(commissions(), (QStringList{"CARL|10|Bühne|3.5", "CARL|20|Licht|NULL"}));
    QCOMPARE(dlg.rates()->rowCount(), 2);

    // Typed into a rate, an assigned group is refused the same way; the row stays open.
    typeIntoCell(dlg.grdProvisionen, 1, 0, "10");
    ui->expectMessage(mrOk, "Diese Provision ist schon zugewiesen!", MsgDlgType::Warning);
    click(dlg.btnOK());
    QVERIFY(dlg.isVisible());
    // The count runs on over the test: one beep from the double-click above and one from this
    // post.
    QCOMPARE(ui->beepCount(), 2);
    QCOMPARE(commissions(), (QStringList{"CARL|10|Bühne|3.5", "CARL|20|Licht|NULL"}));
    QVERIFY(ui->verifyAllConsumed());
}

// A group number typed into a rate must be a product group: 99 over 20 is refused and
// the row stays pending; the rate's own unchanged group is no new group.
void TestBudgetCommissions::unknownGroupRefused()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedStaff();
    seedGroups();
    seedRate("CARL", 20, "Licht", "2.5");
    TDlgProvisionen dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(testsupport::doubleClickIndex(dlg.grdMitarbeiter, dlg.grdMitarbeiter->model()->index(0, 0)));
    const QStringList before = commissions();
    QCOMPARE(before, QStringList{"CARL|20|Licht|2.5"});
    // Groups 10 and 20 exist and 99 does not. The number is looked up when the row is posted.
    typeIntoCell(dlg.grdProvisionen, 0, 0, "99");
    ui->expectMessage(mrOk, "Die Warengruppe \"99\" gibt es nicht.", MsgDlgType::Warning);
    click(dlg.btnOK());
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.rates()->hasPending());
    QCOMPARE(commissions(), before);

    // Gives up the pending 99. With it still in the row, the next OK would be refused again.
    dlg.rates()->cancel();
    // Edits the name and leaves group 20 as it is. Neither the check for a known group nor the one
    // for an assigned group may object to the rate's own value, so no message is queued.
    typeIntoCell(dlg.grdProvisionen, 0, 1, "Licht und Ton");
    click(dlg.btnOK());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(commissions(), QStringList{"CARL|20|Licht und Ton|2.5"});
    QVERIFY(ui->verifyAllConsumed());
}

// "Löschen" removes the current rate after the question (No keeps it); a rate
// dragged onto the groups is removed the same way; the employee without rates
// leaves the list when it is read again.
void TestBudgetCommissions::ratesRemoved()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedStaff();
    seedGroups();
    seedRate("CARL", 10, "Bühne", "3.5");
    seedRate("CARL", 20, "Licht", "4");
    TDlgProvisionen dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(editEmployee(dlg, "CARL"));
    // Row 1 is the rate for group 20. It stays current after No, so the second click asks about
    // the same rate and Yes removes it.
    dlg.grdProvisionen->setCurrentIndex(dlg.rates()->index(1, 0));
    ui->expectMessage(mrNo, "Wollen Sie diese Provision entfernen?", MsgDlgType::Confirmation);
    click(dlg.btnLoeschenProv);
    QCOMPARE(commissions(), (QStringList{"CARL|10|Bühne|3.5", "CARL|20|Licht|4"}));
    ui->expectMessage(mrYes, "Wollen Sie diese Provision entfernen?", MsgDlgType::Confirmation);
    click(dlg.btnLoeschenProv);
    QCOMPARE(commissions(), QStringList{"CARL|10|Bühne|3.5"});
    // A dragged rate is identified by its ID, not by its row. It is read now because row 0 holds
    // another rate, or none, once rows are removed.
    const QString id = dlg.rates()->fieldValue(0, "ID").toString();
    ui->expectMessage(mrYes, "Wollen Sie diese Provision entfernen?", MsgDlgType::Confirmation);
    QVERIFY(
        dropOn(dlg.grdWarengruppen, 0, rowDragData(dlg.grdProvisionen, TDlgProvisionen::kRateMime, {id})));
    QCOMPARE(commissions(), QStringList{});
    QCOMPARE(dlg.rates()->rowCount(), 0);
    click(dlg.btnZurueck);
    QCOMPARE(dlg.PageControl1->currentWidget(), dlg.tsMitarbeiter);
    // Removing the last rate does not bring the placeholder back. With no row left in PROVISIONEN
    // the employee is missing from the list when "Zurück" reads it again.
    QCOMPARE(listed(dlg), QStringList{});
    QVERIFY(ui->verifyAllConsumed());
}

void TestBudgetCommissions::employeeDeletedOnYes_data()
{
    QTest::addColumn<QString>("employee");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("Yes") << "ANNA" << int(mrYes) << QStringList{"CARL|0||NULL"};
    QTest::newRow("No") << "ANNA" << int(mrNo)
                        << QStringList{"ANNA|10|Bühne|3.5", "ANNA|20|Licht|4", "CARL|0||NULL"};
    // The short name read from the list is the key as stored, an apostrophe included.
    QTest::newRow("Yes, an apostrophe in the short name")
        << "A'NNE" << int(mrYes) << QStringList{"CARL|0||NULL"};
}

// "Löschen" on the employee list deletes all rates of the current employee on Yes.
void TestBudgetCommissions::employeeDeletedOnYes()
{
    QFETCH(QString, employee);
    QFETCH(int, answer);
    QFETCH(QStringList, stored);
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedStaff();
    seedRate(employee, 10, "Bühne", "3.5");
    seedRate(employee, 20, "Licht", "4");
    seedRate("CARL", 0, nullptr, "NULL");
    TDlgProvisionen dlg(nullptr, m_db.dm.get());
    dlg.show();
    // No row is selected by hand: both codes under test sort before CARL and so are current when
    // the dialog opens.
    QCOMPARE(dlg.currentEmployee(), employee);
    ui->expectMessage(answer, "Wollen Sie jetzt die Provisionen dieses Mitarbeiters löschen?",
                      MsgDlgType::Confirmation);
    click(dlg.btnLoeschen);
    QCOMPARE(commissions(), stored);
    // Counts employees, not rates. After Yes one row and one employee remain; after No there are
    // three rows but two employees, as ANNA has two rates.
    QCOMPARE(listed(dlg).size(), stored.size() == 1 ? 1 : 2);
    QVERIFY(ui->verifyAllConsumed());
}

// The help button opens the commission list's manual page.
void TestBudgetCommissions::commissionHelpPage()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    TDlgProvisionen dlg(nullptr, m_db.dm.get());
    dlg.show();
    QCOMPARE(dlg.toolTip(), QStringLiteral("Provisionstabelle für die Provisionsliste bearbeiten"));
    ui->expectOpenUrl("QUORAN_Bedienungsanleitung_Provisionsliste");
    click(dlg.btnHilfe);
    QVERIFY(ui->verifyAllConsumed());
}

void TestBudgetCommissions::refusedWriteKeepsRows_data()
{
    QTest::addColumn<Refused>("refused");
    QTest::newRow("insert of a line at Zurück") << Refused::LinesInsert;
    QTest::newRow("insert of a name at OK") << Refused::NamesInsert;
    QTest::newRow("insert of the placeholder") << Refused::PlaceholderInsert;
    QTest::newRow("insert of an assigned group") << Refused::AssignmentInsert;
    QTest::newRow("delete of the placeholder at assignment") << Refused::PlaceholderDelete;
    QTest::newRow("delete of a rate") << Refused::RateDelete;
    QTest::newRow("in-place edit of a rate") << Refused::RateEdit;
}

// A write the database refuses: the error is shown, the dialog stays open on its
// page, and the stored rows are as before (the placeholder too).
void TestBudgetCommissions::refusedWriteKeepsRows()
{
    QFETCH(Refused, refused);
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedStaff();
    seedGroups();
    seedBudget(0, "Projekt", {"01|Eins|4100", "04|Vier|4200"});
    seedRate("ANNA", 10, "Bühne", "3.5");
    seedRate("CARL", 0, nullptr, "NULL");
    // Takes both tables in one list, so a refused write that touched the other one would show as
    // well. The ID of each rate is included: a placeholder that was deleted and inserted again
    // under a new ID would not pass as unchanged.
    const QString everything = "SELECT PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2 FROM JYVPARAM "
                               "UNION ALL SELECT KURZZEICHEN, WARENGRUPPE, BEZEICHNUNG, ID FROM PROVISIONEN";
    const QStringList before = rows(everything);
    // The condition is the trigger's test on the row written: NEW for inserts and updates, OLD for
    // deletes. It is set after the seeding, which would otherwise be refused too.
    const auto refuse = [&](const char* table, testsupport::WriteKind kind, const char* condition) {
        QVERIFY(testsupport::refuseStatement(database(), table, kind, condition));
    };
    // Owns the dialog through the base class, so that the checks after the switch serve both
    // dialogs. The typed pointers inside the cases just give access to the members.
    std::unique_ptr<EditorDialogBase> dlg;
    QWidget* page = nullptr;
    switch (refused) {
    case Refused::LinesInsert:
    case Refused::NamesInsert: {
        // One trigger serves both cases, since names and lines are rows of the same table. Where
        // the text "VERBOTEN" is typed decides which insert fails.
        refuse("JYVPARAM", testsupport::WriteKind::Insert, "NEW.PARAMTEXT1 = 'VERBOTEN'");
        auto* budgets = new TDlgAuftrBudgetVorl(nullptr, m_db.dm.get());
        dlg.reset(budgets);
        budgets->show();
        if (refused == Refused::NamesInsert) {
            setCellText(budgets->sgrdVorlagen, 5, 1, "VERBOTEN");
            click(budgets->btnWeiter);
            // A valid line goes with the refused name. OK writes the lines before the names, so
            // this one has been written when the name fails and must be taken back with it.
            setRowTexts(budgets->sgrdInhalt, 2, {"Drei", ""});
            ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
            click(budgets->btnOK());
        } else {
            QVERIFY(openTemplate(*budgets, 0));
            setRowTexts(budgets->sgrdInhalt, 1, {"VERBOTEN", ""});
            ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
            click(budgets->btnZurueck);
        }
        QCOMPARE(budgets->PageControl1->currentWidget(), budgets->tsInhalt);
        page = budgets->tsInhalt;
        break;
    }
    case Refused::PlaceholderInsert:
    case Refused::AssignmentInsert:
    case Refused::PlaceholderDelete:
    case Refused::RateDelete:
    case Refused::RateEdit: {
        auto* commissions = new TDlgProvisionen(nullptr, m_db.dm.get());
        dlg.reset(commissions);
        commissions->show();
        page = commissions->tsProvisionen;
        if (refused == Refused::PlaceholderInsert) {
            // CARL's seeded row has to go first, or "Neu" would find him and insert nothing. The
            // list without him is the state to compare with, so this case makes its own checks and
            // returns before the common ones.
            QVERIFY(testsupport::execSql(database(), "DELETE FROM PROVISIONEN WHERE KURZZEICHEN = 'CARL'"));
            refuse("PROVISIONEN", testsupport::WriteKind::Insert, "NEW.KURZZEICHEN = 'CARL'");
            const QStringList without = rows(everything);
            ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
            pickOnNew(*commissions, "CARL");
            QVERIFY(ui->verifyAllConsumed());
            QCOMPARE(rows(everything), without);
            QVERIFY(commissions->isVisible());
            QCOMPARE(commissions->PageControl1->currentWidget(), commissions->tsMitarbeiter);
            return;
        }
        // The same double-click on group 10 for both cases. Either its insert is refused or the
        // delete of the placeholder that belongs to it, and in both cases CARL must be left with
        // the placeholder and nothing else.
        if (refused == Refused::AssignmentInsert || refused == Refused::PlaceholderDelete) {
            if (refused == Refused::AssignmentInsert)
                refuse("PROVISIONEN", testsupport::WriteKind::Insert, "NEW.WARENGRUPPE = 10");
            else
                refuse("PROVISIONEN", testsupport::WriteKind::Delete, "OLD.WARENGRUPPE = 0");
            QVERIFY(editEmployee(*commissions, "CARL"));
            ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
            QVERIFY(testsupport::doubleClickIndex(commissions->grdWarengruppen,
                                                  commissions->groups()->index(0, 1)));
        } else if (refused == Refused::RateDelete) {
            refuse("PROVISIONEN", testsupport::WriteKind::Delete, "OLD.WARENGRUPPE = 10");
            QVERIFY(editEmployee(*commissions, "ANNA"));
            // Two messages in the order they appear: the question answered with Yes, then the
            // error from the refused delete.
            ui->expectMessage(mrYes, "Wollen Sie diese Provision entfernen?", MsgDlgType::Confirmation);
            ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
            click(commissions->btnLoeschenProv);
        } else {
            refuse("PROVISIONEN", testsupport::WriteKind::Update, "NEW.BEZEICHNUNG = 'VERBOTEN'");
            QVERIFY(editEmployee(*commissions, "ANNA"));
            typeIntoCell(commissions->grdProvisionen, 0, 1, "VERBOTEN");
            ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
            click(commissions->btnOK());
            // The typed name is not lost: the row stays in edit, so the user can correct it or
            // give it up.
            QVERIFY(commissions->rates()->hasPending());
        }
        break;
    }
    }
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    // Still 0: neither OK nor "Zurück" may have finished the dialog, and the page the user was on
    // is still in front.
    QCOMPARE(dlg->result(), 0);
    QVERIFY(page->isVisible());
    QCOMPARE(rows(everything), before);
}

// Nodes 107 and 110 find their dialogs.
void TestBudgetCommissions::registeredForTheTree()
{
    EditorFactory factory;
    // Fills an empty factory, so the two names can come from this registration alone. They are
    // plain strings and must match the class names exactly.
    registerDialogEditors(factory);
    QVERIFY(factory.contains("TDlgAuftrBudgetVorl"));
    QVERIFY(factory.contains("TDlgProvisionen"));
}

QNADMIN_TEST_MAIN(TestBudgetCommissions)
#include "tst_budgetcommissions.moc"

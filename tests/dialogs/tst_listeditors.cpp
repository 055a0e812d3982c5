// The list editors on a string grid on SQLite and MariaDB: what each way of
// storing a list writes and reads back, the refusals before anything is written,
// the refused writes that must leave the stored list as it was, and the editors
// driven through the tree and the grid as a person uses them.
#include "dialogs/DAuftrAbsageGruende.h"
#include "dialogs/DBanken.h"
#include "dialogs/DDATEVKontenrahmen.h"
#include "dialogs/DEigentuemer.h"
#include "dialogs/DEingabeParamArtikle_ZusInfo.h"
#include "dialogs/DEingabeParamAuftragMaterial.h"
#include "dialogs/DEingabeParamText1Universal.h"
#include "dialogs/DMitbewerber.h"
#include "dialogs/DTermGruppen.h"
#include "dialogs/DTermQualifikationen.h"
#include "dialogs/DUeberschriften.h"
#include "dialogs/DZeitTaetigkeiten.h"
#include "dialogs/DZonen_Einsatzgebiete.h"
#include "dialogs/EditorFactory.h"
#include "dialogs/StringGrid.h"
#include "paramtree/Dispatch.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <map>
#include <tuple>

using testsupport::ScopedFakeUi;

namespace {

using Creator = std::function<std::unique_ptr<ListEditor>(AdoQuery*)>;

// Wraps the constructor of one dialog class in a function of a common type. The dialog gets no
// parent, so the returned pointer is its sole owner.
template <class Dialog> Creator creator()
{
    return [](AdoQuery* qry) { return std::make_unique<Dialog>(nullptr, qry); };
}

// The dialogs by class name.
const std::map<QString, Creator>& creators()
{
    // Built on the first call and shared afterwards. A data table can hold a class name but not a
    // type, so the tests carry the name and look the constructor up here; at() throws for a name
    // that is not listed.
    static const std::map<QString, Creator> map{
        {QStringLiteral("TDlgAuftrAbsageGruende"), creator<TDlgAuftrAbsageGruende>()},
        {QStringLiteral("TDlgBanken"), creator<TDlgBanken>()},
        {QStringLiteral("TDlgDATEVKontenrahmenDebitoren"), creator<TDlgDATEVKontenrahmenDebitoren>()},
        {QStringLiteral("TDlgEigentuemer"), creator<TDlgEigentuemer>()},
        {QStringLiteral("TDlgEingabeParamArtikle_ZusInfo"), creator<TDlgEingabeParamArtikle_ZusInfo>()},
        {QStringLiteral("TDlgEingabeParamAuftragMaterial"), creator<TDlgEingabeParamAuftragMaterial>()},
        {QStringLiteral("TDlgMitbewerber"), creator<TDlgMitbewerber>()},
        {QStringLiteral("TDlgTermGruppen"), creator<TDlgTermGruppen>()},
        {QStringLiteral("TDlgTermQualifikationen"), creator<TDlgTermQualifikationen>()},
        {QStringLiteral("TDlgZeitTaetigkeiten"), creator<TDlgZeitTaetigkeiten>()},
        {QStringLiteral("TDlgZonen_Einsatzgebiete"), creator<TDlgZonen_Einsatzgebiete>()},
    };
    return map;
}

// Typed rows: grid row -> cells.
using TypedRows = QMap<int, QStringList>;

void clickOk(QWidget& dlg)
{
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
}

// The map is sparse: grid rows that it does not name keep what they hold. {{2, {"Fünfe"}}} changes
// the third row and leaves the others as loaded.
void typeRows(ListEditor& dlg, const TypedRows& rows)
{
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        setRowTexts(dlg.sgrd(), it.key(), it.value());
}

// Goes over the rows that the grid really has and not the declared number, since a long stored
// list makes the grid grow.
void clearGrid(ListEditor& dlg)
{
    for (int row = 0; row < dlg.sgrd()->rowCount(); ++row)
        setRowTexts(dlg.sgrd(), row, {});
}

// The filled rows of the grid, cells joined with "|".
QStringList shownRows(const ListEditor& dlg)
{
    // Rows whose cells are empty or blank are left out, so an index into the result equals the
    // grid row just as long as the list has no gaps.
    QStringList shown;
    for (const QStringList& row : dlg.gridRows())
        if (!row.join(QString()).trimmed().isEmpty())
            shown.append(row.join(QLatin1Char('|')));
    return shown;
}

} // namespace

// The alias is needed as well as the macro: written out, the comma in QMap<int, QStringList> would
// split the macro's argument in two.
Q_DECLARE_METATYPE(TypedRows)

class TestListEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The global table makes each test run once per backend; init() reads the current one from it.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init();
    void cleanup();

    void storageFamilies_data();
    void storageFamilies();
    void refusedBeforeAnyWrite_data();
    void refusedBeforeAnyWrite();
    void refusedWriteKeepsTheList_data();
    void refusedWriteKeepsTheList();

    void cancellationReasonsThroughTheTree();
    void doubleClickSavesExceptZones();
    void loadFailureKeepsTheList();

    void ownerReportedAndCut();
    void apostropheStoredAsAccent();
    void headingTitlesFromLanguages();
    void bankRowWithoutShortName();
    void qualificationsKeepHelperData();
    void universalListNamedByOpener();
    void deleteConditionSparesRows();
    void rowNumbersLoadAtTheirRows();
    void rowsBeyondTheGridKept_data();
    void rowsBeyondTheGridKept();
    void numberedRowsKeepTheirVariants_data();
    void numberedRowsKeepTheirVariants();
    void untouchedRowsStayExact_data();
    void untouchedRowsStayExact();
    void storedOwnerLongerThanTheColumnKept();

private:
    QSqlDatabase db() const { return m_fx.db(); }
    std::unique_ptr<ListEditor> open(const QString& className);
    // Stored rows of a list "variant|PARAMTEXT1|PARAMINT1" by variant; for
    // ZEITTAETSCHL "key|description" by key.
    QStringList stored(const QString& list);
    void seed(const QString& list);
    QStringList runNode(int node, std::function<int(QDialog&)> script);

    // Holds what the dialogs of one test share: the connection, the query object and the program
    // state. It is started anew for each test.
    EditorDbFixture m_fx;
};

void TestListEditors::init()
{
    QFETCH_GLOBAL(QString, backend);
    // If this fails, QtTest does not run the test function, so the tests can rely on an open
    // connection.
    QVERIFY(m_fx.start(backend));
}

void TestListEditors::cleanup()
{
    // The dialogs are locals of the tests and already destroyed here, so none is left with a query
    // of the closed connection.
    m_fx.stop();
}

std::unique_ptr<ListEditor> TestListEditors::open(const QString& className)
{
    // The dialog is shown before it is returned, and a failing load reports its message during
    // this call. Tests that expect one must announce it before they call open().
    auto dlg = creators().at(className)(m_fx.q());
    dlg->show();
    if (!QTest::qWaitForWindowActive(dlg.get()))
        qWarning("dialog not active");
    return dlg;
}

QStringList TestListEditors::stored(const QString& list)
{
    QSqlQuery q(db());
    // True for the one list that has a table of its own. The others share JYVPARAM and are told
    // apart by PARAMNAME.
    const bool own = list == QLatin1String("ZEITTAETSCHL");
    // This query goes straight to the driver. MariaDB may treat table names as case-sensitive,
    // depending on the platform, so the spelling is chosen per backend.
    const QString table = db().driverName() == QLatin1String("QSQLITE") ? list.toUpper() : list.toLower();
    if (own)
        q.prepare(QStringLiteral("SELECT TAETSCHLUESSEL, TAETBEZ FROM zeittaetschl ORDER BY TAETSCHLUESSEL")
                      .replace(QStringLiteral("zeittaetschl"), table));
    else
        q.prepare(QStringLiteral("SELECT PARAMVARIANTE, PARAMTEXT1, PARAMINT1 FROM %1 WHERE PARAMNAME=? "
                                 "ORDER BY PARAMVARIANTE")
                      .arg(db().driverName() == QLatin1String("QSQLITE") ? QStringLiteral("JYVPARAM")
                                                                         : QStringLiteral("jyvparam")));
    if (!own)
        q.addBindValue(list);
    if (!q.exec()) {
        // QVERIFY ends with a plain return and cannot be used in a function with a result. The
        // failure is therefore recorded by hand and an empty list returned.
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
        return {};
    }
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        // NULL and an empty text both become an empty cell, so "0|Montage|" says that PARAMINT1
        // holds nothing. Tests that must tell the two apart use queryRows instead.
        for (int c = 0; c < (own ? 2 : 3); ++c)
            cells.append(q.value(c).isNull() ? QString() : q.value(c).toString());
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// Puts one old row into the list, with a key that the typed rows do not use by accident: 'ALT', or
// 99 in the table of its own. A save that fails to replace the old list leaves this row behind,
// and a refused save has something to preserve.
void TestListEditors::seed(const QString& list)
{
    if (list == QLatin1String("ZEITTAETSCHL"))
        QVERIFY(testsupport::execSql(db(),
                                     "INSERT INTO ZEITTAETSCHL (TAETSCHLUESSEL,TAETBEZ) VALUES (99,'Alt')"));
    else
        QVERIFY(testsupport::execSql(
            db(), QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1) VALUES "
                                 "('%1','ALT','Alter Eintrag',7)")
                      .arg(list)));
}

QStringList TestListEditors::runNode(int node, std::function<int(QDialog&)> script)
{
    EditorFactory factory;
    registerDialogEditors(factory);
    QStringList journal;
    testsupport::ScriptedDialogs dialogs;
    // The script takes the place of the modal loop: it gets the dialog that the node opened and
    // returns its result.
    dialogs.script(std::move(script));
    dispatch::DispatchContext context;
    // The context holds pointers and references to the locals above, so they must outlive the
    // dispatcher. It is moved into the dispatcher below and not used afterwards.
    context.query = [this] { return m_fx.q(); };
    context.state = &m_fx.state();
    context.editors = &factory;
    context.journal = [&journal](const QString&, const QString& action) { journal.append(action); };
    context.runModal = dialogs.runner();
    dispatch::TreeDispatch tree(std::move(context), dispatch::standardDispatchTable());
    tree.fcTreeView1DblClick(node, QStringLiteral("Knoten"));
    // Fails the test if the node opened no dialog; otherwise the script would be skipped without
    // notice.
    dialogs.verifyAllUsed();
    return journal;
}

// ---- the ways of storing a list ----------------------------------------------

void TestListEditors::storageFamilies_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("list");
    QTest::addColumn<TypedRows>("typed");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("reloaded");
    QTest::addColumn<bool>("clearable");

    // The variant is the grid row counted from 0, padded to two digits, and PARAMINT1 repeats it
    // as a number. The empty third row is not stored but keeps its number free, so "Sonstiges"
    // becomes 03.
    QTest::newRow("quoted position") << "TDlgAuftrAbsageGruende"
                                     << "AUFTRABSAGE"
                                     << TypedRows{{0, {"Zu teuer"}}, {1, {"Termin"}}, {3, {"Sonstiges"}}}
                                     << QStringList{"00|Zu teuer|0", "01|Termin|1", "03|Sonstiges|3"}
                                     << QStringList{"Zu teuer", "Termin", "Sonstiges"} << true;
    // The variant is the plain row number without padding, and PARAMINT1 stays NULL. Outer blanks
    // of a typed text are removed. The list is read back in the order of its texts, so "Abbau"
    // from row 3 comes first.
    QTest::newRow("unquoted position")
        << "TDlgTermGruppen"
        << "TERMGRUPPEN" << TypedRows{{0, {"Montage"}}, {1, {"  Bau  "}}, {3, {"Abbau"}}}
        << QStringList{"0|Montage|", "1|Bau|", "3|Abbau|"} << QStringList{"Abbau", "Bau", "Montage"} << true;
    // The variant is the grid row plus 1, so row 2 becomes 3, and the first column goes to
    // PARAMINT1. Row 1 has a sort number but a blank text and is not stored. An empty sort number
    // becomes 0, which puts "Stecker" before "Kabel" when the list is read back.
    QTest::newRow("position + 1 with sort")
        << "TDlgEingabeParamAuftragMaterial"
        << "AUFTRMAT" << TypedRows{{0, {"2", "Kabel"}}, {1, {"5", " "}}, {2, {"", "Stecker"}}}
        << QStringList{"1|Kabel|2", "3|Stecker|0"} << QStringList{"0|Stecker", "2|Kabel"} << true;
    // The short name itself is the variant, so the row position is lost and SPK comes before VB.
    // The written list shows just the first text column; BIC and IBAN are checked through the
    // reloaded grid.
    QTest::newRow("key column") << "TDlgBanken"
                                << "BANK"
                                << TypedRows{{0, {"VB", "Volksbank", "GENODEF1", "DE02"}},
                                             {2, {"SPK", "Sparkasse", "", ""}}}
                                << QStringList{"SPK|Sparkasse|", "VB|Volksbank|"}
                                << QStringList{"SPK|Sparkasse||", "VB|Volksbank|GENODEF1|DE02"} << true;
    // The typed number is the key. The rows come back in numeric order, so 5 precedes 10, which
    // text order would reverse.
    QTest::newRow("own table") << "TDlgZeitTaetigkeiten"
                               << "ZEITTAETSCHL"
                               << TypedRows{{0, {"20", "Fahrt"}}, {1, {"10", "Montage"}}, {3, {"5", "Pause"}}}
                               << QStringList{"5|Pause", "10|Montage", "20|Fahrt"}
                               << QStringList{"5|Pause", "10|Montage", "20|Fahrt"} << true;
    // This list has six rows throughout, and an empty or blank caption is stored as its default
    // text. Row 0 gets "Farbe", while row 4 with its single blank falls back to "Zus.Info 2".
    // Clearing the grid would therefore store six defaults and not an empty list, hence the false
    // at the end.
    QTest::newRow("fixed rows") << "TDlgEingabeParamArtikle_ZusInfo"
                                << "EINZ_ZUSINFO" << TypedRows{{0, {"", "Farbe"}}, {4, {"", " "}}}
                                << QStringList{"1|Farbe|1",      "2|Zus.Info 2|2", "3|Zus.Info 3|3",
                                               "4|Zus.Info 1|4", "5|Zus.Info 2|5", "6|Zus.Info 3|6"}
                                << QStringList{"Zus.Info 1 (Miete)|Farbe",
                                               "Zus.Info 2 (Miete)|Zus.Info 2",
                                               "Zus.Info 3 (Miete)|Zus.Info 3",
                                               "Zus.Info 1 (Verkauf)|Zus.Info 1",
                                               "Zus.Info 2 (Verkauf)|Zus.Info 2",
                                               "Zus.Info 3 (Verkauf)|Zus.Info 3"}
                                << false;
}

void TestListEditors::storageFamilies()
{
    QFETCH(QString, dialog);
    QFETCH(QString, list);
    QFETCH(TypedRows, typed);
    QFETCH(QStringList, written);
    QFETCH(QStringList, reloaded);
    QFETCH(bool, clearable);
    ScopedFakeUi ui;
    seed(list);
    {
        auto dlg = open(dialog);
        // Removes the seeded row from the grid, so that just the typed rows reach the save.
        clearGrid(*dlg);
        typeRows(*dlg, typed);
        clickOk(*dlg);
        QCOMPARE(dlg->result(), kResultSaved);
    }
    QCOMPARE(stored(list), written);
    {
        // A second dialog is opened after the first one is gone, so what it shows was read from
        // the database.
        auto dlg = open(dialog);
        QCOMPARE(shownRows(*dlg), reloaded);
        // Leaves the test before the emptying step for lists that fill themselves with defaults.
        if (!clearable)
            return;
        // An emptied grid is a valid save as well: it reports success and leaves no row of the
        // list behind.
        clearGrid(*dlg);
        clickOk(*dlg);
        QCOMPARE(dlg->result(), kResultSaved);
    }
    QCOMPARE(stored(list), QStringList());
}

// ---- refusals before anything is written --------------------------------------

void TestListEditors::refusedBeforeAnyWrite_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("list");
    QTest::addColumn<TypedRows>("typed");
    QTest::addColumn<QString>("message");

    // Keys are compared without regard to case, so "DB" repeats "db". Messages count the lines
    // from 1 while the typed rows count from 0.
    QTest::newRow("bank short names by case")
        << "TDlgBanken"
        << "BANK" << TypedRows{{0, {"db", "Deutsche Bank"}}, {1, {"DB", "Dt. Bank"}}}
        << "Zeile 2, Spalte \"Kurzname\": \"DB\" steht schon in Zeile 1";
    // The short name has 16 letters, one more than the limit of 15. The other length rows also
    // exceed their limit by one character.
    QTest::newRow("bank short name of 16")
        << "TDlgBanken"
        << "BANK" << TypedRows{{0, {"ABCDEFGHIJKLMNOP", "Bank"}}}
        << "Zeile 1: Die Eingabe \"Kurzname\" ist zu lang: höchstens 15 Zeichen.";
    QTest::newRow("BIC of 61") << "TDlgBanken"
                               << "BANK" << TypedRows{{0, {"B", "Bank", QString(61, 'X')}}}
                               << "Zeile 1: Die Eingabe \"BIC (früher: BLZ)\" ist zu lang: höchstens 60";
    QTest::newRow("activity key x") << "TDlgZeitTaetigkeiten"
                                    << "ZEITTAETSCHL" << TypedRows{{0, {"x", "Fahrt"}}}
                                    << "Zeile 1: \"x\" ist keine gültige Zahl für \"Schlüssel-Nr.\"";
    QTest::newRow("activity key twice")
        << "TDlgZeitTaetigkeiten"
        << "ZEITTAETSCHL" << TypedRows{{0, {"7", "Fahrt"}}, {2, {" 7", "Pause"}}}
        << "Zeile 3, Spalte \"Schlüssel-Nr.\": \"7\" steht schon in Zeile 1";
    QTest::newRow("activity text of 51") << "TDlgZeitTaetigkeiten"
                                         << "ZEITTAETSCHL" << TypedRows{{0, {"7", QString(51, 'a')}}}
                                         << "Zeile 1: Die Eingabe \"Bezeichnung\" ist zu lang: höchstens 50";
    // The sort number has to be a whole number; a decimal comma is refused, not rounded.
    QTest::newRow("sort number 1,5") << "TDlgEingabeParamAuftragMaterial"
                                     << "AUFTRMAT" << TypedRows{{0, {"1,5", "Kabel"}}}
                                     << "Zeile 1: \"1,5\" ist keine gültige Zahl für \"Sortierung\"";
    QTest::newRow("DATEV letters twice")
        << "TDlgDATEVKontenrahmenDebitoren"
        << "DKR_DEBITOREN" << TypedRows{{0, {"sch", "17500"}}, {1, {"SCH", "17600"}}}
        << "Zeile 2, Spalte \"Buchstabe(n)\": \"SCH\" steht schon in Zeile 1";
    // The bad text stands in the third cell, so the message has to name the third column, "Nr.
    // von".
    QTest::newRow("DATEV number") << "TDlgDATEVKontenrahmenDebitoren"
                                  << "DKR_DEBITOREN" << TypedRows{{0, {"A", "10000", "zehn"}}}
                                  << "Zeile 1: \"zehn\" ist keine gültige Zahl für \"Nr. von\"";
    QTest::newRow("text of 101") << "TDlgMitbewerber"
                                 << "MITBEWERBER" << TypedRows{{0, {QString(101, 'm')}}}
                                 << "Zeile 1: Die Eingabe \"Mitbewerber\" ist zu lang: höchstens 100";
    // The length is measured without the outer blanks: "Sehr weit im Süden 21" has 21 characters,
    // one over the limit. The message quotes the text in that trimmed form.
    QTest::newRow("zone of 21")
        << "TDlgZonen_Einsatzgebiete"
        << "EINSATZGEBIETE" << TypedRows{{0, {"Nord"}}, {1, {" Sehr weit im Süden 21 "}}}
        << "Einsatzgebiete können nicht gespeichert werden,\r\nsie dürfen max. 20 Zeichen "
           "enthalten.\r\n\r\nDas Einsatzgebiet \"Sehr weit im Süden 21\" ist zu lang!\r\n";
    // The first cell holds the fixed label of the row, so the caption is typed into the second
    // one.
    QTest::newRow("info caption of 101")
        << "TDlgEingabeParamArtikle_ZusInfo"
        << "EINZ_ZUSINFO" << TypedRows{{2, {"", QString(101, 'i')}}}
        << "Die Bezeichnung {" + QString(101, 'i') +
               "] enthält mehr als 100 Zeichen. \r\n\r\nAllerdings sind maximal NUR 100 Erlaubt. \r\n\r\n";
}

void TestListEditors::refusedBeforeAnyWrite()
{
    QFETCH(QString, dialog);
    QFETCH(QString, list);
    QFETCH(TypedRows, typed);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    seed(list);
    // Taken after seeding, so the comparison at the end shows both a lost old row and a new row
    // that slipped through.
    const QStringList before = stored(list);
    auto dlg = open(dialog);
    typeRows(*dlg, typed);
    // Input that the dialog refuses itself comes as a warning, whereas a write that the database
    // refuses comes as an error in the next group of tests.
    ui->expectMessage(mrOk, message, MsgDlgType::Warning);
    clickOk(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    // The dialog stays open with the typed rows, so the input can be corrected.
    QVERIFY(dlg->isVisible());
    QCOMPARE(stored(list), before);
}

// ---- a write refused midway ------------------------------------------------------

void TestListEditors::refusedWriteKeepsTheList_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<TypedRows>("typed");
    QTest::addColumn<bool>("inPlace"); // the row read is updated where it stands

    // One typed text is refused and the others pass, which places the failure in the middle of a
    // save.
    const QString text1 = QStringLiteral("NEW.PARAMTEXT1 = 'Abgelehnt'");
    // "Gut" stands in the first row and would be accepted; the second row is refused. To leave the
    // list as it was, the save has to take back the removal of the old row as well as the insert
    // of "Gut".
    QTest::newRow("quoted position") << "TDlgAuftrAbsageGruende"
                                     << "AUFTRABSAGE"
                                     << "JYVPARAM" << text1 << TypedRows{{0, {"Gut"}}, {1, {"Abgelehnt"}}}
                                     << false;
    // The typed text replaces the one seeded row, so the number of rows is unchanged and the row
    // keeps its variant 'ALT'. It is then written with an UPDATE, which is why the refusal has to
    // sit on updates here.
    QTest::newRow("quoted position, read keys kept")
        << "TDlgMitbewerber"
        << "MITBEWERBER"
        << "JYVPARAM" << text1 << TypedRows{{0, {"Abgelehnt"}}} << true;
    QTest::newRow("unquoted position")
        << "TDlgTermGruppen"
        << "TERMGRUPPEN"
        << "JYVPARAM" << text1 << TypedRows{{0, {"Gut"}}, {1, {"Abgelehnt"}}} << false;
    QTest::newRow("key column") << "TDlgBanken"
                                << "BANK"
                                << "JYVPARAM" << text1
                                << TypedRows{{0, {"A", "Gut"}}, {1, {"B", "Abgelehnt"}}} << false;
    // The key 'ALT' is the one that was read, so the row is updated in place. In the row above the
    // keys A and B are new and lead to inserts.
    QTest::newRow("key column kept, text changed")
        << "TDlgBanken"
        << "BANK"
        << "JYVPARAM" << text1 << TypedRows{{0, {"ALT", "Abgelehnt"}}} << true;
    QTest::newRow("own table") << "TDlgZeitTaetigkeiten"
                               << "ZEITTAETSCHL"
                               << "ZEITTAETSCHL"
                               << "NEW.TAETBEZ = 'Abgelehnt'"
                               << TypedRows{{0, {"1", "Gut"}}, {1, {"2", "Abgelehnt"}}} << false;
    QTest::newRow("fixed rows") << "TDlgEingabeParamArtikle_ZusInfo"
                                << "EINZ_ZUSINFO"
                                << "JYVPARAM" << text1 << TypedRows{{0, {"", "Gut"}}, {1, {"", "Abgelehnt"}}}
                                << false;
    // The letters are typed as "zz" but refused as 'ZZ', because this column is stored in upper
    // case.
    QTest::newRow("with switch") << "TDlgDATEVKontenrahmenDebitoren"
                                 << "DKR_DEBITOREN"
                                 << "JYVPARAM"
                                 << "NEW.PARAMVARIANTE = 'ZZ'" << TypedRows{{0, {"A", "1"}}, {1, {"zz", "2"}}}
                                 << false;
}

void TestListEditors::refusedWriteKeepsTheList()
{
    QFETCH(QString, dialog);
    QFETCH(QString, list);
    QFETCH(QString, table);
    QFETCH(QString, condition);
    QFETCH(TypedRows, typed);
    QFETCH(bool, inPlace);
    ScopedFakeUi ui;
    seed(list);
    // The stored switch of the DATEV dialog. It is inserted for each data row, so the last
    // comparison holds for the other dialogs as well.
    QVERIFY(testsupport::execSql(
        db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('DKR_DEBIT_USE','1')"));
    const QStringList before = stored(list);
    // The refusal is set up after the seeding, which would otherwise be refused itself. It must
    // name the kind of statement that the save really uses; on the other kind it would not fire
    // and the save would succeed.
    QVERIFY(testsupport::refuseStatement(
        db(), table, inPlace ? testsupport::WriteKind::Update : testsupport::WriteKind::Insert, condition));
    auto dlg = open(dialog);
    // The cast gives null for the other dialogs. Here the switch is turned off as well, so the
    // save has a second thing to write, and it must be rolled back together with the list.
    if (auto* dkr = qobject_cast<TDlgDATEVKontenrahmen*>(dlg.get())) {
        QVERIFY(dkr->chkVerwenden->isChecked());
        dkr->chkVerwenden->setChecked(false);
    }
    typeRows(*dlg, typed);
    // The message carries the database's own text, so the user learns which rule refused the
    // write.
    ui->expectMessage(mrOk, QString::fromUtf8(testsupport::kRefusedByTrigger), MsgDlgType::Error);
    clickOk(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    QCOMPARE(stored(list), before);
    // The switch is still stored as '1'. The two empty cells are its text and number columns,
    // which were not filled.
    QCOMPARE(stored(QStringLiteral("DKR_DEBIT_USE")), QStringList{"1||"});
}

// ---- as a person uses them --------------------------------------------------------

void TestListEditors::cancellationReasonsThroughTheTree()
{
    ScopedFakeUi ui;
    // The script has to return an int, so QVERIFY cannot be used inside it. Each step has its own
    // negative code instead: a result of -3 says that typing the first text failed.
    int result = 0;
    const QStringList journal = runNode(293, [&result](QDialog& dialog) {
        // The cast to a reference throws if the node opened a dialog that is not a list editor.
        auto& dlg = dynamic_cast<ListEditor&>(dialog);
        dlg.show();
        dlg.activateWindow();
        if (!QTest::qWaitForWindowExposed(&dlg))
            return result = -1;
        if (dlg.windowTitle() != QStringLiteral("Absage-Begründungen") ||
            dlg.sgrd()->horizontalHeaderItem(0)->text() != QStringLiteral("Absage-Gründe"))
            return result = -2;
        if (!testsupport::typeIntoCell(dlg.sgrd(), 0, 0, QStringLiteral("Zu teuer")))
            return result = -3;
        // Row 1 is left out on purpose. The gap shows in the stored variants, which go from 00 to
        // 02.
        if (!testsupport::typeIntoCell(dlg.sgrd(), 2, 0, QStringLiteral("Kein Bedarf")))
            return result = -4;
        clickOk(dlg);
        return result = dlg.result();
    });
    QCOMPARE(result, kResultSaved);
    QCOMPARE(journal, QStringList{"Dieser Parameter wurde wahrscheinlich bearbeitet"});
    QCOMPARE(stored("AUFTRABSAGE"), (QStringList{"00|Zu teuer|0", "02|Kein Bedarf|2"}));
}

void TestListEditors::doubleClickSavesExceptZones()
{
    ScopedFakeUi ui;
    {
        // The double-click falls on an empty row below the typed one, so saving does not depend on
        // which row is hit.
        auto dlg = open("TDlgMitbewerber");
        setCellText(dlg->sgrd(), 0, 0, QStringLiteral("Konkurrenz AG"));
        QVERIFY(testsupport::doubleClickIndex(dlg->sgrd(), dlg->sgrd()->model()->index(1, 0)));
        QCOMPARE(dlg->result(), kResultSaved);
        QVERIFY(!dlg->isVisible());
    }
    QCOMPARE(stored("MITBEWERBER"), QStringList{"00|Konkurrenz AG|0"});
    auto zones = open("TDlgZonen_Einsatzgebiete");
    setCellText(zones->sgrd(), 0, 0, QStringLiteral("Nord"));
    // The zones dialog takes a double-click without saving: it stays open and its table remains
    // empty.
    QVERIFY(testsupport::doubleClickIndex(zones->sgrd(), zones->sgrd()->model()->index(1, 0)));
    QVERIFY(zones->isVisible());
    QCOMPARE(stored("EINSATZGEBIETE"), QStringList());
}

void TestListEditors::loadFailureKeepsTheList()
{
    ScopedFakeUi ui;
    seed("MITBEWERBER");
    QVERIFY(testsupport::execSql(db(),
                                 QStringLiteral("DROP TABLE %1")
                                     .arg(db().driverName() == "QSQLITE" ? "ZEITTAETSCHL" : "zeittaetschl")));
    // Announced before open(), because the list is read while the dialog opens.
    ui->expectMessage(mrOk, QString(), MsgDlgType::Warning);
    auto dlg = open("TDlgZeitTaetigkeiten");
    QVERIFY(ui->verifyAllConsumed());
    // OK is locked after a failed load. The grid is then empty for lack of data, and saving it
    // would replace the stored list with nothing.
    QVERIFY(!dlg->btnOK()->isEnabled());
}

// ---- edge cases ----------------------------------------------------------------------

void TestListEditors::ownerReportedAndCut()
{
    ScopedFakeUi ui;
    const QString longer = QStringLiteral("Vermietungsgesellschaft X"); // 25 characters
    auto dlg = open("TDlgEigentuemer");
    setCellText(dlg->sgrd(), 0, 0, QStringLiteral("Meier"));
    setCellText(dlg->sgrd(), 1, 0, longer);
    // Unlike the length checks of the other lists, this one reports the text and then goes on: the
    // dialog saves, and the owner is stored with its first 20 characters.
    ui->expectMessage(mrOk, "Max. 20 Zeichen erlaubt,\r\n\"" + longer + "\" ist zu lang!", MsgDlgType::Error);
    clickOk(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(stored("EIGENT"), (QStringList{"0|Meier|", "1|" + longer.left(20) + "|"}));

    // A long text typed into a stored row is reported as its editor opens again.
    auto again = open("TDlgEigentuemer");
    // The cut list has no empty rows, so the index among the shown rows is also the grid row.
    const int row = shownRows(*again).indexOf(longer.left(20));
    QVERIFY(row >= 0);
    setCellText(again->sgrd(), row, 0, longer);
    // This time the report comes when the cell is entered, without a save, so it is announced
    // before the click.
    ui->expectMessage(mrOk, "Max. 20 Zeichen erlaubt", MsgDlgType::Error);
    testsupport::clickCell(again->sgrd(), row, 0);
    QVERIFY(ui->verifyAllConsumed());
}

// A stored owner longer than the column allows (written by another program) is kept
// whole: entering it says nothing, and adding a row neither refuses nor cuts it.
void TestListEditors::storedOwnerLongerThanTheColumnKept()
{
    ScopedFakeUi ui;
    const QString longer = QStringLiteral("Vermietungsgesellschaft X"); // 25 characters
    // The text goes straight into the table and so gets past the limit of 20 characters that the
    // dialog applies to typed names.
    QVERIFY(testsupport::execSql(db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES "
                                       "('EIGENT','0','" +
                                           longer + "')"));
    auto dlg = open("TDlgEigentuemer");
    // No message is announced for this click: the length counts for text that was typed, not for
    // text as it was read.
    testsupport::clickCell(dlg->sgrd(), 0, 0);
    QVERIFY(testsupport::typeIntoCell(dlg->sgrd(), 1, 0, QStringLiteral("Meier")));
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    // The stored owner keeps its 25 characters and its variant 0; the new one follows as 1.
    QCOMPARE(stored("EIGENT"), (QStringList{"0|" + longer + "|", "1|Meier|"}));
    QVERIFY(ui->verifyAllConsumed());
}

void TestListEditors::apostropheStoredAsAccent()
{
    ScopedFakeUi ui;
    auto dlg = open("TDlgMitbewerber");
    // A typed apostrophe is stored as an acute accent. This applies to text entered in the dialog;
    // apostrophes that are already stored stay as they are, as untouchedRowsStayExact shows.
    setCellText(dlg->sgrd(), 0, 0, QStringLiteral("O'Brien"));
    clickOk(*dlg);
    QCOMPARE(stored("MITBEWERBER"), QStringList{"00|O´Brien|0"});
}

void TestListEditors::headingTitlesFromLanguages()
{
    ScopedFakeUi ui;
    // The titles are there right after construction, so neither this dialog nor the next one has
    // to be shown before they are read.
    TDlgUeberschriften bare(nullptr, m_fx.q());
    const auto titles = [](const ListEditor& dlg) {
        QStringList list;
        for (int c = 0; c < dlg.sgrd()->columnCount(); ++c)
            list.append(dlg.sgrd()->horizontalHeaderItem(c)->text());
        return list;
    };
    // Without a stored list of languages the first column keeps its bare title with the trailing
    // blank, and the other two stay without one.
    QCOMPARE(titles(bare), (QStringList{"Überschriften ", "", ""}));
    QVERIFY(testsupport::execSql(db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,"
                                       "PARAMTEXT3) VALUES ('FormSprachen','1','D','GB','F')"));
    // A new dialog is needed after the insert, since the first one has set its titles already. The
    // three text columns of the row name the three grid columns; the first code is put behind the
    // existing title.
    TDlgUeberschriften coded(nullptr, m_fx.q());
    QCOMPARE(titles(coded), (QStringList{"Überschriften D", "GB", "F"}));

    setRowTexts(coded.sgrd(), 0, {"Miete", "Rental", "Location"});
    // A row whose first column is empty is not stored, even if another language is filled in. That
    // leaves one row, counted below.
    setRowTexts(coded.sgrd(), 1, {"", "only english", ""});
    coded.show();
    clickOk(coded);
    QCOMPARE(testsupport::paramRowCount(db(), "KAPITEL"), 1);
    QCOMPARE(testsupport::storedParam(db(), "KAPITEL", "0", "PARAMTEXT3"), QVariant("Location"));
}

void TestListEditors::bankRowWithoutShortName()
{
    ScopedFakeUi ui;
    auto dlg = open("TDlgBanken");
    // The short name is the key of the list. A row whose key is blank is left out without a
    // message, even though its other cells are filled.
    setRowTexts(dlg->sgrd(), 0, {"  ", "Ohne Kurzname", "BIC", "IBAN"});
    setRowTexts(dlg->sgrd(), 1, {"K", "Mit Kurzname", "", ""});
    clickOk(*dlg);
    QCOMPARE(stored("BANK"), QStringList{"K|Mit Kurzname|"});
}

void TestListEditors::qualificationsKeepHelperData()
{
    ScopedFakeUi ui;
    // The last two columns hold helper data that the grid does not show. They differ between the
    // two rows, so the test can tell which row's data was carried over.
    QVERIFY(testsupport::execSql(
        db(),
        "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1,PARAMTEXT2,PARAMTEXT3) VALUES "
        "('QUALIFIKATION','0','Kran',1,'01.12.2026 ADMIN','Helfer gesetzt')"));
    QVERIFY(testsupport::execSql(
        db(),
        "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1,PARAMTEXT2,PARAMTEXT3) VALUES "
        "('QUALIFIKATION','1','Stapler',1,'02.12.2026 ADMIN','Helfer gesetzt')"));
    auto dlg = open("TDlgTermQualifikationen");
    QCOMPARE(shownRows(*dlg), (QStringList{"Kran", "Stapler"}));
    // The rows are typed anew in another order: "Kran" moves from row 0 to row 1 and "Elektro"
    // takes its place.
    clearGrid(*dlg);
    setCellText(dlg->sgrd(), 0, 0, QStringLiteral("Elektro"));
    setCellText(dlg->sgrd(), 1, 0, QStringLiteral("Kran"));
    clickOk(*dlg);
    // The helper data goes with the text and not with the position. "Kran" keeps its number 1
    // under the new variant 1, while "Elektro" starts without one.
    QCOMPARE(stored("QUALIFIKATION"), (QStringList{"0|Elektro|", "1|Kran|1"}));
    QCOMPARE(testsupport::storedParam(db(), "QUALIFIKATION", "1", "PARAMTEXT2"),
             QVariant("01.12.2026 ADMIN"));
    QCOMPARE(testsupport::storedParam(db(), "QUALIFIKATION", "1", "PARAMTEXT3"), QVariant("Helfer gesetzt"));
    // The new text has taken variant 0 from "Kran" but must not inherit its helper data.
    QVERIFY(testsupport::storedParam(db(), "QUALIFIKATION", "0", "PARAMTEXT2")->isNull());
}

void TestListEditors::universalListNamedByOpener()
{
    ScopedFakeUi ui;
    // The dialog serves several lists, and its opener decides which one. The stored row lets the
    // script see that the right list was loaded.
    QVERIFY(testsupport::execSql(db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1) "
                                       "VALUES ('CRM_NV_TEXT','00','Anrufen',0)"));
    int result = 0;
    runNode(297, [&result](QDialog& dialog) {
        auto& dlg = dynamic_cast<ListEditor&>(dialog);
        dlg.show();
        dlg.activateWindow();
        if (!QTest::qWaitForWindowExposed(&dlg))
            return result = -1;
        // The title and the loaded text are checked together: one comes from the opener, the other
        // from the list that it named.
        if (dlg.sgrd()->horizontalHeaderItem(0)->text() != QStringLiteral("Hinweise für Nachverfolgung") ||
            cellText(dlg.sgrd(), 0, 0) != QLatin1String("Anrufen"))
            return result = -2;
        setCellText(dlg.sgrd(), 1, 0, QStringLiteral("Angebot senden"));
        clickOk(dlg);
        return result = dlg.result();
    });
    QCOMPARE(result, kResultSaved);
    // The row that was read keeps its variant 00 and the added one gets the next position.
    QCOMPARE(stored("CRM_NV_TEXT"), (QStringList{"00|Anrufen|0", "01|Angebot senden|1"}));
}

// A list written by line number beside a row of its own (variant "0") that the
// delete condition spares.
void TestListEditors::deleteConditionSparesRows()
{
    QVERIFY(testsupport::execSql(db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES "
                                       "('VORLAGE','0','Kopf')"));
    // Adds a second stored row with the variant 'ALT'. It is not covered by the exception for '0'
    // and has to disappear with the save.
    seed("VORLAGE");
    // The list is declared by hand and saved without a dialog, which tests the storing functions
    // on their own.
    ListDeclaration spec;
    spec.paramName = QStringLiteral("VORLAGE");
    spec.rows = 5;
    spec.columns = {{QStringLiteral("Zeile"), QStringLiteral("PARAMTEXT1")}};
    // The variant is the line number counted from 1 without padding, and PARAMINT1 gets the same
    // number.
    spec.variant = ListVariant::RowNumber;
    spec.int1 = ListInt1::RowNumber;
    // The condition narrows the DELETE that precedes the new rows. Without it the heading row with
    // variant '0' would be removed with the rest.
    spec.deleteCondition = QStringLiteral("PARAMVARIANTE <> '0'");
    const ListParsed parsed = parseListRows(spec, {{"Eins"}, {""}, {"Drei"}});
    QVERIFY(!parsed.problem);
    saveList(m_fx.q(), spec, parsed.records);
    QCOMPARE(stored("VORLAGE"), (QStringList{"0|Kopf|", "1|Eins|1", "3|Drei|3"}));
}

// Two-digit line numbers keep their gaps on save and come back on their lines; a
// row of another variant (the list's own "0" row, a "7" another program wrote) is
// neither shown nor written over.
void TestListEditors::rowNumbersLoadAtTheirRows()
{
    QVERIFY(testsupport::execSql(db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES "
                                       "('VORLAGE','0','Kopf')"));
    ListDeclaration spec;
    spec.paramName = QStringLiteral("VORLAGE");
    spec.rows = 9;
    spec.columns = {{QStringLiteral("Zeile"), QStringLiteral("PARAMTEXT1")}};
    spec.variant = ListVariant::QuotedRowNumber;
    // Loading puts each row on the line that its variant names, instead of closing the gaps.
    spec.rowsAtVariant = true;
    spec.deleteCondition = QStringLiteral("PARAMVARIANTE <> '0'");
    const ListParsed parsed = parseListRows(spec, {{"Eins"}, {""}, {""}, {""}, {""}, {""}, {"Sieben"}});
    QVERIFY(!parsed.problem);
    saveList(m_fx.q(), spec, parsed.records);
    QCOMPARE(stored("VORLAGE"), (QStringList{"0|Kopf|", "01|Eins|", "07|Sieben|"}));
    QVERIFY(testsupport::execSql(db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES "
                                       "('VORLAGE','7','Fremd')"));
    // Starts at -1 so that the comparison with 1 proves that the load has set it.
    int notShown = -1;
    const QList<QStringList> rows = loadListRows(m_fx.q(), spec, &notShown);
    // The result reaches to the last used line, 7, and not to the 9 declared ones. The unused
    // lines before it come back as empty rows.
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows.at(0), QStringList{"Eins"});
    QCOMPARE(rows.at(3), QStringList{""});
    QCOMPARE(rows.at(6), QStringList{"Sieben"});
    // Counts the row "7" alone; the heading row '0' is excluded by the delete condition and is not
    // reported.
    QCOMPARE(notShown, 1);
    // Written again, the list leaves the row it did not show.
    saveList(m_fx.q(), spec, parseListRows(spec, rows).records);
    // Both foreign rows survive the second save: '0' through the delete condition, "7" because a
    // row that was not shown is not removed.
    QCOMPARE(stored("VORLAGE"), (QStringList{"0|Kopf|", "01|Eins|", "07|Sieben|", "7|Fremd|"}));
}

void TestListEditors::rowsBeyondTheGridKept_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("seed");
    QTest::addColumn<QString>("everything");
    QStringList groups;
    // Gives 101 groups. The number in the text has leading zeros ("Gruppe 007"), so ordering by
    // text and ordering by number agree.
    for (int i = 0; i <= 100; ++i)
        groups.append(QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES "
                                     "('TERMGRUPPEN','%1','Gruppe %2')")
                          .arg(i)
                          .arg(i, 3, 10, QLatin1Char('0')));
    QStringList banks;
    // Gives 201 banks from B000 to B200. One argument fills each place marked %1, so key, name,
    // BIC and IBAN of a row carry the same number.
    for (int i = 0; i <= 200; ++i)
        banks.append(QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,"
                                    "PARAMTEXT3) VALUES ('BANK','B%1','Bank %1','BIC%1','DE%1')")
                         .arg(i, 3, 10, QLatin1Char('0')));
    QStringList keys;
    for (int i = 1; i <= 201; ++i)
        keys.append(
            QStringLiteral("INSERT INTO ZEITTAETSCHL (TAETSCHLUESSEL,TAETBEZ) VALUES (%1,'T%1')").arg(i));
    QTest::newRow("position") << "TDlgTermGruppen" << groups
                              << "SELECT * FROM JYVPARAM WHERE PARAMNAME = 'TERMGRUPPEN' ORDER BY PARAMTEXT1";
    QTest::newRow("key column") << "TDlgBanken" << banks
                                << "SELECT * FROM JYVPARAM WHERE PARAMNAME = 'BANK' ORDER BY PARAMVARIANTE";
    QTest::newRow("own table") << "TDlgZeitTaetigkeiten" << keys
                               << "SELECT * FROM ZEITTAETSCHL ORDER BY TAETSCHLUESSEL";
}

// A stored list longer than the grid's declared rows is shown whole (the grid grows),
// and OK writes back exactly what was stored.
void TestListEditors::rowsBeyondTheGridKept()
{
    QFETCH(QString, dialog);
    // The local list hides the member function seed() within this test.
    QFETCH(QStringList, seed);
    QFETCH(QString, everything);
    ScopedFakeUi ui;
    for (const QString& sql : seed)
        QVERIFY(testsupport::execSql(db(), sql));
    const QStringList before = testsupport::queryRows(db(), everything);
    // Makes sure that the query returns each seeded row; otherwise the comparison after the save
    // could pass over a loss.
    QCOMPARE(before.size(), seed.size());
    auto dlg = open(dialog);
    QCOMPARE(dlg->sgrd()->rowCount(), int(seed.size()));
    // Guards the test itself: if the declared number of rows were raised above the seeded one, the
    // grid would not have to grow and the test would prove nothing.
    QVERIFY(dlg->spec().rows < seed.size());
    dlg->sgrd()->setFocus();
    // Ctrl+End goes to the last cell, so the rows beyond the declared number can also be reached
    // by keyboard.
    QTest::keyClick(dlg->sgrd(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(dlg->sgrd()->currentRow(), int(seed.size()) - 1);
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    // Compares whole table rows, so a renumbered variant or a lost hidden column would be found
    // too.
    QCOMPARE(testsupport::queryRows(db(), everything), before);
    QVERIFY(ui->verifyAllConsumed());
}

// Stored rows of a list: (variant, PARAMTEXT1, PARAMINT1).
using NumberedRow = std::tuple<QString, QString, int>;

QStringList numberedSeed(const QString& list, const QList<NumberedRow>& rows)
{
    QStringList sql;
    // The first arg call fills three places in one pass and the second one the number. The text
    // must contain no apostrophe, which is not doubled here, and no percent sign followed by a
    // digit, which the second call could replace.
    for (const auto& [variant, text, int1] : rows)
        sql.append(
            QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1) VALUES "
                           "('%1','%2','%3',%4)")
                .arg(list, variant, text)
                .arg(int1));
    return sql;
}

void TestListEditors::numberedRowsKeepTheirVariants_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("seed");
    QTest::addColumn<TypedRows>("typed");
    // Stored rows after OK as stored() gives them; empty: the table as it was.
    QTest::addColumn<QStringList>("written");

    QList<NumberedRow> fromOne;
    QList<NumberedRow> asWritten;
    // Makes two lists of 120 rows: one numbered "1" to "120", the other "00" to "119" in the form
    // the dialogs write themselves. The format pads to at least two digits, so 100 keeps its
    // three.
    for (int i = 0; i < 120; ++i) {
        fromOne.append({QString::number(i + 1), QStringLiteral("Grund %1").arg(i + 1), i + 1});
        asWritten.append({QString::asprintf("%.2d", i), QStringLiteral("Firma %1").arg(i), i});
    }
    // The numbers have gaps, and their numeric order differs from their order as text, which would
    // be 1, 10, 100, 2, 5.
    const QList<NumberedRow> gaps{
        {"1", "Eins", 1}, {"2", "Zwei", 2}, {"5", "Fünf", 5}, {"10", "Zehn", 10}, {"100", "Hundert", 100}};

    // Numbering by position would turn "1" into "00" and shift the whole list. Since nothing is
    // typed, the table has to stay as it is.
    QTest::newRow("120 rows from 1") << "TDlgAuftrAbsageGruende"
                                     << "AUFTRABSAGE" << numberedSeed("AUFTRABSAGE", fromOne) << TypedRows{}
                                     << QStringList{};
    QTest::newRow("120 rows from 00")
        << "TDlgMitbewerber"
        << "MITBEWERBER" << numberedSeed("MITBEWERBER", asWritten) << TypedRows{} << QStringList{};
    QTest::newRow("gaps") << "TDlgMitbewerber"
                          << "MITBEWERBER" << numberedSeed("MITBEWERBER", gaps) << TypedRows{}
                          << QStringList{};
    // Grid row 2 holds the variant 5 if the list is loaded in numeric order; in text order it
    // would be 100. The number of filled rows is unchanged, so the variants and their gaps remain.
    // The expected rows are in text order, as stored() returns them.
    QTest::newRow("text changed, gaps kept")
        << "TDlgAuftrAbsageGruende"
        << "AUFTRABSAGE" << numberedSeed("AUFTRABSAGE", gaps) << TypedRows{{2, {"Fünfe"}}}
        << QStringList{"1|Eins|1", "10|Zehn|10", "100|Hundert|100", "2|Zwei|2", "5|Fünfe|5"};
    // Emptying row 2 changes which rows are filled, so the remaining ones are numbered by their
    // grid rows: "Zehn" in row 3 becomes 03. The emptied row leaves 02 unused.
    QTest::newRow("row deleted: numbered by position")
        << "TDlgMitbewerber"
        << "MITBEWERBER" << numberedSeed("MITBEWERBER", gaps) << TypedRows{{2, {""}}}
        << QStringList{"00|Eins|0", "01|Zwei|1", "03|Zehn|3", "04|Hundert|4"};
    // Grid row 5 is the first free one below the five stored rows. Filling it renumbers the whole
    // list from 00, so "Hundert" goes from 100 to 04.
    QTest::newRow("row added: numbered by position")
        << "TDlgAuftrAbsageGruende"
        << "AUFTRABSAGE" << numberedSeed("AUFTRABSAGE", gaps) << TypedRows{{5, {"Sechs"}}}
        << QStringList{"00|Eins|0", "01|Zwei|1", "02|Fünf|2", "03|Zehn|3", "04|Hundert|4", "05|Sechs|5"};
}

// A list numbered by its variants loads in the numbers' order; OK writes every row
// back exactly as read unless rows were emptied or added.
void TestListEditors::numberedRowsKeepTheirVariants()
{
    QFETCH(QString, dialog);
    QFETCH(QString, list);
    QFETCH(QStringList, seed);
    QFETCH(TypedRows, typed);
    QFETCH(QStringList, written);
    ScopedFakeUi ui;
    for (const QString& sql : seed)
        QVERIFY(testsupport::execSql(db(), sql));
    // Selects whole rows, so columns that the dialog does not show are compared as well.
    const QString everything =
        QStringLiteral("SELECT * FROM JYVPARAM WHERE PARAMNAME = '%1' ORDER BY PARAMVARIANTE").arg(list);
    const QStringList before = testsupport::queryRows(db(), everything);
    QCOMPARE(before.size(), seed.size());
    auto dlg = open(dialog);
    typeRows(*dlg, typed);
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    // With no expected rows given, the table must equal its former state in each column. Otherwise
    // variant, text and number are compared with the rows from the data table.
    if (written.isEmpty())
        QCOMPARE(testsupport::queryRows(db(), everything), before);
    else
        QCOMPARE(stored(list), written);
    QVERIFY(ui->verifyAllConsumed());
}

// ---- rows the user did not change -------------------------------------------------

void TestListEditors::untouchedRowsStayExact_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("everything"); // the whole list, compared before and after
    QTest::addColumn<QStringList>("seed");
    QTest::addColumn<int>("row"); // the grid row typed in; -1: nothing typed
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keyColumn"); // finds the stored row of the typed cell
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("column"); // its column that changes
    const auto listOf = [](const char* name) {
        return QStringLiteral("SELECT * FROM JYVPARAM WHERE PARAMNAME = '%1' ORDER BY PARAMVARIANTE")
            .arg(name);
    };
    // Fixes the columns for the seeds below, so each VALUES list needs eleven values in this
    // order.
    const QString insert =
        QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,"
                       "PARAMTEXT3,PARAMTEXT4,PARAMINT1,PARAMINT2,PARAMINT3,PARAMFLOAT1,"
                       "BESCHREIBUNG) VALUES ");
    // Stored by hand or by other programs: apostrophes, outer blanks, an empty text,
    // small letters in an upper-case column, columns the dialogs do not show.
    const QStringList reasons{
        insert + "('AUFTRABSAGE','00','Kapitel ''B''   ',NULL,NULL,'frei',0,NULL,NULL,46100.5,'von Hand')",
        insert + "('AUFTRABSAGE','01','',NULL,NULL,NULL,1,NULL,NULL,NULL,NULL)",
        insert + "('AUFTRABSAGE','03','  Vorne',NULL,NULL,'x',3,7,NULL,NULL,'Notiz')"};
    // Read in the order of its texts, this list starts with "  Abbau", whose variant is 2.
    // Numbering the rows by their place in the grid would exchange the variants 0 and 2.
    const QStringList groups{insert +
                                 "('TERMGRUPPEN','0','Zelt ''A''  ',NULL,NULL,'T4',NULL,NULL,NULL,1.25,NULL)",
                             insert + "('TERMGRUPPEN','1','Bühne',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL)",
                             insert + "('TERMGRUPPEN','2','  Abbau',NULL,NULL,NULL,5,NULL,NULL,NULL,'alt')"};
    const QStringList banks{
        insert + "('BANK','O''Bank ','Ohne  ','BIC1','DE1','frei',NULL,NULL,NULL,NULL,NULL)",
        insert + "('BANK','VB','Volksbank ''Süd''','GENO',NULL,NULL,3,NULL,NULL,NULL,'Haus')"};
    // The letters are stored small although the dialog writes this column in upper case, so a
    // needless rewrite would change the key.
    const QStringList datev{insert + "('DKR_DEBITOREN','a',NULL,NULL,NULL,NULL,10000,10000,10999,NULL,NULL)",
                            insert +
                                "('DKR_DEBITOREN','st',NULL,NULL,NULL,'ST',18300,18300,18399,NULL,'klein')"};
    const QStringList qualifications{
        insert + "('QUALIFIKATION','0','O''Kran  ','01.12.2026 ADMIN','Helfer',NULL,1,NULL,NULL,NULL,NULL)",
        insert + "('QUALIFIKATION','1','Stapler','02.12.2026 ADMIN','Helfer gesetzt',NULL,1,NULL,NULL,NULL,"
                 "NULL)"};
    QStringList infos;
    // The list has six fixed rows, so all six are seeded; an absent one could be filled with its
    // default caption and change the table.
    for (int i = 1; i <= 6; ++i)
        infos.append(insert +
                     QStringLiteral("('EINZ_ZUSINFO','%1','Größe ''%1''  ',NULL,NULL,'v%1',%1,NULL,NULL,"
                                    "NULL,NULL)")
                         .arg(i));
    const QStringList activities{
        "INSERT INTO ZEITTAETSCHL (TAETSCHLUESSEL,TAETBEZ) VALUES (5,'Pause ''kurz''  ')",
        "INSERT INTO ZEITTAETSCHL (TAETSCHLUESSEL,TAETBEZ) VALUES (10,' Fahrt')"};
    const QString ownTable = QStringLiteral("SELECT * FROM ZEITTAETSCHL ORDER BY TAETSCHLUESSEL");

    // Row -1 means that nothing is typed; the cell number and the empty texts after it are then
    // not used.
    QTest::newRow("quoted position, OK only")
        << "TDlgAuftrAbsageGruende" << listOf("AUFTRABSAGE") << reasons << -1 << 0 << ""
        << ""
        << ""
        << "";
    // The three stored rows load without a gap, so grid row 2 is the one with variant 03. Its text
    // changes while the note and the numbers beside it must stay.
    QTest::newRow("quoted position, one text")
        << "TDlgAuftrAbsageGruende" << listOf("AUFTRABSAGE") << reasons << 2 << 0 << "Hinten"
        << "PARAMVARIANTE"
        << "03"
        << "PARAMTEXT1";
    QTest::newRow("text order, OK only")
        << "TDlgTermGruppen" << listOf("TERMGRUPPEN") << groups << -1 << 0 << ""
        << ""
        << ""
        << "";
    // "Bühne" is the middle text and also has the variant 1. The new text is stored under that
    // same variant.
    QTest::newRow("text order, one text not renumbered")
        << "TDlgTermGruppen" << listOf("TERMGRUPPEN") << groups << 1 << 0 << "Buehne gross"
        << "PARAMVARIANTE"
        << "1"
        << "PARAMTEXT1";
    QTest::newRow("key column read back, OK only") << "TDlgBanken" << listOf("BANK") << banks << -1 << 0 << ""
                                                   << ""
                                                   << ""
                                                   << "";
    // Cell 3 is the IBAN, stored in PARAMTEXT3, which is NULL before. The other bank, with an
    // apostrophe and a trailing blank in its key, must not be touched by this save.
    QTest::newRow("key column read back, one IBAN")
        << "TDlgBanken" << listOf("BANK") << banks << 1 << 3 << "DE02"
        << "PARAMVARIANTE"
        << "VB"
        << "PARAMTEXT3";
    QTest::newRow("upper-case column, OK only")
        << "TDlgDATEVKontenrahmenDebitoren" << listOf("DKR_DEBITOREN") << datev << -1 << 0 << ""
        << ""
        << ""
        << "";
    // Changing the last number of the row must not turn its key "a" into "A", because the key cell
    // was not edited.
    QTest::newRow("upper-case column, one number")
        << "TDlgDATEVKontenrahmenDebitoren" << listOf("DKR_DEBITOREN") << datev << 0 << 3 << "10899"
        << "PARAMVARIANTE"
        << "a"
        << "PARAMINT3";
    QTest::newRow("helper columns, OK only")
        << "TDlgTermQualifikationen" << listOf("QUALIFIKATION") << qualifications << -1 << 0 << ""
        << ""
        << ""
        << "";
    QTest::newRow("fixed rows, OK only")
        << "TDlgEingabeParamArtikle_ZusInfo" << listOf("EINZ_ZUSINFO") << infos << -1 << 0 << ""
        << ""
        << ""
        << "";
    // Grid row 2 belongs to variant 3, as this list counts from 1. Cell 1 is the caption; cell 0
    // holds the label.
    QTest::newRow("fixed rows, one caption")
        << "TDlgEingabeParamArtikle_ZusInfo" << listOf("EINZ_ZUSINFO") << infos << 2 << 1 << "Farbe"
        << "PARAMVARIANTE"
        << "3"
        << "PARAMTEXT1";
    QTest::newRow("own table, OK only") << "TDlgZeitTaetigkeiten" << ownTable << activities << -1 << 0 << ""
                                        << ""
                                        << ""
                                        << "";
    QTest::newRow("own table, one text")
        << "TDlgZeitTaetigkeiten" << ownTable << activities << 1 << 1 << "Fahrt weit"
        << "TAETSCHLUESSEL"
        << "10"
        << "TAETBEZ";
}

// Whatever the user did not type is stored again exactly as it was read, hidden
// columns included: OK alone leaves the list as it is, and a value typed changes
// that value only.
void TestListEditors::untouchedRowsStayExact()
{
    QFETCH(QString, dialog);
    QFETCH(QString, everything);
    QFETCH(QStringList, seed);
    QFETCH(int, row);
    QFETCH(int, cell);
    QFETCH(QString, typed);
    QFETCH(QString, keyColumn);
    QFETCH(QString, key);
    QFETCH(QString, column);
    ScopedFakeUi ui;
    for (const QString& sql : seed)
        QVERIFY(testsupport::execSql(db(), sql));
    // The expected rows are read from the database and not written by hand, so each backend's way
    // of showing numbers and NULL is the same on both sides.
    QStringList expected = testsupport::queryRows(db(), everything);
    QCOMPARE(expected.size(), seed.size());
    auto dlg = open(dialog);
    if (row >= 0) {
        QVERIFY(testsupport::typeIntoCell(dlg->sgrd(), row, cell, typed));
        QSqlQuery q(db());
        QVERIFY(q.exec(everything));
        // The positions are looked up by column name, since SELECT * follows the column order of
        // the table. An unknown name gives -1 and is caught below.
        const int keyAt = q.record().indexOf(keyColumn);
        const int valueAt = q.record().indexOf(column);
        QVERIFY(keyAt >= 0 && valueAt >= 0);
        bool found = false;
        for (QString& stored : expected) {
            // Each row is taken apart at "|" and joined again, so no seeded or typed value may
            // contain that character.
            QStringList cells = stored.split(QLatin1Char('|'));
            if (cells.value(keyAt) != key)
                continue;
            // Replaces the one typed value and leaves the other cells as read. The result is the
            // row that the save should have produced.
            cells[valueAt] = typed;
            stored = cells.join(QLatin1Char('|'));
            found = true;
        }
        // Without a matching row the expected list would be unchanged, and the failure would look
        // like a wrong save instead of a wrong key in the data table.
        QVERIFY(found);
    }
    clickOk(*dlg);
    QCOMPARE(dlg->result(), kResultSaved);
    // Covers both cases: with nothing typed the table equals its former state, and otherwise it
    // differs in the one replaced cell.
    QCOMPARE(testsupport::queryRows(db(), everything), expected);
    QVERIFY(ui->verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestListEditors)
#include "tst_listeditors.moc"

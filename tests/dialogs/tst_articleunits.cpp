// The article units (with the hour unit and the replacement of a unit in the
// articles), the DATEV account ranges with their switch and the article info
// captions, on SQLite and MariaDB.
#include "dialogs/ArticleUnits.h"
#include "dialogs/DArtEinheit.h"
#include "dialogs/DDATEVKontenrahmen.h"
#include "dialogs/DEingabeParamArtikle_ZusInfo.h"
#include "dialogs/StringGrid.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

using testsupport::ScopedFakeUi;

namespace {

// A failed check returns from this helper but not from the calling test, which carries on with its
// next line although it is already marked as failed. Visibility is checked because a simulated
// click would also reach a hidden button.
void click(QWidget& dlg, const char* name)
{
    auto* button = dlg.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QVERIFY2(button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses the old unit in the panel's list.
void chooseOld(TDlgArtEinheit& dlg, const QString& unit)
{
    // Exact matching keeps "St." and "Stk" apart, and the count of one also catches a unit listed
    // twice. The panel has to be opened first, as the callers do through actErsetzen.
    const QList<QListWidgetItem*> items = dlg.lbxEinheiten->findItems(unit, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(unit));
    dlg.lbxEinheiten->setCurrentItem(items.first());
}

} // namespace

// The backend is global data, so the whole set of slots runs once per backend. init() starts the
// fixture before each test and cleanup() stops it afterwards, so stored units and refusing
// triggers do not carry over. The dialogs are locals of the tests and are gone before cleanup()
// stops the database.
class TestArticleUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init();
    void cleanup();

    void warnsWithoutLanguages();
    void replaceUnitInArticles();
    void replaceRefusals();
    void replaceUnitWithApostrophe();
    void replaceRefusedByDatabase();
    void hourUnitQuestions();
    void hourUnitRefusedByDatabase();
    void newFromArticlesMerges();
    void mergeReportsWhatDoesNotFit();

    void datevLettersAndSwitch();
    void datevHelp();

    void infoCaptionsPresets();

private:
    QSqlDatabase db() const { return m_fx.db(); }
    void addArticle(const QString& number, const QString& unit);
    QStringList unitsOfArticles();
    std::unique_ptr<TDlgArtEinheit> openUnits();

    EditorDbFixture m_fx;
};

void TestArticleUnits::init()
{
    // Fetched from the table filled in initTestCase_data(), not from a table of the single test.
    QFETCH_GLOBAL(QString, backend);
    QVERIFY(m_fx.start(backend));
}

void TestArticleUnits::cleanup()
{
    m_fx.stop();
}

void TestArticleUnits::addArticle(const QString& number, const QString& unit)
{
    // The values are pasted into the SQL text, so a unit with an apostrophe would break the
    // statement; replaceUnitWithApostrophe() writes its own INSERT for that reason.
    QVERIFY(testsupport::execSql(
        db(), QStringLiteral("INSERT INTO MART (ARTNR,EINHEIT) VALUES ('%1','%2')").arg(number, unit)));
}

QStringList TestArticleUnits::unitsOfArticles()
{
    QSqlQuery q(db());
    // This query goes straight to the driver, so the table name needs the right case for the
    // backend: MariaDB can treat table names as case-sensitive. Sorting by ARTNR gives a fixed
    // order, with entries such as "A1=St.".
    q.exec(QStringLiteral("SELECT ARTNR, EINHEIT FROM %1 ORDER BY ARTNR")
               .arg(db().driverName() == QLatin1String("QSQLITE") ? "MART" : "mart"));
    QStringList units;
    while (q.next())
        units.append(q.value(0).toString() + '=' + q.value(1).toString());
    return units;
}

// The units dialog with its languages set and "Std", "Stk" (with a translation) stored.
std::unique_ptr<TDlgArtEinheit> TestArticleUnits::openUnits()
{
    // The languages row keeps the missing-languages warning away. Stk is stored as variant 0 and
    // Std as variant 1, the reverse of their order in the grid, so tests address Std as row 0 and
    // Stk as row 1.
    testsupport::execSql(db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2) VALUES "
                               "('FormSprachen','1','D','GB')");
    testsupport::execSql(db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2) VALUES "
                               "('ARTEINHEIT','0','Stk','pcs')");
    testsupport::execSql(
        db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('ARTEINHEIT','1','Std')");
    return m_fx.open<TDlgArtEinheit>();
}

void TestArticleUnits::warnsWithoutLanguages()
{
    ScopedFakeUi ui;
    // The constructor shows the warning, so the expectation has to be queued before the dialog
    // exists.
    ui->expectMessage(
        mrOk,
        "Es sind keine Sprachen festgelegt!\r\nBitte in den Programmparameteren --> Formular-Texte "
        "--> [Formular-Titel]\r\ndie verwendeten Sprachen festlegen!",
        MsgDlgType::Warning);
    TDlgArtEinheit dlg(nullptr, m_fx.q());
    QVERIFY(ui->verifyAllConsumed());
    // Without a language code the brackets in the heading stay empty.
    QCOMPARE(dlg.sgrd()->horizontalHeaderItem(0)->text(), QStringLiteral("Artikel-Einheiten ()"));

    // PARAMTEXT2 is left out on purpose. The third text belongs to the third column, so F must
    // appear in column 2 and not move up into the gap.
    testsupport::execSql(db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT3) VALUES "
                               "('FormSprachen','1','D','F')");
    TDlgArtEinheit coded(nullptr, m_fx.q());
    QCOMPARE(coded.sgrd()->horizontalHeaderItem(0)->text(), QStringLiteral("Artikel-Einheiten (D)"));
    QCOMPARE(coded.sgrd()->horizontalHeaderItem(2)->text(), QStringLiteral("Artikel-Einheiten (F)"));
}

// Stk replaced by St. in every article, with the count; the grid still shows Stk.
void TestArticleUnits::replaceUnitInArticles()
{
    ScopedFakeUi ui;
    // Three articles have Stk and one has kg, which gives the count "3 ersetzt!" and two entries
    // in the list of old units.
    addArticle("A1", "Stk");
    addArticle("A2", "Stk");
    addArticle("A3", "kg");
    addArticle("A4", "Stk");
    auto dlg = openUnits();
    QCOMPARE(cellText(dlg->sgrd(), 1, 0), QStringLiteral("Stk")); // loaded in text order: Std, Stk
    // The pop-up of the grid over the open cell editor, as a right-click opens it.
    QLineEdit* editor = testsupport::typeIntoCell(dlg->sgrd(), 1, 0, QString());
    QVERIFY(editor);
    // typeIntoCell() left the editor with an empty text, so the unit is put back. It is the open
    // editor's text that the panel should take over as the new unit.
    editor->setText(QStringLiteral("Stk"));
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(editor, &rightClick);
    // The menu is looked up right after sendEvent() returns, so it has to open without blocking; a
    // menu run in its own event loop would hold the test at that call.
    auto* menu = dlg->findChild<QMenu*>(QStringLiteral("popGrid"));
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->actions(), QList<QAction*>{dlg->actErsetzen});
    menu->actions().first()->trigger();
    menu->close();
    QVERIFY(dlg->panErsetzen->isVisible());
    QCOMPARE(dlg->EditErsetzenNeu->text(), QStringLiteral("Stk"));
    QCOMPARE(dlg->lbxEinheiten->count(), 2);

    dlg->EditErsetzenNeu->setText(QStringLiteral("St."));
    chooseOld(*dlg, "Stk");
    // Answers are queued in the order the dialog asks: first the question, then the report with
    // the number of changed articles.
    ui->expectMessage(mrYes, "Wollen Sie jetzt \"Stk\" durch \"St.\" ersetzen?", MsgDlgType::Warning);
    ui->expectMessage(mrOk, "3 ersetzt!", MsgDlgType::Information);
    click(*dlg, "btnErsetzen");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(unitsOfArticles(), (QStringList{"A1=St.", "A2=St.", "A3=kg", "A4=St."}));
    QVERIFY(!dlg->panErsetzen->isVisible());
    QCOMPARE(cellText(dlg->sgrd(), 1, 0), QStringLiteral("Stk"));
    // The replacement changes the articles alone. The unit list keeps Stk both in the grid and in
    // its stored parameter.
    QCOMPARE(testsupport::storedParam(db(), "ARTEINHEIT", "0"), QVariant("Stk"));

    // Abbrechen! hides the panel.
    dlg->actErsetzen->trigger();
    click(*dlg, "btnErsetzenAbbrechen");
    QVERIFY(!dlg->panErsetzen->isVisible());
}

// A unit read from the articles is found again as stored, apostrophe and all.
void TestArticleUnits::replaceUnitWithApostrophe()
{
    ScopedFakeUi ui;
    // The SQL literal 'Pal''' stands for Pal' with a trailing apostrophe.
    QVERIFY(testsupport::execSql(db(), "INSERT INTO MART (ARTNR,EINHEIT) VALUES ('A1','Pal''')"));
    addArticle("A2", "kg");
    auto dlg = openUnits();
    dlg->actErsetzen->trigger();
    dlg->EditErsetzenNeu->setText(QStringLiteral("Pal."));
    // The unit travels from the article through the list into the search for articles to change.
    // If the apostrophe were lost or doubled on the way, no article would match and the count
    // would not be 1.
    chooseOld(*dlg, "Pal'");
    ui->expectMessage(mrYes, "Wollen Sie jetzt \"Pal'\" durch \"Pal.\" ersetzen?", MsgDlgType::Warning);
    ui->expectMessage(mrOk, "1 ersetzt!", MsgDlgType::Information);
    click(*dlg, "btnErsetzen");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(unitsOfArticles(), (QStringList{"A1=Pal.", "A2=kg"}));
}

void TestArticleUnits::replaceRefusals()
{
    ScopedFakeUi ui;
    addArticle("A1", "Stk");
    auto dlg = openUnits();
    // Cell (1,0) holds Stk, which opening the panel takes over as the new unit. That is why the
    // first refusal names Stk although nothing was typed.
    dlg->sgrd()->setCurrentCell(1, 0);
    dlg->actErsetzen->trigger();
    // No old unit chosen.
    ui->expectMessage(mrNo, "Bitte zuerst eine Einheit auswählen, die durch Stk ersetzt werden soll!");
    click(*dlg, "btnErsetzen");
    // No new unit.
    chooseOld(*dlg, "Stk");
    // Two blanks count as an empty unit, so the text has to be trimmed before the check.
    dlg->EditErsetzenNeu->setText(QStringLiteral("  "));
    ui->expectMessage(mrOk, "nicht durch eine leere ersetzt werden", MsgDlgType::Warning);
    click(*dlg, "btnErsetzen");
    // No to the question.
    dlg->EditErsetzenNeu->setText(QStringLiteral("St."));
    // A part of the message is enough for the match, so the question is not repeated in full.
    ui->expectMessage(mrNo, "Wollen Sie jetzt", MsgDlgType::Warning);
    click(*dlg, "btnErsetzen");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(unitsOfArticles(), QStringList{"A1=Stk"});
    // After the three refusals the panel is still open, so the user can correct the entry and try
    // again.
    QVERIFY(dlg->panErsetzen->isVisible());
}

void TestArticleUnits::replaceRefusedByDatabase()
{
    ScopedFakeUi ui;
    addArticle("A1", "Stk");
    addArticle("A2", "Stk");
    // The trigger refuses A2 but would let A1 through. Both articles must still have Stk
    // afterwards, so the replacement has to succeed as a whole or leave nothing changed.
    QVERIFY(testsupport::refuseStatement(db(), "MART", testsupport::WriteKind::Update, "NEW.ARTNR = 'A2'"));
    auto dlg = openUnits();
    dlg->sgrd()->setCurrentCell(1, 0);
    dlg->actErsetzen->trigger();
    dlg->EditErsetzenNeu->setText(QStringLiteral("St."));
    chooseOld(*dlg, "Stk");
    ui->expectMessage(mrYes, "Wollen Sie jetzt", MsgDlgType::Warning);
    ui->expectMessage(mrOk, QString::fromUtf8(testsupport::kRefusedByTrigger), MsgDlgType::Error);
    click(*dlg, "btnErsetzen");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(unitsOfArticles(), (QStringList{"A1=Stk", "A2=Stk"}));
    QVERIFY(dlg->panErsetzen->isVisible());
}

void TestArticleUnits::hourUnitQuestions()
{
    ScopedFakeUi ui;
    // Std is already the stored hour unit, which makes the dialog ask about removing it first.
    testsupport::execSql(
        db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('JOBCAL','STD','Std')");
    auto dlg = openUnits();
    const QString already =
        QStringLiteral("\"Std\" ist schon die Stunden-Einheit für den DavUvazudev!\r\nWollen Sie "
                       "die Einheit entfernen?");
    // "%1" occurs twice in the text, and a single arg() call fills both places.
    const auto setAsHour = [](const QString& unit) {
        return QStringLiteral("Wollen Sie die Einheit \"%1\" als Stunden-Einheit für den DavUvazudev "
                              "verwenden?\r\nBei der Artikel-Einheit \"%1\"\r\nwerden die Stunden anhand der "
                              "Zeitangaben\r\nim Termin als Faktor berechnet!")
            .arg(unit);
    };
    // The candidate is column 1 of the selected row, whichever cell is selected.
    dlg->sgrd()->setCurrentCell(0, 1);
    ui->expectMessage(mrNo, already, MsgDlgType::Confirmation);
    // No to the removal leads to the second question, which offers the unit of the selected row.
    // With No to both, the stored unit stays Std.
    ui->expectMessage(mrNo, setAsHour("Std"), MsgDlgType::Confirmation);
    click(*dlg, "btnStundenEinheit");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(testsupport::storedParam(db(), "JOBCAL", "STD"), QVariant("Std"));

    ui->expectMessage(mrYes, already, MsgDlgType::Confirmation);
    click(*dlg, "btnStundenEinheit");
    QVERIFY(ui->verifyAllConsumed());
    // Yes to the removal ends the exchange without a second question. The row remains with an
    // empty text, unlike a parameter that has no row.
    QCOMPARE(testsupport::storedParam(db(), "JOBCAL", "STD"), QVariant(""));

    dlg->sgrd()->setCurrentCell(1, 0);
    // With the stored text empty there is nothing to remove, so the dialog goes straight to the
    // question about setting Stk.
    ui->expectMessage(mrYes, setAsHour("Stk"), MsgDlgType::Confirmation);
    click(*dlg, "btnStundenEinheit");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(testsupport::storedParam(db(), "JOBCAL", "STD"), QVariant("Stk"));

    // An empty cell asks nothing.
    dlg->sgrd()->setCurrentCell(5, 0);
    click(*dlg, "btnStundenEinheit");
    QVERIFY(ui->verifyAllConsumed());
}

void TestArticleUnits::hourUnitRefusedByDatabase()
{
    ScopedFakeUi ui;
    // No JOBCAL row exists in this test, so setting the unit needs an INSERT, and that is what the
    // trigger refuses. The rows written by openUnits() have other names and pass.
    QVERIFY(testsupport::refuseStatement(db(), "JYVPARAM", testsupport::WriteKind::Insert,
                                         "NEW.PARAMNAME = 'JOBCAL'"));
    auto dlg = openUnits();
    dlg->sgrd()->setCurrentCell(1, 0);
    ui->expectMessage(mrYes, "als Stunden-Einheit", MsgDlgType::Confirmation);
    ui->expectMessage(mrOk, QString::fromUtf8(testsupport::kRefusedByTrigger), MsgDlgType::Error);
    click(*dlg, "btnStundenEinheit");
    QVERIFY(ui->verifyAllConsumed());
    // No row at all may be left behind; a row with an empty text would fail here.
    QVERIFY(!testsupport::storedParam(db(), "JOBCAL", "STD"));
    QVERIFY(dlg->isVisible());
}

void TestArticleUnits::newFromArticlesMerges()
{
    ScopedFakeUi ui;
    addArticle("A1", "kg");
    addArticle("A2", "Stk");
    addArticle("A3", "");
    addArticle("A4", "m");
    auto dlg = openUnits();
    // Row 2 stays empty between Stk and Rolle. The new units go in after the last filled row: kg
    // to row 4 and m to row 5. Stk is already listed and keeps its translation, and the empty unit
    // of A3 is left out.
    setRowTexts(dlg->sgrd(), 3, {"Rolle", "roll", ""}); // a gap before it stays
    click(*dlg, "btnNeuAusArtikeln");
    QCOMPARE(rowTexts(dlg->sgrd(), 0), (QStringList{"Std", "", ""}));
    QCOMPARE(rowTexts(dlg->sgrd(), 1), (QStringList{"Stk", "pcs", ""}));
    QCOMPARE(rowTexts(dlg->sgrd(), 2), (QStringList{"", "", ""}));
    QCOMPARE(rowTexts(dlg->sgrd(), 3), (QStringList{"Rolle", "roll", ""}));
    QCOMPARE(rowTexts(dlg->sgrd(), 4), (QStringList{"kg", "", ""}));
    QCOMPARE(rowTexts(dlg->sgrd(), 5), (QStringList{"m", "", ""}));
    QCOMPARE(testsupport::paramRowCount(db(), "ARTEINHEIT"), 2); // nothing stored before OK

    click(*dlg, "btnOK");
    // Five rows are Std, Stk, Rolle, kg and m. The variant is the grid row, so the gap at 2 is
    // kept as a missing number: Stk moves from variant 0 to 1, and Rolle is stored as 3.
    QCOMPARE(testsupport::paramRowCount(db(), "ARTEINHEIT"), 5);
    QCOMPARE(testsupport::storedParam(db(), "ARTEINHEIT", "1", "PARAMTEXT2"), QVariant("pcs"));
    QCOMPARE(testsupport::storedParam(db(), "ARTEINHEIT", "3"), QVariant("Rolle"));
}

void TestArticleUnits::mergeReportsWhatDoesNotFit()
{
    // The list has four rows and must not grow. The last filled one is index 2, so index 3 is the
    // one place for a new unit and takes kg. STK matches Stk regardless of case and is dropped,
    // while m and t find no room and are returned as left over. The gap at index 1 is not used.
    const UnitMerge merge = mergeUnits({{"Stk", "pcs"}, {}, {"h"}, {}}, {"kg", "STK", "m", "t"});
    QCOMPARE(merge.rows, (QList<QStringList>{{"Stk", "pcs"}, {}, {"h"}, {"kg"}}));
    QCOMPARE(merge.leftOver, (QStringList{"m", "t"}));
}

// ---- DATEV -------------------------------------------------------------------

void TestArticleUnits::datevLettersAndSwitch()
{
    ScopedFakeUi ui;
    {
        // The block destroys the first dialog before the stored values are read and the dialog is
        // opened again.
        auto dlg = m_fx.open<TDlgDATEVKontenrahmenDebitoren>();
        QCOMPARE(dlg->windowTitle(), QStringLiteral("DATEV-Kontenrahmen für Debitoren"));
        QVERIFY(!dlg->chkVerwenden->isChecked());
        setRowTexts(dlg->sgrd(), 0, {"sch", "17512", "17500", "17599"});
        setRowTexts(dlg->sgrd(), 1, {"A", "", "10000", "16999"});
        QTest::mouseClick(dlg->chkVerwenden, Qt::LeftButton);
        click(*dlg, "btnOK");
        QCOMPARE(dlg->result(), kResultSaved);
    }
    // The letters were typed as "sch" and are looked up as SCH. Grid columns 1 to 3 go to
    // PARAMINT1 to PARAMINT3, so 17512 comes from column 1 and 17599 from column 3.
    QCOMPARE(testsupport::storedParam(db(), "DKR_DEBITOREN", "SCH", "PARAMINT1").value().toInt(), 17512);
    QCOMPARE(testsupport::storedParam(db(), "DKR_DEBITOREN", "SCH", "PARAMINT3").value().toInt(), 17599);
    // an emptied number is stored as NULL, not as a silent 0
    QVERIFY(testsupport::storedParam(db(), "DKR_DEBITOREN", "A", "PARAMINT1").value().isNull());
    // The switch is stored as the presence of a row, not as a value in it. Debtors and creditors
    // have separate names, so saving here must not create the creditors' row.
    QCOMPARE(testsupport::storedParam(db(), "DKR_DEBIT_USE", "1", "PARAMNAME"), QVariant("DKR_DEBIT_USE"));
    QVERIFY(!testsupport::storedParam(db(), "DKR_KREDIT_USE", "1", "PARAMNAME"));
    QSqlQuery variants(db());
    variants.exec(QStringLiteral("SELECT PARAMVARIANTE FROM %1 WHERE PARAMNAME='DKR_DEBITOREN' ORDER BY 1")
                      .arg(db().driverName() == QLatin1String("QSQLITE") ? "JYVPARAM" : "jyvparam"));
    QStringList stored;
    while (variants.next())
        stored.append(variants.value(0).toString());
    QCOMPARE(stored, (QStringList{"A", "SCH"})); // upper case as written, not by the collation

    auto again = m_fx.open<TDlgDATEVKontenrahmenDebitoren>();
    QVERIFY(again->chkVerwenden->isChecked());
    // The rows come back sorted by letter, so A is now in row 0 although it was entered below SCH.
    // The NULL number shows as an empty cell.
    QCOMPARE(rowTexts(again->sgrd(), 0), (QStringList{"A", "", "10000", "16999"}));
    QTest::mouseClick(again->chkVerwenden, Qt::LeftButton);
    click(*again, "btnOK");
    // Switching off deletes the switch row, while the two account ranges stay stored for later
    // use.
    QVERIFY(!testsupport::storedParam(db(), "DKR_DEBIT_USE", "1", "PARAMNAME"));
    QCOMPARE(testsupport::paramRowCount(db(), "DKR_DEBITOREN"), 2);
}

void TestArticleUnits::datevHelp()
{
    ScopedFakeUi ui;
    auto dlg = m_fx.open<TDlgDATEVKontenrahmenKreditoren>();
    QCOMPARE(dlg->windowTitle(), QStringLiteral("DATEV-Kontenrahmen für Kreditoren"));
    // The expected page is queued before the click and checked after it, so the fake takes the
    // request in place of a real browser.
    ui->expectOpenUrl("QUORAN_Zusatzmodul_DATEV-Kontenrahmen");
    click(*dlg, "BtnHilfe");
    QVERIFY(ui->verifyAllConsumed());
}

// ---- article info captions ---------------------------------------------------------

void TestArticleUnits::infoCaptionsPresets()
{
    ScopedFakeUi ui;
    {
        auto dlg = m_fx.open<TDlgEingabeParamArtikle_ZusInfo>();
        // Nothing is stored yet, so the grid shows its presets. The numbering starts again for the
        // sales captions, which is why row 5 reads Zus.Info 3.
        QCOMPARE(rowTexts(dlg->sgrd(), 0), (QStringList{"Zus.Info 1 (Miete)", "Zus.Info 1"}));
        QCOMPARE(rowTexts(dlg->sgrd(), 5), (QStringList{"Zus.Info 3 (Verkauf)", "Zus.Info 3"}));
        // Column 0 names the field and must stay read-only; the caption in column 1 is what the
        // user edits.
        QVERIFY(!(dlg->sgrd()->item(0, 0)->flags() & Qt::ItemIsEditable));
        setCellText(dlg->sgrd(), 0, 1, QStringLiteral("Farbe"));
        // An emptied caption is not stored as empty: row 4 goes back to its preset, Zus.Info 2.
        // Variants count from 1, so this row is stored as variant 5, with the same number in
        // PARAMINT1.
        setCellText(dlg->sgrd(), 4, 1, QString());
        click(*dlg, "btnOK");
    }
    QCOMPARE(testsupport::storedParam(db(), "EINZ_ZUSINFO", "1"), QVariant("Farbe"));
    QCOMPARE(testsupport::storedParam(db(), "EINZ_ZUSINFO", "5"), QVariant("Zus.Info 2"));
    QCOMPARE(testsupport::storedParam(db(), "EINZ_ZUSINFO", "5", "PARAMINT1").value().toInt(), 5);

    // A stored row with an empty caption keeps its preset.
    QVERIFY(testsupport::execSql(db(), "UPDATE JYVPARAM SET PARAMTEXT1='' WHERE PARAMNAME='EINZ_ZUSINFO' AND "
                                       "PARAMVARIANTE='1'"));
    // Opened again so that the caption is read from the changed row; Farbe is gone, and the preset
    // of row 0 takes its place.
    auto dlg = m_fx.open<TDlgEingabeParamArtikle_ZusInfo>();
    QCOMPARE(cellText(dlg->sgrd(), 0, 1), QStringLiteral("Zus.Info 1"));
}

// As the class is defined in this .cpp, its moc output is included after it; without that the
// meta-object would be missing at link time.
QNADMIN_TEST_MAIN(TestArticleUnits)
#include "tst_articleunits.moc"

// The form texts and report settings on SQLite and MariaDB: the defaults of an
// empty database and what OK writes of them, the language slots and their titles,
// the report engines, the standard form texts with their own save, the refused
// writes that must leave the stored rows as they were, and node 29 of the tree.
#include "dialogs/DFirmenstamm.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/formats/RtfCodec.h"
#include "lib/ui/RichTextActionBar.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/dialogs/TreeNodeRun.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using testsupport::ScopedFakeUi;
using namespace formtexts;

namespace {

// The code of each of the nine language slots on an empty database, by slot index. They are stored
// three to a row under FormSprachen: D, E, F in row 1, H, I, N in row 2 and P, X, Y in row 3, in
// PARAMTEXT1 to PARAMTEXT3.
const QStringList kDefaultCodes{"D", "E", "F", "H", "I", "N", "P", "X", "Y"};

// One row of FormText as formTexts() reads it. The first four fields are the combination chosen by
// the radio buttons, with the language held as its code and not as its slot number.
struct StoredText
{
    int form = 0;
    int area = 0;
    int part = 0;
    QString language;
    QString text;
};

// Selects the old text so that the first key replaces it. An empty text sends no key at all and
// leaves the edit as it was, so tests that empty an edit use clear() or the Delete key.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Chooses a combination of the standard texts by clicks on its radio buttons.
void choose(TDlgFirmenstamm& dlg, int form, int area, int part, int language)
{
    // The radio buttons lie on page 3, which must be the current one before they can be clicked.
    dlg.pcMain->setCurrentIndex(3);
    // The form is clicked before the area, because choosing a form can change the area buttons:
    // for form 8 the third area is hidden and its choice dropped.
    const QList<std::pair<QButtonGroup*, int>> picks{
        {dlg.bgFormularArt, form}, {dlg.bgBereich, area}, {dlg.bgTeil, part}, {dlg.bgSprache, language}};
    // The click goes near the left edge, at x = 8. A radio button reacts only on its indicator and
    // label, and the centre of a wide button can lie outside both.
    for (const auto& [group, id] : picks)
        QTest::mouseClick(group->button(id), Qt::LeftButton, {}, QPoint(8, group->button(id)->height() / 2));
}

} // namespace

// The tests drive the real dialog on a database started by init(), then compare the stored rows
// through the helpers below. Parameters are in JYVPARAM and standard texts in FormText. Tests with
// "Node" or "Journaled" in their name, and the unchanged-OK test, open the dialog through the
// tree, since only that way returns journal rows.
class TestFirmenstamm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        // The backend comes from the global data column, so each test and each data row runs once
        // per backend. Tests that expect a fixed number of rows depend on start() giving them an
        // empty table.
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(m_fx.start(backend));
    }
    void cleanup() { m_fx.stop(); }

    void emptyDatabaseDefaultsAndOkWritesThem();
    void pagesFocusTheirFirstField();
    void storedValuesShown();
    void languageSlotsCarryTheirTitles();
    void overlongLanguageCodeRefused();
    void longStoredTextsKeptWhole();
    void typingStaysWithinTheLimit();
    void languageCodeInTwoSlotsRefused_data();
    void languageCodeInTwoSlotsRefused();
    void allEngines_data();
    void allEngines();
    void refusedOkWriteStoresNothing_data();
    void refusedOkWriteStoresNothing();
    void areaLabelsPerForm_data();
    void areaLabelsPerForm();
    void lieferscheinClearsThirdArea();
    void boldTextSavedAsRtfAndReopened();
    void typingEditsAndOkPostsTheText();
    void cancelDropsTheUnsavedText();
    void placeholderInsertsAtCaret();
    void refusedTextSaveKeepsTheText();
    void helpPages();
    void wheelScrollsCompanyPage();
    void touchpadScrollsCompanyPage();
    void typedSizeFormatsTheSelectionOnly();
    void nodeOpensTheDialog();
    void unchangedOkKeepsStoredValues_data();
    void unchangedOkKeepsStoredValues();
    void typedValueStoredAndJournaled_data();
    void typedValueStoredAndJournaled();
    void standardTextAloneJournaled();
    void unreadPartsOfAStoredTextKept_data();
    void unreadPartsOfAStoredTextKept();
    void titlesOfUncodedSlotsRefused();

private:
    std::unique_ptr<TDlgFirmenstamm> open() const { return m_fx.open<TDlgFirmenstamm>(); }
    // Reads one column of one parameter row. A missing row gives the text "<keine Zeile>", so
    // comparing with an empty string also proves that the row exists.
    QVariant stored(const QString& name, const QString& variant,
                    const QString& column = QStringLiteral("PARAMTEXT1")) const
    {
        const auto value = testsupport::storedParam(m_fx.db(), name, variant, column);
        return value ? *value : QVariant(QStringLiteral("<keine Zeile>"));
    }
    // The key and text columns of all parameter rows, ordered by key, so that two snapshots can be
    // compared whatever order the backend returns rows in. PARAMINT1 is not included;
    // wholeParamTable() covers it.
    QStringList paramTable() const
    {
        return testsupport::queryRows(
            m_fx.db(), QStringLiteral("SELECT PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,PARAMTEXT3 "
                                      "FROM JYVPARAM ORDER BY PARAMNAME,PARAMVARIANTE"));
    }
    // Every column of every parameter row; optionally without the rows of one key.
    QStringList wholeParamTable(const QString& skipName = {}, const QString& skipVariant = {}) const
    {
        QString sql = QStringLiteral("SELECT * FROM JYVPARAM");
        // Leaves out the one row a test changes on purpose, so that all others can be compared
        // before and after. Both sides are put in upper case, as in setStored(), so the case of a
        // stored key does not matter.
        if (!skipName.isEmpty())
            sql += QStringLiteral(
                       " WHERE NOT (UPPER(PARAMNAME) = UPPER('%1') AND UPPER(PARAMVARIANTE) = UPPER('%2'))")
                       .arg(skipName, skipVariant);
        return testsupport::queryRows(m_fx.db(), sql + QStringLiteral(" ORDER BY PARAMNAME,PARAMVARIANTE"));
    }
    // The rows of every value the dialog writes, stored by an OK on the empty database.
    bool storeEveryRow() const
    {
        // Once every row exists, a later OK has no missing rows to insert. Any difference in the
        // table or the journal then comes from a changed value.
        auto dlg = open();
        QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
        // 23 company texts, 3 rows of language codes, 22 report kinds and 90 titles (10 kinds in 9
        // languages) make 138 rows.
        return dlg->result() == kResultSaved && paramRows() == 23 + 3 + 22 + 90;
    }
    bool setStored(const QString& name, const QString& variant, const QString& column,
                   const QVariant& value) const
    {
        // Changes a stored value past the dialog, to set up contents that typing would not
        // produce. The column name is inserted into the statement because a placeholder can only
        // stand for a value.
        QSqlQuery q(m_fx.db());
        q.prepare(QStringLiteral("UPDATE JYVPARAM SET %1 = ? WHERE UPPER(PARAMNAME) = UPPER(?) "
                                 "AND UPPER(PARAMVARIANTE) = UPPER(?)")
                      .arg(column));
        q.addBindValue(value);
        q.addBindValue(name);
        q.addBindValue(variant);
        // Exactly one row must be hit. A row that does not exist yet gives false, which is why
        // callers run storeEveryRow() first.
        return q.exec() && q.numRowsAffected() == 1;
    }
    // Node 29 of the tree, played by the script; returns the journal rows it wrote.
    QStringList runNode(const std::function<void(TDlgFirmenstamm&)>& play)
    {
        EditorFactory factory;
        registerDialogEditors(factory);
        // The lambda takes the place of the user while the node is open: it shows the dialog, lets
        // the script work on it and returns the dialog's result. The script itself has to close
        // the dialog, for example by clicking OK.
        return testsupport::runTreeNode(29, m_fx.q(), m_fx.state(), factory, [&](QDialog& dialog) {
            dialog.show();
            auto* dlg = qobject_cast<TDlgFirmenstamm*>(&dialog);
            // The node opened some other dialog; -1 is returned and the script does not run.
            if (!dlg)
                return -1;
            play(*dlg);
            return dialog.result();
        });
    }
    int paramRows() const
    {
        QSqlQuery q(m_fx.db());
        // The condition covers both calls, so -1 means that the count could not be read. It cannot
        // be mistaken for an empty table, which gives 0.
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM JYVPARAM")) && q.next() ? q.value(0).toInt() : -1;
    }
    QList<StoredText> formTexts() const
    {
        QList<StoredText> rows;
        QSqlQuery q(m_fx.db());
        // Ordered by ID, so that tests can address the rows by their position.
        if (!q.exec(
                QStringLiteral("SELECT FormNr,Bereich,Teil,SPRACHE,STANDARDTEXT FROM FormText ORDER BY ID")))
            return rows;
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                         q.value(4).toString()});
        return rows;
    }

    EditorDbFixture m_fx;
};

void TestFirmenstamm::emptyDatabaseDefaultsAndOkWritesThem()
{
    // First everything the dialog shows without any stored row, then what OK makes of it. Both
    // halves use the same defaults, so a changed default has to be changed in both.
    auto dlg = open();
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Formulartexte bearbeiten"));
    QCOMPARE(dlg->pcMain->currentIndex(), 0);
    QCOMPARE(dlg->pcMain->tabText(0), QStringLiteral("Firmen-Texte"));
    QCOMPARE(dlg->pcTitel->currentIndex(), 0);
    QCOMPARE(dlg->pcTitel->tabText(0), QStringLiteral("Angebot"));
    QCOMPARE(dlg->focusWidget(), dlg->findChild<QLineEdit*>("editFirmaName1"));
    QCOMPARE(dlg->companyEdits.size(), 23);
    for (QLineEdit* edit : dlg->companyEdits) {
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        // The 60 applies to typing into an empty edit. Longer stored texts are covered by
        // longStoredTextsKeptWhole.
        QCOMPARE(edit->maxLength(), 60);
    }
    for (int slot = 0; slot < 9; ++slot)
        QCOMPARE(dlg->editSpr[slot]->text(), kDefaultCodes.at(slot));
    for (int k = 0; k < titleKinds().size(); ++k) {
        const TitleKind& kind = titleKinds().at(k);
        // The default title is the label of the kind's page, except for kinds 7 and 9, which have
        // a text of their own.
        const QString fallback = kind.kind == 7   ? QStringLiteral("Werkstatt-Auftrag")
                                 : kind.kind == 9 ? QStringLiteral("Storno-Rechnung")
                                                  : QString::fromUtf8(kind.page);
        for (int slot = 0; slot < 9; ++slot) {
            const auto& row = dlg->titleRows.at(k)[slot];
            QCOMPARE(row.code->text(), kDefaultCodes.at(slot));
            // The codes on the title pages are copies of those in editSpr and can be changed only
            // there.
            QVERIFY(row.code->isReadOnly());
            QCOMPARE(row.rental->text(), fallback);
            // Some kinds have no sale title, and their sale pointer is null. The fallback is then
            // compared with itself, so the line passes without touching the pointer.
            QCOMPARE(row.sale ? row.sale->text() : fallback, fallback);
        }
    }
    QCOMPARE(dlg->engineBoxes.size(), 22);
    for (QComboBox* box : dlg->engineBoxes)
        QCOMPARE(box->currentText(), QStringLiteral("CrystalReports©"));
    // No combination of form, area, part and language is chosen yet, so there is no text to show,
    // edit or save.
    QVERIFY(!dlg->panText->isVisible());
    QVERIFY(!dlg->btnBearbeiten->isEnabled());
    QVERIFY(!dlg->btnSpeichern->isEnabled());

    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
    // Empty company texts are stored as rows too. A missing row would give "<keine Zeile>" here
    // and fail.
    for (const CompanyText& company : companyTexts())
        QCOMPARE(stored(company.name, "1").toString(), QString());
    QCOMPARE(stored("FormSprachen", "1").toString(), QStringLiteral("D"));
    QCOMPARE(stored("FormSprachen", "1", "PARAMTEXT3").toString(), QStringLiteral("F"));
    QCOMPARE(stored("FormSprachen", "2", "PARAMTEXT2").toString(), QStringLiteral("I"));
    QCOMPARE(stored("FormSprachen", "3", "PARAMTEXT3").toString(), QStringLiteral("Y"));
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), "RptVersion"), 22);
    for (const ReportKind& kind : reportKinds())
        QCOMPARE(stored("RptVersion", kind.code, "PARAMINT1").toInt(), 0);
    for (const TitleKind& kind : titleKinds())
        QCOMPARE(testsupport::paramRowCount(m_fx.db(), kind.paramName), 9);
    // PARAMTEXT1 holds the rental title and PARAMTEXT2 the sale title, with the language code as
    // the variant.
    QCOMPARE(stored("TitelWAuf", "D").toString(), QStringLiteral("Werkstatt-Auftrag"));
    QCOMPARE(stored("TitelStor", "Y", "PARAMTEXT2").toString(), QStringLiteral("Storno-Rechnung"));
    QCOMPARE(stored("TitelLiefSch", "E", "PARAMTEXT2").toString(), QStringLiteral("Lieferschein"));
    // The total over the whole table shows that OK wrote nothing beyond the groups checked above.
    QCOMPARE(paramRows(), 23 + 3 + 22 + 90);
}

void TestFirmenstamm::pagesFocusTheirFirstField()
{
    auto dlg = open();
    // Indexed by page number, not by the order in which the loop visits the pages.
    const QStringList firstFields{"editFirmaName1", "editSpr1", "cbRptANG", "rbFormularArt1"};
    // Page 0 comes last because it is already open: clicking its tab at the start would change
    // nothing. After the other pages the click is a real change and must bring the focus back.
    for (int page : {1, 2, 3, 0}) {
        QTabBar* bar = dlg->pcMain->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QCOMPARE(dlg->pcMain->currentIndex(), page);
        QCOMPARE(dlg->focusWidget()->objectName(), firstFields.at(page));
    }
}

void TestFirmenstamm::storedValuesShown()
{
    // One stored value of each group, and nothing else, so the remaining fields must fall back to
    // their defaults.
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) values ('FirmaOrt','1','Köln')"});
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,PARAMTEXT3) "
               "values ('FormSprachen','2','nl','','es')"});
    m_fx.exec(
        {"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) values ('RptVersion','LAGPROT',1)"});
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2) "
               "values ('TitelRech','NL','Factuur huur','Factuur')"});
    auto dlg = open();
    QCOMPARE(dlg->findChild<QLineEdit*>("editFirmaOrt")->text(), QStringLiteral("Köln"));
    // Row 2 of FormSprachen holds slots 4 to 6, here at indexes 3 and 5. The codes were stored in
    // lower case and are shown in upper case.
    QCOMPARE(dlg->editSpr[3]->text(), QStringLiteral("NL"));
    QCOMPARE(dlg->editSpr[5]->text(), QStringLiteral("ES"));
    QCOMPARE(dlg->findChild<QComboBox*>("cbRptLAGPROT")->currentText(), QStringLiteral("FastReport©"));
    // Slot 4 now has the code NL, so its title row shows the titles stored under NL. The field
    // names count slots from 1, while titleRows and editSpr count from 0.
    QCOMPARE(dlg->findChild<QLineEdit*>("edTitelRechSpr4")->text(), QStringLiteral("NL"));
    QCOMPARE(dlg->findChild<QLineEdit*>("edTitelRechMiete4")->text(), QStringLiteral("Factuur huur"));
    QCOMPARE(dlg->findChild<QLineEdit*>("edTitelRechKauf4")->text(), QStringLiteral("Factuur"));
    // Slot 1 has no stored title and keeps the default, although another language of the same kind
    // has one.
    QCOMPARE(dlg->findChild<QLineEdit*>("edTitelRechKauf1")->text(), QStringLiteral("Rechnung"));
}

// Row n of a title page reads and writes the titles of language slot n under the
// slot's code as it stands at OK; titles already shown are not reloaded.
void TestFirmenstamm::languageSlotsCarryTheirTitles()
{
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2) "
               "values ('TitelAng','E','Rental quote','Quotation')"});
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2) "
               "values ('TitelAng','Y','Ypsilon Miete','Ypsilon Kauf')"});
    auto dlg = open();
    // Index 0 is the kind stored as TitelAng. The reference stays useful through the whole test,
    // because its edits are followed while the codes change.
    const auto& angebot = dlg->titleRows.at(0);
    QCOMPARE(angebot[1].rental->text(), QStringLiteral("Rental quote"));
    QCOMPARE(angebot[8].sale->text(), QStringLiteral("Ypsilon Kauf"));

    dlg->pcMain->setCurrentIndex(1);
    typeInto(dlg->editSpr[1], "s");
    QCOMPARE(dlg->editSpr[1]->text(), QStringLiteral("S"));
    // Typing an empty text sends no key, so it is clear() that removes the code of slot 3.
    typeInto(dlg->editSpr[2], "");
    dlg->editSpr[2]->clear();
    dlg->editSpr[3]->setFocus(); // leaving the edit copies the codes
    QCOMPARE(angebot[1].code->text(), QStringLiteral("S"));
    // Checked on the last kind as well: the new code must reach the title rows of all pages, not
    // just the visible one.
    QCOMPARE(dlg->titleRows.at(9)[1].code->text(), QStringLiteral("S"));
    QCOMPARE(angebot[2].code->text(), QString());
    // The code of slot 2 changed from E to S, but its title is still the one loaded under E. This
    // is the text OK stores under S.
    QCOMPARE(angebot[1].rental->text(), QStringLiteral("Rental quote"));
    typeInto(angebot[8].rental, "Ypsilon neu");
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);

    QCOMPARE(stored("FormSprachen", "1", "PARAMTEXT2").toString(), QStringLiteral("S"));
    QCOMPARE(stored("TitelAng", "S").toString(), QStringLiteral("Rental quote"));
    QCOMPARE(stored("TitelAng", "S", "PARAMTEXT2").toString(), QStringLiteral("Quotation"));
    // The row of the old code E is neither deleted nor changed; the titles are written in addition
    // under the new code.
    QCOMPARE(stored("TitelAng", "E").toString(), QStringLiteral("Rental quote"));
    // Slot 3 has no code, so its titles are stored under an empty variant. One such slot is
    // allowed; titlesOfUncodedSlotsRefused covers two.
    QCOMPARE(stored("TitelAng", "").toString(), QStringLiteral("Angebot"));
    QCOMPARE(stored("TitelWAuf", "").toString(), QStringLiteral("Werkstatt-Auftrag"));
    QCOMPARE(stored("TitelAng", "Y").toString(), QStringLiteral("Ypsilon neu"));
    QCOMPARE(stored("TitelAng", "Y", "PARAMTEXT2").toString(), QStringLiteral("Ypsilon Kauf"));
    // Nine rows for the slots (D, S, the empty code, H, I, N, P, X, Y) and the old row E make 10.
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), "TitelAng"), 10);
}

void TestFirmenstamm::overlongLanguageCodeRefused()
{
    ScopedFakeUi ui;
    auto dlg = open();
    dlg->pcMain->setCurrentIndex(1);
    typeInto(dlg->editSpr[4], "ABCDEFGHIJKLMNOP");
    // The edit accepts one character more than the 15 allowed, so the length is checked when OK is
    // clicked and not while typing.
    QCOMPARE(dlg->editSpr[4]->text().size(), 16);
    // Another page is opened on purpose. Only then does the check below show that the refusal
    // brings back the page with the faulty code and puts the focus into it.
    dlg->pcMain->setCurrentIndex(0);
    ui->expectMessage(mrOk, QStringLiteral("Sprachkennzeichen 5\" ist zu lang: höchstens 15 Zeichen"),
                      MsgDlgType::Warning);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->pcMain->currentIndex(), 1);
    QCOMPARE(dlg->focusWidget(), dlg->editSpr[4]);
    QCOMPARE(paramRows(), 0);
    // The busy cursor must be taken back on this way out too, or the program would keep showing it
    // while the dialog waits for input.
    QCOMPARE(ui->busyCursorDepth(), 0);
}

// Texts longer than what may be typed (PARAMTEXT1 holds 100 characters, written for
// example through the parameter table) are shown whole and written back unchanged.
void TestFirmenstamm::longStoredTextsKeptWhole()
{
    const QString name = QStringLiteral("Muster Veranstaltungstechnik und Bühnenbau GmbH & Co. KG, "
                                        "Niederlassung Nord, Abteilung Verleih 01");
    const QString footer = QString("Fusszeile ").repeated(9) + QStringLiteral("Ende");
    const QString title = QStringLiteral("Angebot über die Vermietung von Veranstaltungstechnik "
                                         "einschließlich Lieferung");
    // Each text must lie between the two limits: longer than the 60 characters that may be typed
    // and no longer than the 100 the column holds. The footer, for example, has 9 times 10 plus 4,
    // that is 94.
    QVERIFY(name.size() > 60 && name.size() <= 100);
    QVERIFY(footer.size() > 60 && footer.size() <= 100);
    QVERIFY(title.size() > 60 && title.size() <= 100);
    QSqlQuery q(m_fx.db());
    q.prepare("INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES (?,?,?)");
    for (const auto& [param, variant, text] : {std::tuple{QString("FirmaName1"), QString("1"), name},
                                               std::tuple{QString("FirmaFuss10"), QString("1"), footer},
                                               std::tuple{QString("TitelAng"), QString("E"), title}}) {
        // The statement is prepared once and executed three times; the values are bound in the
        // order of the placeholders.
        q.addBindValue(param);
        q.addBindValue(variant);
        q.addBindValue(text);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    auto dlg = open();
    QCOMPARE(dlg->findChild<QLineEdit*>("editFirmaName1")->text(), name);
    QCOMPARE(dlg->findChild<QLineEdit*>("editFirmaFuss10")->text(), footer);
    QCOMPARE(dlg->findChild<QLineEdit*>("edTitelAngMiete2")->text(), title);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(stored("FirmaName1", "1").toString(), name);
    QCOMPARE(stored("FirmaFuss10", "1").toString(), footer);
    QCOMPARE(stored("TitelAng", "E").toString(), title);

    // Opened again and closed with OK: every row exactly as it was.
    const QStringList before = paramTable();
    auto again = open();
    QTest::mouseClick(again->btnOK(), Qt::LeftButton);
    QCOMPARE(again->result(), kResultSaved);
    // The first OK also added the missing rows, so the second one finds a complete table. Any
    // difference now would be a text that changes each time the dialog is closed with OK.
    QCOMPARE(paramTable(), before);
}

// The limit holds for typing: an empty edit takes 60 characters, a longer stored
// text can be shortened but not lengthened again.
void TestFirmenstamm::typingStaysWithinTheLimit()
{
    // 70 characters: above the limit for typing and within what the column holds.
    const QString stored70 = QString("0123456789").repeated(7);
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) values ('FirmaName2','1','" +
               stored70 + "')"});
    auto dlg = open();
    auto* empty = dlg->findChild<QLineEdit*>("editFirmaName3");
    empty->setFocus();
    QTest::keyClicks(empty, QString("x").repeated(65));
    // Of 65 typed characters the first 60 are kept and the rest are ignored.
    QCOMPARE(empty->text(), QString("x").repeated(60));
    auto* full = dlg->findChild<QLineEdit*>("editFirmaName2");
    full->setFocus();
    QTest::keyClick(full, Qt::Key_End);
    QTest::keyClicks(full, "ab");
    // The stored text is already too long, so the typed letters have no effect, but the text is
    // not cut to 60 either.
    QCOMPARE(full->text(), stored70);
    QTest::keyClick(full, Qt::Key_Backspace);
    QTest::keyClicks(full, "ab");
    // After Backspace 69 characters are left, which is still above 60, so nothing can be added.
    // The text shrinks one by one and does not drop to the limit at once.
    QCOMPARE(full->text(), stored70.left(69));
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(stored("FirmaName2", "1").toString(), stored70.left(69));
    QCOMPARE(stored("FirmaName3", "1").toString(), QString("x").repeated(60));
}

void TestFirmenstamm::languageCodeInTwoSlotsRefused_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The column first is the slot typed into, second the slot that already has the code. Here
    // slot 2 changes from E to F, the code of slot 3; the lower-case letter shows that the
    // comparison uses the code as shown, in upper case.
    QTest::newRow("F in 2 und 3") << 2 << 3 << "f"
                                  << "Das Sprachkennzeichen \"F\" steht in Sprache 2 und in Sprache 3.";
    // The later slot is the one typed into, yet the message still names the slots in ascending
    // order.
    QTest::newRow("D in 1 und 9") << 9 << 1 << "D"
                                  << "Das Sprachkennzeichen \"D\" steht in Sprache 1 und in Sprache 9.";
}

// Two slots with one code would store the titles of both under one row: refused
// before anything is written, the titles typed still shown.
void TestFirmenstamm::languageCodeInTwoSlotsRefused()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    // A stored company text that the test also changes. If it is still "Alt GmbH" after the
    // refusal, OK wrote nothing of the other pages either.
    m_fx.exec(
        {"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) values ('FirmaName1','1','Alt GmbH')"});
    const QStringList before = paramTable();
    auto dlg = open();
    QVERIFY(testsupport::clickTab(dlg->pcMain->tabBar(), "Formular-Titel"));
    typeInto(dlg->editSpr[first - 1], typed);
    const auto& angebot = dlg->titleRows.at(0);
    typeInto(angebot[1].rental, "Angebot-X");
    typeInto(angebot[2].rental, "Angebot-Y");
    typeInto(dlg->companyEdits.first(), "Neu GmbH");
    ui->expectMessage(mrOk, message, MsgDlgType::Warning);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->pcMain->currentIndex(), 1);
    // The focus goes to the higher of the two slots, whichever was typed into: slot 3 in the first
    // data row and slot 9 in the second.
    QCOMPARE(dlg->focusWidget(), dlg->editSpr[std::max(first, second) - 1]);
    QCOMPARE(paramTable(), before);
    QCOMPARE(angebot[1].rental->text(), QStringLiteral("Angebot-X"));
    QCOMPARE(angebot[2].rental->text(), QStringLiteral("Angebot-Y"));

    // Corrected, OK stores both titles under their own codes.
    typeInto(dlg->editSpr[std::max(first, second) - 1], "S");
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(stored("FirmaName1", "1").toString(), QStringLiteral("Neu GmbH"));
    // In the first data row slot 2 is now F and slot 3 has become S, so the titles go to F and S.
    // In the second, slot 9 was corrected and slots 2 and 3 still have E and F.
    QCOMPARE(stored("TitelAng", first == 2 ? "F" : "E").toString(), QStringLiteral("Angebot-X"));
    QCOMPARE(stored("TitelAng", first == 2 ? "S" : "F").toString(), QStringLiteral("Angebot-Y"));
}

void TestFirmenstamm::allEngines_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("ok");
    // The engine number expected in every report row after OK. -1 stands for the run with
    // Abbrechen, where no row may be written.
    QTest::addColumn<int>("stored");
    QTest::newRow("FastReport, OK") << "btnAlleFastReport" << true << 1;
    QTest::newRow("CrystalReports, OK") << "btnAlleCrystalReports" << true << 0;
    QTest::newRow("FastReport, Abbrechen") << "btnAlleFastReport" << false << -1;
}

void TestFirmenstamm::allEngines()
{
    QFETCH(QString, button);
    QFETCH(bool, ok);
    QFETCH(int, stored);
    // One report row exists beforehand, so a later count of 1 means "nothing written" and 22 means
    // "all written".
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) values ('RptVersion','GUT',1)"});
    auto dlg = open();
    dlg->pcMain->setCurrentIndex(2);
    QTest::mouseClick(dlg->findChild<QPushButton*>(button), Qt::LeftButton);
    const QString shown = QString::fromUtf8(kReportEngines[stored == 1 ? 1 : 0]);
    // Skipped for -1, where only the stored rows are of interest.
    if (stored >= 0)
        for (QComboBox* box : dlg->engineBoxes)
            QCOMPARE(box->currentText(), shown);
    // The button changes just the boxes on the page. The table must be untouched until OK is
    // clicked.
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), "RptVersion"), 1);
    QTest::mouseClick(ok ? dlg->btnOK() : dlg->btnCancel(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    if (!ok) {
        QCOMPARE(dlg->result(), kResultCancelled);
        QCOMPARE(paramRows(), 1);
        // this-> is needed because QFETCH declared a local variable named stored, which hides the
        // method.
        QCOMPARE(this->stored("RptVersion", "GUT", "PARAMINT1").toInt(), 1);
        return;
    }
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), "RptVersion"), 22);
    for (const ReportKind& kind : reportKinds())
        QCOMPARE(this->stored("RptVersion", kind.code, "PARAMINT1").toInt(), stored);
}

void TestFirmenstamm::refusedOkWriteStoresNothing_data()
{
    QTest::addColumn<QString>("condition");
    // Each condition refuses the insert of a single row, once among the titles and once among the
    // report settings. All other rows would be accepted, so partly stored data would be noticed.
    QTest::newRow("last title row") << "NEW.PARAMNAME = 'TitelWAuf' AND NEW.PARAMVARIANTE = 'Y'";
    QTest::newRow("report row") << "NEW.PARAMNAME = 'RptVersion' AND NEW.PARAMVARIANTE = 'ARTIKEL'";
}

// One refused write of OK: the rows stored before are unchanged, nothing new is
// stored, the error is shown and the dialog stays open with the input.
void TestFirmenstamm::refusedOkWriteStoresNothing()
{
    QFETCH(QString, condition);
    ScopedFakeUi ui;
    // This row exists, so OK has to update it, and the trigger, which refuses inserts only, does
    // not stop that. "Alt GmbH" still being there at the end shows that no such update remains
    // after the refused insert.
    m_fx.exec(
        {"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) values ('FirmaName1','1','Alt GmbH')"});
    QVERIFY(testsupport::refuseStatement(m_fx.db(), "JYVPARAM", testsupport::WriteKind::Insert, condition));
    auto dlg = open();
    typeInto(dlg->companyEdits.first(), "Neu GmbH");
    dlg->pcMain->setCurrentIndex(2);
    QTest::mouseClick(dlg->btnAlleFastReport, Qt::LeftButton);
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QCOMPARE(paramRows(), 1);
    QCOMPARE(stored("FirmaName1", "1").toString(), QStringLiteral("Alt GmbH"));
    QCOMPARE(dlg->companyEdits.first()->text(), QStringLiteral("Neu GmbH"));
    // Index 1 is FastReport, chosen before the failed OK. The choice is still shown, like the
    // typed company name.
    QCOMPARE(dlg->engineBoxes.last()->currentIndex(), 1);
    // The cursor must be restored after a failed write as well as after a successful one.
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestFirmenstamm::areaLabelsPerForm_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("thirdShown");
    // Forms 1 to 5 and 8 use the sales labels, forms 6 and 7 the purchase labels. The number is
    // the button id in bgFormularArt, which counts from 1.
    const QStringList sale{"Verkauf", "Miete", "Miet-Verkauf"};
    const QStringList purchase{"Einkauf", "Anmietung", "Personal"};
    QTest::newRow("Angebot") << 1 << sale << true;
    QTest::newRow("Auftrag") << 2 << sale << true;
    QTest::newRow("Rechnung") << 3 << sale << true;
    QTest::newRow("Gutschrift") << 4 << sale << true;
    QTest::newRow("Anzahlungsrechnung") << 5 << sale << true;
    QTest::newRow("Bestellung-Anfrage") << 6 << purchase << true;
    QTest::newRow("Bestellung-Auftrag") << 7 << purchase << true;
    // The third button keeps its label and is merely hidden, so the test compares the label for
    // this form too.
    QTest::newRow("Lieferschein") << 8 << sale << false;
}

void TestFirmenstamm::areaLabelsPerForm()
{
    QFETCH(int, form);
    QFETCH(QStringList, labels);
    QFETCH(bool, thirdShown);
    auto dlg = open();
    dlg->pcMain->setCurrentIndex(3);
    QCOMPARE(dlg->bgFormularArt->button(form)->text(), formNames().at(form - 1));
    QTest::mouseClick(dlg->bgFormularArt->button(form), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(dlg->bgFormularArt->checkedId(), form);
    for (int area = 1; area <= 3; ++area)
        QCOMPARE(dlg->bgBereich->button(area)->text(), labels.at(area - 1));
    QCOMPARE(dlg->bgBereich->button(3)->isVisible(), thirdShown);
    // A form alone does not make a combination; the text panel stays hidden until area, part and
    // language are chosen as well.
    QVERIFY(!dlg->panText->isVisible());
}

void TestFirmenstamm::lieferscheinClearsThirdArea()
{
    auto dlg = open();
    // The third area is chosen on purpose, since it is the one that form 8 does not offer.
    choose(*dlg, 1, 3, 1, 1);
    QVERIFY(dlg->panText->isVisible());
    QVERIFY(dlg->btnBearbeiten->isEnabled());
    QTest::mouseClick(dlg->bgFormularArt->button(8), Qt::LeftButton, {}, QPoint(8, 8));
    // checkedId() gives -1 when no button of the group is checked. The area has to be cleared and
    // not just hidden, or a text could be edited for an area that cannot be seen.
    QCOMPARE(dlg->bgBereich->checkedId(), -1);
    QVERIFY(!dlg->panText->isVisible());
    QVERIFY(!dlg->btnBearbeiten->isEnabled());
    // Part and language are still chosen, so a visible area is enough to complete the combination
    // and bring the text panel back.
    QTest::mouseClick(dlg->bgBereich->button(2), Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(dlg->panText->isVisible());
}

// A text formatted through the tool bar is stored as RTF with its combination,
// stays stored after Abbrechen, and reopens with its formatting.
void TestFirmenstamm::boldTextSavedAsRtfAndReopened()
{
    auto dlg = open();
    choose(*dlg, 6, 2, 2, 3);
    QCOMPARE(dlg->bgBereich->button(2)->text(), QStringLiteral("Anmietung"));
    QVERIFY(dlg->reStandardText->toPlainText().isEmpty());
    QTest::mouseClick(dlg->btnBearbeiten, Qt::LeftButton);
    QVERIFY(dlg->btnSpeichern->isEnabled());
    QVERIFY(!dlg->btnBearbeiten->isEnabled());
    // While a text is being edited the combination is locked, so the input cannot end up under
    // another form, area, part or language.
    QVERIFY(!dlg->bgFormularArt->button(1)->isEnabled());
    dlg->reStandardText->setFocus();
    QTest::keyClicks(dlg->reStandardText, "Mit freundlichen ");
    dlg->reStandardText->insertPlainText(QStringLiteral("Grüßen"));
    dlg->reStandardText->selectAll();
    dlg->tbRichText->action("actBold")->trigger();
    QTest::mouseClick(dlg->btnSpeichern, Qt::LeftButton);
    QVERIFY(!dlg->btnSpeichern->isEnabled());
    QVERIFY(dlg->btnBearbeiten->isEnabled());
    QVERIFY(dlg->bgFormularArt->button(1)->isEnabled());
    // Speichern has already written the text. Abbrechen must leave it stored, since it drops only
    // what was not saved.
    QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);

    const QList<StoredText> rows = formTexts();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).form, 6);
    QCOMPARE(rows.at(0).area, 2);
    QCOMPARE(rows.at(0).part, 2);
    // Slot 3 was chosen, and its code F is what the row holds.
    QCOMPARE(rows.at(0).language, QStringLiteral("F"));
    QVERIFY(rows.at(0).text.startsWith(QStringLiteral("{\\rtf")));

    auto again = open();
    choose(*again, 6, 2, 2, 3);
    QCOMPARE(again->reStandardText->toPlainText(), QStringLiteral("Mit freundlichen Grüßen"));
    QTextCursor cursor(again->reStandardText->document());
    cursor.movePosition(QTextCursor::Right);
    // The format at a cursor position is that of the character before it, so the cursor moves one
    // to the right to read the first letter.
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    // The neighbouring combination, with part 1 in place of part 2, has no text. The editor must
    // be emptied and not keep the text shown before.
    choose(*again, 6, 2, 1, 3);
    QVERIFY(again->reStandardText->toPlainText().isEmpty());
}

void TestFirmenstamm::unreadPartsOfAStoredTextKept_data()
{
    // Three ways to leave a text that was not changed: without opening it for editing, opened and
    // closed with OK, and opened, saved and left for another text.
    QTest::addColumn<QString>("way");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Bearbeiten, then OK") << "Bearbeiten";
    QTest::newRow("Bearbeiten, then another text") << "switch";
}

// A stored text holds what the editor does not show (a picture, a field, a font of
// a blank line): one that was not edited is never written again.
void TestFirmenstamm::unreadPartsOfAStoredTextKept()
{
    QFETCH(QString, way);
    ScopedFakeUi ui;
    const QString stored = QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Mit Bild )"
                                          R"({\pict\pngblip\picw10\pich10 89504e470d0a1a0a}\par\par )"
                                          R"({\field{\*\fldinst PAGE}{\fldrslt 1}}\par})");
    // Inserted directly, because the editor could not produce this text. GetSQLString turns it
    // into an SQL literal.
    m_fx.exec(
        {"insert into ~FormText (FormNr,Bereich,Teil,SPRACHE,FILIALE,STANDARDTEXT) values (2,1,1,'D',''," +
         GetSQLString(stored) + ")"});
    // All columns are compared, not only the text, so that any rewriting of the row would show.
    const QString everything = QStringLiteral("SELECT * FROM FormText ORDER BY ID");
    const QStringList before = testsupport::queryRows(m_fx.db(), everything);
    // Makes sure that the picture really was stored; otherwise the comparison at the end would
    // prove nothing.
    QVERIFY(before.first().contains("pngblip"));
    auto dlg = open();
    choose(*dlg, 2, 1, 1, 1);
    QVERIFY(dlg->reStandardText->toPlainText().startsWith(QStringLiteral("Mit Bild")));
    if (way != QLatin1String("OK")) {
        QTest::mouseClick(dlg->btnBearbeiten, Qt::LeftButton);
        QVERIFY(dlg->qryFormText->editing());
    }
    if (way == QLatin1String("switch")) {
        // The combination is locked during editing, so the edit has to be ended before another
        // text can be chosen. Saving here must not write either, as nothing was typed.
        QTest::mouseClick(dlg->btnSpeichern, Qt::LeftButton);
        QVERIFY(!dlg->qryFormText->editing());
        choose(*dlg, 2, 1, 2, 1);
    }
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
    // A text read into the editor and written out again would come back without the parts the
    // editor does not show. An identical row shows that this did not happen.
    QCOMPARE(testsupport::queryRows(m_fx.db(), everything), before);
    QVERIFY(ui->verifyAllConsumed());
}

// Two slots without a language code would store their titles in one row: a title
// typed into one of them is refused, nothing is written.
void TestFirmenstamm::titlesOfUncodedSlotsRefused()
{
    ScopedFakeUi ui;
    const QStringList before = paramTable();
    auto dlg = open();
    QVERIFY(testsupport::clickTab(dlg->pcMain->tabBar(), "Formular-Titel"));
    // The numbers are slots counted from 1, as in the message, hence the - 1 for the index. The
    // Delete key empties the edit, which typing an empty text would not do.
    for (const int slot : {4, 6}) {
        dlg->editSpr[slot - 1]->setFocus();
        dlg->editSpr[slot - 1]->selectAll();
        QTest::keyClick(dlg->editSpr[slot - 1], Qt::Key_Delete);
    }
    // Index 5 is slot 6, one of the two without a code. A title changed there would share its row
    // with the title of slot 4.
    typeInto(dlg->titleRows.at(0)[5].rental, "Offerte");
    // The slot with the typed title is named first, although its number is higher, and it also
    // gets the focus.
    ui->expectMessage(mrOk, "Sprache 6 und Sprache 4 haben kein Sprachkennzeichen.", MsgDlgType::Warning);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->focusWidget(), dlg->editSpr[5]);
    QCOMPARE(paramTable(), before);
}

// Typing into a loaded text edits its row; OK posts it with the parameters.
void TestFirmenstamm::typingEditsAndOkPostsTheText()
{
    m_fx.exec({"insert into ~FormText (FormNr,Bereich,Teil,SPRACHE,FILIALE,STANDARDTEXT) "
               "values (2,1,1,'D','','Vielen Dank für Ihren Auftrag.')"});
    auto dlg = open();
    choose(*dlg, 2, 1, 1, 1);
    QCOMPARE(dlg->reStandardText->toPlainText(), QStringLiteral("Vielen Dank für Ihren Auftrag."));
    dlg->reStandardText->setFocus();
    dlg->reStandardText->moveCursor(QTextCursor::End);
    QTest::keyClicks(dlg->reStandardText, " Gern wieder.");
    // The first key starts the editing by itself; Bearbeiten need not be clicked. The other parts
    // are then locked, as checked in the next line.
    QVERIFY(dlg->qryFormText->editing());
    QVERIFY(!dlg->bgTeil->button(2)->isEnabled());
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
    const QList<StoredText> rows = formTexts();
    QCOMPARE(rows.size(), 1);
    // The row began as plain text and is written back as RTF, so the comparison uses the text
    // without its formatting.
    QCOMPARE(rtf::plainText(rows.at(0).text), QStringLiteral("Vielen Dank für Ihren Auftrag. Gern wieder."));
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), "RptVersion"), 22);
}

void TestFirmenstamm::cancelDropsTheUnsavedText()
{
    auto dlg = open();
    choose(*dlg, 4, 1, 1, 1);
    dlg->reStandardText->setFocus();
    QTest::keyClicks(dlg->reStandardText, "Nicht gespeichert");
    QVERIFY(dlg->qryFormText->editing());
    // Esc is sent to the dialog while a text is being edited. It must close the dialog at once and
    // drop both the text and the parameters.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), kResultCancelled);
    QVERIFY(formTexts().isEmpty());
    QCOMPARE(paramRows(), 0);
}

void TestFirmenstamm::placeholderInsertsAtCaret()
{
    auto dlg = open();
    choose(*dlg, 1, 1, 1, 1);
    dlg->reStandardText->setFocus();
    QTest::keyClicks(dlg->reStandardText, "Ihr Ansprechpartner: XX, Tel. ");
    QTextCursor cursor = dlg->reStandardText->textCursor();
    // "Ihr Ansprechpartner: " has 21 characters, so positions 21 to 23 enclose the "XX". The
    // placeholder has to replace this selection.
    cursor.setPosition(21);
    cursor.setPosition(23, QTextCursor::KeepAnchor);
    dlg->reStandardText->setTextCursor(cursor);
    QTest::mouseClick(dlg->findChild<QToolButton*>("btnVorname"), Qt::LeftButton);
    // The caret is moved to the end, so the second placeholder shows plain insertion without a
    // selection.
    dlg->reStandardText->moveCursor(QTextCursor::End);
    QTest::mouseClick(dlg->findChild<QToolButton*>("btnTelefon"), Qt::LeftButton);
    QCOMPARE(dlg->reStandardText->toPlainText(),
             QStringLiteral("Ihr Ansprechpartner: <VORNAME>, Tel. <TELEFON>"));
    // Nothing may stay selected after inserting, or the next key would overwrite the placeholder.
    QVERIFY(!dlg->reStandardText->textCursor().hasSelection());
    const QStringList expected{"<VORNAME>", "<NACHNAME>", "<TELEFON>", "<MOBIL>",
                               "<TELEFAX>", "<EMAIL>",    "<FILIALE>", "<FUNKTION>"};
    QStringList hints;
    // findChildren returns the buttons in the order in which they were added to their parent, so
    // the comparison checks the sequence of the placeholders as well as their names.
    for (QToolButton* button :
         dlg->panText->findChild<QWidget*>("panPlatzhalter")->findChildren<QToolButton*>())
        hints.append(button->toolTip());
    QCOMPARE(hints, expected);
}

void TestFirmenstamm::refusedTextSaveKeepsTheText()
{
    ScopedFakeUi ui;
    // The condition is true for every row, so no text at all can be inserted.
    QVERIFY(testsupport::refuseStatement(m_fx.db(), "FormText", testsupport::WriteKind::Insert, "1 = 1"));
    auto dlg = open();
    choose(*dlg, 3, 1, 2, 2);
    QTest::mouseClick(dlg->btnBearbeiten, Qt::LeftButton);
    dlg->reStandardText->setFocus();
    QTest::keyClicks(dlg->reStandardText, "Zahlbar sofort.");
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QTest::mouseClick(dlg->btnSpeichern, Qt::LeftButton);
    QVERIFY(formTexts().isEmpty());
    QCOMPARE(dlg->reStandardText->toPlainText(), QStringLiteral("Zahlbar sofort."));
    // The edit is still open after the failure, with Speichern enabled and the combination locked.
    // The text is therefore not lost and still belongs to the combination it was typed for.
    QVERIFY(dlg->qryFormText->editing());
    QVERIFY(dlg->btnSpeichern->isEnabled());
    QVERIFY(!dlg->bgFormularArt->button(1)->isEnabled());

    // OK posts the pending text first: refused again, nothing of OK is written.
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    // Were the parameters stored before the text, they would be found here although OK failed.
    QCOMPARE(paramRows(), 0);
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestFirmenstamm::helpPages()
{
    ScopedFakeUi ui;
    auto dlg = open();
    // Each expected page is set before its click. At the end verifyAllConsumed() checks that both
    // were really opened.
    ui->expectOpenUrl(QStringLiteral("Bank-_und_Firmen-Daten"));
    QTest::mouseClick(dlg->findChild<QPushButton*>("btnHilfeSepa"), Qt::LeftButton);
    // The second help button lies on page 1, which has to be visible before it can be clicked.
    dlg->pcMain->setCurrentIndex(1);
    ui->expectOpenUrl(QStringLiteral("QUORAN_Programm-Parameter_Formular-Texte"));
    QTest::mouseClick(dlg->findChild<QPushButton*>("btnHilfeTitel"), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
}

void TestFirmenstamm::wheelScrollsCompanyPage()
{
    auto dlg = open();
    // Makes the dialog too small for the page, so that there is something to scroll. The short
    // wait lets the layout set the new range of the scroll bar.
    dlg->resize(700, 420);
    QTest::qWait(20);
    QScrollBar* bar = dlg->sbFirma->verticalScrollBar();
    // The range must go beyond the 20 pixels scrolled below. Otherwise the bar would stop at its
    // end and the value would say nothing about the step.
    QVERIFY(bar->maximum() > 20);
    QWidget* viewport = dlg->sbFirma->viewport();
    const QPoint at = viewport->rect().center();
    // One notch of a mouse wheel is 120 units, so -240 is two notches down and must scroll 2 times
    // 10 pixels.
    QWheelEvent down(at, viewport->mapToGlobal(at), {}, {0, -240}, Qt::NoButton, {}, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(viewport, &down);
    QCOMPARE(bar->value(), 20);
    QWheelEvent up(at, viewport->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &up);
    QCOMPARE(bar->value(), 10);
}

// A touchpad sends parts of a notch: they add up to 10 pixels per notch, either way.
void TestFirmenstamm::touchpadScrollsCompanyPage()
{
    auto dlg = open();
    dlg->resize(700, 420);
    QTest::qWait(20);
    QScrollBar* bar = dlg->sbFirma->verticalScrollBar();
    // The test reaches 35 pixels at most, so a range above 40 keeps the end of the bar out of
    // play.
    QVERIFY(bar->maximum() > 40);
    QWidget* viewport = dlg->sbFirma->viewport();
    const QPoint at = viewport->rect().center();
    // Sends one vertical wheel event with the given angle; negative values scroll down.
    const auto wheel = [&](int angle) {
        QWheelEvent event(at, viewport->mapToGlobal(at), {}, {0, angle}, Qt::NoButton, {}, Qt::ScrollUpdate,
                          false);
        QApplication::sendEvent(viewport, &event);
    };
    // 24 times 15 units are 360, that is three notches or 30 pixels. One event is worth 1.25
    // pixels, so cutting each to whole pixels would give only 24; the remainder has to be carried
    // over.
    for (int i = 0; i < 24; ++i) // three notches down in steps of 15
        wheel(-15);
    QCOMPARE(bar->value(), 30);
    // 4 times 15 units are half a notch, 5 pixels back up: from 30 to 25.
    for (int i = 0; i < 4; ++i) // half a notch up
        wheel(15);
    QCOMPARE(bar->value(), 25);
    wheel(-120); // a mouse wheel's notch
    QCOMPARE(bar->value(), 35);
}

// Node 29's standard text: "Telefon" selected by keys, "14" typed into the size
// box; Enter formats the word and neither closes the dialog (OK is its default
// button) nor touches the text. "Speichern" stores it.
void TestFirmenstamm::typedSizeFormatsTheSelectionOnly()
{
    m_fx.exec({"insert into ~FormText (FormNr,Bereich,Teil,SPRACHE,FILIALE,STANDARDTEXT) "
               "values (1,1,1,'D','','Ihr Telefon ruft')"});
    auto dlg = open();
    choose(*dlg, 1, 1, 1, 1);
    QCOMPARE(dlg->reStandardText->toPlainText(), QStringLiteral("Ihr Telefon ruft"));
    // "Ihr " takes 4 characters and "Telefon" 7, so the word lies between positions 4 and 11.
    QVERIFY(testsupport::selectByKeys(dlg->reStandardText, 4, 11));
    QVERIFY(testsupport::typeIntoBox(dlg->tbRichText->FontHi, "1"));
    // The size is typed in two steps. After the "1" the box must still have the focus, or the "4"
    // would go into the text and replace the selected word.
    QVERIFY(dlg->tbRichText->FontHi->hasFocus());
    QTest::keyClicks(dlg->tbRichText->FontHi, "4");
    QTest::keyClick(dlg->tbRichText->FontHi, Qt::Key_Return);
    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->tbRichText->FontHi->hasFocus());
    QCOMPARE(dlg->reStandardText->toPlainText(), QStringLiteral("Ihr Telefon ruft"));
    QTest::mouseClick(dlg->btnSpeichern, Qt::LeftButton);
    QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);
    const QList<StoredText> rows = formTexts();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rtf::plainText(rows.at(0).text), QStringLiteral("Ihr Telefon ruft"));
    QTextDocument doc;
    rtf::read(rows.at(0).text, doc);
    // The text has 16 characters. Position i + 1 gives the format of character i, and only
    // characters 4 to 10, the word "Telefon", may have size 14.
    for (int i = 0; i < 16; ++i) {
        QTextCursor cursor(&doc);
        cursor.setPosition(i + 1);
        QCOMPARE(cursor.charFormat().fontPointSize() == 14, i >= 4 && i < 11);
    }
    // The text was saved on its own and the dialog left with Abbrechen, so no parameter may be
    // stored.
    QCOMPARE(paramRows(), 0);
}

void TestFirmenstamm::nodeOpensTheDialog()
{
    EditorFactory factory;
    registerDialogEditors(factory);
    QString form;
    // Works on the plain QDialog and finds the widgets by their object names, so it also fixes the
    // names under which the form and its fields can be reached. runNode() uses the dialog's class
    // for this.
    const QStringList journal =
        testsupport::runTreeNode(29, m_fx.q(), m_fx.state(), factory, [&](QDialog& dialog) {
            dialog.show();
            form = dialog.objectName();
            auto* name = dialog.findChild<QLineEdit*>("editFirmaName1");
            name->setFocus();
            QTest::keyClicks(name, "Muster Veranstaltungstechnik GmbH");
            dialog.findChild<QTabWidget*>("pcMain")->setCurrentIndex(2);
            QTest::mouseClick(dialog.findChild<QPushButton*>("btnAlleFastReport"), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            return dialog.result();
        });
    QCOMPARE(form, QStringLiteral("DlgFirmenstamm"));
    // One journal row for the whole dialog, although a company text and all report engines were
    // changed.
    QCOMPARE(journal, QStringList{"Dieser Parameter wurde wahrscheinlich bearbeitet"});
    QCOMPARE(stored("FirmaName1", "1").toString(), QStringLiteral("Muster Veranstaltungstechnik GmbH"));
    QCOMPARE(stored("RptVersion", "TYPENSCHILD", "PARAMINT1").toInt(), 1);
}

void TestFirmenstamm::unchangedOkKeepsStoredValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    // Each row holds a value that would change if it were written as typed input is: this
    // apostrophe would be replaced, and the blanks of the next rows trimmed.
    QTest::newRow("apostrophe") << "FirmaName1"
                                << "1"
                                << "PARAMTEXT1" << QVariant(QStringLiteral("Müller's Bühnentechnik"));
    QTest::newRow("trailing blanks") << "FirmaFuss3"
                                     << "1"
                                     << "PARAMTEXT1" << QVariant(QStringLiteral("Zahlbar in 14 Tagen   "));
    QTest::newRow("leading blanks") << "FirmaStr"
                                    << "1"
                                    << "PARAMTEXT1" << QVariant(QStringLiteral("  Hauptstraße 1"));
    // 9 times 10 plus 6 makes 96 characters, more than may be typed, and the text ends in an
    // apostrophe and a letter.
    QTest::newRow("100 characters") << "FirmaFuss10"
                                    << "1"
                                    << "PARAMTEXT1"
                                    << QVariant(QString("Fusszeile ").repeated(9) + QStringLiteral("Ende's"));
    // A typed QVariant without a value is stored as NULL. The edit shows it as empty, so writing
    // back the shown text would turn NULL into an empty string.
    QTest::newRow("null text") << "FirmaName2"
                               << "1"
                               << "PARAMTEXT1" << QVariant(QMetaType::fromType<QString>());
    QTest::newRow("apostrophe in a sale title")
        << "TitelRech"
        << "D"
        << "PARAMTEXT2" << QVariant(QStringLiteral("Rechnung 'Kauf'"));
    QTest::newRow("long rental title")
        << "TitelAng"
        << "E"
        << "PARAMTEXT1"
        << QVariant(QStringLiteral("Quotation for the rental of event technology, delivery and set-up "
                                   "included 'as agreed'  "));
    // The code is shown as "H". It must stay "h" in the table, since changing the case for display
    // is not an edit by the user.
    QTest::newRow("lower-case language code") << "FormSprachen"
                                              << "2"
                                              << "PARAMTEXT1" << QVariant(QStringLiteral("h"));
    // The number stands for no entry of the list, so the box cannot show it. OK has to leave it
    // alone and not store the entry shown in its place.
    QTest::newRow("report engine beyond the list") << "RptVersion"
                                                   << "GUT"
                                                   << "PARAMINT1" << QVariant(2);
}

// Opened through the tree and closed with OK, a cell entered and left: every row
// exactly as stored, nothing journaled.
void TestFirmenstamm::unchangedOkKeepsStoredValues()
{
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    // All rows must exist first: setStored() only updates, and an OK that inserted missing rows
    // would change the table without any edit.
    QVERIFY(storeEveryRow());
    QVERIFY(setStored(name, variant, column, value));
    // Taken after the special value was set, so the comparison includes it.
    const QStringList before = wholeParamTable();
    const QStringList journal = runNode([](TDlgFirmenstamm& dlg) {
        // Two edits are entered and left by keys without typing. Getting and losing the focus must
        // not count as a change.
        for (QLineEdit* edit : {dlg.companyEdits.first(), dlg.companyEdits.at(3)}) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    });
    QCOMPARE(wholeParamTable(), before);
    QCOMPARE(journal, QStringList());
    // Compares with the value from the data row itself, which would also notice a backend that
    // changed it on storing. The null text and the engine number are covered by the table
    // comparison above.
    if (value.typeId() == QMetaType::QString && !value.isNull())
        QCOMPARE(stored(name, variant, column), value);
}

void TestFirmenstamm::typedValueStoredAndJournaled_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Both rules in one value: the blanks at the ends are removed and the apostrophe becomes "´".
    QTest::newRow("company text") << "editFirmaName1"
                                  << "FirmaName1"
                                  << "1"
                                  << "PARAMTEXT1"
                                  << " O'Neill Technik GmbH  "
                                  << "O´Neill Technik GmbH";
    QTest::newRow("sale title") << "edTitelRechKauf1"
                                << "TitelRech"
                                << "D"
                                << "PARAMTEXT2"
                                << "Rechnung Nr."
                                << "Rechnung Nr.";
}

// A typed value is written as the tree's editors write texts (trimmed, the
// apostrophe replaced) and journaled; the other rows stay exactly as stored.
void TestFirmenstamm::typedValueStoredAndJournaled()
{
    QFETCH(QString, edit);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QVERIFY(storeEveryRow());
    // These two values would be changed by trimming and replacing. They are in rows the test does
    // not edit, so they show whether OK writes more than the edited value.
    QVERIFY(setStored("FirmaName2", "1", "PARAMTEXT1", QStringLiteral("Müller's Technik ")));
    QVERIFY(setStored("TitelRech", "E", "PARAMTEXT2", QStringLiteral("Invoice 'sale'")));
    // Everything but the row that is about to change, taken before the dialog opens.
    const QStringList others = wholeParamTable(name, variant);
    const QStringList journal = runNode([&](TDlgFirmenstamm& dlg) {
        auto* field = dlg.findChild<QLineEdit*>(edit);
        // On a failure this leaves only the lambda and not the test function, but the failure is
        // recorded all the same.
        QVERIFY(field);
        // A title edit lies on a page inside page 1. Both tabs have to be brought forward before
        // it can take the focus; its parent widget is the page to look up in pcTitel. Company
        // edits are on page 0, which is open from the start.
        if (dlg.pcTitel->isAncestorOf(field)) {
            dlg.pcMain->setCurrentIndex(1);
            dlg.pcTitel->setCurrentIndex(dlg.pcTitel->indexOf(field->parentWidget()));
        }
        typeInto(field, typed);
        QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    });
    QCOMPARE(stored(name, variant, column).toString(), expected);
    QCOMPARE(wholeParamTable(name, variant), others);
    QCOMPARE(journal, QStringList{"Dieser Parameter wurde wahrscheinlich bearbeitet"});
}

// A standard text posted with OK is journaled though no parameter changed.
void TestFirmenstamm::standardTextAloneJournaled()
{
    QVERIFY(storeEveryRow());
    // A value that would be altered if it were written, so the comparison below shows that posting
    // the text did not write the parameters too.
    QVERIFY(setStored("FirmaName1", "1", "PARAMTEXT1", QStringLiteral("Müller's Technik ")));
    const QStringList before = wholeParamTable();
    const QStringList journal = runNode([](TDlgFirmenstamm& dlg) {
        // No text is stored for this combination, so the typing creates a new row.
        choose(dlg, 2, 1, 2, 1);
        dlg.reStandardText->setFocus();
        QTest::keyClicks(dlg.reStandardText, "Es gelten unsere AGB.");
        QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    });
    // The same single journal entry as for a changed parameter. As the parameter table is
    // unchanged, it can only come from the text.
    QCOMPARE(journal, QStringList{"Dieser Parameter wurde wahrscheinlich bearbeitet"});
    QCOMPARE(wholeParamTable(), before);
    const QList<StoredText> rows = formTexts();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rtf::plainText(rows.at(0).text), QStringLiteral("Es gelten unsere AGB."));
}

// As the class with Q_OBJECT is declared in this source file, the moc output is included after it.
QNADMIN_TEST_MAIN(TestFirmenstamm)
#include "tst_firmenstamm.moc"

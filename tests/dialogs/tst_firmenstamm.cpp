// The form texts and report settings on SQLite and MariaDB: the defaults of an
// empty database and what OK writes of them, the language slots and their titles,
// the report engines, the standard form texts with their own save, the refused
// writes that must leave the stored rows as they were, and node 29 of the tree.
#include "dialogs/DFirmenstamm.h"
#include "dialogs/EditorFactory.h"
#include "lib/AdoQuery.h"
#include "lib/RichTextActionBar.h"
#include "lib/RtfCodec.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/dialogs/TreeNodeRun.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using testsupport::ScopedFakeUi;
using namespace formtexts;

namespace {

const QStringList kDefaultCodes{"D", "E", "F", "H", "I", "N", "P", "X", "Y"};

struct StoredText
{
    int form = 0;
    int area = 0;
    int part = 0;
    QString language;
    QString text;
};

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Chooses a combination of the standard texts by clicks on its radio buttons.
void choose(TDlgFirmenstamm& dlg, int form, int area, int part, int language)
{
    dlg.pcMain->setCurrentIndex(3);
    const QList<std::pair<QButtonGroup*, int>> picks{
        {dlg.bgFormularArt, form}, {dlg.bgBereich, area}, {dlg.bgTeil, part}, {dlg.bgSprache, language}};
    for (const auto& [group, id] : picks)
        QTest::mouseClick(group->button(id), Qt::LeftButton, {}, QPoint(8, group->button(id)->height() / 2));
}

} // namespace

class TestFirmenstamm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(m_fx.start(backend));
    }
    void cleanup() { m_fx.stop(); }

    void emptyDatabaseDefaultsAndOkWritesThem();
    void pagesFocusTheirFirstField();
    void storedValuesShown();
    void languageSlotsCarryTheirTitles();
    void overlongLanguageCodeRefused();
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
    void nodeOpensTheDialog();

private:
    std::unique_ptr<TDlgFirmenstamm> open() const { return m_fx.open<TDlgFirmenstamm>(); }
    QVariant stored(const QString& name, const QString& variant,
                    const QString& column = QStringLiteral("PARAMTEXT1")) const
    {
        const auto value = testsupport::storedParam(m_fx.db(), name, variant, column);
        return value ? *value : QVariant(QStringLiteral("<keine Zeile>"));
    }
    int paramRows() const
    {
        QSqlQuery q(m_fx.db());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM JYVPARAM")) && q.next() ? q.value(0).toInt() : -1;
    }
    QList<StoredText> formTexts() const
    {
        QList<StoredText> rows;
        QSqlQuery q(m_fx.db());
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
        QCOMPARE(edit->maxLength(), 60);
    }
    for (int slot = 0; slot < 9; ++slot)
        QCOMPARE(dlg->editSpr[slot]->text(), kDefaultCodes.at(slot));
    for (int k = 0; k < titleKinds().size(); ++k) {
        const TitleKind& kind = titleKinds().at(k);
        const QString fallback = kind.kind == 7   ? QStringLiteral("Werkstatt-Auftrag")
                                 : kind.kind == 9 ? QStringLiteral("Storno-Rechnung")
                                                  : QString::fromUtf8(kind.page);
        for (int slot = 0; slot < 9; ++slot) {
            const auto& row = dlg->titleRows.at(k)[slot];
            QCOMPARE(row.code->text(), kDefaultCodes.at(slot));
            QVERIFY(row.code->isReadOnly());
            QCOMPARE(row.rental->text(), fallback);
            QCOMPARE(row.sale ? row.sale->text() : fallback, fallback);
        }
    }
    QCOMPARE(dlg->engineBoxes.size(), 22);
    for (QComboBox* box : dlg->engineBoxes)
        QCOMPARE(box->currentText(), QStringLiteral("CrystalReports©"));
    QVERIFY(!dlg->panText->isVisible());
    QVERIFY(!dlg->btnBearbeiten->isEnabled());
    QVERIFY(!dlg->btnSpeichern->isEnabled());

    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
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
    QCOMPARE(stored("TitelWAuf", "D").toString(), QStringLiteral("Werkstatt-Auftrag"));
    QCOMPARE(stored("TitelStor", "Y", "PARAMTEXT2").toString(), QStringLiteral("Storno-Rechnung"));
    QCOMPARE(stored("TitelLiefSch", "E", "PARAMTEXT2").toString(), QStringLiteral("Lieferschein"));
    QCOMPARE(paramRows(), 23 + 3 + 22 + 90);
}

void TestFirmenstamm::pagesFocusTheirFirstField()
{
    auto dlg = open();
    const QStringList firstFields{"editFirmaName1", "editSpr1", "cbRptANG", "rbFormularArt1"};
    for (int page : {1, 2, 3, 0}) {
        QTabBar* bar = dlg->pcMain->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QCOMPARE(dlg->pcMain->currentIndex(), page);
        QCOMPARE(dlg->focusWidget()->objectName(), firstFields.at(page));
    }
}

void TestFirmenstamm::storedValuesShown()
{
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) values ('FirmaOrt','1','Köln')"});
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,PARAMTEXT3) "
               "values ('FormSprachen','2','nl','','es')"});
    m_fx.exec(
        {"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) values ('RptVersion','LAGPROT',1)"});
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2) "
               "values ('TitelRech','NL','Factuur huur','Factuur')"});
    auto dlg = open();
    QCOMPARE(dlg->findChild<QLineEdit*>("editFirmaOrt")->text(), QStringLiteral("Köln"));
    QCOMPARE(dlg->editSpr[3]->text(), QStringLiteral("NL"));
    QCOMPARE(dlg->editSpr[5]->text(), QStringLiteral("ES"));
    QCOMPARE(dlg->findChild<QComboBox*>("cbRptLAGPROT")->currentText(), QStringLiteral("FastReport©"));
    QCOMPARE(dlg->findChild<QLineEdit*>("edTitelRechSpr4")->text(), QStringLiteral("NL"));
    QCOMPARE(dlg->findChild<QLineEdit*>("edTitelRechMiete4")->text(), QStringLiteral("Factuur huur"));
    QCOMPARE(dlg->findChild<QLineEdit*>("edTitelRechKauf4")->text(), QStringLiteral("Factuur"));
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
    const auto& angebot = dlg->titleRows.at(0);
    QCOMPARE(angebot[1].rental->text(), QStringLiteral("Rental quote"));
    QCOMPARE(angebot[8].sale->text(), QStringLiteral("Ypsilon Kauf"));

    dlg->pcMain->setCurrentIndex(1);
    typeInto(dlg->editSpr[1], "s");
    QCOMPARE(dlg->editSpr[1]->text(), QStringLiteral("S"));
    typeInto(dlg->editSpr[2], "");
    dlg->editSpr[2]->clear();
    dlg->editSpr[3]->setFocus(); // leaving the edit copies the codes
    QCOMPARE(angebot[1].code->text(), QStringLiteral("S"));
    QCOMPARE(dlg->titleRows.at(9)[1].code->text(), QStringLiteral("S"));
    QCOMPARE(angebot[2].code->text(), QString());
    QCOMPARE(angebot[1].rental->text(), QStringLiteral("Rental quote"));
    typeInto(angebot[8].rental, "Ypsilon neu");
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);

    QCOMPARE(stored("FormSprachen", "1", "PARAMTEXT2").toString(), QStringLiteral("S"));
    QCOMPARE(stored("TitelAng", "S").toString(), QStringLiteral("Rental quote"));
    QCOMPARE(stored("TitelAng", "S", "PARAMTEXT2").toString(), QStringLiteral("Quotation"));
    QCOMPARE(stored("TitelAng", "E").toString(), QStringLiteral("Rental quote"));
    QCOMPARE(stored("TitelAng", "").toString(), QStringLiteral("Angebot"));
    QCOMPARE(stored("TitelWAuf", "").toString(), QStringLiteral("Werkstatt-Auftrag"));
    QCOMPARE(stored("TitelAng", "Y").toString(), QStringLiteral("Ypsilon neu"));
    QCOMPARE(stored("TitelAng", "Y", "PARAMTEXT2").toString(), QStringLiteral("Ypsilon Kauf"));
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), "TitelAng"), 10);
}

void TestFirmenstamm::overlongLanguageCodeRefused()
{
    ScopedFakeUi ui;
    auto dlg = open();
    dlg->pcMain->setCurrentIndex(1);
    typeInto(dlg->editSpr[4], "ABCDEFGHIJKLMNOP");
    QCOMPARE(dlg->editSpr[4]->text().size(), 16);
    dlg->pcMain->setCurrentIndex(0);
    ui->expectMessage(mrOk, QStringLiteral("Sprachkennzeichen 5\" ist zu lang: höchstens 15 Zeichen"),
                      MsgDlgType::Warning);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->pcMain->currentIndex(), 1);
    QCOMPARE(dlg->focusWidget(), dlg->editSpr[4]);
    QCOMPARE(paramRows(), 0);
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestFirmenstamm::allEngines_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("ok");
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
    m_fx.exec({"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) values ('RptVersion','GUT',1)"});
    auto dlg = open();
    dlg->pcMain->setCurrentIndex(2);
    QTest::mouseClick(dlg->findChild<QPushButton*>(button), Qt::LeftButton);
    const QString shown = QString::fromUtf8(kReportEngines[stored == 1 ? 1 : 0]);
    if (stored >= 0)
        for (QComboBox* box : dlg->engineBoxes)
            QCOMPARE(box->currentText(), shown);
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), "RptVersion"), 1);
    QTest::mouseClick(ok ? dlg->btnOK() : dlg->btnCancel(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    if (!ok) {
        QCOMPARE(dlg->result(), kResultCancelled);
        QCOMPARE(paramRows(), 1);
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
    QTest::newRow("last title row") << "NEW.PARAMNAME = 'TitelWAuf' AND NEW.PARAMVARIANTE = 'Y'";
    QTest::newRow("report row") << "NEW.PARAMNAME = 'RptVersion' AND NEW.PARAMVARIANTE = 'ARTIKEL'";
}

// One refused write of OK: the rows stored before are unchanged, nothing new is
// stored, the error is shown and the dialog stays open with the input.
void TestFirmenstamm::refusedOkWriteStoresNothing()
{
    QFETCH(QString, condition);
    ScopedFakeUi ui;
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
    QCOMPARE(dlg->engineBoxes.last()->currentIndex(), 1);
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestFirmenstamm::areaLabelsPerForm_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("thirdShown");
    const QStringList sale{"Verkauf", "Miete", "Miet-Verkauf"};
    const QStringList purchase{"Einkauf", "Anmietung", "Personal"};
    QTest::newRow("Angebot") << 1 << sale << true;
    QTest::newRow("Auftrag") << 2 << sale << true;
    QTest::newRow("Rechnung") << 3 << sale << true;
    QTest::newRow("Gutschrift") << 4 << sale << true;
    QTest::newRow("Anzahlungsrechnung") << 5 << sale << true;
    QTest::newRow("Bestellung-Anfrage") << 6 << purchase << true;
    QTest::newRow("Bestellung-Auftrag") << 7 << purchase << true;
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
    QVERIFY(!dlg->panText->isVisible());
}

void TestFirmenstamm::lieferscheinClearsThirdArea()
{
    auto dlg = open();
    choose(*dlg, 1, 3, 1, 1);
    QVERIFY(dlg->panText->isVisible());
    QVERIFY(dlg->btnBearbeiten->isEnabled());
    QTest::mouseClick(dlg->bgFormularArt->button(8), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(dlg->bgBereich->checkedId(), -1);
    QVERIFY(!dlg->panText->isVisible());
    QVERIFY(!dlg->btnBearbeiten->isEnabled());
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
    QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);

    const QList<StoredText> rows = formTexts();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).form, 6);
    QCOMPARE(rows.at(0).area, 2);
    QCOMPARE(rows.at(0).part, 2);
    QCOMPARE(rows.at(0).language, QStringLiteral("F"));
    QVERIFY(rows.at(0).text.startsWith(QStringLiteral("{\\rtf")));

    auto again = open();
    choose(*again, 6, 2, 2, 3);
    QCOMPARE(again->reStandardText->toPlainText(), QStringLiteral("Mit freundlichen Grüßen"));
    QTextCursor cursor(again->reStandardText->document());
    cursor.movePosition(QTextCursor::Right);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    choose(*again, 6, 2, 1, 3);
    QVERIFY(again->reStandardText->toPlainText().isEmpty());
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
    QVERIFY(dlg->qryFormText->editing());
    QVERIFY(!dlg->bgTeil->button(2)->isEnabled());
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
    const QList<StoredText> rows = formTexts();
    QCOMPARE(rows.size(), 1);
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
    cursor.setPosition(21);
    cursor.setPosition(23, QTextCursor::KeepAnchor);
    dlg->reStandardText->setTextCursor(cursor);
    QTest::mouseClick(dlg->findChild<QToolButton*>("btnVorname"), Qt::LeftButton);
    dlg->reStandardText->moveCursor(QTextCursor::End);
    QTest::mouseClick(dlg->findChild<QToolButton*>("btnTelefon"), Qt::LeftButton);
    QCOMPARE(dlg->reStandardText->toPlainText(),
             QStringLiteral("Ihr Ansprechpartner: <VORNAME>, Tel. <TELEFON>"));
    QVERIFY(!dlg->reStandardText->textCursor().hasSelection());
    const QStringList expected{"<VORNAME>", "<NACHNAME>", "<TELEFON>", "<MOBIL>",
                               "<TELEFAX>", "<EMAIL>",    "<FILIALE>", "<FUNKTION>"};
    QStringList hints;
    for (QToolButton* button :
         dlg->panText->findChild<QWidget*>("panPlatzhalter")->findChildren<QToolButton*>())
        hints.append(button->toolTip());
    QCOMPARE(hints, expected);
}

void TestFirmenstamm::refusedTextSaveKeepsTheText()
{
    ScopedFakeUi ui;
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
    QVERIFY(dlg->qryFormText->editing());
    QVERIFY(dlg->btnSpeichern->isEnabled());
    QVERIFY(!dlg->bgFormularArt->button(1)->isEnabled());

    // OK posts the pending text first: refused again, nothing of OK is written.
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QCOMPARE(paramRows(), 0);
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestFirmenstamm::helpPages()
{
    ScopedFakeUi ui;
    auto dlg = open();
    ui->expectOpenUrl(QStringLiteral("Bank-_und_Firmen-Daten"));
    QTest::mouseClick(dlg->findChild<QPushButton*>("btnHilfeSepa"), Qt::LeftButton);
    dlg->pcMain->setCurrentIndex(1);
    ui->expectOpenUrl(QStringLiteral("QUORAN_Programm-Parameter_Formular-Texte"));
    QTest::mouseClick(dlg->findChild<QPushButton*>("btnHilfeTitel"), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
}

void TestFirmenstamm::wheelScrollsCompanyPage()
{
    auto dlg = open();
    dlg->resize(700, 420);
    QTest::qWait(20);
    QScrollBar* bar = dlg->sbFirma->verticalScrollBar();
    QVERIFY(bar->maximum() > 20);
    QWidget* viewport = dlg->sbFirma->viewport();
    const QPoint at = viewport->rect().center();
    QWheelEvent down(at, viewport->mapToGlobal(at), {}, {0, -240}, Qt::NoButton, {}, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(viewport, &down);
    QCOMPARE(bar->value(), 20);
    QWheelEvent up(at, viewport->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &up);
    QCOMPARE(bar->value(), 10);
}

void TestFirmenstamm::nodeOpensTheDialog()
{
    EditorFactory factory;
    registerDialogEditors(factory);
    QString form;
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
    QCOMPARE(journal, QStringList{"Dieser Parameter wurde wahrscheinlich bearbeitet"});
    QCOMPARE(stored("FirmaName1", "1").toString(), QStringLiteral("Muster Veranstaltungstechnik GmbH"));
    QCOMPARE(stored("RptVersion", "TYPENSCHILD", "PARAMINT1").toInt(), 1);
}

QNADMIN_TEST_MAIN(TestFirmenstamm)
#include "tst_firmenstamm.moc"

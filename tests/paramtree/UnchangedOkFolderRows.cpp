// Rows of tst_unchangedok for the editors of document folders, file names, number
// ranges, texts and signatures: each dialog opened over hostile stored rows and
// closed with OK without a change, and one value typed in the number ranges and the
// archive printers.
#include "dialogs/DFirmenstamm.h"
#include "dialogs/FormTextSettings.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xFirmenID.h"
#include "tests/paramtree/UnchangedOkRows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace unchangedok {

namespace {

// A template or text row of JYVPARAM, hostile in what the dialog shows and in what it
// does not show.
QString templateRow(const QString& name, const QString& variant)
{
    return storedRow(name, variant,
                     {{"PARAMTEXT1", literal(kHostileText)},
                      {"PARAMTEXT2", literal(QStringLiteral(" Betreff 'x'  \r\n"))},
                      {"PARAMTEXT3", literal(QStringLiteral("drei  "))},
                      {"PARAMINT1", QString::number(kHostileInt)},
                      {"PARAMFLOAT1", kHostileFloat}});
}

const QString kProbablyEdited = QStringLiteral("Dieser Parameter wurde wahrscheinlich bearbeitet");

// The usual editors write their journal row whatever the dialog's result.
UnchangedRow journaled(UnchangedRow row)
{
    row.journal = QStringList{kProbablyEdited};
    return row;
}

// ---- document folders and file names -------------------------------------------------

QList<UnchangedRow> folderRows()
{
    const QList<QPair<int, QString>> folders{
        {60, "ORDNER_AUFTR"},  {61, "ORDNER_ADR"},      {62, "ORDNER_BEST"},  {63, "ORDNER_MAHN"},
        {64, "ORDNER_REP"},    {65, "ORDNER_FAKT"},     {162, "ORDNER_FERT"}, {168, "ORDNER_PROJEKT"},
        {281, "ORDNER_ARTNR"}, {326, "ORDNER_EINGRECH"}};
    QList<UnchangedRow> rows;
    for (const auto& [node, variant] : folders)
        rows << journaled(okOnly(node, {templateRow("DOKUMENTE", variant)}));
    rows << journaled(okOnly(37, {templateRow("EINGRECH", "BEM")}));
    rows << journaled(okOnly(117, {templateRow("DOKUMENTE", "FILENAME_AUF")}));
    QStringList orderFiles;
    for (const char* variant : {"FILENAME_BST", "FILENAME_BST_E", "FILENAME_BST_A", "FILENAME_BST_P"})
        orderFiles << templateRow("DOKUMENTE", QString::fromLatin1(variant));
    rows << journaled(okOnly(307, orderFiles));
    return rows;
}

// ---- number ranges -------------------------------------------------------------------

// Slots of a number range: a name with an apostrophe and blanks, a next number with
// more digits than typed usually, a slot whose number is not shown (0), an area in
// lower case and a cost centre longer than the dialog stores; the switch row with a
// value nobody shows (its existence is the switch).
QStringList rangeRows(const QString& name, const QString& switchName)
{
    return {storedRow(name, "1",
                      {{"PARAMTEXT1", literal(QStringLiteral("  Miete 'A'  \r\n"))},
                       {"PARAMINT1", QString::number(kHostileInt)},
                       {"PARAMTEXT2", literal(QStringLiteral(" m "))},
                       {"PARAMTEXT3", literal(QStringLiteral("kst'12345 "))}}),
            storedRow(name, "2",
                      {{"PARAMTEXT1", literal(QStringLiteral("Verkauf"))},
                       {"PARAMINT1", "0"},
                       {"PARAMTEXT2", literal(QStringLiteral("v"))}}),
            storedRow(name, "5", {{"PARAMTEXT1", literal(QStringLiteral(""))}, {"PARAMINT1", "-3"}}),
            storedRow(switchName, "1", {{"PARAMINT1", QString::number(kHostileInt)}})};
}

// Opened as the program opens it: the switch shown as read at start-up.
UnchangedRow rangeRow(int node, const QStringList& seed, bool ProgramState::*flag)
{
    UnchangedRow row = journaled(okOnly(node, seed));
    row.answers = [flag](Run& run) {
        run.h.state.*flag = true;
        run.h.script(shownThenOk());
    };
    return row;
}

QList<UnchangedRow> numberRangeRows()
{
    const QStringList orders = rangeRows("AuftrNr", "AuftrNrMehr");
    const QStringList invoices = rangeRows("RechNr", "RechNrMehr");
    // The typed name alone changes in its row (the row named up to its float, which MariaDB stores
    // in single precision).
    UnchangedRow typed = journaled(oneValueTyped(
        20, orders, "grdSlots", 1, 1, "Verkauf neu",
        {"-JYVPARAM: AuftrNr|2|", "+JYVPARAM: AuftrNr|2|Verkauf neu|v|NULL|NULL| fünf's  "
                                  "|0|NULL|NULL|NULL|NULL|1234567|NULL|NULL|NULL|NULL|12.345"}));
    typed.answers = [](Run& run) {
        run.h.state.bAuftrNrMehr = true;
        run.h.script(typingInGrid("grdSlots", 1, 1, "Verkauf neu"));
    };
    return {rangeRow(20, orders, &ProgramState::bAuftrNrMehr), typed,
            rangeRow(21, invoices, &ProgramState::bRechNrMehr)};
}

// ---- texts and signatures ------------------------------------------------------------

const QString kPictureRtf = QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Mit 'Bild' )"
                                           R"({\pict\pngblip\picw10\pich10 89504e470d0a1a0a}\par\par )"
                                           R"({\field{\*\fldinst PAGE}{\fldrslt 1}}\par})");

// A row of JYVPARAMTEXT; the text given as an SQL literal.
QString longTextRow(const QString& name, const QString& textLiteral, const QString& mark)
{
    return QStringLiteral("INSERT INTO ~JYVPARAMTEXT (PARAMNAME,PARAMTEXT,KENNZ1) VALUES (%1,%2,%3)")
        .arg(literal(name), textLiteral, literal(mark));
}

// The general signature: the first of two rows, an RTF text with a picture and a field
// (its backslashes quoted as the backend needs).
UnchangedRow signatureRow()
{
    UnchangedRow row = journaled(okOnly(80, {}));
    row.seedOnBackend = [] {
        return QStringList{longTextRow("EMAILSIGN", GetSQLStringExact(kPictureRtf), " F'1 "),
                           longTextRow("EMAILSIGN", literal(kHostileText), "")};
    };
    return row;
}

// Signatures per kind: the offer's text, then the e-signature with its subject (shown
// by a click on its kind), closed with OK. A user without a company.
UnchangedRow kindSignatureRow()
{
    UnchangedRow row = okOnly(279, {longTextRow("EMAILSIGNANG", literal(kHostileText), " x "),
                                    longTextRow("EMAILSIGNELSIGF", literal("<b>O'Neil</b>  \r\n"), ""),
                                    templateRow("EMAILBETRELSIGF", "1")});
    row.answers = [](Run& run) {
        run.h.state.iUserFirmenID = -1;
        run.h.script([](QDialog& dialog) {
            dialog.show();
            auto* electronic = dialog.findChild<QAbstractButton*>(QStringLiteral("rbELSIGF"));
            if (!electronic) {
                QTest::qFail("Knopf der E-Mail-Signatur fehlt", __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            QTest::mouseClick(electronic, Qt::LeftButton, {}, QPoint(8, electronic->height() / 2));
            return pressOk()(dialog);
        });
    };
    // Written once the signature editor was shown, whatever its result.
    row.journal = QStringList{kProbablyEdited};
    return row;
}

// The companies of the installation, for the company signature's choice; none again
// when the row is done.
void setCompanies(bool on)
{
    xSetFirmenBlock(on ? 10 : kKeinFirmenBlock);
    xSetFirmenName(11, on ? QStringLiteral("Nord GmbH") : QString());
    xSetFirmenName(12, on ? QStringLiteral("Süd 'GmbH'  ") : QString());
}

// A user of a company: the second company chosen by a key in the list, then its
// signature (stored under the company digit 2) closed with OK.
UnchangedRow companySignatureRow()
{
    UnchangedRow row = okOnly(279, {longTextRow("EMAILSIGNANG2", literal(kHostileText), " 2 "),
                                    longTextRow("EMAILSIGNANG", literal(QStringLiteral("Ohne Firma")), "")});
    row.what = QStringLiteral("mit Firma");
    row.answers = [](Run& run) {
        setCompanies(true);
        run.h.state.iUserFirmenID = 11;
        run.h.script([](QDialog& dialog) {
            dialog.show();
            auto* companies = dialog.findChild<QComboBox*>(QStringLiteral("cboFirmaSearch"));
            if (!companies || companies->count() != 2) {
                QTest::qFail("Firmenliste nicht wie erwartet", __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            companies->setFocus();
            QTest::keyClick(companies, Qt::Key_Down);
            return pressOk()(dialog);
        });
        run.h.script([](QDialog& dialog) {
            dialog.show();
            auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memoSignatur"));
            if (!memo || !memo->toPlainText().contains(QStringLiteral("O'Neil")))
                QTest::qFail("Signatur der Firma nicht gezeigt", __FILE__, __LINE__);
            setCompanies(false);
            return pressOk()(dialog);
        });
    };
    row.verify = [](Run&) { setCompanies(false); };
    row.journal = QStringList{kProbablyEdited};
    return row;
}

// The follow-up notes: a list with a gap, outer blanks and an apostrophe.
UnchangedRow followUpNotesRow()
{
    return journaled(okOnly(
        297,
        storedList(
            "CRM_NV_TEXT", {{"00", "Rückruf 'morgen'  "}, {"01", " Angebot"}, {"04", "Termin\r\n"}},
            {{"00", {{"PARAMINT1", "0"}}}, {"01", {{"PARAMINT1", "1"}}}, {"04", {{"PARAMINT1", "9"}}}})));
}

// ---- digital archiving ---------------------------------------------------------------

QStringList archiveRows()
{
    return {
        storedRow("DIGIDOKARCH", "1", {{"PARAMTEXT1", literal(QStringLiteral(" an's "))}}),
        storedRow("DRUCK", "1", {{"PARAMTEXT1", literal(QStringLiteral("Aktiviert"))}}),
        storedRow("DIGIDOKARCH_RPT", "1", {{"PARAMINT1", QString::number(kHostileInt)}}),
        storedRow("DIGIDOKARCH", "STANDARD", {{"PARAMTEXT1", literal(QStringLiteral("  PDF 'Archiv'  "))}}),
        storedRow("ELO2QUORAN", "DB1",
                  {{"PARAMTEXT1", GetSQLStringExact(QStringLiteral(" sql'01\\ELO  "))},
                   {"PARAMTEXT2", literal(QStringLiteral("Transfer "))}}),
        storedRow("ELO2QUORAN", "UseSQLUser", {}),
        storedRow("ELO2QUORAN", "DB2",
                  {{"PARAMTEXT1", literal(QStringLiteral(" o'neil "))},
                   {"PARAMTEXT2", literal(QStringLiteral(" geh'eim  "))}})};
}

// The server name holds a backslash: the rows are made once the backend is connected.
// A typed printer changes its row's text alone (the row named up to its float, which MariaDB stores
// in single precision).
QList<UnchangedRow> archiveRowsOfNode()
{
    UnchangedRow unchanged = journaled(okOnly(145, {}));
    UnchangedRow typed =
        journaled(oneValueTyped(145, {}, "sgrdDrucker", 0, 1, "Archiv 2",
                                {"-JYVPARAM: DIGIDOKARCH|STANDARD|",
                                 "+JYVPARAM: DIGIDOKARCH|STANDARD|Archiv 2|NULL|NULL|NULL| fünf's  "
                                 "|NULL|NULL|NULL|NULL|NULL|1234567|NULL|NULL|NULL|NULL|12.345"}));
    unchanged.seedOnBackend = typed.seedOnBackend = archiveRows;
    return {unchanged, typed};
}

// ---- company data and form texts -----------------------------------------------------

// Every row the dialog reads, hostile, so that nothing is missing (a missing row is
// written by OK): company texts (one longer than the edit takes), the language codes,
// report engines with a value no list shows, the titles; and a stored standard text
// with a picture and a field (seeded on the backend).
QStringList companyRows()
{
    QStringList rows;
    int i = 0;
    for (const formtexts::CompanyText& text : formtexts::companyTexts()) {
        const QString value = i++ == 0 ? QStringLiteral("Muster 'Veranstaltungstechnik' und Bühnenbau GmbH & "
                                                        "Co. KG, Nord  ")
                                       : kHostileText;
        rows << storedRow(QString::fromUtf8(text.name), "1", {{"PARAMTEXT1", literal(value)}});
    }
    const QStringList& codes = formtexts::defaultLanguages();
    for (int variant = 1; variant <= 3; ++variant)
        rows << storedRow("FormSprachen", QString::number(variant),
                          {{"PARAMTEXT1", literal(codes.at(variant * 3 - 3))},
                           {"PARAMTEXT2", literal(codes.at(variant * 3 - 2))},
                           {"PARAMTEXT3", literal(codes.at(variant * 3 - 1))}});
    // FastReport, CrystalReports and a value neither item stands for.
    const QStringList engines{"1", "0", "7"};
    int kind = 0;
    for (const formtexts::ReportKind& report : formtexts::reportKinds())
        rows << storedRow("RptVersion", QString::fromUtf8(report.code),
                          {{"PARAMINT1", engines.at(kind++ % 3)}});
    for (const formtexts::TitleKind& kind : formtexts::titleKinds())
        for (const QString& code : codes)
            rows << storedRow(QString::fromUtf8(kind.paramName), code,
                              {{"PARAMTEXT1", literal(QStringLiteral("  Titel 'Miete' %1 über die Vermietung "
                                                                     "von Veranstaltungstechnik  ")
                                                          .arg(code))},
                               {"PARAMTEXT2", literal(QStringLiteral(" Verkauf's \r\n"))}});
    return rows;
}

// The standard text with the picture shown by clicks on its form, area, part and
// language, then OK.
dispatchtest::Script standardTextShownThenOk()
{
    return [](QDialog& dialog) {
        auto* dlg = qobject_cast<TDlgFirmenstamm*>(&dialog);
        if (!dlg) {
            QTest::qFail("Formulartexte: falscher Dialog", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        dialog.show();
        dlg->pcMain->setCurrentIndex(3);
        const QList<std::pair<QButtonGroup*, int>> picks{
            {dlg->bgFormularArt, 2}, {dlg->bgBereich, 1}, {dlg->bgTeil, 1}, {dlg->bgSprache, 1}};
        for (const auto& [group, id] : picks)
            QTest::mouseClick(group->button(id), Qt::LeftButton, {},
                              QPoint(8, group->button(id)->height() / 2));
        if (!dlg->reStandardText->toPlainText().startsWith(QStringLiteral("Mit 'Bild'")))
            QTest::qFail(qPrintable("Formulartext nicht gezeigt: " + dlg->reStandardText->toPlainText()),
                         __FILE__, __LINE__);
        return pressOk()(dialog);
    };
}

// OK with nothing changed stores nothing and so journals nothing.
UnchangedRow companyRow()
{
    UnchangedRow row = okOnly(29, companyRows());
    row.seedOnBackend = [] {
        return QStringList{
            QStringLiteral("INSERT INTO ~FormText (FormNr,Bereich,Teil,SPRACHE,FILIALE,STANDARDTEXT) VALUES "
                           "(2,1,1,'D',' x ',%1)")
                .arg(GetSQLStringExact(kPictureRtf))};
    };
    row.answers = [](Run& run) { run.h.script(standardTextShownThenOk()); };
    row.journal = QStringList();
    return row;
}

} // namespace

QList<UnchangedRow> folderAndTextRows()
{
    QList<UnchangedRow> rows = folderRows() + numberRangeRows() + archiveRowsOfNode();
    rows << signatureRow() << kindSignatureRow() << companySignatureRow() << followUpNotesRow()
         << companyRow();
    return rows;
}

} // namespace unchangedok

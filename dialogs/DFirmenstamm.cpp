/*
 * Edits the texts and settings used on printed forms on four tabs: company texts, form titles per
 * language, report engines, and standard texts. The first three are loaded together when the
 * dialog is shown and written together by save(), which compares them with the snapshot m_shown. A
 * standard text follows its own path: four choices select one row in qryFormText, typing or a
 * button puts that row into edit mode, and it is stored by its own button or by save(). The tabs'
 * widgets are kept in lists whose order matches the setting lists, so both sides must be walked in
 * the same order.
 */
#include "dialogs/DFirmenstamm.h"

#include "dialogs/RadioGroup.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/formats/RtfCodec.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/RichTextActionBar.h"
#include "lib/ui/TextRuler.h"
#include "lib/ui/TypingLimit.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/tRichFont.h"
#include "lib/ui/xBibMessages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace formtexts;

namespace {

const QString kHelpTitles = QStringLiteral("QUORAN_Programm-Parameter_Formular-Texte");
const QString kHelpSepa = QStringLiteral(
    "QUORAN_Bedienungsanleitung_Eingangsrechungen_Zahlungen_exportieren#Bank-_und_Firmen-Daten");

// Pixels the company page scrolls per wheel notch (an angle of 120).
constexpr int kWheelStep = 10;
constexpr int kWheelNotch = 120;

// These are tab indexes, so the order must match the addTab() calls in the constructor.
// focusFirstField() handles the last page in its default branch.
enum MainPage
{
    PageCompany,
    PageTitles,
    PageReports,
    PageStandardTexts,
};

struct PlaceholderButton
{
    const char* name;
    const char* caption;
    const char* placeholder;
};
constexpr PlaceholderButton kPlaceholders[] = {
    {"btnVorname", "Vorname", "<VORNAME>"}, {"btnNachname", "Nachname", "<NACHNAME>"},
    {"btnTelefon", "Telefon", "<TELEFON>"}, {"btnMobil", "Mobil", "<MOBIL>"},
    {"btnTelefax", "Telefax", "<TELEFAX>"}, {"btnEMail", "E-Mail", "<EMAIL>"},
    {"btnFiliale", "Filiale", "<FILIALE>"}, {"btnFunktion", "Funktion", "<FUNKTION>"},
};

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

QLineEdit* textEdit(const QString& name, QWidget* parent)
{
    auto* edit = makeNamed<QLineEdit>(name, parent);
    limitTyping(edit, kTextWidth);
    return edit;
}

QPushButton* pageButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = makeNamed<QPushButton>(QLatin1String(name), caption, parent);
    // In a dialog, Enter in an edit can press an auto-default button; with this off, Enter does
    // not start help or an action of the page.
    button->setAutoDefault(false);
    return button;
}

QLabel* wrappedLabel(const char* name, const QString& caption, QWidget* parent)
{
    auto* label = makeNamed<QLabel>(QLatin1String(name), caption, parent);
    label->setWordWrap(true);
    return label;
}

// The label that names a company text for the report designers; "*" for the SEPA fields.
QString designerName(const CompanyText& company)
{
    return text(company.name) + (company.sepa ? QStringLiteral(" *") : QString());
}

// The item of a choice group, counted from 1; 0 when none is chosen.
int chosen(const QButtonGroup* group)
{
    // checkedId() is -1 when nothing is checked. The ids given in buildChoiceGroup() start at 1,
    // which leaves 0 free for "none" and lets callers test the result like a bool.
    return qMax(0, group->checkedId());
}

} // namespace

TDlgFirmenstamm::TDlgFirmenstamm(QWidget* parent, AdoQuery* qry)
    : EditorDialogBase(parent, EditorFamily::Grid, QStringLiteral("DlgFirmenstamm")), m_qry(qry)
{
    setWindowTitle(QStringLiteral("Formulartexte bearbeiten"));
    // The standard text has a query of its own on the caller's connection. Its row can stay open
    // in edit mode while load and save of the other tabs work with m_qry.
    qryFormText = makeNamed<AdoQuery>("qryFormText", this);
    qryFormText->setConnection(qry ? qry->connection() : nullptr);
    // GetTabellenName() fills in the table's real name; the query needs it and the key ID to write
    // a changed row back.
    QString table;
    GetTabellenName(QStringLiteral("~FormText"), table);
    qryFormText->setUpdateTable(table, {QStringLiteral("ID")});
    qryFormText->setReadOnly(false);

    pcMain = makeNamed<QTabWidget>("pcMain", this);
    pcMain->addTab(buildCompanyPage(), QStringLiteral("Firmen-Texte"));
    pcMain->addTab(buildTitlePage(), QStringLiteral("Formular-Titel"));
    pcMain->addTab(buildReportPage(), QStringLiteral("Report-Versionen"));
    pcMain->addTab(buildStandardTextPage(), QStringLiteral("Standard-Formular-Texte"));
    contentLayout()->addWidget(pcMain, 1);

    // Until the four choices are made there is no text to show or edit. These widgets come from
    // buildStandardTextPage(), so this must follow the addTab() calls.
    panText->hide();
    btnSpeichern->setEnabled(false);
    btnBearbeiten->setEnabled(false);
    pcMain->setCurrentIndex(PageCompany);
    // Connected after the tabs are added, because adding the first one already changes the current
    // page and would move the focus.
    connect(pcMain, &QTabWidget::currentChanged, this, &TDlgFirmenstamm::focusFirstField);
    resize(1120, 800);
}

// ---- Firmen-Texte -----------------------------------------------------------

QWidget* TDlgFirmenstamm::buildCompanyPage()
{
    auto* page = makeNamed<QWidget>("tsFirmenTexte");
    auto* outer = new QVBoxLayout(page);
    sbFirma = makeNamed<QScrollArea>("sbFirma", page);
    sbFirma->setWidgetResizable(true);
    // Wheel events reach the viewport rather than the scroll area itself, so the filter has to sit
    // there.
    sbFirma->viewport()->installEventFilter(this);
    auto* box = new QWidget(sbFirma);
    auto* grid = new QGridLayout(box);
    int row = -1;
    QHBoxLayout* shared = nullptr;
    // An entry with a caption opens a new grid row; one with an empty caption joins the row before
    // it. For postcode and town this gives one caption, two edits side by side, and a designer
    // label of the form "first / second". If the very first entry had no caption it would still
    // get its own row, since there is no shared layout yet.
    for (const CompanyText& company : companyTexts()) {
        QLineEdit* edit = textEdit(QStringLiteral("edit") + text(company.name), box);
        edit->setToolTip(text(company.hint));
        // Appended in the order of companyTexts(), for shared boxes too; showSettings() and
        // shownSettings() match edits and texts by this position.
        companyEdits.append(edit);
        QLabel* designer = nullptr;
        if (*company.caption == '\0' && shared) {
            // The second box of a row ("PLZ/Ort").
            // The first box (PLZ) keeps the width of a postcode.
            shared->itemAt(0)->widget()->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                                                         12);
            shared->addWidget(edit, 1);
            // row has not moved on, so column 2 still holds the label made for the first box, and
            // the second name is added to it.
            designer = qobject_cast<QLabel*>(grid->itemAtPosition(row, 2)->widget());
            designer->setText(designer->text() + QStringLiteral(" / ") + designerName(company));
            continue;
        }
        ++row;
        auto* caption = new QLabel(text(company.caption), box);
        caption->setBuddy(edit);
        caption->setToolTip(text(company.hint));
        grid->addWidget(caption, row, 0);
        shared = new QHBoxLayout;
        shared->addWidget(edit);
        grid->addLayout(shared, row, 1);
        designer = new QLabel(designerName(company), box);
        designer->setEnabled(false);
        grid->addWidget(designer, row, 2);
    }
    grid->setColumnStretch(1, 1);
    // The empty row below the last one takes the spare height and keeps the fields together at the
    // top.
    grid->setRowStretch(row + 1, 1);
    sbFirma->setWidget(box);
    outer->addWidget(sbFirma, 1);
    outer->addWidget(buildCompanyNote());
    return page;
}

QWidget* TDlgFirmenstamm::buildCompanyNote()
{
    auto* note = makeNamed<QWidget>("panHinweis");
    auto* layout = new QGridLayout(note);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeNamed<QLabel>("labHinweis", QStringLiteral("* Hinweis:"), note), 0, 0,
                      Qt::AlignTop);
    layout->addWidget(
        wrappedLabel("labSepa",
                     QStringLiteral("Diese Angaben werden auch für den SEPA-Zahlungsexport "
                                    "verwendet! Die Haus-Nummer wird aus der Straße extrahiert."),
                     note),
        0, 1);
    auto* help = pageButton("btnHilfeSepa", QStringLiteral("Hilfe"), note);
    connect(help, &QPushButton::clicked, this, [] { showHelpPage(kHelpSepa); });
    layout->addWidget(help, 0, 2, Qt::AlignTop);
    layout->addWidget(
        wrappedLabel("labMax",
                     QStringLiteral("Die Angaben werden für den Ausdruck der Formulare verwendet. "
                                    "Max. 60 Zeichen pro Feld möglich!"),
                     note),
        1, 1);
    layout->setColumnStretch(1, 1);
    return note;
}

bool TDlgFirmenstamm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sbFirma->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // A purely horizontal movement is left to the normal handling and does not touch the
        // collected rest.
        if (delta == 0)
            return EditorDialogBase::eventFilter(watched, event);
        // A touchpad sends parts of a notch: they add up, the rest waits for the next.
        if ((delta > 0) != (m_wheelRest > 0))
            m_wheelRest = 0;
        // The rest is kept multiplied by kWheelStep, so small parts are not rounded away. A full
        // notch gives 120 * 10 = 1200, which is 10 pixels with rest 0. A touchpad part of 8 gives
        // 80 and no movement; the next 8 makes 160, which is 1 pixel with rest 40.
        m_wheelRest += delta * kWheelStep;
        const int steps = m_wheelRest / kWheelNotch;
        m_wheelRest -= steps * kWheelNotch;
        QScrollBar* bar = sbFirma->verticalScrollBar();
        // A positive delta means scrolling up, towards smaller values, hence the minus. The scroll
        // bar itself holds the value within its range.
        bar->setValue(bar->value() - steps);
        // Reports the event as handled, otherwise the scroll area would scroll a second time by
        // its own step.
        return true;
    }
    return EditorDialogBase::eventFilter(watched, event);
}

// ---- Formular-Titel ---------------------------------------------------------

QWidget* TDlgFirmenstamm::buildTitlePage()
{
    auto* page = makeNamed<QWidget>("tsFormularTitel");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildLanguageRow());
    pcTitel = makeNamed<QTabWidget>("pcTitel", page);
    // Building a page also appends its rows to titleRows, so the tabs, titleRows and the stored
    // titles all follow the order of titleKinds().
    for (const TitleKind& kind : titleKinds())
        pcTitel->addTab(buildTitleKindPage(kind), text(kind.page));
    layout->addWidget(pcTitel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* help = pageButton("btnHilfeTitel", QStringLiteral("Hilfe"), page);
    connect(help, &QPushButton::clicked, this, [] { showHelpPage(kHelpTitles); });
    buttons->addWidget(help);
    layout->addLayout(buttons);
    return page;
}

QWidget* TDlgFirmenstamm::buildLanguageRow()
{
    auto* group = makeNamed<QGroupBox>("grpSprachen", QStringLiteral("Sprachen"));
    auto* layout = new QHBoxLayout(group);
    for (int slot = 1; slot <= kLanguageSlots; ++slot) {
        QLineEdit* edit = textEdit(QStringLiteral("editSpr%1").arg(slot), group);
        editSpr[slot - 1] = edit;
        // textEdited() comes from typing and not from setText(), so the replacement does not call
        // this again. setText() moves the caret to the end, which would disturb typing in the
        // middle of a code, so the position is put back. Text already in capitals returns early
        // and is not replaced.
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
            if (typed == typed.toUpper())
                return;
            const int caret = edit->cursorPosition();
            edit->setText(typed.toUpper());
            edit->setCursorPosition(caret);
        });
        // The copies on the title pages follow when the input is finished, by Enter or by leaving
        // the field, and not with each key.
        connect(edit, &QLineEdit::editingFinished, this, &TDlgFirmenstamm::MakeSprachkennzeichen);
        layout->addWidget(edit);
    }
    return group;
}

QWidget* TDlgFirmenstamm::buildTitleKindPage(const TitleKind& kind)
{
    const QString name = text(kind.paramName);
    auto* page = makeNamed<QWidget>(QStringLiteral("ts") + name);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Sprache"), page), 0, 1);
    grid->addWidget(new QLabel(kind.oneColumn ? QStringLiteral("Titel") : QStringLiteral("Miete"), page), 0,
                    2);
    if (!kind.oneColumn)
        grid->addWidget(new QLabel(QStringLiteral("Kauf"), page), 0, 3);
    // One row per language slot. Slots count from 1 in object names and grid rows and from 0 in
    // the array. The sale edit is created for two-column kinds alone; code that walks the rows
    // tests it before use.
    std::array<TitleRow, kLanguageSlots> rows;
    for (int slot = 1; slot <= kLanguageSlots; ++slot) {
        TitleRow& row = rows[slot - 1];
        grid->addWidget(new QLabel(QStringLiteral("Sprache/Titel:"), page), slot, 0);
        row.code = makeNamed<QLineEdit>(QStringLiteral("ed%1Spr%2").arg(name).arg(slot), page);
        row.code->setReadOnly(true);
        // This is a display copy of the code typed above the tabs, so the Tab key passes over it
        // to the titles.
        row.code->setFocusPolicy(Qt::NoFocus);
        row.code->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 8);
        grid->addWidget(row.code, slot, 1);
        row.rental = textEdit(QStringLiteral("ed%1Miete%2").arg(name).arg(slot), page);
        grid->addWidget(row.rental, slot, 2);
        if (!kind.oneColumn) {
            row.sale = textEdit(QStringLiteral("ed%1Kauf%2").arg(name).arg(slot), page);
            grid->addWidget(row.sale, slot, 3);
        }
    }
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(kLanguageSlots + 1, 1);
    titleRows.append(rows);
    return page;
}

void TDlgFirmenstamm::MakeSprachkennzeichen()
{
    // Each title page repeats the same codes. The edits in editSpr are the single source, and the
    // copies are not read back by shownSettings().
    for (const auto& rows : titleRows)
        for (int slot = 0; slot < kLanguageSlots; ++slot)
            rows[slot].code->setText(editSpr[slot]->text());
}

// ---- Report-Versionen -------------------------------------------------------

QWidget* TDlgFirmenstamm::buildReportPage()
{
    auto* page = makeNamed<QWidget>("tsReportVersionen");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        wrappedLabel("labReportHinweis",
                     QStringLiteral("Hier können Sie festlegen, mit welcher Version Ihre Reports "
                                    "ausgedruckt werden sollen."),
                     page));
    auto* grid = new QGridLayout;
    // Rounded up, so an odd count puts the extra entry on the left. With 7 reports perColumn is 4:
    // entry 5 has 5 / 4 = 1 and so starts at grid column 3, in row 5 % 4 = 1. Grid column 2 is the
    // gap between the halves, and column 5 takes the spare width.
    const int perColumn = int(reportKinds().size() + 1) / 2;
    for (int i = 0; i < reportKinds().size(); ++i) {
        const ReportKind& kind = reportKinds().at(i);
        auto* box = makeNamed<QComboBox>(QStringLiteral("cbRpt") + text(kind.code), page);
        // The item index is the engine number kept in the settings, and setAllEngines() relies on
        // it too: 0 for CrystalReports, 1 for FastReport. The order of kReportEngines is therefore
        // part of the stored data.
        for (const char* engine : kReportEngines)
            box->addItem(text(engine));
        box->setCurrentIndex(0);
        auto* caption = new QLabel(text(kind.caption), page);
        caption->setBuddy(box);
        const int column = (i / perColumn) * 3;
        grid->addWidget(caption, i % perColumn, column);
        grid->addWidget(box, i % perColumn, column + 1);
        engineBoxes.append(box);
    }
    grid->setColumnMinimumWidth(2, 30);
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    btnAlleFastReport = pageButton("btnAlleFastReport", QStringLiteral("Alle FastReport!"), page);
    btnAlleCrystalReports = pageButton("btnAlleCrystalReports", QStringLiteral("Alle CrystalReports!"), page);
    connect(btnAlleFastReport, &QPushButton::clicked, this, [this] { setAllEngines(1); });
    connect(btnAlleCrystalReports, &QPushButton::clicked, this, [this] { setAllEngines(0); });
    buttons->addWidget(btnAlleFastReport);
    buttons->addWidget(btnAlleCrystalReports);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return page;
}

void TDlgFirmenstamm::setAllEngines(int engine)
{
    // Changes the boxes alone; the new engines are stored when the dialog is saved.
    for (QComboBox* box : std::as_const(engineBoxes))
        box->setCurrentIndex(engine);
}

// ---- Standard-Formular-Texte ------------------------------------------------

QWidget* TDlgFirmenstamm::buildStandardTextPage()
{
    auto* page = makeNamed<QWidget>("tsStandardTexte");
    auto* layout = new QHBoxLayout(page);
    auto* choices = new QVBoxLayout;
    choices->addWidget(buildChoiceGroup(QStringLiteral("FormularArt"), QStringLiteral("Formular-Art"),
                                        formNames(), bgFormularArt));
    // No form is chosen yet, so the captions of form 1 stand in. selectStandardText() replaces
    // them, and it expects three buttons in this group.
    choices->addWidget(
        buildChoiceGroup(QStringLiteral("Bereich"), QStringLiteral("Bereich"), areaCaptions(1), bgBereich));
    choices->addWidget(buildChoiceGroup(QStringLiteral("Teil"), QStringLiteral("Teil"), partNames(), bgTeil));
    choices->addWidget(
        buildChoiceGroup(QStringLiteral("Sprache"), QStringLiteral("Sprache"), formLanguages(), bgSprache));
    btnBearbeiten = pageButton("btnBearbeiten", QStringLiteral("Bearbeiten"), page);
    btnSpeichern = pageButton("btnSpeichern", QStringLiteral("Speichern"), page);
    connect(btnBearbeiten, &QPushButton::clicked, this, &TDlgFirmenstamm::bearbeitenClick);
    connect(btnSpeichern, &QPushButton::clicked, this, &TDlgFirmenstamm::speichernClick);
    choices->addWidget(btnBearbeiten);
    choices->addWidget(btnSpeichern);
    choices->addStretch(1);
    layout->addLayout(choices);
    layout->addWidget(buildTextPanel(), 1);
    // The choices keep their place while the text panel is hidden.
    QSizePolicy policy = panText->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    panText->setSizePolicy(policy);
    // The groups exist only after the buildChoiceGroup() calls above. idClicked() follows clicks
    // by the person, so a button checked by code does not start another selection.
    for (QButtonGroup* group : {bgFormularArt, bgBereich, bgTeil, bgSprache})
        connect(group, &QButtonGroup::idClicked, this, &TDlgFirmenstamm::selectStandardText);
    return page;
}

QWidget* TDlgFirmenstamm::buildChoiceGroup(const QString& name, const QString& caption,
                                           const QStringList& items, QButtonGroup*& group)
{
    auto* box = makeNamed<QGroupBox>(QStringLiteral("grp") + name, caption);
    auto* layout = new QVBoxLayout(box);
    // The new group is handed back through the reference, into the member named by the caller. It
    // belongs to the box and is deleted with it.
    group = makeNamed<QButtonGroup>(QStringLiteral("bg") + name, box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button =
            makeNamed<QRadioButton>(QStringLiteral("rb%1%2").arg(name).arg(i + 1), items.at(i), box);
        // The ids count from 1 and are written as they are into FormNr, Bereich and Teil.
        // Reordering the items would attach existing texts to other choices.
        group->addButton(button, i + 1);
        layout->addWidget(button);
    }
    return box;
}

QWidget* TDlgFirmenstamm::buildTextPanel()
{
    panText = makeNamed<QWidget>("panText");
    auto* layout = new QVBoxLayout(panText);
    layout->setContentsMargins(0, 0, 0, 0);
    reStandardText = makeNamed<QTextEdit>("reStandardText", panText);
    reStandardText->setAcceptRichText(true);
    // The Tab key writes a tab into the text instead of leaving the editor.
    reStandardText->setTabChangesFocus(false);
    reStandardText->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // Centimetres become pixels through the screen's dots per inch: at 96 dpi, 96 * 17 / 2.54 is
    // about 642.5 and rounds to 643. Lines then break by this width and not by the size of the
    // window.
    reStandardText->setLineWrapColumnOrWidth(
        qRound(reStandardText->logicalDpiX() * 17 / 2.54)); // 17 cm of text, as on the form
    reStandardText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reStandardText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    removeEmbeddedObjects(reStandardText);
    tbRichText = new RichTextActionBar(reStandardText, panText);
    rulText = new TextRuler(reStandardText, panText);
    layout->addWidget(tbRichText);
    layout->addWidget(rulText);
    layout->addWidget(reStandardText, 1);
    addTemplateEdit(reStandardText);
    auto* placeholders = makeNamed<QWidget>("panPlatzhalter", panText);
    auto* grid = new QGridLayout(placeholders);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    for (const PlaceholderButton& p : kPlaceholders) {
        QToolButton* button =
            addPlaceholderButton(placeholders, QLatin1String(p.name), text(p.caption), text(p.placeholder));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(button, 0, column++);
    }
    layout->addWidget(placeholders);
    // Any change of the text, including one made through the buttons around it, can open the row
    // for editing; textChanged() decides whether it does.
    connect(reStandardText, &QTextEdit::textChanged, this, &TDlgFirmenstamm::textChanged);
    return panText;
}

// Brings the area choices in line with the chosen form, then shows the text for the four choices.
// It runs on each click in a group and once when the dialog is shown, when it mainly sets captions
// and hides the panel.
void TDlgFirmenstamm::selectStandardText()
{
    const int form = chosen(bgFormularArt);
    const QStringList captions = areaCaptions(form);
    for (int area = 1; area <= 3; ++area)
        bgBereich->button(area)->setText(captions.at(area - 1));
    // Without a form the third area stays visible; with one it depends on how many areas that form
    // has.
    const bool thirdArea = form == 0 || areaCount(form) >= 3;
    bgBereich->button(3)->setVisible(thirdArea);
    // A hidden button could otherwise remain the chosen area. Clearing it makes the choice
    // incomplete, so the check below hides the text until an area is picked again.
    if (!thirdArea && bgBereich->checkedId() == 3)
        checkRadioId(*bgBereich, 0);

    if (!chosen(bgFormularArt) || !chosen(bgBereich) || !chosen(bgTeil) || !chosen(bgSprache)) {
        panText->hide();
        btnBearbeiten->setEnabled(false);
        return;
    }
    // The query is about to be opened on another row, so a pending edit is stored first. If that
    // is refused, the old row and its text stay in place.
    if (qryFormText->editing() && !speichernClick())
        return;
    try {
        OpenQryAdo(qryFormText, formTextSql(form, chosen(bgBereich), chosen(bgTeil),
                                            formLanguages().at(chosen(bgSprache) - 1)));
        // No row for these choices is a normal case and shows an empty text. The row is created in
        // bearbeitenClick() when editing begins.
        showStandardText(qryFormText->isEmpty()
                             ? QString()
                             : qryFormText->fieldByName(QStringLiteral("STANDARDTEXT")).value().toString());
    } catch (const DbError& e) {
        // With the query closed, active() is false, and neither textChanged() nor
        // bearbeitenClick() can start an edit on a text that was not read.
        CloseQryAdo(qryFormText);
        panText->hide();
        btnBearbeiten->setEnabled(false);
        showDbError(e, QStringLiteral("Der Formulartext konnte nicht gelesen werden:"));
        return;
    }
    panText->show();
    btnBearbeiten->setEnabled(true);
}

void TDlgFirmenstamm::showStandardText(const QString& stored)
{
    // Filling the document raises textChanged(). The flag marks those changes as not typed;
    // without it, merely looking at a text would open its row for editing.
    m_showingText = true;
    rtf::read(stored, *reStandardText->document());
    // Sets the starting point for speichernClick(), which writes the text only if it was modified
    // after this.
    reStandardText->document()->setModified(false);
    m_showingText = false;
}

void TDlgFirmenstamm::textChanged()
{
    // The first typed change starts the edit, so the button need not be pressed. Later changes
    // find the query already editing and do nothing.
    if (!m_showingText && qryFormText->active() && !qryFormText->editing())
        bearbeitenClick();
}

void TDlgFirmenstamm::bearbeitenClick()
{
    // The slot textChanged() calls this too, so the conditions are tested here and not left to the
    // state of the button.
    if (!chosen(bgFormularArt) || !chosen(bgBereich) || !chosen(bgTeil) || !chosen(bgSprache) ||
        !qryFormText->active() || qryFormText->editing())
        return;
    try {
        // A missing row is inserted with the current choices as its key fields; an existing one is
        // edited and keeps them. The language is stored as its text, taken from formLanguages(),
        // whose list counts from 0 while the button ids count from 1.
        if (qryFormText->isEmpty()) {
            SetInsertMode(qryFormText);
            qryFormText->fieldByName(QStringLiteral("FormNr")).setAsInteger(chosen(bgFormularArt));
            qryFormText->fieldByName(QStringLiteral("Bereich")).setAsInteger(chosen(bgBereich));
            qryFormText->fieldByName(QStringLiteral("Teil")).setAsInteger(chosen(bgTeil));
            qryFormText->fieldByName(QStringLiteral("SPRACHE"))
                .setAsString(formLanguages().at(chosen(bgSprache) - 1));
            qryFormText->fieldByName(QStringLiteral("FILIALE")).setAsString(QString());
        } else {
            SetEditMode(qryFormText);
        }
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der Formulartext kann nicht bearbeitet werden:"));
        return;
    }
    // Reached only when the row is open. The choices are locked from here on, because a new row
    // has already taken its key from them.
    setTextEditing(true);
}

bool TDlgFirmenstamm::speichernClick()
{
    // The result tells callers whether they may go on: true when there was nothing to store or it
    // was stored, false when the database refused.
    if (!qryFormText->editing())
        return true;
    // A text not edited is not written again: what the editor cannot show (pictures,
    // fields, headers) and the stored formatting stay as they are.
    if (!reStandardText->document()->isModified()) {
        // This also drops a row just inserted by bearbeitenClick(), so pressing the edit button
        // and then the save button without typing creates no empty row.
        qryFormText->cancel();
        setTextEditing(false);
        return true;
    }
    try {
        qryFormText->fieldByName(QStringLiteral("STANDARDTEXT"))
            .setAsString(rtf::write(*reStandardText->document()));
        PostQryAdo(qryFormText);
        m_storedChanges = true;
    } catch (const DbError& e) {
        uiServices().messageDlg(notStoredText(e.text()), MsgDlgType::Error, mbOK);
        // The row stays in edit mode and the text stays in the editor, so the person can try again
        // or cancel the dialog.
        return false;
    }
    setTextEditing(false);
    return true;
}

void TDlgFirmenstamm::setTextEditing(bool editing)
{
    // During an edit the choices are locked and saving is possible; afterwards it is the reverse.
    // Both ways of ending an edit in speichernClick() must come through here, or the choices would
    // stay locked.
    for (QButtonGroup* group : {bgFormularArt, bgBereich, bgTeil, bgSprache})
        for (QAbstractButton* button : group->buttons())
            button->setEnabled(!editing);
    btnSpeichern->setEnabled(editing);
    btnBearbeiten->setEnabled(!editing);
}

// ---- showing and saving -----------------------------------------------------

void TDlgFirmenstamm::focusFirstField(int page)
{
    switch (page) {
    case PageCompany:
        companyEdits.first()->setFocus();
        break;
    case PageTitles:
        editSpr[0]->setFocus();
        break;
    case PageReports:
        engineBoxes.first()->setFocus();
        break;
    default:
        // While a text is edited the choice buttons are disabled and could not take the focus.
        if (qryFormText->editing())
            reStandardText->setFocus();
        else
            bgFormularArt->buttons().first()->setFocus();
        break;
    }
}

void TDlgFirmenstamm::loadOnShow()
{
    pcTitel->setCurrentIndex(0);
    try {
        showSettings(formtexts::load(m_qry));
        // The snapshot is read back from the widgets and not copied from the loaded settings. If
        // showing a value alters it, for example a stored engine 2 shown as entry 0, that
        // difference does not count as a change by the person.
        m_shown = shownSettings();
    } catch (const DbError& e) {
        setLoadFailed(QStringLiteral("Die Firmenstammdaten konnten nicht gelesen werden:"), e);
    }
    pcMain->setCurrentIndex(PageCompany);
    // Called directly, because setting a page that is already current sends no signal.
    focusFirstField(PageCompany);
    selectStandardText();
}

void TDlgFirmenstamm::showSettings(const Settings& settings)
{
    for (int i = 0; i < companyEdits.size(); ++i)
        showStoredText(companyEdits.at(i), settings.company.at(i));
    for (int slot = 0; slot < kLanguageSlots; ++slot)
        showStoredText(editSpr[slot], settings.languages.at(slot));
    // Texts set by code do not send editingFinished(), so the copies on the title pages have to be
    // refreshed by hand.
    MakeSprachkennzeichen();
    for (int k = 0; k < titleRows.size(); ++k) {
        for (int slot = 0; slot < kLanguageSlots; ++slot) {
            const TitleRow& row = titleRows.at(k)[slot];
            showStoredText(row.rental, settings.titles.at(k)[slot].rental);
            if (row.sale)
                showStoredText(row.sale, settings.titles.at(k)[slot].sale);
        }
    }
    // Any number other than 1 is shown as the first engine, which keeps the index within the two
    // engines the page switches between.
    for (int i = 0; i < engineBoxes.size(); ++i)
        engineBoxes.at(i)->setCurrentIndex(settings.engines.at(i) == 1 ? 1 : 0);
}

// The counterpart of showSettings(), used for the snapshot after loading and again on save. Both
// passes must build the lists in the same order, as they are compared by position. A kind with one
// column gives an empty sale title.
Settings TDlgFirmenstamm::shownSettings() const
{
    Settings settings;
    for (const QLineEdit* edit : companyEdits)
        settings.company.append(edit->text());
    for (const QLineEdit* edit : editSpr)
        settings.languages.append(edit->text());
    for (const QComboBox* box : engineBoxes)
        settings.engines.append(box->currentIndex());
    for (const auto& rows : titleRows) {
        std::array<Title, kLanguageSlots> titles;
        for (int slot = 0; slot < kLanguageSlots; ++slot)
            titles[slot] = {rows[slot].rental->text(), rows[slot].sale ? rows[slot].sale->text() : QString()};
        settings.titles.append(titles);
    }
    return settings;
}

bool TDlgFirmenstamm::save()
{
    // The codes and titles are checked before anything is written, so a problem there leaves the
    // standard text unsaved as well. The second check runs only if the first found nothing, so
    // slot belongs to the message shown.
    const Settings settings = shownSettings();
    int slot = 0;
    QString problem = languageProblem(settings.languages, &slot);
    if (problem.isEmpty())
        problem = emptyCodeTitleProblem(settings, m_shown, &slot);
    if (!problem.isEmpty()) {
        uiServices().messageDlg(problem, MsgDlgType::Warning, mbOK);
        // Switching the page puts the focus on the first code through focusFirstField(), so the
        // field at fault must be focused after it. slot counts from 1: slot 3 is editSpr[2].
        pcMain->setCurrentIndex(PageTitles);
        editSpr[slot - 1]->setFocus();
        return false;
    }
    BusyCursor busy;
    // The open standard text goes first. If it is refused, the other settings are not written and
    // the dialog does not report success.
    if (!speichernClick())
        return false;
    // The snapshot goes along for comparison. The flag is set but not cleared here, because a
    // standard text may already have been stored earlier while the dialog was open.
    if (formtexts::save(m_qry, settings, m_shown))
        m_storedChanges = true;
    return true;
}

void TDlgFirmenstamm::discard()
{
    // The other tabs hold their changes in the widgets alone; the open row of the standard text is
    // what has to be given up here. Texts stored earlier with the button remain stored.
    if (qryFormText->editing())
        qryFormText->cancel();
}

/*
 * Builds the article unit editor on top of ListEditor: a list declaration gives it three text
 * columns, and the constructor puts the language codes into their titles before it loads the rows.
 * The handlers work beside the list through the same query. newFromArticles() changes only the
 * grid, while chooseHourUnit() and replaceUnit() write as soon as the user agrees.
 * openReplacePanel() must have filled lbxEinheiten before replaceUnit() has a unit to replace.
 * Each handler catches the DbError of its own database work and shows it.
 */
#include "dialogs/DArtEinheit.h"

#include "dialogs/ArticleUnits.h"
#include "dialogs/DUeberschriften.h"
#include "dialogs/StringGrid.h"
#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be visible in this file only.
const char* const kNoLanguagesWarning =
    "Es sind keine Sprachen festgelegt![LF]Bitte in den Programmparameteren --> Formular-Texte --> "
    "[Formular-Titel][LF]die verwendeten Sprachen festlegen!";

namespace {

constexpr int kUnitWidth = 50; // MART.EINHEIT

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint = {})
{
    auto* pushButton = makeNamed<QPushButton>(name, text, parent);
    // In a dialog, Enter presses an auto-default button, so with this on, Enter in an input field
    // could start one of these actions.
    pushButton->setAutoDefault(false);
    pushButton->setToolTip(hint);
    return pushButton;
}

const QString kArticleUnitsUnreadable =
    QStringLiteral("Die Einheiten der Artikel konnten nicht gelesen werden:");

} // namespace

ListDeclaration articleUnitList(const QStringList& languageCodes)
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("ARTEINHEIT");
    spec.rows = 99;
    // Always three columns, whatever the number of codes: value(c) yields an empty string for a
    // missing one. With the codes "DE" and "EN", column 0 is titled "Artikel-Einheiten (DE)" and
    // reads PARAMTEXT1, and column 2 is titled "Artikel-Einheiten ()" and reads PARAMTEXT3.
    for (int c = 0; c < 3; ++c)
        spec.columns.append(
            {QStringLiteral("Artikel-Einheiten (") + languageCodes.value(c) + QStringLiteral(")"),
             QStringLiteral("PARAMTEXT%1").arg(c + 1), 200});
    spec.loadOrder = QStringLiteral("PARAMTEXT1");
    spec.variant = ListVariant::PositionText;
    return spec;
}

// The base class needs the declaration before the language codes can be read, so it gets one
// without codes; the titles are replaced further down, and the rest of the declaration does not
// depend on the codes.
TDlgArtEinheit::TDlgArtEinheit(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgArtEinheit"), qry, articleUnitList({}))
{
    setWindowTitle(QStringLiteral("Artikel-Einheiten"));
    resize(700, 560);
    setFitOnActivate(true);
    setCenterOnOwner(true);

    panErsetzen = buildReplacePanel();
    panErsetzen->hide();
    contentLayout()->insertWidget(0, panErsetzen);

    btnNeuAusArtikeln =
        button(panAppBar(), "btnNeuAusArtikeln", QStringLiteral("Neu aus Artikeln..."),
               QStringLiteral("Artikel-Einheiten-Liste aus den bestehenden Artikel-Daten füllen."));
    btnStundenEinheit =
        button(panAppBar(), "btnStundenEinheit", QStringLiteral("Stunden-Einheit für den DavUvazudev"),
               QStringLiteral("Die ausgewählte Einheit als Erkennung für die Stunden-Berechnung verwenden."));
    buttonLayout()->insertWidget(0, btnNeuAusArtikeln);
    buttonLayout()->insertWidget(1, btnStundenEinheit);
    connect(btnNeuAusArtikeln, &QPushButton::clicked, this, &TDlgArtEinheit::newFromArticles);
    connect(btnStundenEinheit, &QPushButton::clicked, this, &TDlgArtEinheit::chooseHourUnit);

    actErsetzen = makeNamed<QAction>("actErsetzen", QStringLiteral("Dieser Eintrag ersetzt..."), this);
    // With this policy Qt builds the context menu from the grid's own actions, so adding
    // actErsetzen to the grid is enough to make it appear there.
    sgrd()->setContextMenuPolicy(Qt::ActionsContextMenu);
    sgrd()->addAction(actErsetzen);
    connect(actErsetzen, &QAction::triggered, this, &TDlgArtEinheit::openReplacePanel);

    QStringList codes;
    try {
        codes = formLanguageCodes(qry);
        const ListDeclaration titled = articleUnitList(codes);
        for (int c = 0; c < titled.columns.size(); ++c)
            setColumnTitle(c, titled.columns.at(c).title);
    } catch (const DbError& e) {
        setLoadError(dbErrorText(QStringLiteral("Die Sprachen konnten nicht gelesen werden:"), e));
    }
    // The codes are also empty when reading them threw, so an empty first code alone does not
    // prove that no languages are set; loaded() is asked as well.
    if (qry && loaded() && codes.value(0).isEmpty())
        xMessageDlg(QString::fromUtf8(kNoLanguagesWarning), {}, MsgDlgType::Warning, mbOK);
    loadList();
}

QWidget* TDlgArtEinheit::buildReplacePanel()
{
    auto* panel = makeNamed<QWidget>("panErsetzen", this);
    auto* grid = new QGridLayout(panel);
    auto* title = makeNamed<QLabel>("labErsetzenTitel", QStringLiteral("Artikel-Einheit ersetzen"), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Hiermit können Sie die Artikel-Einheit ersetzen:"), panel), 1,
                    0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Neue Artikel-Einheit:"), panel), 2, 0);
    EditErsetzenNeu = makeNamed<QLineEdit>("EditErsetzenNeu", panel);
    // Typing stops at this length, and QLineEdit also cuts a longer text that openReplacePanel()
    // puts in from the grid.
    EditErsetzenNeu->setMaxLength(kUnitWidth);
    grid->addWidget(EditErsetzenNeu, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Alte Artikel-Einheit:"), panel), 3, 0, Qt::AlignTop);
    lbxEinheiten = makeNamed<QListWidget>("lbxEinheiten", panel);
    lbxEinheiten->setMaximumHeight(140);
    grid->addWidget(lbxEinheiten, 3, 1);
    auto* buttons = new QVBoxLayout;
    btnErsetzen = button(panel, "btnErsetzen", QStringLiteral("Ersetzen!"));
    btnErsetzenAbbrechen = button(panel, "btnErsetzenAbbrechen", QStringLiteral("Abbrechen!"));
    buttons->addWidget(btnErsetzen);
    buttons->addWidget(btnErsetzenAbbrechen);
    buttons->addStretch(1);
    // Starts in row 2, column 2 and spans two rows, so the buttons stand beside both the input
    // field and the list of old units.
    grid->addLayout(buttons, 2, 2, 2, 1);
    connect(btnErsetzen, &QPushButton::clicked, this, &TDlgArtEinheit::replaceUnit);
    // Cancelling only hides the panel; its contents are filled again by the next
    // openReplacePanel().
    connect(btnErsetzenAbbrechen, &QPushButton::clicked, panel, &QWidget::hide);
    return panel;
}

void TDlgArtEinheit::newFromArticles()
{
    // Ends an open cell editor first, so that text still being typed is part of gridRows() and
    // takes part in the merge.
    commitActiveEditor(sgrd());
    UnitMerge merge;
    try {
        BusyCursor busy;
        merge = mergeUnits(gridRows(), unitsOfArticles(qry()));
    } catch (const DbError& e) {
        showDbError(e, kArticleUnitsUnreadable);
        return;
    }
    // Reached only when the units could be read, so after an error the grid is as before. The
    // units that fit are entered first; those left over are named in one message afterwards.
    for (int row = 0; row < merge.rows.size(); ++row)
        setRowTexts(sgrd(), row, merge.rows.at(row));
    if (!merge.leftOver.isEmpty())
        uiServices().messageDlg(QStringLiteral("Die Liste ist voll; diese Einheiten der Artikel wurden nicht "
                                               "übernommen:\r\n") +
                                    merge.leftOver.join(QStringLiteral(", ")),
                                MsgDlgType::Warning, mbOK);
}

void TDlgArtEinheit::chooseHourUnit()
{
    commitActiveEditor(sgrd());
    const int row = sgrd()->currentRow();
    // The hour unit is taken from column 0, the first language, whichever column is current.
    // Without a current row the candidate is empty and nothing is asked or written.
    const QString candidate = row < 0 ? QString() : storedText(cellText(sgrd(), row, 0));
    if (candidate.isEmpty())
        return;
    try {
        const QString current = hourUnit(qry());
        // The comparison is exact, letter case included: with "Std" stored and "Std" chosen the
        // user is offered its removal, while "std" leads straight to the question whether to use
        // it. Removal is done by writing an empty unit.
        if (!current.isEmpty() && current == candidate) {
            if (xMessageDlg(
                    QStringLiteral("\"[s]\" ist schon die Stunden-Einheit für den DavUvazudev![LF]Wollen "
                                   "Sie die Einheit entfernen?"),
                    {current}, MsgDlgType::Confirmation, mbYesNo) == mrYes) {
                writeHourUnit(qry(), QString());
                return;
            }
        }
        if (xMessageDlg(
                QStringLiteral("Wollen Sie die Einheit \"[s]\" als Stunden-Einheit für den DavUvazudev "
                               "verwenden?[LF]Bei der Artikel-Einheit \"[S]\"[LF]werden die Stunden anhand "
                               "der Zeitangaben[LF]im Termin als Faktor berechnet!"),
                {candidate, candidate}, MsgDlgType::Confirmation, mbYesNo) == mrYes)
            writeHourUnit(qry(), candidate);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Stunden-Einheit wurde nicht geändert:"));
    }
}

void TDlgArtEinheit::openReplacePanel()
{
    commitActiveEditor(sgrd());
    // The current cell proposes the new unit, and any of the language columns can supply it; the
    // old unit is picked from the list below.
    EditErsetzenNeu->setText(cellText(sgrd(), sgrd()->currentRow(), sgrd()->currentColumn()).trimmed());
    // Emptied before the read, so opening the panel again does not list the units twice. If the
    // read fails, the list stays empty and the panel is not shown by this call.
    lbxEinheiten->clear();
    try {
        BusyCursor busy;
        lbxEinheiten->addItems(unitsOfArticles(qry()));
    } catch (const DbError& e) {
        showDbError(e, kArticleUnitsUnreadable);
        return;
    }
    panErsetzen->show();
}

void TDlgArtEinheit::replaceUnit()
{
    const QString newUnit = EditErsetzenNeu->text().trimmed();
    if (newUnit.isEmpty()) {
        uiServices().messageDlg(QStringLiteral("Bitte zuerst die neue Artikel-Einheit eingeben; eine Einheit "
                                               "kann nicht durch eine leere ersetzt werden."),
                                MsgDlgType::Warning, mbOK);
        return;
    }
    const QListWidgetItem* chosen = lbxEinheiten->currentItem();
    // A list can have a current item that is not selected, for example one that merely has the
    // keyboard focus, so both are checked before a unit counts as chosen.
    if (!chosen || !chosen->isSelected()) {
        xMessageDlg(QStringLiteral("Bitte zuerst eine Einheit auswählen, die durch [s] ersetzt werden soll!"),
                    {newUnit}, MsgDlgType::Information, mbYesNo);
        return;
    }
    const QString oldUnit = chosen->text();
    // The texts fill the placeholders in order, old unit first: "Std" and "h" ask whether "Std" is
    // to be replaced by "h". Any answer but Yes leaves the articles alone.
    if (xMessageDlg(QStringLiteral("Wollen Sie jetzt \"[s]\" durch \"[s]\" ersetzen?"), {oldUnit, newUnit},
                    MsgDlgType::Warning, mbYesNo) != mrYes)
        return;
    int changed = 0;
    // The busy cursor lives only inside this block, so it is gone before either the error or the
    // result is shown. After an error the panel stays open with its entries for another try.
    try {
        BusyCursor busy;
        changed = replaceArticleUnit(qry(), oldUnit, newUnit);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Einheit wurde nicht ersetzt:"));
        return;
    }
    xMessageDlg(QStringLiteral("[s] ersetzt!"), {QString::number(changed)}, MsgDlgType::Information, mbOK);
    panErsetzen->hide();
}

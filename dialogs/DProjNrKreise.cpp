/*
 * Edits ten numbered slots, each pairing a list of cost centres with a next number. The slot
 * layout comes from projectRangeSlots(), and the grid and its storage are left to SlotEditor. Two
 * context menu actions change the cost-centre cell of the selected slot, one of them asking a
 * picker that can be exchanged for the whole program.
 */
#include "dialogs/DProjNrKreise.h"

#include "dialogs/DSuchKoSt.h"
#include "lib/db/DataModul.h"

#include <QAction>
#include <QTableWidget>

namespace {

// Index of the cost-centre column in the list that projectRangeSlots() fills; reordering the
// columns there means changing this too.
constexpr int kCostCentres = 0;

// Any result other than kResultSaved counts as cancelled and gives nullopt.
std::optional<int> pickFromList(QWidget* owner)
{
    TDlgSuchKoSt dlg(owner, DM ? DM->ADOConnection1 : nullptr);
    if (dlg.exec() != kResultSaved)
        return std::nullopt;
    return dlg.qrySearchKoStNr();
}

// The picker lives in a function-local static, so it is set up on first use and shared by all
// instances of the dialog.
TDlgProjNrKreise::CostCentrePicker& picker()
{
    static TDlgProjNrKreise::CostCentrePicker current = pickFromList;
    return current;
}

} // namespace

SlotSpec projectRangeSlots()
{
    SlotSpec spec;
    spec.paramName = QStringLiteral("ProjNr");
    spec.slotCount = 10;
    spec.labelTitle = QStringLiteral("Lfd.Nr");
    spec.columns = {
        {QStringLiteral("Kostenstelle(n)"), QStringLiteral("PARAMTEXT1"), SlotValueKind::Text, 100, {}},
        {QStringLiteral("Nächste Nummer"), QStringLiteral("PARAMINT1"), SlotValueKind::NextNumber, 0, {}},
    };
    return spec;
}

TDlgProjNrKreise::TDlgProjNrKreise(QWidget* parent, TDM* dm)
    : SlotEditor(parent, QStringLiteral("DlgProjNrKreise"), dm, projectRangeSlots())
{
    setWindowTitle(QStringLiteral("Nummernkreise für Projekte"));
    menKoStHinzufuegen = new QAction(QStringLiteral("Kostenstelle hinzufügen"), this);
    menKoStHinzufuegen->setObjectName(QStringLiteral("menKoStHinzufuegen"));
    menKoStEntfernen = new QAction(QStringLiteral("Kostenstelle(n) entfernen"), this);
    menKoStEntfernen->setObjectName(QStringLiteral("menKoStEntfernen"));
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid()->addAction(menKoStHinzufuegen);
    grid()->addAction(menKoStEntfernen);
    connect(menKoStHinzufuegen, &QAction::triggered, this, &TDlgProjNrKreise::addCostCentre);
    connect(menKoStEntfernen, &QAction::triggered, this, &TDlgProjNrKreise::removeCostCentres);
    loadSlots();
}

void TDlgProjNrKreise::setCostCentrePicker(CostCentrePicker chooser)
{
    // An empty function restores pickFromList, so addCostCentre() can call the picker without
    // testing it.
    picker() = chooser ? std::move(chooser) : CostCentrePicker(pickFromList);
}

void TDlgProjNrKreise::addCostCentre()
{
    const int slot = selectedSlot();
    // Slots count from 1; a smaller value means that there is no slot to write to, and the picker
    // is not opened.
    if (slot < 1)
        return;
    const std::optional<int> number = picker()(this);
    if (!number)
        return;
    const QString cell = cellText(slot, kCostCentres);
    const QString chosen = QString::number(*number);
    // An empty cell takes the number alone, otherwise it follows a comma: "120" and a chosen 135
    // give "120,135".
    setCellText(slot, kCostCentres, cell.isEmpty() ? chosen : cell + QLatin1Char(',') + chosen);
}

void TDlgProjNrKreise::removeCostCentres()
{
    if (const int slot = selectedSlot(); slot > 0)
        setCellText(slot, kCostCentres, QString());
}

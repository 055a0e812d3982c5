/*
 * Shows the error codes in a chosen order and moves to the row matching the typed text. Typing
 * calls only locate, which leaves the list as it is; a change of order calls MakeSQL, which opens
 * the table again and then locates. Both read the current texts of cbkeySort and the search field.
 */
#include "dialogs/DSuchFCodes.h"

#include "lib/suite/xShowForms.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

using namespace picklist;

TDlgSuchFCodes::TDlgSuchFCodes(QWidget* parent, DbConnection* connection)
    : PickListDialog(parent, QStringLiteral("DlgSuchFCodes"), connection)
{
    setWindowTitle(QStringLiteral("Fehlercodes"));
    setSystemMenu(true);
    nameButtons(true);
    searchQuery()->setObjectName(QStringLiteral("tblSearch"));

    // The incremental search follows every change of the text instead of a key rule.
    createSearchEdit(QStringLiteral("isSearch"), QStringLiteral("&Suchen:"), std::nullopt);
    cbkeySort = new QComboBox(searchBar());
    cbkeySort->setObjectName(QStringLiteral("cbkeySort"));
    // Filled before its signal is connected: the first item added to an empty combo box changes
    // the current index and would otherwise start MakeSQL too early.
    for (const PickColumn& column : fehlercodeColumns().mid(0, 2))
        cbkeySort->addItem(column.field);
    addToSearchBar(QStringLiteral("labSortiertNach"), QStringLiteral("S&ortiert nach:"), cbkeySort);

    createGrid(QStringLiteral("grdMain"), fehlercodeColumns());
    grid()->verticalHeader()->setDefaultSectionSize(grid()->verticalHeader()->defaultSectionSize() * 2);
    grid()->setWordWrap(true);
    setPlacementFromProfile();

    connect(searchEdit(), &QLineEdit::textChanged, this, &TDlgSuchFCodes::locate);
    connect(cbkeySort, &QComboBox::currentIndexChanged, this, &TDlgSuchFCodes::MakeSQL);
    MakeSQL();
}

QString TDlgSuchFCodes::tblSearchFehlercode() const
{
    return currentText(QStringLiteral("Fehlercode"));
}

QString TDlgSuchFCodes::tblSearchText() const
{
    return currentText(QStringLiteral("Text"));
}

void TDlgSuchFCodes::MakeSQL()
{
    // Positioning runs only after a successful open.
    if (openSearch(fehlercodeStatement(cbkeySort->currentText())))
        locate();
}

void TDlgSuchFCodes::locate()
{
    xLocateHard_LIKE_String(grid()->selectionModel(), cbkeySort->currentText(), searchEdit()->text(), false);
}

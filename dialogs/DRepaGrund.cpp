/*
 * Builds an editable grid of repair reasons entirely in the constructor: columns and buttons
 * first, then the statement, and openRows last, once both are in place.
 */
#include "dialogs/DRepaGrund.h"

#include "lib/db/xBibQueryAdo.h"

TDlgRepaGrund::TDlgRepaGrund(QWidget* parent, TDM* dm)
    : GridTableDialog(parent, dm, QStringLiteral("DlgRepaGrund"), QStringLiteral("Reparatur-Gründe"))
{
    QString table;
    GetTabellenName(QStringLiteral("~repagrund"), table);
    EditableColumn id{QStringLiteral("ID"), QStringLiteral("ID")};
    // The identity numbers new rows, so the user must not type an ID.
    id.readOnly = true;
    EditableColumn text{QStringLiteral("RepaGrundText"), QStringLiteral("RepaGrundText")};
    text.requiredMessage = QStringLiteral("Feld 'RepaGrundText' muss einen Wert haben.");
    setUpGrid(table, {QStringLiteral("ID")}, {id, text},
              {NavButton::Bearbeiten, NavButton::Neu, NavButton::Loeschen, NavButton::Speichern});
    // Keeps iRepaGrund_ID on the current row, ready for the opener after OK or a double click.
    followCurrentRow(QStringLiteral("ID"), iRepaGrund_ID);
    connect(grid(), &QAbstractItemView::doubleClicked, this, &EditorDialogBase::okAction);
    query()->SQL().add(QStringLiteral("SELECT * FROM ~repagrund ORDER BY ID"));
    openRows();
}

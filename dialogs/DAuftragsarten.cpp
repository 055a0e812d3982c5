/*
 * Lists the order kinds in an editable grid and keeps their numbers apart. A new row is offered
 * the highest number plus one, and refuseTakenAuftragsart() checks the number again when the row
 * is about to be written. Both helpers borrow the data module's shared query, so neither may be
 * called while that query's rows are still needed.
 */
#include "dialogs/DAuftragsarten.h"

#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"

int nextAuftragsart(AdoQuery* qry)
{
    CloseQry(qry);
    const xQueryReset reset(qry);
    // MAX gives one row even for an empty table, with a null that counts as 0. Gaps are not
    // filled: with 1, 2 and 5 stored, the next number is 6.
    OpenQryAdo(qry, QStringList{QStringLiteral("select MAX(AUFTRAGSART) as N from ~AUFTRAGSARTEN")});
    return xGetFieldAsInteger(qry, QStringLiteral("N")) + 1;
}

void refuseTakenAuftragsart(AdoQuery* qry, AdoQuery& row, bool isNew)
{
    if (!qry)
        return;
    const QVariant number = row.fieldByName(QStringLiteral("AUFTRAGSART")).value();
    // A row without a number cannot clash with another, so it passes this check.
    if (number.isNull())
        return;
    QString sql = QStringLiteral("select count(*) as N from ~AUFTRAGSARTEN where AUFTRAGSART=") +
                  GetSQLInt(number.toLongLong());
    // An existing row is left out of the count, or changing just its name would find its own
    // number and be refused.
    if (!isNew)
        sql += QStringLiteral(" and ID<>") +
               GetSQLInt(row.fieldByName(QStringLiteral("ID")).value().toLongLong());
    const xQueryReset reset(qry);
    OpenQryAdo(qry, QStringList{sql});
    if (xGetFieldAsInteger(qry, QStringLiteral("N")) > 0)
        throw DbError(QStringLiteral("Die Auftragsart Nr. %1 gibt es schon.").arg(number.toString()));
}

TDlgAuftragsarten::TDlgAuftragsarten(QWidget* parent, TDM* dm)
    : GridTableDialog(parent, dm, QStringLiteral("DlgAuftragsarten"), QStringLiteral("Auftragsarten"))
{
    QString table;
    GetTabellenName(QStringLiteral("~auftragsarten"), table);
    EditableColumn number{QStringLiteral("AUFTRAGSART"), QStringLiteral("Auftr.Art Nr."),
                          CellEditor::SpinBox};
    number.minimum = 0;
    number.maximum = 32767;
    EditableColumn name{QStringLiteral("AUFTRAGSART_BEZEICHNUNG"), QStringLiteral("Auftragsart-Bezeichnung")};
    name.requiredMessage = QStringLiteral("Feld 'Auftragsart-Bezeichnung' muss einen Wert haben.");
    setUpGrid(table, {QStringLiteral("ID")}, {number, name},
              {NavButton::Bearbeiten, NavButton::Neu, NavButton::Loeschen, NavButton::Speichern});
    // The number is the order kind's key for the suite: a number typed that another
    // order kind has is refused before the row is written.
    model()->setWriteWith(
        [dm](AdoQuery& row, bool isNew) { refuseTakenAuftragsart(dm ? dm->qry1 : nullptr, row, isNew); });
    // The number is only a proposal: it is not reserved, and another row may take it before this
    // one is written. The check at writing then refuses it.
    model()->setNewRowDefaults([dm](AdoQuery& row) {
        row.fieldByName(QStringLiteral("AUFTRAGSART")).setValue(nextAuftragsart(dm ? dm->qry1 : nullptr));
    });
    // Keeps iAuftragsart in step with the current row, so the caller can read the chosen number
    // from it.
    followCurrentRow(QStringLiteral("AUFTRAGSART"), iAuftragsart);
    // A double click on a row counts as OK, which makes the grid usable as a selection list.
    connect(grid(), &QAbstractItemView::doubleClicked, this, &EditorDialogBase::okAction);
    query()->SQL().add(QStringLiteral("SELECT * FROM ~auftragsarten ORDER BY ID"));
    openRows();
}

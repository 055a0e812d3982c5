/*
 * Maintains the project timing kinds in a grid, with times checked by a pattern and the row's text
 * drawn in its stored colour. The constructor describes the columns and installs a check that runs
 * before a row is posted; the rows are read when the dialog is shown. Since the table has no key,
 * all eight fields together identify a row, and both the check and the one-row write setting rest
 * on that.
 */
#include "dialogs/DProjektTimingArten.h"

#include "lib/db/DbError.h"
#include "lib/db/xBibQueryAdo.h"

#include <algorithm>

TDlgProjektTimingArten::TDlgProjektTimingArten(QWidget* parent, TDM* dm)
    : GridTableDialog(parent, dm, QStringLiteral("DlgProjektTimingArten"),
                      QStringLiteral("Projekt-Timing Arten"))
{
    QString table;
    GetTabellenName(QStringLiteral("~ProjektTimingArt"), table);
    EditableColumn basis{QStringLiteral("DatumPlusMinusBasis"), QStringLiteral("Datum +/-~Basis"),
                         CellEditor::FixedList};
    // The user picks a text and the number beside it is what belongs to it, so "Dispo-Datum von"
    // stands for 2. Changing these numbers would give existing rows another meaning.
    basis.items = {{QStringLiteral("VA-Datum von"), 0},
                   {QStringLiteral("VA-Datum bis"), 1},
                   {QStringLiteral("Dispo-Datum von"), 2},
                   {QStringLiteral("Dispo-Datum bis"), 3}};
    // Two-digit hours from 00 to 23 and minutes from 00 to 59: "07:30" fits, "7:30" and "24:00" do
    // not.
    const QString time = QStringLiteral("([01]\\d|2[0-3]):[0-5]\\d");
    EditableColumn from{QStringLiteral("StandardZeitVon"), QStringLiteral("Standard-Zeit~Von")};
    from.pattern = time;
    EditableColumn to{QStringLiteral("StandardZeitBis"), QStringLiteral("~Bis")};
    to.pattern = time;
    EditableColumn name{QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung")};
    name.requiredMessage = QStringLiteral("Feld 'Bezeichnung' muss einen Wert haben.");
    // The positions matter, because the column list below takes several names with fields.at().
    // The same list also serves as the row's identity and as the fields compared in
    // refuseIdenticalRow().
    const QStringList fields{QStringLiteral("TimingArt"),       QStringLiteral("Bezeichnung"),
                             QStringLiteral("DatumPlusMinus"),  QStringLiteral("DatumPlusMinusBasis"),
                             QStringLiteral("Standard"),        QStringLiteral("StandardZeitVon"),
                             QStringLiteral("StandardZeitBis"), QStringLiteral("Color")};
    // The table has no key of its own: a row is found by all its stored values.
    setUpGrid(table, fields,
              {{fields.at(0), QStringLiteral("TimingArt"), CellEditor::SpinBox},
               name,
               {fields.at(2), QStringLiteral("Datum~+ / -"), CellEditor::SpinBox},
               basis,
               {fields.at(4), QStringLiteral("Standard"), CellEditor::CheckBox},
               from,
               to,
               {fields.at(7), QStringLiteral("Farbe"), CellEditor::Colour}},
              {NavButton::Bearbeiten, NavButton::Neu, NavButton::Loeschen, NavButton::Speichern});
    model()->setTextColourField(QStringLiteral("Color"));
    // Room for every column with the reference dates written out.
    resize(720, height());
    // Without a key, a row is told apart only by its values: a change or delete acts
    // on one row of identical ones, and no row may become identical to another.
    query()->setOneRowPerWrite(true);
    // fields is captured by value since the check runs long after the constructor has returned.
    model()->setBeforePost([this, fields](AdoQuery&) { refuseIdenticalRow(fields); });
    // The colour column's own editor answers a double click there.
    const int colour = model()->columnOfField(QStringLiteral("Color"));
    // A double click in any other column opens the colour choice for that row; in the colour
    // column it is left to the editor there.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this, colour](const QModelIndex& index) {
        if (index.column() != colour)
            grid()->chooseRowColour(index.row());
    });
}

void TDlgProjektTimingArten::refuseIdenticalRow(const QStringList& fields) const
{
    const EditableGridModel* rows = model();
    const int pending = rows->pendingRow();
    // NULL and an empty string both turn into empty text, so the null state is compared first to
    // keep them apart. Values of different types match when their texts do.
    const auto same = [](const QVariant& a, const QVariant& b) {
        return a.isNull() == b.isNull() && a.toString() == b.toString();
    };
    for (int row = 0; row < rows->rowCount(); ++row) {
        // The pending row would otherwise always match itself.
        if (row == pending)
            continue;
        const bool identical = std::all_of(fields.cbegin(), fields.cend(), [&](const QString& field) {
            return same(rows->fieldValue(row, field), rows->fieldValue(pending, field));
        });
        // Throwing from the check before the post keeps the row from being written. One differing
        // field is enough to pass, for example the same kind with another colour.
        if (identical)
            throw DbError(QStringLiteral("Eine Timing-Art mit genau diesen Werten ist schon vorhanden."));
    }
}

void TDlgProjektTimingArten::loadOnShow()
{
    // The old text is cleared first, so that each showing starts with just this one statement.
    query()->SQL().clear();
    query()->SQL().add(QStringLiteral("select * from ~ProjektTimingArt order by TimingArt"));
    openRows();
}

/*
 * Builds the editor for the format in which the numbers of single articles appear on a delivery
 * note. The constructor does everything here: it lays out a text field, a check box and a bar of
 * placeholders, then declares the parameter row with its column bindings. From then on the base
 * class works with that declaration.
 */
#include "dialogs/DLiefschNrFormat.h"

#include "lib/ui/NamedWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TDlgLiefschNrFormat::TDlgLiefschNrFormat(QWidget* parent, DbConnection* connection)
    : SingleRowEditor(parent, QStringLiteral("DlgLiefschNrFormat"), connection)
{
    setWindowTitle(QStringLiteral("Format der Nummern beim Lieferschein-Druck von Einzelartikeln"));
    addInstructions(
        QStringLiteral(
            "Das Format wird für jeden Einzelartikel angewendet, der auf einer Lieferschein-Position "
            "ausgegeben wird.<br>Mit einem Zeilenumbruch im Format werden die Nummern untereinander "
            "gedruckt, ohne ihn hintereinander.<br>%1")
            .arg(placeholderHowTo()));

    auto* caption =
        makeNamed<QLabel>("labParamText1", QStringLiteral("Format des Lieferschein-Feldes:"), this);
    // Takes several lines because a line break in the format decides whether the numbers are
    // printed below or behind one another.
    dmemoParamText1 = makeNamed<QPlainTextEdit>("dmemoParamText1", this);
    caption->setBuddy(dmemoParamText1);
    dmemoParamText1->setMinimumSize(420, 90);
    chkVerwenden = makeNamed<QCheckBox>("chkVerwenden", QStringLiteral("Verwenden"), this);
    contentLayout()->addWidget(caption);
    contentLayout()->addWidget(dmemoParamText1, 1);
    contentLayout()->addWidget(chkVerwenden);
    addTemplateEdit(dmemoParamText1);
    contentLayout()->addWidget(placeholderBar({{"Inventar-Nummer", "<InvNr>"},
                                               {"Alt.Inventar-Nr.", "<AltInvNr>"},
                                               {"Seriennummer", "<SerNr>"},
                                               {"Lfd.Nr.", "<LfdNr>"}}));
    dmemoParamText1->setFocus();

    RowDeclaration row =
        RowDeclaration::jyvParam(QStringLiteral("MArtEinzDruckNr"), QStringLiteral("Format"));
    // The first string of a binding repeats the name given to makeNamed above, so renaming a
    // widget means changing both places.
    row.bindings = {{QStringLiteral("dmemoParamText1"), QStringLiteral("PARAMTEXT1"), 100,
                     QStringLiteral("Format des Lieferschein-Feldes")},
                    {QStringLiteral("chkVerwenden"), QStringLiteral("PARAMINT1"), 0, {}}};
    // PARAMINT1 is the column bound to chkVerwenden, so a new row starts with the box ticked.
    row.newRowDefaults = {{QStringLiteral("PARAMINT1"), 1}};
    declareRow(row);
}

/*
 * Lays out a rich-text editor with a formatting bar and placeholder buttons, then describes the
 * JYVPARAMTEXT row behind it in a RowDeclaration for the base class. The class adds no load or
 * save code of its own, so the declaration is the place to change which row is edited.
 */
#include "dialogs/DEMailSignatur.h"

#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/RichTextActionBar.h"
#include "lib/ui/tRichFont.h"

#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

TDlgEMailSignatur::TDlgEMailSignatur(QWidget* parent, DbConnection* connection)
    : SingleRowEditor(parent, QStringLiteral("DlgEMailSignatur"), connection)
{
    setWindowTitle(QStringLiteral("EMail-Signatur eingeben"));
    const ProgramState* state = programState();
    // True only with a program state present, which is what allows state to be dereferenced for
    // the branch key below.
    const bool multiBranch = state && state->bMultiLager;

    labFilialHinweis = makeNamed<QLabel>(
        "labFilialHinweis",
        QStringLiteral("Die Signatur bezieht sich auf die aktuelle Auswahl \"Filiale/Lager\"."), this);
    labFilialHinweis->setVisible(multiBranch);
    contentLayout()->addWidget(labFilialHinweis);

    reSignatur = makeNamed<QTextEdit>("reSignatur", this);
    reSignatur->setMinimumSize(780, 260);
    removeEmbeddedObjects(reSignatur);
    tbRichText = new RichTextActionBar(reSignatur, this);
    contentLayout()->addWidget(tbRichText);
    contentLayout()->addWidget(reSignatur, 1);
    addTemplateEdit(reSignatur);
    contentLayout()->addWidget(placeholderBar({{"Vorname", "{VORNAME}"},
                                               {"Nachname", "{NACHNAME}"},
                                               {"Telefon", "{TELEFON}"},
                                               {"Mobil", "{MOBIL}"},
                                               {"Telefax", "{TELEFAX}"},
                                               {"E-Mail", "{EMAIL}"},
                                               {"Filiale", "{FILIALE}"}},
                                              7));
    reSignatur->setFocus();

    RowDeclaration row;
    row.query = QStringLiteral("qryJyvParamText");
    row.table = QStringLiteral("JYVPARAMTEXT");
    row.keys = {{QStringLiteral("PARAMNAME"), QStringLiteral("EMAILSIGN")}};
    // Without this key the row is found by PARAMNAME alone; with it, KENNZ1 must also equal the
    // current branch.
    if (multiBranch)
        row.keys.append({QStringLiteral("KENNZ1"), state->sFiliale});
    // PARAMNAME may match several rows, so updates are keyed by ID.
    row.updateKeys = {QStringLiteral("ID")};
    row.orderBy = QStringLiteral("ID");
    // The first entry is the object name given to the editor above; the two must stay equal.
    row.bindings = {
        {QStringLiteral("reSignatur"), QStringLiteral("PARAMTEXT"), 0, QStringLiteral("Signatur"), true}};
    declareRow(row);
}

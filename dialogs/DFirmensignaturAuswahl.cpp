/*
 * Lets the person pick a company from a combo box and keeps its number for the opener. The
 * constructor fills the box and colours it for the current entry; later picks colour it again. The
 * result is taken over on OK, so picking alone does not change it.
 */
#include "dialogs/DFirmensignaturAuswahl.h"

#include "lib/suite/xFirmenID.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgFirmensignaturAuswahl::TDlgFirmensignaturAuswahl(QWidget* parent)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgFirmensignaturAuswahl"))
{
    setWindowTitle(QStringLiteral("E-Mail Firmensignatur Auswahl"));
    setSystemMenu(true);
    btnCancel()->setText(QStringLiteral("Abbrechen"));

    auto* text =
        makeNamed<QLabel>(QStringLiteral("labHinweis"),
                          QStringLiteral("Hier können Sie die zugehörige Firmensignatur auswählen"), this);
    auto* caption =
        makeNamed<QLabel>(QStringLiteral("labFirmaSearch"), QStringLiteral("Firmen-Bezug:"), this);
    cboFirmaSearch = makeNamed<QComboBox>(QStringLiteral("cboFirmaSearch"), this);
    caption->setBuddy(cboFirmaSearch);
    contentLayout()->addWidget(text);
    contentLayout()->addWidget(caption);
    contentLayout()->addWidget(cboFirmaSearch);

    xGetUser_Firma_ItemsAdd(cboFirmaSearch, xFirmenBlock(), true);
    // The first colouring needs a program state with a company number of 0 or more; otherwise the
    // box keeps its plain look until a pick.
    const ProgramState* state = programState();
    if (state && state->iUserFirmenID >= 0)
        xGetUser_Firma_Farbe_All(cboFirmaSearch, chosenCompany(), xFirmenBlock(), false);
    // Without companies there is nothing to choose.
    btnOK()->setEnabled(cboFirmaSearch->count() > 0);

    // activated() reports picks by the person, not changes made by code, so filling the box above
    // could not trigger it.
    connect(cboFirmaSearch, &QComboBox::activated, this, &TDlgFirmensignaturAuswahl::paintChosenCompany);
}

int TDlgFirmensignaturAuswahl::chosenCompany() const
{
    // The helper's index counts from 0 and company numbers from 1: index 0 gives company 1.
    return xGetUser_Firma_ItemIndex(cboFirmaSearch, xFirmenBlock()) + 1;
}

void TDlgFirmensignaturAuswahl::paintChosenCompany()
{
    // Back to the plain look first, so that no colour of the previous company remains if the new
    // one sets none.
    cboFirmaSearch->setPalette(QPalette());
    cboFirmaSearch->setAutoFillBackground(false);
    xGetUser_Firma_Farbe_All(cboFirmaSearch, chosenCompany(), xFirmenBlock(), false);
}

bool TDlgFirmensignaturAuswahl::save()
{
    m_auswahl = chosenCompany();
    return true;
}

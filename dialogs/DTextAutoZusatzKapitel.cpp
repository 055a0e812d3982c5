/*
 * Builds a dialog with a text field and five radio buttons for the name and print flag of a
 * chapter. It neither loads nor stores anything; the opener exchanges the flag through itemIndex
 * and setItemIndex as the position of a button in the list.
 */
#include "dialogs/DTextAutoZusatzKapitel.h"

#include "dialogs/RadioGroup.h"

#include <algorithm>

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TDlgTextAutoZusatzKapitel::TDlgTextAutoZusatzKapitel(QWidget* parent)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgTextAutoZusatzKapitel"))
{
    setWindowTitle(QStringLiteral("Text für autom.angelegtes Zusatz-Kapitel eingeben"));

    auto* label = new QLabel(QStringLiteral("Bezeichnung für zusätzlichen Kapitel:"), this);
    label->setObjectName(QStringLiteral("labKapitelBezeichnung"));
    editKapitelBezeichnung = new QLineEdit(this);
    editKapitelBezeichnung->setObjectName(QStringLiteral("editKapitelBezeichnung"));
    // The limit holds for setText too, so a longer text from the opener is cut to 100 characters.
    editKapitelBezeichnung->setMaxLength(100);
    contentLayout()->addWidget(label);
    contentLayout()->addWidget(editKapitelBezeichnung);

    rgDruckkennzeichenFuerKapitel =
        new QGroupBox(QStringLiteral("Druckkennzeichen für zusätzlicher Kapitel:"), this);
    rgDruckkennzeichenFuerKapitel->setObjectName(QStringLiteral("rgDruckkennzeichenFuerKapitel"));
    auto* column = new QVBoxLayout(rgDruckkennzeichenFuerKapitel);
    m_items = new QButtonGroup(this);
    const QStringList items{QStringLiteral("Nicht Drucken"), QStringLiteral("Normal"),
                            QStringLiteral("Mit Bez."), QStringLiteral("Nur Kapitel"),
                            QStringLiteral("Ohne Text")};
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), rgDruckkennzeichenFuerKapitel);
        radio->setObjectName(QStringLiteral("rgDruckkennzeichenFuerKapitel_%1").arg(i));
        // The id is the list position, from 0 "Nicht Drucken" to 4 "Ohne Text"; reordering the
        // items would change what a given number means.
        m_items->addButton(radio, i);
        column->addWidget(radio);
    }
    contentLayout()->addWidget(rgDruckkennzeichenFuerKapitel);
}

int TDlgTextAutoZusatzKapitel::itemIndex() const
{
    return m_items->checkedId();
}

// A stored value past the last item selects the last item; a negative one selects none.
void TDlgTextAutoZusatzKapitel::setItemIndex(int index)
{
    // With five items a 7 becomes min(7, 4) = 4, while -1 stays -1.
    checkRadioId(*m_items, std::min(index, static_cast<int>(m_items->buttons().size()) - 1));
}

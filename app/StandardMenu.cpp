/*
 * Builds the popup menu, carries out its two entries and opens the modal test window. The main
 * window is the parent of both this object and the menu, so they end with it. A newly chosen style
 * goes to the label first and to the stored settings second.
 */
#include "app/StandardMenu.h"

#include "app/FNurZumTesten.h"
#include "dialogs/DSetStyle.h"
#include "lib/ui/RegistrySettings.h"
#include "lib/ui/StyleSettings.h"
#include "lib/ui/UiServices.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>

TStandardMenu::TStandardMenu(QWidget* mainWindow, QLabel* labStyle)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_labStyle(labStyle)
{
    setObjectName(QStringLiteral("StandardMenu"));
    popupStandard = new QMenu(mainWindow);
    popupStandard->setObjectName(QStringLiteral("popupStandard"));
    popStandardSetStyle = popupStandard->addAction(QStringLiteral("Style..."));
    popStandardSetStyle->setObjectName(QStringLiteral("popStandardSetStyle"));
    popupStandard->addSeparator();
    Beenden1 = popupStandard->addAction(QStringLiteral("Beenden"));
    Beenden1->setObjectName(QStringLiteral("Beenden1"));
    connect(popStandardSetStyle, &QAction::triggered, this, &TStandardMenu::popStandardSetStyleClick);
    connect(Beenden1, &QAction::triggered, this, &TStandardMenu::btnCloseClick);
}

void TStandardMenu::btnMenuClick(QAbstractButton* button)
{
    // popup expects screen coordinates, hence the mapping; a point at the button's full height
    // lies on its lower edge. A null button opens nothing.
    if (button)
        popupStandard->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TStandardMenu::popStandardSetStyleClick()
{
    TDlgSetStyle dlg(m_mainWindow);
    if (dlg.exec() != kResultSaved)
        return;
    const QString name = dlg.labOptionenAppStyle->text();
    if (m_labStyle)
        m_labStyle->setText(name);
    // The label already carries the new name here, so a failed save leaves it changed and the user
    // gets a message with the storage path.
    if (!storeStyleName(name))
        uiServices().messageDlg(QStringLiteral("Der Style \"%1\" konnte nicht gespeichert werden:\n%2")
                                    .arg(name, RegistrySettings::filePath()),
                                MsgDlgType::Error, mbOK);
}

void TStandardMenu::btnCloseClick()
{
    // close sends the window a close event, so its own closing steps run first and may still
    // refuse.
    if (m_mainWindow)
        m_mainWindow->close();
}

void btnNurZumTestenClick(QWidget* owner)
{
    TFrmNurZumTesten frm(owner);
    frm.exec();
}

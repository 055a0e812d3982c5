#pragma once

#include <QObject>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QWidget;

// The standard menu popupStandard of the main window's menu buttons: "Style..." and
// "Beenden".
class TStandardMenu : public QObject
{
    Q_OBJECT
public:
    // labStyle: the main window's (hidden) label with the name of the chosen style.
    TStandardMenu(QWidget* mainWindow, QLabel* labStyle);

    QMenu* popupStandard = nullptr;
    QAction* popStandardSetStyle = nullptr;
    QAction* Beenden1 = nullptr;

    // Shows the menu at the lower left corner of the pressed menu button.
    void btnMenuClick(QAbstractButton* button);
    // The style dialog; after OK the chosen style goes into labStyle and the registry.
    void popStandardSetStyleClick();
    // Closes the main window.
    void btnCloseClick();

private:
    QWidget* m_mainWindow;
    QLabel* m_labStyle;
};

// The caption-less button of the parameter-table tool bar: opens the empty test window.
void btnNurZumTestenClick(QWidget* owner);

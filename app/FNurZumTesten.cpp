/*
 * Builds an otherwise empty dialog around a menu bar and a tool bar, both created as children of
 * the dialog so that they end with it.
 */
#include "app/FNurZumTesten.h"

#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

TFrmNurZumTesten::TFrmNurZumTesten(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmNurZumTesten"));
    setWindowTitle(QStringLiteral("Nur Zum Testen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);
    // The stretch takes the spare height and keeps the tool bar at the top.
    layout->addStretch();
    resize(400, 300);
}

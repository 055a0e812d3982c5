#pragma once

#include <QDialog>

class QMenuBar;
class QToolBar;

// "Nur Zum Testen": an empty window with a menu and a tool bar without actions.
class TFrmNurZumTesten : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmNurZumTesten(QWidget* owner);

    QMenuBar* MainMenu1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
};

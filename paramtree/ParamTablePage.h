#pragma once

#include "lib/PageWidget.h"

#include <QAbstractButton>

class QTableView;
class QToolButton;
struct ProgramState;
class TDM;

// The page "Parameter-Tabelle" (tsTabelle): the parameter table in the grid grdMain and
// its tool bar with the menu button and the caption-less button of the test window.
class ParamTablePage : public PageWidget
{
    Q_OBJECT

public:
    ParamTablePage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // The width of grdMain, which the user profile keeps.
    int gridWidth() const;
    void setGridWidth(int width);

Q_SIGNALS:
    // The menu button btnMenu was pressed: the standard menu belongs below it.
    void menuButtonClicked(QAbstractButton* button);
    // The caption-less button btnNurZumTesten was pressed.
    void testWindowRequested();

private:
    void buildToolBar();

    ProgramState& m_state;
    TDM& m_dm;
    QToolButton* m_btnMenu = nullptr;
    QToolButton* m_btnNurZumTesten = nullptr;
    QTableView* m_grdMain = nullptr;
};

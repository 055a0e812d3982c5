#pragma once

#include "lib/suite/xMegaBaum.h"

#include <QFont>

class QStandardItemModel;

// Item data roles of the parameter tree's nodes.
namespace ParamNodeRole {
enum : int
{
    Level = TreeNodeRole::ImageIndex,     // level code, drives the font
    Number = TreeNodeRole::SelectedIndex, // dispatch key, 0 for none
    State = TreeNodeRole::StateIndex,     // 1 for the calendar choice nodes, else -1
    Hint = TreeNodeRole::StringData1,     // HTML hint
    HelpPage = TreeNodeRole::StringData2, // "", "#wiki" or a page title
};
}

// Clears the model and fills it with the parameter tree's nodes from the
// catalogue; needs no database. The calendar choice nodes get an unmarked check
// box; every node gets the font of its level code.
void xBaum_Dynamisch_Erzeugen(QStandardItemModel& model);

// The tree's own font: Arial, 16 pixels.
QFont paramTreeBaseFont();

// Font of a node: level 1 bold 13 points; level 2 11 points; any other level
// 12 points with children, else 11 points.
QFont paramNodeFont(const QFont& base, int level, bool hasChildren);

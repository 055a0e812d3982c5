#pragma once

#include <QString>

class AdoQuery;
class QStandardItem;
class QTreeView;

// The tree of staff qualifications (table PERS_QUALIFIKATIONEN) on a QTreeView
// over a QStandardItemModel. Node slots (roles of lib/suite/xMegaBaum.h): text the
// qualification, ImageIndex the row ID (0 for a node not yet stored),
// NumericTag the parent's row ID (0 at the top), StringData2 the remark,
// StringData1 empty, SelectedIndex -1.

// Replaces the tree's nodes with the stored qualifications that are not deleted,
// parents before children; rows with a blank name or whose parent is not in the
// tree are left out. The tree ends fully expanded; with b_Ersten_Knoten_Selected
// the first top-level node is selected, with b_CheckBoxTyp every node gets a
// check box. b_Baum_Oeffnen has no effect. A database error keeps the nodes
// built so far, is shown as an error message and gives false.
bool xQualifikation_Baum_Aufbauen(AdoQuery* Query, QTreeView* BaumTreeView, bool b_Ersten_Knoten_Selected,
                                  bool b_Baum_Oeffnen, bool b_CheckBoxTyp);

// Adds a qualification as the last child of Knoten (or at the end of the top
// level without one). A blank name is refused with an error message and false.
// With b_Neuen_Knoten_Select the new node is selected and the tree gets the
// focus. b_Sortiert_Einfuegen has no effect.
bool xBaumQualifikationen_Add(QTreeView* BaumTreeView, QStandardItem* Knoten, const QString& s_Knoten_Text,
                              const QString& s_Knoten_StringData2, bool b_Sortiert_Einfuegen,
                              bool b_Neuen_Knoten_Select);

// Removes the first selected node (in tree order) with its children; false when
// nothing is selected or there is no tree.
bool xBaumDeleteKnoten(QTreeView* Baum);

// Moves a node one place up or down among its siblings; false when there is no
// such sibling or no node.
bool xKnotenInerhalbEinerEbene_Verschieben(QTreeView* BaumTreeView, QStandardItem* Knoten_zum_Verschieben,
                                           bool b_Knoten_Nach_Oben_Verschieben);

#pragma once

#include <QColor>
#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemModel;
class QObject;
class QTableView;
class QWidget;

// Grid layout state of the query behind a grid ("Tag" of the query): the layout is
// not loaded yet (0), loaded and unchanged (1), changed and to be saved (2).
enum GridLayoutTag
{
    glNichtGeladen = 0,
    glGeladen = 1,
    glGeaendert = 2,
};

// The query behind a grid's model (through sort or filter proxies); nullptr when the
// model does not stand for a query.
class AdoQuery;
AdoQuery* gridQuery(const QAbstractItemModel* DataSet);

// Prepares every grid of the form: flat look, the grid's own tag 1 unless negative,
// and its layout storage: with bGridSaveReg in the registry (form name + "/" + grid
// name under the user settings key) and switched on, so the grid restores its layout
// and stores a changed one when it goes away; else the profile file, switched off.
// Grids that hold their own cells (QTableWidget) are left alone: they set their columns
// at every fill, and those widths are not the user's.
void Init_TwwDBGrid(QWidget* Frm, bool bGridSaveReg, const QString& strUserGridProfile);

// Loads a dialog grid's layout from the profile file (section: Sender's name + the
// grid's name, delimiter ";;") when the query's tag is 0 or the model stands for no
// query, then sets the tag to 1. Marks the layout changed when the user moves or
// resizes a column. Errors of the storage are ignored.
void xTwwGridDesignLoad(QAbstractItemModel* DataSet, QWidget* Sender, QTableView* wwGrid,
                        const QString& UserIniFile);
// Saves the layout when the query's tag is 2 (or the model stands for no query), then
// sets the tag to 0. Errors of the storage are ignored.
void xTwwGridDesignSave(QAbstractItemModel* DataSet, QTableView* wwGrid);
// Marks the layout of the grid's query as changed (tag 2).
void xFlag_SaveLoadChange(QObject* Sender);

// The two layout handlers for grids without their own.
class TMeinTwwGrid
{
public:
    static void OnColumnMoved(QObject* Sender) { xFlag_SaveLoadChange(Sender); }
    static void OnColWidthChanged(QObject* Sender) { xFlag_SaveLoadChange(Sender); }
};

// Row colour of a grid cell: nothing (an invalid colour) for a highlighted cell; rows
// with an odd row number (counted from 1) get the grid's own colour, even rows Color.
QColor xAllGridCalcCellColors(int iRowNumber, bool Highlight, const QColor& GridColor, const QColor& Color);

// Paints a grid's rows in alternating colours (xAllGridCalcCellColors).
class AlternatingRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    AlternatingRowDelegate(const QColor& color, QObject* parent);
    const QColor& color() const { return m_color; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QColor m_color;
};
// Installs the alternating row colours on a grid.
void xSetAllGridCellColors(QTableView* grid, const QColor& Color);

// Folder of the grid exports: private to the user, created when missing.
QString gridExportFolder();
// Writes the grid as HTML to sUser + "GridExport.html" in that folder (an older file
// is replaced) and opens it. An error is shown and gives false; rows that cannot all
// be read leave the older file as it was.
bool ExportToHtml(QTableView* myGrid, const QString& sUser);
// Puts the grid on the clipboard as SYLK, with a tab-separated text beside it. When the
// rows cannot all be read, the error is shown, the clipboard is left alone: false.
bool ExportToClipboard(QTableView* myGrid);

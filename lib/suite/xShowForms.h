#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class AdoQuery;
class QComboBox;
class QItemSelectionModel;
class QLineEdit;
class QWidget;

// ---- Window placement ------------------------------------------------------------

// The desktop a window is kept on: the virtual desktop over all monitors and the
// work area of the primary monitor.
struct DesktopGeometry
{
    QRect desktop;
    QRect workArea;
};

// The desktop of the running program.
DesktopGeometry currentDesktopGeometry();
// Geometries of all monitors, the primary one first.
QList<QRect> currentMonitorGeometries();

// Where AfterFormShow puts a window of geometry `form` (left, top, width, height as
// the window's outer frame).
QRect AfterFormShowRect(const QRect& form, const DesktopGeometry& desktop, bool bAusrichtung_Unterdruecken,
                        bool bAusrichtung_Erzwingen);
// Keeps a window on the desktop: moved to 1,1 and cut to fit when it does not.
void AfterFormShow(QWidget* Frm, bool bAusrichtung_Unterdruecken = false,
                   bool bAusrichtung_Erzwingen = false);

// Where xuCheckAndSetFormPosition puts the top-left corner of a window of geometry `form`.
QPoint CheckFormPosition(const QRect& form, const QList<QRect>& monitors);
// Clamps a window's position to the monitors.
void xuCheckAndSetFormPosition(QWidget* Frm);

// Key-up handler: Ctrl+Break moves the window to 1,1. Key is the released Qt key.
void xFormKeyUp_SetFormLeft1Top1(QWidget* myForm, int Key, Qt::KeyboardModifiers Shift);

// ---- Locating rows ---------------------------------------------------------------
// A data set here is a grid's selection model: its model holds the rows, its current
// index is the current row. Fields are the model's columns, found by their field
// name (kFieldNameRole of the header) or else by their title; values are compared as
// the grid shows them. A closed data set is one without a model or without columns.

// First row whose field equals the value, ignoring case; with bTeilsuche a field that
// only begins with the value matches too.
bool xLocate(QItemSelectionModel* DataSet, const QString& Feld, const QString& Wert, bool bTeilsuche);
// Reopens the data set (a DataSetModel runs its query again), then locates the value
// as xLocate without partial match. Database errors pass to the caller.
bool xLocateSucheCloseOpen(QItemSelectionModel* DataSet, const QString& Feld, const QString& Wert);
// Next row whose field begins with the text (ignoring case); wraps around once.
bool xLocateHard_LIKE_String(QItemSelectionModel* DataSet, const QString& sFeld, const QString& s_Wert,
                             bool b_Weiter_Suchen, bool b_Rekursiv = false);
// The same with the text anywhere in the field.
bool xLocateHard_ALL_String(QItemSelectionModel* DataSet, const QString& sFeld, const QString& s_Wert,
                            bool b_Weiter_Suchen, bool b_Rekursiv = false);
// Last row whose two fields equal the two values; the position stays when none does.
bool xLocateHardFirstTwo(QItemSelectionModel* DataSet, const QString& sFeld_01, const QString& sFeld_02,
                         const QString& Wert_01, const QString& Wert_02);

// ---- Combo boxes, search texts, digit count --------------------------------------

extern const QString sFilialenHint;

// Fills a branch combo box: the user's branches, or all branches except TRANS and
// those of status 1; selection, enabled state and hint as the caller's flags say.
// Database errors pass to the caller; the query is reset afterwards.
void GetAlleFilialen(AdoQuery* Query, QComboBox* slistFilialen, int i_JYVUSER_ID, bool bMultiLager,
                     bool bUserDarfLagerWechseln, const QString& sFiliale, bool bAnzeigeErzwingen,
                     bool b_USER_BEZOGEN);
// Fills the combo box with the article-group favourites; false when there is none.
bool GetArtikelgruppenFavoriten(AdoQuery* Query, QComboBox* slist, bool b_Schon_Gelesen = false);

// A LIKE pattern from a search text ("*" and blanks become "%", one "%" at the end).
QString SetQryParam(const QString& s);

// Checks the digit-count edit: a text that is not a whole number is reset to "1"
// after a warning.
void Stellenanzahl(QLineEdit* Edit);

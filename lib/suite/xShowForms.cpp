/*
 * Helpers for forms: they place windows, find rows in grids, fill combo boxes and prepare search
 * input. Placement is split in two: AfterFormShowRect and CheckFormPosition only calculate with
 * rectangles, while their callers read the window and the screens and apply a result that differs.
 * The locate functions turn a field name into a column, compare cell texts and make the matching
 * row current; without a match the current row stays. The combo box functions run their SQL on the
 * caller's AdoQuery, under an xQueryReset that lasts until they return.
 */
#include "lib/suite/xShowForms.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <functional>

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this file.
const QString sFilialenHint = QStringLiteral(
    "Anzeige bezieht sich auf Lager/Filiale. Klicken, um anderes Lager auszuwählen. * = Alle!");

// ---- Window placement ------------------------------------------------------------

DesktopGeometry currentDesktopGeometry()
{
    // Without a primary screen both rectangles stay null, with width and height 0.
    DesktopGeometry g;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        g.desktop = primary->virtualGeometry();
        g.workArea = primary->availableGeometry();
    }
    return g;
}

QList<QRect> currentMonitorGeometries()
{
    QList<QRect> monitors;
    QScreen* primary = QGuiApplication::primaryScreen();
    // The primary monitor has to come first because CheckFormPosition takes its right-hand limit
    // from the first entry.
    if (primary)
        monitors.append(primary->geometry());
    for (QScreen* s : QGuiApplication::screens()) {
        if (s != primary)
            monitors.append(s->geometry());
    }
    return monitors;
}

QRect AfterFormShowRect(const QRect& form, const DesktopGeometry& d, bool bAusrichtung_Unterdruecken,
                        bool bAusrichtung_Erzwingen)
{
    const int dw = d.desktop.width();
    const int dh = d.desktop.height();
    const int dl = d.desktop.left();
    int left = form.left();
    int top = form.top();
    int width = form.width();
    int height = form.height();

    // Forcing is tested first and so wins when both flags are set. On a desktop and work area of
    // 1920 x 1080 the result is 1, 1 with width 1919 and height 1049 (1080 - 1 - 30).
    if (bAusrichtung_Erzwingen) {
        top = 1;
        left = 1;
        height = dh - top - 30;
        width = d.workArea.width() - left;
        return {left, top, width, height};
    }
    if (bAusrichtung_Unterdruecken)
        return form;

    if (left > dw)
        left = 1;
    if (top > dh)
        top = 1;
    if (left < dl)
        left = 1;
    if (top <= 0)
        top = 1;

    // Moves the window up first and cuts it only if it is still too tall; 30 pixels at the bottom
    // stay free. With a desktop height of 1080, top 300 and height 800 end at 1100, above 1050, so
    // top becomes 1 and the height is kept. A height of 1100 is cut to 1049.
    if (top + height > dh - 30) {
        top = 1;
        if (top + height > dh - 30)
            height = dh - top - 30;
    }
    // An overhang of up to 9 pixels on the right is accepted. With a desktop width of 1920 and
    // left 1000, a width of 929 stays put, while 930 moves the window to left 1 and keeps its
    // width.
    if (left + width - 9 > dw) {
        left = 1;
        if (left + width > dw)
            width = dw - left;
    }
    if (left < dl - 28)
        left = 1;
    return {left, top, width, height};
}

namespace {

// Gives a window the outer geometry `frame` (position and size of its frame).
void setFrameGeometry(QWidget* w, const QRect& frame)
{
    const QRect outer = w->frameGeometry();
    // move() positions the frame but resize() sets the size without it, so the decoration is
    // subtracted. For a wanted frame of 800 x 600 and a decoration of 16 x 39, the window is
    // resized to 784 x 561.
    const QSize decoration = outer.size() - w->geometry().size();
    w->move(frame.topLeft());
    w->resize(frame.size() - decoration);
}

} // namespace

void AfterFormShow(QWidget* Frm, bool bAusrichtung_Unterdruecken, bool bAusrichtung_Erzwingen)
{
    if (!Frm)
        return;
    const QRect now = Frm->frameGeometry();
    const QRect wanted =
        AfterFormShowRect(now, currentDesktopGeometry(), bAusrichtung_Unterdruecken, bAusrichtung_Erzwingen);
    // A window that already fits is left alone, so it gets no needless move or resize.
    if (wanted != now)
        setFrameGeometry(Frm, wanted);
}

QPoint CheckFormPosition(const QRect& form, const QList<QRect>& monitors)
{
    // Lets up to half of the window pass the right edge of the first monitor: 1920 wide and a form
    // of 800 give 1520. The loop raises this limit to the left edge of a monitor further right. An
    // empty list gives 0.
    int maxLeft = monitors.isEmpty() ? 0 : monitors.first().width() - form.width() / 2;
    int minLeft = 0;
    int minTop = 0;
    int maxHeight = 0;
    for (const QRect& m : monitors) {
        minLeft = std::min(minLeft, m.left());
        minTop = std::min(minTop, m.top());
        maxLeft = std::max(maxLeft, m.left());
        maxHeight = std::max(maxHeight, m.height());
    }
    // Without a monitor to the left, the window may overhang by 10 pixels; with one, its left edge
    // is the limit.
    if (minLeft == 0)
        minLeft = -10;

    int left = form.left();
    int top = form.top();
    left = std::max(left, minLeft);
    left = std::min(left, maxLeft);
    top = std::max(top, minTop);
    top = std::min(top, minTop + maxHeight);
    return {left, top};
}

void xuCheckAndSetFormPosition(QWidget* Frm)
{
    if (!Frm)
        return;
    // The frame's corner is used because move() expects that same point; the client geometry would
    // shift the window by its decoration.
    const QRect now = Frm->frameGeometry();
    const QPoint wanted = CheckFormPosition(now, currentMonitorGeometries());
    if (wanted != now.topLeft())
        Frm->move(wanted);
}

void xFormKeyUp_SetFormLeft1Top1(QWidget* myForm, int Key, Qt::KeyboardModifiers Shift)
{
    // Ctrl+Break arrives as Cancel on X11 and as Pause elsewhere.
    const bool breakKey = Key == Qt::Key_Cancel || Key == Qt::Key_Pause;
    if (myForm && breakKey && Shift.testFlag(Qt::ControlModifier))
        myForm->move(1, 1);
}

// ---- Locating rows ---------------------------------------------------------------

namespace {

// Returns the leftmost matching column, ignoring case, or -1 after a logged warning. The field
// names of all columns are tried before any title, so a title that happens to equal another
// column's field name cannot win.
int columnOf(const QAbstractItemModel* model, const QString& field)
{
    for (int c = 0; c < model->columnCount(); ++c) {
        const QVariant name = model->headerData(c, Qt::Horizontal, kFieldNameRole);
        if (name.isValid() && name.toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    qWarning("Feld '%s' nicht gefunden", qPrintable(field));
    return -1;
}

bool isOpen(const QItemSelectionModel* DataSet)
{
    return DataSet && DataSet->model() && DataSet->model()->columnCount() > 0;
}

// An invalid value reads as an empty text. Callers check the column first, as columnOf may give
// -1.
QString cellText(const QAbstractItemModel* model, int row, int column)
{
    return model->data(model->index(row, column)).toString();
}

// The -1 for no current row lets locateHard start at current + 1, which is then row 0.
int currentRow(const QItemSelectionModel* DataSet)
{
    return DataSet->currentIndex().isValid() ? DataSet->currentIndex().row() : -1;
}

// Keeps the current column, or takes column 0 without a current cell, and selects the whole row in
// place of the former selection.
void moveTo(QItemSelectionModel* DataSet, int row)
{
    const QAbstractItemModel* model = DataSet->model();
    const int column = DataSet->currentIndex().isValid() ? DataSet->currentIndex().column() : 0;
    DataSet->setCurrentIndex(model->index(row, column),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

using RowMatch = std::function<bool(const QString& fieldText)>;

// Common search of the two xLocateHard functions; anywhere chooses between contains and begins
// with. b_Weiter_Suchen starts behind the current row, and b_Rekursiv marks the second pass from
// the top.
bool locateHard(QItemSelectionModel* DataSet, const QString& sFeld, const QString& s_Wert,
                bool b_Weiter_Suchen, bool b_Rekursiv, bool anywhere)
{
    // A blank text is refused because an empty one would match at the very first row.
    if (s_Wert.trimmed().isEmpty() || !isOpen(DataSet))
        return false;
    const QAbstractItemModel* model = DataSet->model();
    const int column = columnOf(model, sFeld);
    if (column < 0)
        return false;

    const int current = currentRow(DataSet);
    // A new search stays on the current row if its field equals the whole value. Without this it
    // would start at the top and could jump to an earlier row with the same text.
    if (!b_Weiter_Suchen && !b_Rekursiv && current >= 0 &&
        cellText(model, current, column).compare(s_Wert, Qt::CaseInsensitive) == 0)
        return true;

    const QString wanted = s_Wert.toUpper();
    bool found = false;
    const int rows = model->rowCount();
    // With row 4 current, continuing starts at row 5; a new search and the second pass start at
    // row 0.
    const int start = (!b_Weiter_Suchen || b_Rekursiv) ? 0 : current + 1;
    for (int row = std::max(start, 0); row < rows && !found; ++row) {
        const QString text = cellText(model, row, column).toUpper();
        if (anywhere ? text.contains(wanted) : text.startsWith(wanted)) {
            moveTo(DataSet, row);
            found = true;
        }
    }
    // Starts again from the top once; b_Rekursiv = true prevents a third pass. The second pass
    // covers all rows, so when continuing, a sole match on the current row is found again and
    // gives true.
    if (!found && !b_Rekursiv)
        return locateHard(DataSet, sFeld, s_Wert, false, true, anywhere);
    return found;
}

} // namespace

bool xLocate(QItemSelectionModel* DataSet, const QString& Feld, const QString& Wert, bool bTeilsuche)
{
    if (!isOpen(DataSet))
        return false;
    const QAbstractItemModel* model = DataSet->model();
    const int column = columnOf(model, Feld);
    if (column < 0)
        return false;
    // Unlike locateHard, an empty value is allowed here: without bTeilsuche it finds the first row
    // whose field is empty.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString text = cellText(model, row, column);
        const bool match = bTeilsuche ? text.startsWith(Wert, Qt::CaseInsensitive)
                                      : text.compare(Wert, Qt::CaseInsensitive) == 0;
        if (match) {
            moveTo(DataSet, row);
            return true;
        }
    }
    return false;
}

bool xLocateSucheCloseOpen(QItemSelectionModel* DataSet, const QString& Feld, const QString& Wert)
{
    if (!DataSet)
        return false;
    // Only a DataSetModel can be queried again; rows of any other model are searched as they are.
    if (auto* model = qobject_cast<DataSetModel*>(DataSet->model()))
        model->requery();
    return xLocate(DataSet, Feld, Wert, false);
}

bool xLocateHard_LIKE_String(QItemSelectionModel* DataSet, const QString& sFeld, const QString& s_Wert,
                             bool b_Weiter_Suchen, bool b_Rekursiv)
{
    return locateHard(DataSet, sFeld, s_Wert, b_Weiter_Suchen, b_Rekursiv, false);
}

bool xLocateHard_ALL_String(QItemSelectionModel* DataSet, const QString& sFeld, const QString& s_Wert,
                            bool b_Weiter_Suchen, bool b_Rekursiv)
{
    return locateHard(DataSet, sFeld, s_Wert, b_Weiter_Suchen, b_Rekursiv, true);
}

bool xLocateHardFirstTwo(QItemSelectionModel* DataSet, const QString& sFeld_01, const QString& sFeld_02,
                         const QString& Wert_01, const QString& Wert_02)
{
    if (!isOpen(DataSet))
        return false;
    const QAbstractItemModel* model = DataSet->model();
    const int c1 = columnOf(model, sFeld_01);
    const int c2 = columnOf(model, sFeld_02);
    if (c1 < 0 || c2 < 0)
        return false;
    // Runs from the bottom so that the last matching row wins. Both comparisons are exact and
    // respect case, unlike those of the other locate functions.
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        if (cellText(model, row, c1) == Wert_01 && cellText(model, row, c2) == Wert_02) {
            moveTo(DataSet, row);
            return true;
        }
    }
    return false;
}

// ---- Combo boxes, search texts, digit count --------------------------------------

namespace {

// Adds the first field of every row; returns the number of rows.
int addRows(AdoQuery* Query, QComboBox* combo)
{
    // Items are appended to what the box already holds. The count tells callers whether the query
    // had rows; afterwards the query stands at its end.
    int rows = 0;
    for (Query->first(); !Query->eof(); Query->next()) {
        combo->addItem(Query->field(0).asString());
        ++rows;
    }
    return rows;
}

} // namespace

// With bMultiLager and a given sFiliale that branch is selected, or nothing if it is not in the
// list, since findText then returns -1. In all other cases the first entry is selected.
void GetAlleFilialen(AdoQuery* Query, QComboBox* slistFilialen, int i_JYVUSER_ID, bool bMultiLager,
                     bool bUserDarfLagerWechseln, const QString& sFiliale, bool bAnzeigeErzwingen,
                     bool b_USER_BEZOGEN)
{
    // Declared before the first query so that its cleanup also runs when a database error leaves
    // the function as an exception.
    xQueryReset reset(Query);
    slistFilialen->clear();

    bool allgemein = true;
    if (b_USER_BEZOGEN && i_JYVUSER_ID > 0) {
        OpenQryAdo(Query, {QStringLiteral("SELECT FILIALE FROM ~jyvuserfiliale WHERE JYVUSER_ID = ") +
                           GetSQLInt(i_JYVUSER_ID)});
        // A user without assigned branches falls back to the general list below.
        allgemein = addRows(Query, slistFilialen) == 0;
        slistFilialen->addItem(QString());
    }
    if (allgemein) {
        // Branches without a status are listed; only status 1 and TRANS are left out.
        OpenQryAdo(Query, {QStringLiteral("SELECT FILIALE FROM ~FILIALEN where FILIALE <> ") +
                           GetSQLString(QStringLiteral("TRANS")) +
                           QStringLiteral(" and (STATUSNR <> 1 or STATUSNR is null) order by FILIALE")});
        if (!Query->isEmpty()) {
            // The general list begins with a blank entry, which is what the default selection of
            // index 0 shows. A user's own list has its blank entry at the end, so there index 0 is
            // a real branch.
            slistFilialen->addItem(QString());
            addRows(Query, slistFilialen);
            slistFilialen->addItem(QString());
        }
    }

    // Branch names compare without regard to case ("hh" selects "HH").
    if (bMultiLager && !sFiliale.isEmpty())
        slistFilialen->setCurrentIndex(slistFilialen->findText(sFiliale, Qt::MatchFixedString));
    else
        slistFilialen->setCurrentIndex(slistFilialen->count() > 0 ? 0 : -1);

    // bAnzeigeErzwingen enables the box by itself; otherwise both multi-branch use and the user's
    // permission to change are needed.
    slistFilialen->setEnabled(bAnzeigeErzwingen || (bMultiLager && bUserDarfLagerWechseln));
    slistFilialen->setToolTip(sFilialenHint);
}

// The last parameter is ignored, so the list is read anew on each call.
bool GetArtikelgruppenFavoriten(AdoQuery* Query, QComboBox* slist, bool /*b_Schon_Gelesen*/)
{
    xQueryReset reset(Query);
    slist->clear();
    OpenQryAdo(Query,
               {QStringLiteral("select FAVORITENNAME FROM ~ARTGRUPPEN_FAVORITEN ORDER BY FAVORITENNAME")});
    return addRows(Query, slist) > 0;
}

// "Schraube M8" becomes "Schraube%M8%", so the words must occur in this order with anything
// between and after them. An empty text gives "%", which matches every non-NULL value.
QString SetQryParam(const QString& s)
{
    if (s.isEmpty())
        return QStringLiteral("%");
    QString pattern = s;
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    pattern.replace(QLatin1Char(' '), QLatin1Char('%'));
    // One pass that halves runs of "%": "a * b" gives "a%%%b" and then "a%%b", which LIKE treats
    // the same as "a%b".
    pattern.replace(QStringLiteral("%%"), QStringLiteral("%"));
    if (!pattern.endsWith(QLatin1Char('%')))
        pattern += QLatin1Char('%');
    return pattern;
}

void Stellenanzahl(QLineEdit* Edit)
{
    const QString text = Edit->text().trimmed();
    Edit->setText(text);
    bool ok = false;
    // Only the ok flag matters. An empty text and a number beyond the range of int, such as
    // 99999999999, fail just like letters do.
    text.toInt(&ok);
    if (ok)
        return;
    uiServices().beep();
    xMessageDlg(
        QStringLiteral("In dem Feld für die Stellenanzahl sind nur Zahlen erlaubt![LF][LF]"
                       "Das Feld legt fest, ab welcher Stellenanzahl die Suche beginnen sollte.[LF][LF]"
                       "Die Stellenanzahl wird jetzt auf 1 zurückgesetzt..."),
        {}, MsgDlgType::Warning, mbOK);
    Edit->setText(QStringLiteral("1"));
}

/*
 * Tells whether the mouse is over a control, in screen coordinates throughout.
 * xMaus_Inerhalb_Eines_Objektes takes the control's rectangle from xObjektBildschirmRechteck and
 * passes it with the cursor position to xPunktInnerhalb, which does the comparison.
 */
#include "lib/suite/xuHardware.h"

#include <QCursor>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace {

// Panels are plain containers (a frame or a bare widget, not a label, view or other
// control built on them); memos are text edits; speed buttons are tool buttons.
bool isPanelMemoOrSpeedButton(const QWidget* w)
{
    // Comparing meta-objects accepts the exact class only, which keeps out a QLabel although it
    // derives from QFrame. The casts below also accept derived classes.
    const QMetaObject* type = w->metaObject();
    return type == &QFrame::staticMetaObject || type == &QWidget::staticMetaObject ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QToolButton*>(w);
}

} // namespace

bool xPunktInnerhalb(const QRect& rect, const QPoint& point, int i_Korrektur_Links, int i_Korrektur_Rechts,
                     int i_Korrektur_Oben, int i_Korrektur_Unten)
{
    const int left = rect.x();
    const int top = rect.y();
    // The edges themselves are outside: with x 10, width 20 and no corrections, 11 to 29 is
    // inside. Corrections are added to the coordinate, so a positive one moves the left edge
    // inwards but the right edge outwards.
    return left + i_Korrektur_Links < point.x() && point.x() < left + rect.width() + i_Korrektur_Rechts &&
           top + i_Korrektur_Oben < point.y() && point.y() < top + rect.height() + i_Korrektur_Unten;
}

QRect xObjektBildschirmRechteck(const QWidget* Sender)
{
    // With zero corrections this empty rectangle contains no point, so a null or unsupported
    // control yields false.
    if (!Sender || !isPanelMemoOrSpeedButton(Sender))
        return QRect(0, 0, 0, 0);
    return QRect(Sender->mapToGlobal(QPoint(0, 0)), Sender->size());
}

bool xMaus_Inerhalb_Eines_Objektes(const QWidget* Sender, int i_Korrektur_Links, int i_Korrektur_Rechts,
                                   int i_Korrektur_Oben, int i_Korrektur_Unten)
{
    return xPunktInnerhalb(xObjektBildschirmRechteck(Sender), QCursor::pos(), i_Korrektur_Links,
                           i_Korrektur_Rechts, i_Korrektur_Oben, i_Korrektur_Unten);
}

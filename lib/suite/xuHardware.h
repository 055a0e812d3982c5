#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Whether the point lies strictly inside the rectangle, each edge moved by its
// correction value.
bool xPunktInnerhalb(const QRect& rect, const QPoint& point, int i_Korrektur_Links, int i_Korrektur_Rechts,
                     int i_Korrektur_Oben, int i_Korrektur_Unten);

// Screen rectangle of a panel (a plain frame or widget), memo (text edit) or tool
// button; the empty rectangle at 0,0 for any other control.
QRect xObjektBildschirmRechteck(const QWidget* Sender);

// Whether the mouse cursor lies inside the control (see xPunktInnerhalb).
bool xMaus_Inerhalb_Eines_Objektes(const QWidget* Sender, int i_Korrektur_Links, int i_Korrektur_Rechts,
                                   int i_Korrektur_Oben, int i_Korrektur_Unten);

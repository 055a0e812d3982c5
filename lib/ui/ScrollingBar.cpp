/*
 * Wraps a widget in a frameless scroll area that scrolls sideways only.
 */
#include "lib/ui/ScrollingBar.h"

#include <QScrollArea>
#include <QScrollBar>

QWidget* scrollingBar(QWidget* bar, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(bar);
    // Room for the scroll bar is included, so it does not cover the controls.
    area->setFixedHeight(bar->sizeHint().height() + area->horizontalScrollBar()->sizeHint().height());
    return area;
}

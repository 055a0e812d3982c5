#include "lib/ui/LabelHeight.h"

#include <QFontMetrics>
#include <QLabel>

void keepAccentsVisible(QLabel* label)
{
    const QFontMetrics metrics(label->font());
    // The tallest accents and the deepest tails of the letters in use.
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("ÄÖÜÂÉÅÇgjpqy|"));
    const int above = qMax(0, -ink.top() - metrics.ascent());
    const int below = qMax(0, ink.bottom() - metrics.descent());
    // The text is centred: the room above and below grows alike.
    label->setMinimumHeight(metrics.height() + 2 * qMax(above, below));
}

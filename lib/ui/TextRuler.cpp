/*
 * Paints a centimetre scale and two indent markers that line up with the text of a QTextEdit.
 * Signals from the edit, its scroll bar and its document just schedule a repaint; paintEvent()
 * then reads the paragraph and the scroll position afresh. The marks and markers go through
 * toRuler(), which turns a distance in the text into an x of this widget.
 */
#include "lib/ui/TextRuler.h"

#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

constexpr qreal kCentimetresPerInch = 2.54;

} // namespace

TextRuler::TextRuler(QTextEdit* edit, QWidget* parent) : QWidget(parent), m_edit(edit)
{
    setObjectName(QStringLiteral("rulText"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto refresh = [this] { update(); };
    connect(edit, &QTextEdit::cursorPositionChanged, this, refresh);
    connect(edit->horizontalScrollBar(), &QScrollBar::valueChanged, this, refresh);
    connect(edit->document(), &QTextDocument::contentsChanged, this, refresh);
}

QSize TextRuler::sizeHint() const
{
    return {200, fontMetrics().height() + 10};
}

int TextRuler::leftIndent() const
{
    const QTextBlockFormat format = m_edit->textCursor().blockFormat();
    // Each indent level adds indentWidth() pixels to the margin: a margin of 10 and level 2 at a
    // width of 40 give 90.
    return qRound(format.leftMargin() + format.indent() * m_edit->document()->indentWidth());
}

int TextRuler::firstLineIndent() const
{
    // textIndent() is relative to the other lines and may be negative, which puts the triangle
    // left of the bar (a hanging indent).
    return leftIndent() + qRound(m_edit->textCursor().blockFormat().textIndent());
}

int TextRuler::toRuler(qreal textX) const
{
    const QWidget* viewport = m_edit->viewport();
    // Both widgets are mapped to their common window, so ruler and edit need not share a parent or
    // a left edge.
    const int origin = viewport->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    return origin + qRound(m_edit->document()->documentMargin() + textX) -
           m_edit->horizontalScrollBar()->value();
}

void TextRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);

    painter.setPen(palette().color(QPalette::Text));
    const qreal pixelsPerCm = logicalDpiX() / kCentimetresPerInch;
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.8);
    painter.setFont(small);
    // The loop has no end condition of its own: x grows with each half centimetre until it passes
    // the right edge. At 96 dpi a centimetre is about 37.8 pixels, so the marks are about 18.9
    // apart.
    for (int halfCm = 0;; ++halfCm) {
        const int x = toRuler(halfCm * pixelsPerCm / 2);
        if (x > width())
            break;
        // Marks scrolled out on the left are skipped, not a reason to stop, since later ones may
        // be visible.
        if (x < 0)
            continue;
        const bool whole = halfCm % 2 == 0;
        painter.drawLine(x, height() - (whole ? 7 : 4), x, height() - 1);
        if (whole && halfCm > 0)
            painter.drawText(QRect(x - 15, 0, 30, height() - 7), Qt::AlignCenter,
                             QString::number(halfCm / 2));
    }

    painter.setPen(palette().color(QPalette::Shadow));
    painter.setBrush(palette().color(QPalette::Button));
    const int first = toRuler(firstLineIndent());
    painter.drawPolygon(QPolygon({QPoint(first - 4, 0), QPoint(first + 4, 0), QPoint(first, 6)}));
    const int left = toRuler(leftIndent());
    painter.drawRect(left - 4, height() - 6, 8, 5);
}

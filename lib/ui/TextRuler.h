#pragma once

#include <QWidget>

class QTextEdit;

// A horizontal ruler above a rich edit: centimetre marks from the text's left edge,
// following the horizontal scroll, and the indents of the paragraph at the caret
// (a triangle for the first line, a bar for the others).
class TextRuler : public QWidget
{
    Q_OBJECT

public:
    TextRuler(QTextEdit* edit, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Indents of the paragraph at the caret in pixels from the text's left edge.
    int leftIndent() const;
    int firstLineIndent() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The x position in this widget of a distance from the text's left edge.
    int toRuler(qreal textX) const;

    QTextEdit* m_edit;
};

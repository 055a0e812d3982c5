#pragma once

#include "lib/grid/NumberCell.h"

#include <QLineEdit>

// A number field of a dialog, read as the grids' number cells read theirs: German
// input ("1,5"), a point refused, every digit kept, the value held to its column.
// It shows the stored value with all its digits and counts as unchanged while it
// holds that text, so an unchanged value is never rewritten.
class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    NumberEdit(const NumberCellSpec& spec, const QString& title, QWidget* parent = nullptr);

    // Shows the stored value (null: empty).
    void showValue(const QVariant& value);
    bool changed() const { return text() != m_shownText; }
    // The typed text read as the field's number (null for an empty text).
    NumberCellInput input() const { return readNumberCell(text(), m_spec, m_title); }
    // The value the field holds: the one shown while its text is unchanged (every digit,
    // also beyond the field's limits), else the typed number (null when empty or refused).
    QVariant value() const { return changed() ? input().value : m_shownValue; }
    const NumberCellSpec& spec() const { return m_spec; }
    const QString& title() const { return m_title; }

private:
    NumberCellSpec m_spec;
    QString m_title;
    QString m_shownText;
    QVariant m_shownValue;
};

// The first of the edits whose typed text is changed and refused; nullptr when all read.
NumberEdit* firstRefusedNumber(const QList<NumberEdit*>& edits);
// Shows why the edit's text is refused and puts the focus on it, its text selected; a
// page of a tab widget that holds it is brought to the front first.
void refuseNumber(NumberEdit* edit);

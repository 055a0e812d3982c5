#pragma once

#include <optional>

#include "dialogs/EditorDialogBase.h"

#include <QList>
#include <QVariant>

#include <array>

class AdoQuery;
class NumberEdit;

// One default value of the production calculation: row FERKALK / variant.
struct FerKalkValue
{
    const char* variant;
    bool whole;      // PARAMINT1 (whole number), else PARAMFLOAT1
    double fallback; // when the row is missing
    int decimals;
};

inline constexpr std::array<FerKalkValue, 17> kFerKalkValues{{
    {"MENGE1", true, 50, 0},
    {"MENGE2", true, 100, 0},
    {"MENGE3", true, 200, 0},
    {"MENGE4", true, 500, 0},
    {"MENGE5", true, 0, 0},
    {"MENGE6", true, 0, 0},
    {"MATGEMKOSTPROZ", false, 5.0, 1},
    {"FERTGEMKOSTPROZ", false, 5.0, 1},
    {"AUSSCHUSSPROZ", false, 1.0, 1},
    {"FOLGEKOSTPROZ", false, 1.0, 1},
    {"FOLGEKOSTBETR", false, 1.0, 2},
    {"FOLGEKOSTSTD", false, 0, 0},
    {"FOLGEKOSTSTCK", false, 0, 0},
    {"VERWPROZ", false, 1.0, 1},
    {"GEWINNSPANNE", false, 100.0, 1},
    {"SKONTOPROZ", false, 3.0, 1},
    {"RABATTPROZ", false, 35.0, 1},
}};

// One value as read: the stored number (int or double) with every digit, or the
// default of a missing row.
struct FerKalkStored
{
    QVariant value;
    bool stored = false;
};

// The 17 values in table order.
QList<FerKalkStored> readFerKalkValues(AdoQuery* qry);
// Writes the values that are due (an int, a double or a typed decimal's exact text; null:
// NULL; none: left as stored) in one transaction; DbError when a write is refused.
void writeFerKalkValues(AdoQuery* qry, const QList<std::optional<QVariant>>& values);

// Default values of the production calculation, used for new calculations only.
class TDlgFerKalkParam : public EditorDialogBase
{
    Q_OBJECT

public:
    TDlgFerKalkParam(QWidget* parent, AdoQuery* qry);

    // The edit of a value (index into kFerKalkValues).
    NumberEdit* valueEdit(int index) const { return m_edits.at(index); }
    // The values as the edits read them (a refused or empty text reads 0).
    QList<double> typedValues() const;

protected:
    void loadOnShow() override;
    bool save() override;

private:
    NumberEdit* makeEdit(int index);

    AdoQuery* m_qry;
    QList<NumberEdit*> m_edits;
    QList<bool> m_stored;
};

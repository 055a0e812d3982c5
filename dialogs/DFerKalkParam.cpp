/*
 * Shows and stores the default values of the production calculation, driven by the table
 * kFerKalkValues. Reading gives each value together with whether its row exists; the dialog keeps
 * that flag beside the edit. On save the flag and the edit's changed state decide which values are
 * due, and those are written in one transaction. The table, the edits, the flags and the value
 * lists share one index, so their order must stay the same.
 */
#include "dialogs/DFerKalkParam.h"

#include "dialogs/GridCells.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/NumberEdit.h"
#include "lib/suite/xBibParamAdo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <limits>

namespace {

const QString kCalcParamName = QStringLiteral("FERKALK");

QString variantOf(const FerKalkValue& v)
{
    return QString::fromLatin1(v.variant);
}

// Index of the first value after the six quantities, and of the three
// follow-up-cost boxes that share one row.
constexpr int kFirstPercent = 6;
// Positions in kFerKalkValues: 10 is the amount, 11 the hours, 12 the pieces. Inserting a value
// before them means moving these constants and checking fieldName() and the captions.
constexpr int kFollowAmount = 10;
constexpr int kFollowPieces = 12;

// Captions of the rows from MATGEMKOSTPROZ on; the follow-up costs take one row.
const char* const kCaptions[] = {
    "Materialgemeinkosten %",
    "Fertigungsgemeinkosten %",
    "Ausschuss %",
    "Produktfolgekosten %",
    "Entw.folgekosten € / Std. /Stck.",
    "Verwaltungs- und Vertriebskosten %",
    "Gewinnspanne %",
    "Skonto %",
    "Rabatt %",
};

// The name of a value in a refusal: its caption, the quantities and the three
// follow-up costs by their place.
QString fieldName(int index)
{
    if (index < kFirstPercent)
        return QStringLiteral("Stück (%1. Menge)").arg(index + 1);
    if (index >= kFollowAmount && index <= kFollowPieces) {
        static const char* const kFollowUnits[] = {"€", "Std.", "Stck."};
        return QStringLiteral("Entw.folgekosten ") + QString::fromUtf8(kFollowUnits[index - kFollowAmount]);
    }
    // Indexes 10 to 12 share caption 4, so the values behind them continue at 5. Index 9 gives 9 -
    // 6 = 3, index 13 gives 13 - 12 + 4 = 5, and the last, 16, gives 8.
    const int caption = index < kFollowAmount ? index - kFirstPercent : index - kFollowPieces + 4;
    return QString::fromUtf8(kCaptions[caption]);
}

} // namespace

QList<FerKalkStored> readFerKalkValues(AdoQuery* qry)
{
    QList<FerKalkStored> values;
    for (const FerKalkValue& v : kFerKalkValues) {
        FerKalkStored value;
        value.stored = CheckParam(qry, kCalcParamName, variantOf(v));
        // The fallback of the table stands in for a missing row. The kind of the QVariant follows
        // v.whole: int for the quantities, double for the rest.
        value.value = v.whole ? QVariant(GetParamInt1(qry, kCalcParamName, variantOf(v), int(v.fallback)))
                              : QVariant(GetParamFloat1(qry, kCalcParamName, variantOf(v), v.fallback));
        // A value emptied before is shown empty, not as the 0 the readers give for it.
        if (value.stored && xGetAllParamFields(qry, kCalcParamName, variantOf(v)) > 0 &&
            qry->fieldByName(v.whole ? QStringLiteral("PARAMINT1") : QStringLiteral("PARAMFLOAT1")).isNull())
            value.value = QVariant();
        values.append(value);
    }
    return values;
}

void writeFerKalkValues(AdoQuery* qry, const QList<std::optional<QVariant>>& values)
{
    // The commit is reached after the last due value; a DbError from an earlier write leaves the
    // function before it.
    DbTransaction transaction(qry);
    for (size_t i = 0; i < kFerKalkValues.size(); ++i) {
        const FerKalkValue& v = kFerKalkValues[i];
        // A position beyond the end of the list also gives no value, so a shorter list leaves the
        // remaining rows as they are.
        const std::optional<QVariant> due = values.value(qsizetype(i));
        if (!due)
            continue;
        const QVariant& value = *due;
        // A null value takes the second branch for whole numbers too, because converting it to int
        // would give 0 and lose the difference between emptied and zero.
        const QString literal =
            v.whole && !value.isNull() ? GetSQLInt(int(value.toLongLong())) : exactNumberLiteral(value);
        const QString clause =
            (v.whole ? QStringLiteral("PARAMINT1=") : QStringLiteral("PARAMFLOAT1=")) + literal;
        ParamWriteParams(qry, kCalcParamName, variantOf(v), clause);
    }
    transaction.commit();
}

TDlgFerKalkParam::TDlgFerKalkParam(QWidget* parent, AdoQuery* qry)
    : EditorDialogBase(parent, EditorFamily::SingleRecord, QStringLiteral("DlgFerKalkParam")), m_qry(qry)
{
    setWindowTitle(QStringLiteral("Parameter für die Fertigungskalkulation"));
    // Created in table order before the layout starts: the loops below, loading and saving all
    // address an edit by its index in kFerKalkValues.
    for (int i = 0; i < int(kFerKalkValues.size()); ++i)
        m_edits.append(makeEdit(i));

    auto* note =
        new QLabel(QStringLiteral("Standardwerte für die Fertigungs-Kalkulation. Diese werden erst bei "
                                  "NEUEN Kalkulationen wirksam, bestehende Kalkulationen werden NICHT "
                                  "geändert!"),
                   this);
    note->setObjectName(QStringLiteral("labHinweis"));
    note->setWordWrap(true);
    contentLayout()->addWidget(note);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Stück:"), this), 0, 0);
    auto* pieces = new QHBoxLayout;
    for (int i = 0; i < kFirstPercent; ++i)
        pieces->addWidget(m_edits.at(i));
    grid->addLayout(pieces, 0, 1);
    int row = 1;
    int caption = 0;
    for (int i = kFirstPercent; i < int(kFerKalkValues.size()); ++i, ++row) {
        grid->addWidget(new QLabel(QString::fromUtf8(kCaptions[caption++]), this), row, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(m_edits.at(i));
        if (i == kFollowAmount) {
            // The inner loop places indexes 11 and 12 beside 10 and ends at 13. The step back to
            // 12 lets the outer loop go on with 13, while row and caption have moved on by just
            // one.
            for (++i; i <= kFollowPieces; ++i)
                line->addWidget(m_edits.at(i));
            --i;
        }
        line->addStretch(1);
        grid->addLayout(line, row, 1);
    }
    contentLayout()->addLayout(grid);
    contentLayout()->addStretch(1);
}

NumberEdit* TDlgFerKalkParam::makeEdit(int index)
{
    const FerKalkValue& v = kFerKalkValues.at(size_t(index));
    // The number rules come from the column the value is stored in, and the field name is the one
    // shown when the input is refused.
    auto* edit = new NumberEdit(
        jyvParamNumberSpec(v.whole ? QStringLiteral("PARAMINT1") : QStringLiteral("PARAMFLOAT1")),
        fieldName(index), this);
    edit->setObjectName(QStringLiteral("edit") + variantOf(v));
    edit->setMinimumWidth(80);
    edit->setMaximumWidth(140);
    return edit;
}

QList<double> TDlgFerKalkParam::typedValues() const
{
    QList<double> values;
    for (const NumberEdit* edit : m_edits)
        values.append(edit->input().value.toDouble());
    return values;
}

void TDlgFerKalkParam::loadOnShow()
{
    if (!m_qry) {
        setLoadFailed(QStringLiteral("Keine Verbindung zur Datenbank"));
        return;
    }
    try {
        // All values are read before an edit is touched, so a failed read leaves the edits as they
        // were.
        const QList<FerKalkStored> values = readFerKalkValues(m_qry);
        // The flags are appended below; without clearing, a second show would leave the old ones
        // in front.
        m_stored.clear();
        for (int i = 0; i < m_edits.size(); ++i) {
            m_edits.at(i)->showValue(values.at(i).value);
            m_stored.append(values.at(i).stored);
        }
    } catch (const DbError& e) {
        setLoadFailed(kValuesUnreadable, e);
    }
}

bool TDlgFerKalkParam::save()
{
    // Checked before values are collected, so one unreadable number keeps the whole set from being
    // written.
    if (NumberEdit* refused = firstRefusedNumber(m_edits)) {
        refuseNumber(refused);
        return false;
    }
    // A value left as shown stays as stored; a missing row gets the value shown; an
    // emptied value is stored as NULL.
    QList<std::optional<QVariant>> values;
    for (int i = 0; i < m_edits.size(); ++i) {
        NumberEdit* edit = m_edits.at(i);
        // If the row MENGE5 is missing, the edit shows 0, and OK stores that 0 even when it was
        // not touched. If the row exists and the edit is unchanged, nothing is written for it.
        const bool due = edit->changed() || !m_stored.value(i, false);
        values.append(due ? std::optional<QVariant>(edit->value()) : std::nullopt);
    }
    writeFerKalkValues(m_qry, values);
    return true;
}

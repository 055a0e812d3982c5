#include "dialogs/DFerKalkParam.h"

#include "lib/DbError.h"
#include "lib/DbTransaction.h"
#include "lib/xBibParamAdo.h"
#include "lib/xBibQueryAdo.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>

#include <limits>

namespace {

const QString kName = QStringLiteral("FERKALK");

QString variantOf(const FerKalkValue& v)
{
    return QString::fromLatin1(v.variant);
}

// Index of the first value after the six quantities, and of the three
// follow-up-cost boxes that share one row.
constexpr int kFirstPercent = 6;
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

} // namespace

QList<double> readFerKalkValues(AdoQuery* qry)
{
    QList<double> values;
    for (const FerKalkValue& v : kFerKalkValues)
        values.append(v.whole ? GetParamInt1(qry, kName, variantOf(v), int(v.fallback))
                              : GetParamFloat1(qry, kName, variantOf(v), v.fallback));
    return values;
}

void writeFerKalkValues(AdoQuery* qry, const QList<double>& values)
{
    DbTransaction transaction(qry);
    for (size_t i = 0; i < kFerKalkValues.size(); ++i) {
        const FerKalkValue& v = kFerKalkValues[i];
        const double value = values.at(qsizetype(i));
        const QString clause = v.whole ? QStringLiteral("PARAMINT1=") + GetSQLInt(qRound64(value))
                                       : QStringLiteral("PARAMFLOAT1=") + GetSQLFloat(value);
        ParamWriteParams(qry, kName, variantOf(v), clause);
    }
    transaction.commit();
}

TDlgFerKalkParam::TDlgFerKalkParam(QWidget* parent, AdoQuery* qry)
    : EditorDialogBase(parent, EditorFamily::SingleRecord, QStringLiteral("DlgFerKalkParam")), m_qry(qry)
{
    setWindowTitle(QStringLiteral("Parameter für die Fertigungskalkulation"));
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

QAbstractSpinBox* TDlgFerKalkParam::makeEdit(int index)
{
    const FerKalkValue& v = kFerKalkValues.at(size_t(index));
    QAbstractSpinBox* edit = nullptr;
    if (v.whole) {
        auto* box = new QSpinBox(this);
        box->setRange(0, std::numeric_limits<int>::max());
        edit = box;
    } else {
        auto* box = new QDoubleSpinBox(this);
        box->setDecimals(v.decimals);
        box->setRange(-999999999.0, 999999999.0);
        edit = box;
    }
    edit->setObjectName(QStringLiteral("edit") + variantOf(v));
    // Decimal comma whatever the machine's locale.
    edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(80);
    return edit;
}

QList<double> TDlgFerKalkParam::typedValues() const
{
    QList<double> values;
    for (const QAbstractSpinBox* edit : m_edits) {
        if (const auto* box = qobject_cast<const QSpinBox*>(edit))
            values.append(box->value());
        else
            values.append(static_cast<const QDoubleSpinBox*>(edit)->value());
    }
    return values;
}

void TDlgFerKalkParam::loadOnShow()
{
    if (!m_qry) {
        setLoadFailed(QStringLiteral("Keine Verbindung zur Datenbank"));
        return;
    }
    try {
        const QList<double> values = readFerKalkValues(m_qry);
        for (int i = 0; i < m_edits.size(); ++i) {
            if (auto* box = qobject_cast<QSpinBox*>(m_edits.at(i)))
                box->setValue(int(values.at(i)));
            else
                static_cast<QDoubleSpinBox*>(m_edits.at(i))->setValue(values.at(i));
        }
    } catch (const DbError& e) {
        setLoadFailed(e.text());
    }
}

bool TDlgFerKalkParam::save()
{
    // Finish a value still being typed.
    for (QAbstractSpinBox* edit : m_edits)
        edit->interpretText();
    writeFerKalkValues(m_qry, typedValues());
    return true;
}

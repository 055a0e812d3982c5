/*
 * Edits account number ranges per group of initial letters, in one base dialog that the debtor and
 * creditor dialogs feed with their own list name, switch name and examples. The constructor loads
 * the list first, then the switch into chkVerwenden, and keeps the state read in m_switchAsLoaded.
 * changedBesideList compares the box with that state, and writeBeforeList touches the switch only
 * when the two differ.
 */
#include "dialogs/DDATEVKontenrahmen.h"

#include "lib/db/DbError.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/NamedWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString instructions(const QString& examples)
{
    return QStringLiteral("Je Gruppe von Anfangsbuchstaben (höchstens drei Buchstaben) die zuletzt vergebene "
                          "Konto-Nummer und den Nummern-Bereich eintragen.\nBeispiele: ") +
           examples;
}

} // namespace

ListDeclaration datevRangeList(const QString& listName)
{
    ListDeclaration spec;
    spec.paramName = listName;
    spec.rows = 39;
    ListColumn letters{QStringLiteral("Buchstabe(n)"), QStringLiteral("PARAMVARIANTE"), 110};
    // Letters typed as "sch" are kept as "SCH".
    letters.upperCase = true;
    letters.unique = true;
    spec.columns = {
        letters,
        {QStringLiteral("Letzte Nr."), QStringLiteral("PARAMINT1"), 110, ListCellKind::QuotedInteger},
        {QStringLiteral("Nr. von"), QStringLiteral("PARAMINT2"), 110, ListCellKind::QuotedInteger},
        {QStringLiteral("Nr. bis"), QStringLiteral("PARAMINT3"), 110, ListCellKind::QuotedInteger}};
    spec.loadOrder = QStringLiteral("PARAMVARIANTE");
    spec.variant = ListVariant::KeyColumn;
    return spec;
}

TDlgDATEVKontenrahmen::TDlgDATEVKontenrahmen(QWidget* parent, const QString& formName, AdoQuery* qry,
                                             const QString& listName, const QString& switchName,
                                             const QString& examples)
    : ListEditor(parent, formName, qry, datevRangeList(listName)), m_switchName(switchName)
{
    resize(520, 620);
    setCenterOnOwner(true);
    auto* explanation = makeNamed<QLabel>("labErklaerung", instructions(examples), this);
    explanation->setWordWrap(true);
    // Position 0 puts the explanation above what the base class has already placed in the layout.
    contentLayout()->insertWidget(0, explanation);

    auto* bottom = new QHBoxLayout;
    chkVerwenden =
        makeNamed<QCheckBox>("chkVerwenden", QStringLiteral("Diesen Kontenrahmen verwenden!"), this);
    bottom->addWidget(chkVerwenden);
    bottom->addStretch(1);
    contentLayout()->addLayout(bottom);
    BtnHilfe = makeNamed<QPushButton>("BtnHilfe", QStringLiteral("&Hilfe"), panAppBar());
    // Keeps Enter from opening the help page while the button has the focus.
    BtnHilfe->setAutoDefault(false);
    buttonLayout()->insertWidget(0, BtnHilfe);
    connect(BtnHilfe, &QPushButton::clicked, this, [] { showHelpPage(QString::fromUtf8(kHelpDatev)); });

    loadList();
    // Without a query or a loaded list the box stays clear and m_switchAsLoaded false, so no
    // change of the switch is reported.
    if (qry && loaded()) {
        try {
            xQueryReset reset(qry);
            m_switchAsLoaded = CheckParam(qry, m_switchName, QStringLiteral("1"));
            chkVerwenden->setChecked(m_switchAsLoaded);
        } catch (const DbError& e) {
            // A switch that could not be read is recorded as a load error; its unchecked box then
            // says nothing about the stored state.
            setLoadError(dbErrorText(kValuesUnreadable, e));
        }
    }
}

bool TDlgDATEVKontenrahmen::changedBesideList() const
{
    return chkVerwenden->isChecked() != m_switchAsLoaded;
}

void TDlgDATEVKontenrahmen::writeBeforeList(AdoQuery* qry)
{
    if (!changedBesideList())
        return;
    // The switch counts as on through a row with the value "1". Going from on to off only deletes;
    // going from off to on deletes and then writes, so that no second row arises beside an old
    // one.
    DeleteParam(qry, m_switchName, QString());
    if (chkVerwenden->isChecked())
        ParamWriteParams(qry, m_switchName, QStringLiteral("1"), QString());
}

// Differs from the creditor dialog only in form name, parameter names, examples and title.
TDlgDATEVKontenrahmenDebitoren::TDlgDATEVKontenrahmenDebitoren(QWidget* parent, AdoQuery* qry)
    : TDlgDATEVKontenrahmen(parent, QStringLiteral("DlgDATEVKontenrahmenDebitoren"), qry,
                            QStringLiteral("DKR_DEBITOREN"), QStringLiteral("DKR_DEBIT_USE"),
                            QStringLiteral("A 10000, S 17100, SCH 17500, ST 18300, X 19800, X 19900"))
{
    setWindowTitle(QStringLiteral("DATEV-Kontenrahmen für Debitoren"));
}

TDlgDATEVKontenrahmenKreditoren::TDlgDATEVKontenrahmenKreditoren(QWidget* parent, AdoQuery* qry)
    : TDlgDATEVKontenrahmen(parent, QStringLiteral("DlgDATEVKontenrahmenKreditoren"), qry,
                            QStringLiteral("DKR_KREDITOREN"), QStringLiteral("DKR_KREDIT_USE"),
                            QStringLiteral("A 70000, S 77100, SCH 77500, ST 78300, X 79800, X 79900"))
{
    setWindowTitle(QStringLiteral("DATEV-Kontenrahmen für Kreditoren"));
}

/*
 * Declares the bank list as four columns over the parameter rows named BANK and hands it to the
 * shared list editor, which loads it at the end of the constructor.
 */
#include "dialogs/DBanken.h"

ListDeclaration bankList()
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("BANK");
    spec.rows = 199;
    // A variable of its own, because this is the only column that also needs the unique flag.
    ListColumn shortName{QStringLiteral("Kurzname"), QStringLiteral("PARAMVARIANTE"), 100};
    shortName.unique = true;
    spec.columns = {shortName,
                    {QStringLiteral("Bank-Name"), QStringLiteral("PARAMTEXT1"), 260},
                    {QStringLiteral("BIC (früher: BLZ)"), QStringLiteral("PARAMTEXT2"), 140},
                    {QStringLiteral("IBAN (früher: Konto-Nr.)"), QStringLiteral("PARAMTEXT3"), 220}};
    spec.loadOrder = QStringLiteral("PARAMVARIANTE");
    spec.variant = ListVariant::KeyColumn;
    return spec;
}

TDlgBanken::TDlgBanken(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgBanken"), qry, bankList())
{
    setWindowTitle(QStringLiteral("Banken"));
    resize(760, 520);
    loadList();
}

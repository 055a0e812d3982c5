/*
 * Runs a one-column list of 99 rows whose parameter name arrives after construction. The
 * constructor therefore starts with an empty name and reads nothing; loadOnShow() titles the
 * column, enters the name and then loads.
 */
#include "dialogs/DEingabeParamText1Universal.h"

ListDeclaration universalText1List(const QString& paramName, const QString& title)
{
    ListDeclaration spec;
    spec.paramName = paramName;
    spec.rows = 99;
    spec.columns = {{title, QStringLiteral("PARAMTEXT1"), 360}};
    spec.loadOrder = QStringLiteral("PARAMVARIANTE");
    spec.variant = ListVariant::QuotedPosition;
    spec.int1 = ListInt1::Position;
    return spec;
}

TDlgEingabeParamText1Universal::TDlgEingabeParamText1Universal(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgEingabeParamText1Universal"), qry, universalText1List({}, {}))
{
    resize(420, 520);
}

void TDlgEingabeParamText1Universal::loadOnShow()
{
    setColumnTitle(0, windowTitle());
    if (sParamName.trimmed().isEmpty()) {
        // Without a name the save would rewrite rows of no list.
        setLoadFailed(QStringLiteral("Der Dialog wurde ohne Parameter-Namen geöffnet; es kann nichts "
                                     "gespeichert werden."));
        return;
    }
    // Must precede loadList(), which works from the declaration. Outer blanks are cut, so " ABC "
    // opens the list "ABC".
    mutableSpec().paramName = sParamName.trimmed();
    loadList();
    ListEditor::loadOnShow();
}

/*
 * Describes one two-column table to the shared list editor: activityKeyList() hands the
 * declaration to the ListEditor constructor, and loadList() runs last, when base class and window
 * are set up.
 */
#include "dialogs/DZeitTaetigkeiten.h"

ListDeclaration activityKeyList()
{
    ListDeclaration spec;
    spec.table = QStringLiteral("ZEITTAETSCHL");
    spec.rows = 199;
    ListColumn key{QStringLiteral("Schlüssel-Nr."), QStringLiteral("TAETSCHLUESSEL"), 110,
                   ListCellKind::QuotedInteger};
    // Only the number must be unique; two keys may share a description.
    key.unique = true;
    ListColumn description{QStringLiteral("Bezeichnung"), QStringLiteral("TAETBEZ"), 340};
    description.maxChars = 50;
    spec.columns = {key, description};
    spec.loadOrder = QStringLiteral("TAETSCHLUESSEL");
    spec.variant = ListVariant::None;
    return spec;
}

TDlgZeitTaetigkeiten::TDlgZeitTaetigkeiten(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgZeitTaetigkeiten"), qry, activityKeyList())
{
    setWindowTitle(QStringLiteral("Tätigkeitsschlüssel"));
    resize(500, 520);
    loadList();
}

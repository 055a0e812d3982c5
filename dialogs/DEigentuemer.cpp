/*
 * Edits the owners of articles as a declared list: ownerList() describes the one column and its
 * limits, and the constructor passes that to ListEditor, which does the work.
 */
#include "dialogs/DEigentuemer.h"

ListDeclaration ownerList()
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("EIGENT");
    spec.rows = 99;
    ListColumn owner{QStringLiteral("Eigentümer"), QStringLiteral("PARAMTEXT1"), 360};
    owner.maxChars = 20;
    // A 21st character triggers the message below.
    owner.length = ListLength::CutAndReport;
    owner.tooLongMessage = QStringLiteral("Max. 20 Zeichen erlaubt,[LF]\"[S]\" ist zu lang!");
    spec.columns = {owner};
    spec.loadOrder = QStringLiteral("PARAMTEXT1");
    spec.variant = ListVariant::Position;
    return spec;
}

TDlgEigentuemer::TDlgEigentuemer(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgEigentuemer"), qry, ownerList())
{
    setWindowTitle(QStringLiteral("Eigentümer von Artikeln"));
    resize(420, 520);
    loadList();
}

/*
 * Searches the cost centres and gives the opener the number of the chosen one. The constructor
 * restores sort field, minimum length and placement from the profile, loadOnShow runs the first
 * search, and the destructor writes sort field and minimum length back.
 */
#include "dialogs/DSuchKoSt.h"

#include <QLabel>
#include <QLineEdit>

using namespace picklist;

TDlgSuchKoSt::TDlgSuchKoSt(QWidget* parent, DbConnection* connection)
    : PickListDialog(parent, QStringLiteral("DlgSuchKoSt"), connection)
{
    setWindowTitle(QStringLiteral("Gewünschte Kostenstelle auswählen:"));
    setMinimumWidth(800);
    setSystemMenu(true);
    nameButtons(true);
    setMoveToCornerOnCtrlBreak(true);
    searchQuery()->setObjectName(QStringLiteral("qrySearch"));

    createSearchEdit(QStringLiteral("EditSearch"), QStringLiteral("&Suchen:"), SearchKeyRule{});
    createGrid(QStringLiteral("grdMain"), koStColumns());
    const QString orderBy = readProfileString(QStringLiteral("OrderBy"), QString());
    // The stored name is checked against the columns of this list, with the default as substitute,
    // because MakeSQL builds its statement from the label text.
    createOrderByLabel(validSortField(koStColumns(), orderBy, QString::fromLatin1(kKoStDefaultSort)));
    createMinimumLength(readProfileString(QStringLiteral("SearchBeg"), QStringLiteral("1")));
    setPlacementFromProfile();
}

TDlgSuchKoSt::~TDlgSuchKoSt()
{
    writeProfileString(QStringLiteral("OrderBy"), labOrderBy()->text());
    writeProfileString(QStringLiteral("SearchBeg"), editSQLAbStelle()->text());
}

int TDlgSuchKoSt::qrySearchKoStNr() const
{
    return currentInteger(QStringLiteral("KoStNr"));
}

void TDlgSuchKoSt::loadOnShow()
{
    MakeSQL();
    searchEdit()->setFocus();
}

void TDlgSuchKoSt::MakeSQL()
{
    const std::optional<QString> text = searchTextToRun();
    if (!text)
        return;
    openSearch(koStSearchStatement(labOrderBy()->text(), *text), [this] {
        // Resetting the label keeps the replaced sort field from being used again by the next
        // search or stored on closing.
        labOrderBy()->setText(QString::fromLatin1(kKoStDefaultSort));
        return koStFallbackStatement();
    });
}

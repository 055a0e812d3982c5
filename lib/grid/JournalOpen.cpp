/*
 * Puts journal statements on a grid and turns the error text of JournalGrid::open() into an
 * exception, or an exception of a search into a message for the user.
 */
#include "lib/grid/JournalOpen.h"

#include "lib/db/DbError.h"
#include "lib/grid/JournalGrid.h"
#include "lib/ui/UiServices.h"

#include <QTableView>

void openJournal(JournalGrid* grid, DbConnection* connection, const QStringList& statement)
{
    QString error;
    if (!grid->open(connection, statement, error))
        throw DbError(error);
    QTableView* view = grid->view();
    // An empty list has no first row, so no index is made current.
    if (view->model()->rowCount() > 0)
        view->setCurrentIndex(view->model()->index(0, 0));
}

bool openJournalOrExplain(JournalGrid* grid, DbConnection* connection,
                          const std::optional<QStringList>& statement, const QString& error)
{
    if (!statement) {
        // Emptied first, so that no rows of an earlier search stand behind the message.
        grid->clear();
        uiServices().messageDlg(error, MsgDlgType::Error, mbOK);
        return false;
    }
    openJournal(grid, connection, *statement);
    return true;
}

void refreshShowingJournalError(const std::function<void()>& search)
{
    try {
        search();
    } catch (const DbError& e) {
        showJournalError(e.text());
    }
}

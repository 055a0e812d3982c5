/*
 * Turns the false result of JournalGrid::open() into a DbError and sets the current row only when
 * the model has rows.
 */
#include "admin/JournalOpen.h"

#include "admin/JournalGrid.h"
#include "lib/DbError.h"

#include <QTableView>

void openJournal(JournalGrid* grid, DbConnection* connection, const QStringList& statement)
{
    QString error;
    if (!grid->open(connection, statement, error))
        throw DbError(error);
    QTableView* view = grid->view();
    if (view->model()->rowCount() > 0)
        view->setCurrentIndex(view->model()->index(0, 0));
}

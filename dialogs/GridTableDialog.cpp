/*
 * Shows one table in an editable grid and lets the model store its rows. A derived dialog calls
 * setUpGrid() first and openRows() afterwards, because the later methods use the model, grid and
 * navigator without checking that they exist. The query belongs to the dialog, while its
 * connection is borrowed from the data module.
 */
#include "dialogs/GridTableDialog.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xBibQueryAdo.h"

#include <QHeaderView>
#include <QVBoxLayout>

GridTableDialog::GridTableDialog(QWidget* parent, TDM* dm, const QString& formName, const QString& caption)
    : EditorDialogBase(parent, EditorFamily::Grid, formName), m_dm(dm), m_query(new AdoQuery(this))
{
    setWindowTitle(caption);
    m_query->setObjectName(QStringLiteral("qryTabelle"));
    m_query->setConnection(dm ? dm->ADOConnection1 : nullptr);
    resize(640, 420);
}

void GridTableDialog::setUpGrid(const QString& table, const QStringList& keyFields,
                                QList<EditableColumn> columns, const QList<NavButton>& buttons)
{
    m_model = new EditableGridModel(m_query, table, keyFields, std::move(columns), this);
    m_grid = new EditableGridView(this);
    m_grid->setObjectName(QStringLiteral("wwDBGrid1"));
    m_grid->setGridModel(m_model);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_navigator = new GridNavigator(m_grid, buttons, this);
    contentLayout()->addWidget(m_navigator);
    contentLayout()->addWidget(m_grid, 1);
}

bool GridTableDialog::openRows()
{
    try {
        // The table prefix in the query's SQL has to be replaced before the model opens it.
        ChangeSQLTablePrefix(m_query);
        m_model->open();
        m_grid->resizeColumnsToContents();
        m_grid->widenListColumns();
        return true;
    } catch (const DbError& e) {
        setLoadFailed(kListUnreadable, e);
        // Nothing can be edited in rows that were not read.
        m_navigator->setEnabled(false);
        m_grid->setEnabled(false);
    }
    return false;
}

void GridTableDialog::followCurrentRow(const QString& fieldName, int& target)
{
    // The lambda keeps a reference to target, so the caller's variable must live as long as this
    // dialog.
    connect(m_model, &EditableGridModel::currentRowChanged, this, [this, fieldName, &target](int row) {
        const QVariant value = m_model->fieldValue(row, fieldName);
        target = m_model->isOpen() && row >= 0 && !value.isNull() ? value.toInt() : -1;
    });
}

bool GridTableDialog::save()
{
    // When the post is refused the model stays open, so the pending row is still there to be
    // corrected.
    if (!m_grid->postPendingOnClose())
        return false;
    m_model->close();
    return true;
}

void GridTableDialog::discard()
{
    m_model->close();
}

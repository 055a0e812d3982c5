/*
 * Builds and runs a read-only search list: a query feeds a DataSetModel, a proxy model adds the
 * dialog's row data and title font, and a table view shows the result. Derived dialogs call the
 * builders and supply MakeSQL, which runs on key releases in the search field and on title clicks.
 * searchTextToRun supplies the text for a search, and openSearch opens the statement or, if that
 * fails, a fallback. A model reset selects the first row, and every change to a valid current row
 * moves the query's record, so currentText and currentInteger can read straight from the query.
 * Keys pass through an application-wide event filter before the controls get them.
 */
#include "dialogs/PickListDialog.h"

#include "lib/NamedWidget.h"

#include "lib/DataSetModel.h"
#include "lib/DbError.h"
#include "lib/GridLayoutStorage.h"
#include "lib/UiServices.h"
#include "lib/xAdoBib.h"
#include "lib/xBibFields.h"
#include "lib/xQueryReset.h"
#include "lib/xShowForms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <optional>

// The grid's model: the query's rows with the dialog's row data (colours, marks)
// and the emphasised title of the sort column.
class PickListModel : public QIdentityProxyModel
{
public:
    // The callback receives the proxy's row and column; as an identity proxy keeps the source
    // order, these are also the positions in the source model.
    PickListModel(PickListDialog* dialog, const std::function<QVariant(int, int, int)>& rowData)
        : QIdentityProxyModel(dialog), m_rowData(rowData)
    {}

    // Compared with a column's field name without regard to case; openSearch refreshes it from
    // labOrderBy after each search.
    QString sortField;
    bool emphasiseSortTitle = false;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The cell's text comes from the query alone, so rowData cannot replace it. For the other
        // roles a valid value from rowData wins, and an invalid one falls through to the source
        // model.
        if (index.isValid() && role != Qt::DisplayRole && role != Qt::EditRole) {
            const QVariant extra = m_rowData(index.row(), index.column(), role);
            if (extra.isValid())
                return extra;
        }
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // With the emphasis on, every column title gets a font from here, so a title that is no
        // longer the sort column goes back to plain.
        if (role == Qt::FontRole && orientation == Qt::Horizontal && emphasiseSortTitle) {
            QFont font;
            const bool sorted =
                gridColumnFieldName(this, section).compare(sortField, Qt::CaseInsensitive) == 0;
            font.setBold(sorted);
            font.setItalic(sorted);
            return font;
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    void rowDataChanged()
    {
        // An empty model has no last row to name in the signal. With 3 rows and 4 columns the
        // range runs from (0,0) to (2,3), and as no roles are given, views reread all of them.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    void titlesChanged()
    {
        // Without columns the last section would be -1, which is no valid range.
        if (columnCount() > 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    // Held by value, because createGrid passes a temporary that ends with the constructor call.
    std::function<QVariant(int, int, int)> m_rowData;
};

PickListDialog::PickListDialog(QWidget* parent, const QString& formName, DbConnection* connection)
    : EditorDialogBase(parent, EditorFamily::Passive, formName), m_query(new AdoQuery(this))
{
    m_query->setConnection(connection);
    m_searchBar = new QWidget(this);
    m_searchBar->setObjectName(QStringLiteral("panSearch"));
    auto* bar = new QHBoxLayout(m_searchBar);
    bar->setContentsMargins(0, 0, 0, 0);
    contentLayout()->addWidget(m_searchBar);
    // Key preview: the dialog sees the keys of its controls first.
    qApp->installEventFilter(this);
}

PickListDialog::~PickListDialog()
{
    // Removed before the base classes are torn down, so that key events during the rest of the
    // destruction no longer come here.
    qApp->removeEventFilter(this);
}

void PickListDialog::nameButtons(bool withHelp)
{
    btnOK()->setObjectName(QStringLiteral("BtnOk"));
    btnOK()->setToolTip(QStringLiteral("Auswahl des aktuellen Datensatzes übernehmen"));
    btnCancel()->setObjectName(QStringLiteral("BtnAbbruch"));
    btnCancel()->setText(QStringLiteral("A&bbrechen"));
    btnCancel()->setToolTip(QStringLiteral("Auswahl abbrechen"));
    if (!withHelp)
        return;
    auto* help = new QPushButton(QStringLiteral("&Hilfe"), panAppBar());
    help->setObjectName(QStringLiteral("BtnHilfe"));
    help->setToolTip(QStringLiteral("Hilfe anzeigen"));
    // Keeps Enter from pressing the help button; a QPushButton inside a QDialog is auto-default
    // unless told otherwise.
    help->setAutoDefault(false);
    buttonLayout()->insertWidget(0, help);
    connect(help, &QPushButton::clicked, this,
            [] { showHelpPage(QStringLiteral("QUORAN_Online_Bedienungsanleitung")); });
}

QTableView* PickListDialog::createGrid(const QString& name, const picklist::PickColumns& columns)
{
    m_model = new DataSetModel(m_query, this);
    QList<GridColumn> gridColumns;
    for (const picklist::PickColumn& column : columns)
        gridColumns.append({column.field, column.title, column.width});
    m_model->setColumns(gridColumns);
    // The lambda calls the virtual rowData only when a cell is painted or queried, so a derived
    // dialog's override is reached even though the grid is built during construction.
    m_view =
        new PickListModel(this, [this](int row, int column, int role) { return rowData(row, column, role); });
    m_view->setSourceModel(m_model);

    m_grid = new QTableView(this);
    m_grid->setObjectName(name);
    m_grid->setModel(m_view);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    GridLayoutStorage::of(m_grid); // column widths from the declared columns
    contentLayout()->addWidget(m_grid, 1);

    // Has to come after setModel, which gives the view a new selection model; a connection to the
    // earlier one would never fire.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PickListDialog::syncCurrentRow);
    // A reset clears the current index. Selecting row 0 moves the query there through
    // syncCurrentRow, so rowsChanged already finds the query on the first record. An empty result
    // leaves no current row, but rowsChanged still runs.
    connect(m_view, &QAbstractItemModel::modelReset, this, [this] {
        if (m_view->rowCount() > 0)
            m_grid->setCurrentIndex(m_view->index(0, 0));
        rowsChanged();
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            okAction();
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &PickListDialog::titleClicked);
    return m_grid;
}

QLineEdit* PickListDialog::createSearchEdit(const QString& name, const QString& caption,
                                            const std::optional<SearchKeyRule>& rule)
{
    m_keyRule = rule;
    m_searchEdit = new QLineEdit(m_searchBar);
    m_searchEdit->setObjectName(name);
    addToSearchBar(QStringLiteral("labSuchen"), caption, m_searchEdit);
    return m_searchEdit;
}

void PickListDialog::addToSearchBar(const QString& captionName, const QString& caption, QWidget* control,
                                    const QString& hint)
{
    QLabel* label = makeNamed<QLabel>(captionName, caption, m_searchBar);
    label->setToolTip(hint);
    control->setToolTip(hint);
    // A control that takes no focus, such as the labOrderBy label, is no use as a buddy, because
    // the caption's shortcut could not move the focus to it.
    if (control->focusPolicy() != Qt::NoFocus)
        label->setBuddy(control);
    m_searchBar->layout()->addWidget(label);
    m_searchBar->layout()->addWidget(control);
}

QLabel* PickListDialog::createOrderByLabel(const QString& field)
{
    m_labOrderBy = makeNamed<QLabel>(QStringLiteral("labOrderBy"), field, m_searchBar);
    addToSearchBar(QStringLiteral("labSortiertNach"), QStringLiteral("Sortiert nach:"), m_labOrderBy,
                   QStringLiteral("Sortierung wählen durch Klick auf die Tabellen-Überschrift"));
    // The grid may be built later than this label; openSearch then passes the field on to the
    // model.
    if (m_view)
        m_view->sortField = field;
    return m_labOrderBy;
}

QLineEdit* PickListDialog::createMinimumLength(const QString& value)
{
    m_editSQLAbStelle = new QLineEdit(value, m_searchBar);
    m_editSQLAbStelle->setObjectName(QStringLiteral("editSQLAbStelle"));
    addToSearchBar(QStringLiteral("labSQLAbStelle"), QStringLiteral("Stellenanzahl:"), m_editSQLAbStelle,
                   QStringLiteral("Legt fest, ab welcher Stellenanzahl die Suche beginnt"));
    m_editSQLAbStelle->setMaximumWidth(m_editSQLAbStelle->fontMetrics().averageCharWidth() * 4 + 12);
    m_upDown = new UpDown(1, 10, m_searchBar);
    m_upDown->setObjectName(QStringLiteral("UpDown1"));
    m_upDown->setToolTip(QStringLiteral("Stellenanzahl ändern"));
    m_upDown->setFixedHeight(m_editSQLAbStelle->sizeHint().height());
    // Set before the signals are connected, so the starting value does not write back into the
    // edit field.
    m_upDown->setValue(value.toInt());
    m_searchBar->layout()->addWidget(m_upDown);

    connect(m_upDown, &UpDown::valueChanged, this,
            [this](int v) { m_editSQLAbStelle->setText(QString::number(v)); });
    // textEdited fires only for typing, not for setText, so the number written by the up-down does
    // not come back through here.
    connect(m_editSQLAbStelle, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        if (ok) {
            // Without the blocker the up-down would rewrite the field while the user types,
            // turning a typed "07" into "7" for example.
            const QSignalBlocker quiet(m_upDown);
            m_upDown->setValue(v);
        }
    });
    connect(m_editSQLAbStelle, &QLineEdit::editingFinished, this,
            [this] { Stellenanzahl(m_editSQLAbStelle); });
    return m_editSQLAbStelle;
}

QGroupBox* PickListDialog::createResourceKindFilter(const QString& title, QButtonGroup*& items)
{
    auto* box = new QGroupBox(title, this);
    box->setObjectName(QStringLiteral("rgrpResArt"));
    auto* columns = new QGridLayout(box);
    items = new QButtonGroup(box);
    const QStringList texts = picklist::resourceKindItems();
    // Rounds up so that three columns are enough: six texts give (6 + 2) / 3 = 2 per column, and
    // the text with index 4 lands in row 0 of column 2.
    const int perColumn = int((texts.size() + 2) / 3);
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts.at(i), box);
        radio->setObjectName(QStringLiteral("rgrpResArt_%1").arg(i));
        // The index serves as the button's id, so items->checkedId() gives the resource kind
        // directly.
        items->addButton(radio, i);
        columns->addWidget(radio, i % perColumn, i / perColumn);
    }
    items->button(picklist::kAllKinds)->setChecked(true);
    return box;
}

// Needs createSearchEdit to have run. An empty optional means that no search should run now, not
// that the text is empty.
std::optional<QString> PickListDialog::searchTextToRun()
{
    const QString text = picklist::searchTextOrAll(m_searchEdit->text());
    // Written back only on a difference, because setText moves the cursor to the end of the field.
    if (text != m_searchEdit->text())
        m_searchEdit->setText(text);
    // The "*" put in for an empty field counts as one character: with a minimum of 3 an empty
    // field runs no search.
    if (m_editSQLAbStelle && !picklist::longEnough(text, m_editSQLAbStelle->text()))
        return std::nullopt;
    return text;
}

QString PickListDialog::currentText(const QString& field) const
{
    // Reads the query's current record, which syncCurrentRow keeps on the grid's current row;
    // without a current row the query is not asked.
    return m_grid && m_grid->currentIndex().isValid() ? xGetFieldAsString(m_query, field) : QString();
}

int PickListDialog::currentInteger(const QString& field) const
{
    return m_grid && m_grid->currentIndex().isValid() ? xGetFieldAsInteger(m_query, field) : 0;
}

void PickListDialog::syncCurrentRow()
{
    // The row number can serve as the record position because the proxy neither sorts nor filters.
    // An invalid index, as in an empty list, leaves the query where it is.
    if (m_grid->currentIndex().isValid())
        m_query->moveToRecord(m_grid->currentIndex().row());
}

void PickListDialog::titleClicked(int section)
{
    // Without labOrderBy the dialog has a fixed order, and clicks on titles do nothing.
    if (!m_labOrderBy)
        return;
    const QString field = gridColumnFieldName(m_view, section);
    if (field.isEmpty())
        return;
    // The label is set before the search, since openSearch takes the emphasised column from it.
    m_labOrderBy->setText(field);
    MakeSQL();
}

void PickListDialog::setSortTitleEmphasis(bool on)
{
    // Needs createGrid to have run; the titles are announced as changed so that the new font shows
    // at once.
    m_view->emphasiseSortTitle = on;
    m_view->titlesChanged();
}

void PickListDialog::refreshRowData()
{
    if (m_view)
        m_view->rowDataChanged();
}

bool PickListDialog::openSearch(const QStringList& statement, const std::function<QStringList()>& fallback,
                                const QString& fallbackFailedMessage)
{
    // Errors are kept as copies and shown only after the block below, when the hourglass is gone
    // and the suspended controls are back; a message box inside it would wait under both.
    std::optional<DbError> searchError;
    std::optional<DbError> fallbackError;
    {
        const BusyCursor hourglass;
        const xControlsDisabled quiet(m_query);
        try {
            OpenQryAdo(m_query, statement);
        } catch (const DbError& e) {
            searchError = e;
            // Closes what the failed open may have left before the fallback uses the same query.
            CloseQry(m_query);
            if (fallback) {
                try {
                    // The fallback statement is built only when it is needed.
                    OpenQryAdo(m_query, fallback());
                } catch (const DbError& again) {
                    fallbackError = again;
                    CloseQry(m_query);
                }
            }
        }
    }
    if (m_view) {
        m_view->sortField = m_labOrderBy ? m_labOrderBy->text() : QString();
        m_view->titlesChanged();
    }
    // Without a list there is nothing to take over: OK waits for a search that works.
    const bool listed = !searchError || (fallback && !fallbackError);
    // Both an opened search and an opened fallback enable OK. It is switched on again here after
    // an earlier failure had switched it off.
    btnOK()->setEnabled(listed);
    if (!searchError)
        return true;
    // Neither read (a lock, a lost connection): one message, about the list.
    if (fallbackError) {
        showDbError(*fallbackError, fallbackFailedMessage.isEmpty()
                                        ? QStringLiteral("Die Liste konnte nicht gelesen werden:")
                                        : fallbackFailedMessage);
        // False at this point, since neither statement opened.
        return listed;
    }
    showDbError(*searchError, fallback ? QStringLiteral("Die Suche konnte nicht ausgeführt werden; die Liste "
                                                        "zeigt die Einträge ohne Suchbegriff.")
                                       : QStringLiteral("Die Liste konnte nicht gelesen werden:"));
    // True when the fallback opened, even though an error was shown; false when the caller gave
    // none.
    return listed;
}

bool PickListDialog::formKeyPress(QKeyEvent* event)
{
    Q_UNUSED(event);
    return false;
}

QVariant PickListDialog::rowData(int row, int column, int role) const
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(role);
    return {};
}

bool PickListDialog::searchEditKey(QKeyEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        // Key releases are not consumed, so the edit field still gets them after the search has
        // run.
        if (m_keyRule && searchRerunsOnKeyRelease(*event, *m_keyRule))
            MakeSQL();
        return false;
    }
    // Consumed, so that the same key press does not go on to the edit field and the dialog after
    // the row has been accepted.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okAction();
        return true;
    }
    // The result decides whether the key is consumed; a key that moves no row goes on to the edit
    // field as normal typing.
    return moveGridRowByKey(m_grid, event->key());
}

bool PickListDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and sees the events of all its objects, so anything but a
    // key is passed on first.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return EditorDialogBase::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Leaves out receivers that are not widgets, such as the native window object that gets a key
    // first, and widgets of other windows, including a dialog opened on top of this one.
    if (!widget || widget->window() != this)
        return EditorDialogBase::eventFilter(watched, event);
    // A key the receiver ignores reaches its parents too: the form-level handlers
    // either consume a key or do what may safely happen twice.
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
        if (m_ctrlBreak)
            xFormKeyUp_SetFormLeft1Top1(this, keyEvent->key(), keyEvent->modifiers());
    } else if (formKeyPress(keyEvent)) {
        // A key consumed by the form does not reach searchEditKey either, so formKeyPress has
        // priority over Enter and the row keys.
        return true;
    }
    if (watched == m_searchEdit)
        return searchEditKey(keyEvent);
    return false;
}

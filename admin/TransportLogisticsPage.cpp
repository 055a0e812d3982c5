/*
 * Shows the rights as a matrix of check boxes, one row for each right and one column for each
 * user, and writes back the cells that differ from what was read. fill loads a matrix for the
 * current filters, and showMatrix puts it into the grid together with a snapshot of the stored
 * state. Ticks, set singly or by row and column, change only the grid; changedCells compares it
 * with the snapshot, and storeChanges sends the difference to the database. The grid, m_users,
 * m_rights, m_storedTicks and m_hasRow are indexed alike and have to change together.
 */
#include "admin/TransportLogisticsPage.h"

#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kStoreQuestion = QStringLiteral("Rechte in die Datenbank übernehmen?");
const QString kMatrixUnreadable =
    QStringLiteral("Die Transport-Logistik-Rechte konnten nicht gelesen werden:");
constexpr int kRowHeight = 24;
constexpr int kKeyRole = Qt::UserRole; // the key as stored, on the key column's items

// Suspends the painting of a widget while it lives, whatever the outcome.
class UpdatesSuspended
{
public:
    // The former state is kept and put back, so a nested use on a widget already suspended doesn't
    // switch painting on too early.
    explicit UpdatesSuspended(QWidget* widget) : m_widget(widget), m_was(widget->updatesEnabled())
    {
        widget->setUpdatesEnabled(false);
    }
    ~UpdatesSuspended() { m_widget->setUpdatesEnabled(m_was); }
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    QWidget* m_widget;
    bool m_was;
};

// Leaving out Qt::ItemIsEditable keeps a double click from opening an editor on the name or the
// key.
QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidgetItem* tickItem(bool ticked)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // A table item shows a check box only once a check state is set, so an unticked cell needs
    // Qt::Unchecked too.
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QTableWidgetItem* headerItem(const QString& text, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

TransportLogisticsPage::TransportLogisticsPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsTransportLogistik"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addWidget(buildFilterRow());
    pageLayout()->addWidget(buildColumnRow());
    pageLayout()->addWidget(buildGridRow(), 1);

    // Holds the user column width last computed; never shown.
    auto* hidden = makeNamed<QWidget>("panTransLogHidden", this);
    auto* hiddenLayout = new QHBoxLayout(hidden);
    m_spinWidth = makeNamed<QSpinBox>("SpinEditTransLogUserRechteSpaltenbreite", hidden);
    // setValue is clamped to this range, so a user column is 20 to 160 pixels wide whatever
    // transLogUserColumnWidth returns.
    m_spinWidth->setRange(20, 160);
    m_spinWidth->setValue(80);
    hiddenLayout->addWidget(m_spinWidth);
    hidden->hide();
    pageLayout()->addWidget(hidden);
    m_btnSetzen->hide();
}

QWidget* TransportLogisticsPage::buildFilterRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_editUser = makeNamed<QLineEdit>("editTransLogRechteUser", row);
    m_editUser->setPlaceholderText(QStringLiteral("Filter"));
    // setText doesn't emit textEdited, so the slot doesn't call itself, but it moves the cursor to
    // the end; without the saved position, typing in the middle of the text would jump there. The
    // filter itself takes effect with the next fill.
    connect(m_editUser, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int caret = m_editUser->cursorPosition();
        m_editUser->setText(text.toUpper());
        m_editUser->setCursorPosition(caret);
    });
    auto* label = makeNamed<QLabel>("labTransLogRechteUser", QStringLiteral("User:"), row);
    label->setBuddy(m_editUser);
    auto* refresh =
        makeNamed<QPushButton>("btnTransLogUserRechteRefresh", QStringLiteral("Aktualisieren"), row);
    connect(refresh, &QPushButton::clicked, this, &TransportLogisticsPage::btnTransLogUserRechteRefreshClick);
    m_chkNurMitZugriff =
        makeNamed<QCheckBox>("chkTransLogUserRechteNurMitZugriff",
                             QStringLiteral("Nur User mit Rechten auf die Transp./Touren-Logistik"), row);
    // Ticked before the connection is made, so building the page doesn't start a query.
    m_chkNurMitZugriff->setChecked(true);
    connect(m_chkNurMitZugriff, &QCheckBox::toggled, this, &TransportLogisticsPage::runFill);
    m_chkMitDiesemRecht =
        makeNamed<QCheckBox>("chkTransLogUserMitDiesemRecht", QStringLiteral("User mit diesem Recht:"), row);
    connect(m_chkMitDiesemRecht, &QCheckBox::toggled, this, &TransportLogisticsPage::runFill);
    // Its tool tip holds the selected right's key as stored and is read by currentFilter, so it is
    // data and not only a hint.
    m_labSelectedRecht = makeNamed<QLabel>("labTransLogSelectedRecht", QStringLiteral("-"), row);

    layout->addWidget(label);
    layout->addWidget(m_editUser);
    layout->addWidget(refresh);
    layout->addSpacing(12);
    layout->addWidget(m_chkNurMitZugriff);
    layout->addSpacing(12);
    layout->addWidget(m_chkMitDiesemRecht);
    layout->addWidget(m_labSelectedRecht, 1);
    return row;
}

QWidget* TransportLogisticsPage::buildColumnRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_labSpalte = makeNamed<QLabel>("labUserRechteSpalte", QStringLiteral("User"), row);
    auto* on = makeNamed<QPushButton>("btnTransLogUserRechteSpalteEin", QStringLiteral("↓ Alle ein"), row);
    connect(on, &QPushButton::clicked, this, &TransportLogisticsPage::btnTransLogUserRechteSpalteEinClick);
    auto* off = makeNamed<QPushButton>("btnTransLogUserRechteSpalteAus", QStringLiteral("↓  Alle aus"), row);
    connect(off, &QPushButton::clicked, this, &TransportLogisticsPage::btnTransLogUserRechteSpalteAusClick);
    m_btnSetzen =
        makeNamed<QPushButton>("btnTransLogUserRechteSetzen", QStringLiteral("Rechte übernehmen"), row);
    m_btnSetzen->setToolTip(QStringLiteral("Klicken, um die Rechte in die Datenbank einzutragen."));
    connect(m_btnSetzen, &QPushButton::clicked, this,
            &TransportLogisticsPage::btnTransLogUserRechteSetzenClick);

    layout->addWidget(makeNamed<QLabel>("labTransLogSpaltenFuer", QStringLiteral("Spalten für:"), row));
    layout->addWidget(m_labSpalte);
    layout->addWidget(on);
    layout->addWidget(off);
    layout->addStretch(1);
    layout->addWidget(m_btnSetzen);
    return row;
}

QWidget* TransportLogisticsPage::buildGridRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QVBoxLayout;
    auto* on = makeNamed<QPushButton>("btnTransLogUserRechteZeileEin", QStringLiteral("Ein→"), row);
    connect(on, &QPushButton::clicked, this, &TransportLogisticsPage::btnTransLogUserRechteZeileEinClick);
    auto* off = makeNamed<QPushButton>("btnTransLogUserRechteZeileAus", QStringLiteral("Aus→"), row);
    connect(off, &QPushButton::clicked, this, &TransportLogisticsPage::btnTransLogUserRechteZeileAusClick);
    buttons->addWidget(on);
    buttons->addWidget(off);
    buttons->addStretch(1);

    m_grid = makeNamed<QTableWidget>("grdTransLogUserRechte", row);
    // Sorting must stay off: row r of the grid is right r in m_rights and in both snapshots.
    m_grid->setSortingEnabled(false);
    m_grid->setWordWrap(false);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Key events arrive at the grid and mouse events at its viewport, so eventFilter has to watch
    // both.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);

    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    return row;
}

bool TransportLogisticsPage::eventFilter(QObject* watched, QEvent* event)
{
    // A press on a tick toggles it without moving the current cell; the matrix makes the
    // pressed cell current first, so the labels and the column buttons follow it.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QModelIndex pressed = m_grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (pressed.isValid() && pressed != m_grid->currentIndex())
            m_grid->setCurrentIndex(pressed);
    }
    // The labels are set on the release, when the key or the press has already moved the current
    // cell. The event isn't consumed here, so the view can still toggle the tick.
    if ((watched == m_grid || watched == m_grid->viewport()) &&
        (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease))
        Set_Labels_grdTransLogUserRechte();
    return PageWidget::eventFilter(watched, event);
}

void TransportLogisticsPage::openQueries()
{
    FillTransLogUserRechte();
}

TransLogUserFilter TransportLogisticsPage::currentFilter() const
{
    TransLogUserFilter filter;
    filter.text = m_editUser->text();
    filter.onlyWithAccess = m_chkNurMitZugriff->isChecked();
    filter.withRight = m_chkMitDiesemRecht->isChecked();
    // The stored key, blanks included, not the trimmed one the grid displays; empty until the
    // labels have been set from a cell.
    filter.rightKey = m_labSelectedRecht->toolTip();
    return filter;
}

void TransportLogisticsPage::FillTransLogUserRechte()
{
    fill(true);
}

void TransportLogisticsPage::fill(bool askToStore)
{
    // With unsaved ticks the user is asked first. No drops them and reloads; Yes with a failed
    // save returns, so the ticks stay in the grid for another try. Without changes no box appears.
    if (askToStore && !changedCells().isEmpty() &&
        uiServices().messageDlg(kStoreQuestion, MsgDlgType::Confirmation, mbYesNo) == mrYes &&
        !storeChanges())
        return;
    // Set before the read, so after a failed one usersChanged still tries again.
    m_filled = true;
    BusyCursor busy;
    UpdatesSuspended suspended(m_grid);
    // Declared after the return above, so a failed save leaves the button as it is; from here on
    // it gets hidden whether the read succeeds or throws.
    const auto hideStore = qScopeGuard([this] { m_btnSetzen->hide(); });
    try {
        showMatrix(readTransLogMatrix(m_dm.qry1, currentFilter()));
    } catch (const DbError&) {
        // An empty matrix has no changed cells, so the next fill doesn't ask about ticks that
        // belong to the old one.
        clearMatrix();
        throw;
    }
}

void TransportLogisticsPage::clearMatrix()
{
    m_users.clear();
    m_rights.clear();
    m_storedTicks.clear();
    m_hasRow.clear();
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(0);
}

void TransportLogisticsPage::showMatrix(const TransLogMatrix& matrix)
{
    clearMatrix();
    m_users = matrix.users;
    m_rights = matrix.rights;
    const int users = int(m_users.size());
    // Column 0 is the right's name, user u has column u + 1 and the key comes last: three users
    // make 5 columns, with user 2 in column 3 and the key in column 4.
    m_grid->setColumnCount(users + 2);
    m_grid->setHorizontalHeaderItem(0, headerItem(QStringLiteral("Recht")));
    m_grid->setColumnWidth(0, kTransLogRightColumnWidth);
    if (users > 0)
        m_spinWidth->setValue(transLogUserColumnWidth(m_grid->width(), users));
    for (int u = 0; u < users; ++u) {
        m_grid->setHorizontalHeaderItem(u + 1, headerItem(m_users.at(u), Qt::AlignLeft | Qt::AlignVCenter));
        m_grid->setColumnWidth(u + 1, m_spinWidth->value());
    }
    m_grid->setHorizontalHeaderItem(users + 1, headerItem(QStringLiteral("KeyCode")));
    m_grid->setColumnWidth(users + 1, kTransLogKeyColumnWidth);

    m_grid->setRowCount(int(m_rights.size()));
    for (int r = 0; r < m_rights.size(); ++r) {
        const TransLogRight& right = m_rights.at(r);
        m_grid->setItem(r, 0, readOnlyItem(right.name));
        QList<bool> ticks;
        QList<bool> rows;
        for (int u = 0; u < users; ++u) {
            // The tick and the existence of a row are kept apart, because a cell can have a stored
            // row and still be off.
            ticks << matrix.ticked(m_users.at(u), right.key);
            rows << matrix.hasRow(m_users.at(u), right.key);
            m_grid->setItem(r, u + 1, tickItem(ticks.last()));
        }
        m_storedTicks << ticks;
        m_hasRow << rows;
        // The user sees the trimmed key; the item also carries the stored one for the label's tool
        // tip and, through it, the filter.
        QTableWidgetItem* key = readOnlyItem(right.key.trimmed());
        key->setData(kKeyRole, right.key);
        m_grid->setItem(r, users + 1, key);
    }
}

bool TransportLogisticsPage::ticked(int row, int column) const
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item && item->checkState() == Qt::Checked;
}

void TransportLogisticsPage::setTicked(int row, int column, bool on)
{
    if (QTableWidgetItem* item = m_grid->item(row, column))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QList<TransLogChange> TransportLogisticsPage::changedCells() const
{
    QList<TransLogChange> changes;
    for (int u = 0; u < m_users.size(); ++u) {
        for (int r = 0; r < m_rights.size(); ++r) {
            // Compared with the snapshot, not tracked click by click, so a cell ticked and
            // unticked again is no change. The last value tells the store whether the cell already
            // has a row.
            const bool now = ticked(r, u + 1);
            if (now != m_storedTicks.at(r).at(u))
                changes << TransLogChange{m_users.at(u), m_rights.at(r).key, now, m_hasRow.at(r).at(u)};
        }
    }
    return changes;
}

void TransportLogisticsPage::Set_Labels_grdTransLogUserRechte()
{
    // Shown after each key or mouse release, even if no tick changed and no cell is current.
    m_btnSetzen->show();
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const QTableWidgetItem* title = m_grid->horizontalHeaderItem(current.column());
    m_labSpalte->setText((title ? title->text() : QString()) + QLatin1Char(':'));
    const int row = current.row();
    const QTableWidgetItem* name = m_grid->item(row, 0);
    const QTableWidgetItem* key = m_grid->item(row, m_grid->columnCount() - 1);
    m_labSelectedRecht->setText(name ? name->text() : QString());
    m_labSelectedRecht->setToolTip(key ? key->data(kKeyRole).toString() : QString());
}

void TransportLogisticsPage::setCurrentRow(bool on)
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_rights.size())
        return;
    for (int u = 0; u < m_users.size(); ++u)
        setTicked(row, u + 1, on);
}

void TransportLogisticsPage::setCurrentColumn(bool on)
{
    const int column = m_grid->currentColumn();
    // setCheckState on the name or key column would give those read-only cells a check box, so
    // only user columns pass.
    if (!isUserColumn(column))
        return;
    for (int r = 0; r < m_rights.size(); ++r)
        setTicked(r, column, on);
}

void TransportLogisticsPage::btnTransLogUserRechteSetzenClick()
{
    if (uiServices().messageDlg(kStoreQuestion, MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    storeChanges();
}

bool TransportLogisticsPage::storeChanges()
{
    const QList<TransLogChange> changes = changedCells();
    QString error;
    QStringList gone;
    bool stored = false;
    {
        // The block ends before any message box, so the busy cursor and the suspended painting are
        // over when one opens.
        BusyCursor busy;
        UpdatesSuspended suspended(m_grid);
        stored = storeTransLogChanges(m_dm.qry2, changes, error, &gone);
    }
    if (!stored) {
        showDbErrorText(QStringLiteral("Die Rechte wurden nicht gespeichert:"), error);
        return false;
    }
    if (!gone.isEmpty()) {
        // The matrix is older than the user list: said, and shown as stored now.
        uiServices().messageDlg(
            QStringLiteral("Die Rechte von \"%1\" wurden nicht gespeichert: Diesen User gibt es nicht mehr.\n"
                           "Die Rechte der anderen User sind gespeichert; die Matrix wird neu gelesen.")
                .arg(gone.join(QStringLiteral("\", \""))),
            MsgDlgType::Warning, mbOK);
        try {
            // No question here: the save has just run, and the snapshot is still the old one, so
            // fill(true) would offer the same ticks again.
            fill(false);
        } catch (const DbError& e) {
            showDbError(e, kMatrixUnreadable);
        }
        // True although some users were gone: the save itself went through, so a calling fill goes
        // on.
        return true;
    }
    for (int u = 0; u < m_users.size(); ++u) {
        for (int r = 0; r < m_rights.size(); ++r) {
            const bool now = ticked(r, u + 1);
            // Only ever set to true: a saved tick means the cell has a row, and unticking doesn't
            // clear the flag. Tick and save, then untick and save, ends with m_hasRow true and
            // m_storedTicks false.
            if (now)
                m_hasRow[r][u] = true;
            m_storedTicks[r][u] = now;
        }
    }
    return true;
}

void TransportLogisticsPage::usersChanged()
{
    if (m_filled)
        runFill();
}

void TransportLogisticsPage::runFill()
{
    // The check boxes call this as a slot, and Qt doesn't support exceptions leaving one, so the
    // error ends in a box here. openQueries lets it pass to its caller.
    try {
        FillTransLogUserRechte();
    } catch (const DbError& e) {
        showDbError(e, kMatrixUnreadable);
    }
}

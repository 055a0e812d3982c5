/*
 * Lists the entries of the login journal with search, sorting and a user filter, and deletes old
 * entries on request. The search field, the user list and a click on a column title all end in
 * MakeSQLLogins, which builds the statement from the current widget contents and reopens the grid.
 * The text of the sort label is shared state: it names the sort and search field for the statement
 * and tells the proxy which title to mark. The purge runs in steps, from link to date panel to
 * question to deletion, and then reloads the list.
 */
#include "admin/LoginsPage.h"

#include "admin/AutoRefreshTimer.h"
#include "admin/LoginJournalSql.h"
#include "admin/UserListBar.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/grid/SearchKeys.h"
#include "lib/suite/xuUser.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace {

// Used for the grid's column and for the proxy's test, so that the caption lands in the column
// defined with this field.
const QString kKindField = QStringLiteral("VORGANGSART");
// Identifies an entry across a reload, when its row number may have changed.
const QString kKeyField = QStringLiteral("ID");

// The activities with the captions of their kinds and the sort column's title marked.
class LoginListProxy : public QIdentityProxyModel
{
public:
    // Keeps the pointer and reads the label anew for each title, so the label must exist before
    // the proxy and stay alive as long as titles are drawn.
    explicit LoginListProxy(const QLabel* orderBy) : m_orderBy(orderBy) {}

    // Replaces the number by its caption for display only; the edit role still delivers the stored
    // number.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && fieldOf(index.column()) == kKindField) {
            const QVariant kind = QIdentityProxyModel::data(index, Qt::EditRole);
            // Without the null test a missing kind would convert to 0 and show the caption of kind
            // 0.
            return kind.isNull() ? QVariant(QString()) : QVariant(vorgangsartCaption(kind.toInt()));
        }
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::BackgroundRole) {
            // Case is ignored, so a field name that the database reports in another case than the
            // label still counts as the sort column.
            const bool sorted = fieldOf(section).compare(m_orderBy->text(), Qt::CaseInsensitive) == 0;
            return sorted ? QPalette().color(QPalette::Button) : QColor(Qt::white);
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    // Gives the database field behind a column, not its visible title. Without a source model it
    // is empty and matches neither the kind column nor a sort field.
    QString fieldOf(int column) const
    {
        return sourceModel() ? sourceModel()->headerData(column, Qt::Horizontal, kFieldNameRole).toString()
                             : QString();
    }

    const QLabel* m_orderBy;
};

} // namespace

LoginsPage::LoginsPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLogins"), parent), m_state(state), m_dm(dm),
      m_cboLoginUser(addUserListBar(this, pageLayout(), "cboLoginUser"))
{
    // Must run before the grid is made: it creates the sort label that is handed to the proxy
    // below.
    buildSearchBar();
    m_grid = new JournalGrid(QStringLiteral("qryLogin"), QStringLiteral("grdLogin"),
                             {{QStringLiteral("ID"), QStringLiteral("ID"), 10},
                              {QStringLiteral("USERKURZNAME"), QStringLiteral("User"), 16},
                              {QStringLiteral("PCNAME"), QStringLiteral("Station"), 16},
                              {QStringLiteral("VORGANGSART_NR"), QStringLiteral("Vorg.Nr."), 7},
                              {kKindField, QStringLiteral("Vorgang"), 16},
                              {QStringLiteral("DATUM"), QStringLiteral("Datum"), 11},
                              {QStringLiteral("ZEIT"), QStringLiteral("Uhrzeit"), 10},
                              {QStringLiteral("PROGVERSION"), QStringLiteral("Programm-Version"), 15},
                              {QStringLiteral("FILIALE"), QStringLiteral("FILIALE"), 12}},
                             {kKeyField}, this, new LoginListProxy(m_labOrderBy));
    QHeaderView* titles = m_grid->view()->horizontalHeader();
    // The header emits sectionClicked only while its sections are clickable, and sorting by title
    // depends on that signal.
    titles->setSectionsClickable(true);
    connect(titles, &QHeaderView::sectionClicked, this, &LoginsPage::grdLoginTitleButtonClick);
    pageLayout()->addWidget(m_grid->view(), 1);
    pageLayout()->addWidget(
        new QLabel(QStringLiteral("Die Tabelle zeigt die An- und Abmeldungen der User."), this));
    buildPurgePanel();
    // The activated signal comes from a choice by the user, not from changes made in code, so
    // filling the list does not start a query.
    connect(m_cboLoginUser, &QComboBox::activated, this, [this] { MakeSQLLogins(); });
}

void LoginsPage::buildSearchBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_editSearchLogins = makeNamed<QLineEdit>("editSearchLogins", QStringLiteral("*"), bar);
    auto* caption = new QLabel(QStringLiteral("&Suchen:"), bar);
    caption->setBuddy(m_editSearchLogins);
    row->addWidget(caption);
    row->addWidget(m_editSearchLogins);
    row->addWidget(new QLabel(QStringLiteral("Sortiert nach:"), bar));
    // Holds a field name, not a caption, because its text goes into the statement as it is. The
    // start value makes the first list sort and search by user.
    m_labOrderBy = makeNamed<QLabel>("labOrderBy", QStringLiteral("USERKURZNAME"), bar);
    m_labOrderBy->setToolTip(QStringLiteral("Sortierung wählen durch Klick auf die Tabellen-Überschrift"));
    row->addWidget(m_labOrderBy);
    row->addStretch();
    // Keys typed in the search field pass through eventFilter first, which moves the grid row or
    // reruns the search.
    m_editSearchLogins->installEventFilter(this);
    // Position 0 puts the bar above whatever the layout already holds, although it is built later.
    pageLayout()->insertWidget(0, bar);
}

void LoginsPage::buildPurgePanel()
{
    auto* link =
        makeNamed<QLabel>("labAlteLoginsLoeschen",
                          QStringLiteral("<a href=\"AlteLoginsLoeschen\">Alte Einträge löschen!</a>"), this);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link target is only a dummy: the label emits the signal instead of opening it, and the
    // handler ignores the text.
    connect(link, &QLabel::linkActivated, this, [this] { labAlteLoginsLoeschenClick(); });
    pageLayout()->addWidget(link);

    m_panAlteLoginLoeschen = makeNamed<QWidget>("panAlteLoginLoeschen", this);
    auto* row = new QHBoxLayout(m_panAlteLoginLoeschen);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Löschen bis zum (einschl.):"), m_panAlteLoginLoeschen));
    m_editDatumAlteLoginsLoeschen =
        makeNamed<QDateEdit>("editDatumAlteLoginsLoeschen", m_panAlteLoginLoeschen);
    m_editDatumAlteLoginsLoeschen->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_editDatumAlteLoginsLoeschen->setCalendarPopup(true);
    row->addWidget(m_editDatumAlteLoginsLoeschen);
    auto* ok =
        makeNamed<QPushButton>("btnAlteLoginsLoeschenOK", QStringLiteral("OK"), m_panAlteLoginLoeschen);
    connect(ok, &QPushButton::clicked, this, &LoginsPage::btnAlteLoginsLoeschenOKClick);
    row->addWidget(ok);
    auto* cancel = makeNamed<QPushButton>("btnAlteLoginsLoeschenAbbruch", QStringLiteral("Abbruch"),
                                          m_panAlteLoginLoeschen);
    connect(cancel, &QPushButton::clicked, this, &LoginsPage::btnAlteLoginsLoeschenAbbruchClick);
    row->addWidget(cancel);
    row->addStretch();
    m_panAlteLoginLoeschen->hide();
    pageLayout()->addWidget(m_panAlteLoginLoeschen);
}

// Fills the combo box from the database and then reads the items back from it, so the caller gets
// the list in the same order as shown here.
QStringList LoginsPage::fillUserList()
{
    xFillCboUser(m_dm.qry1, m_cboLoginUser, true);
    QStringList items;
    for (int i = 0; i < m_cboLoginUser->count(); ++i)
        items << m_cboLoginUser->itemText(i);
    return items;
}

void LoginsPage::MakeSQLLogins()
{
    const BusyCursor busy;
    // Key and row count must be taken before the grid is opened again, since they describe the old
    // rows.
    const QVariant currentKey = m_grid->value(m_grid->currentRow(), kKeyField);
    const int rowsRead = m_grid->model()->fetchedRowCount();
    const QStringList lines = loginListStatement(m_labOrderBy->text(), m_editSearchLogins->text(),
                                                 m_cboLoginUser->currentText().trimmed());
    QString error;
    // No statement means that the sort field is no column of the list. The grid is emptied, so no
    // rows from an earlier sort field stay beside the message.
    if (lines.isEmpty()) {
        error = QStringLiteral("Nach \"%1\" kann nicht sortiert werden.").arg(m_labOrderBy->text());
        m_grid->clear();
    } else if (m_grid->open(m_dm.ADOConnection1, lines, error)) {
        if (currentKey.isValid())
            m_grid->selectRowWhere(kKeyField, currentKey, rowsRead);
        // Success leaves here; the message below is reached by the two failure paths alone.
        return;
    }
    showJournalError(error);
}

void LoginsPage::grdLoginTitleButtonClick(int column)
{
    const QString field = m_grid->fieldOfColumn(column);
    if (field.isEmpty())
        return;
    // Has to precede the reload, which takes the sort field from this label.
    m_labOrderBy->setText(field);
    MakeSQLLogins();
    // The marked title depends on the label's text, a change the header is not told about, so it
    // is redrawn by hand.
    m_grid->view()->horizontalHeader()->viewport()->update();
}

// Handles the search field's keys in two stages. A press may move the grid's current row while the
// focus stays in the field; a release may rerun the search, because by then the field holds the
// changed text.
bool LoginsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editSearchLogins)
        return PageWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Consumed here, so neither the field nor a parent widget acts on the press.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        // The result decides whether the field still gets the key: true means that it was used for
        // the grid.
        return moveGridRowByKey(m_grid->view(), key->key());
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key held down also sends releases marked as repeats; skipping them leaves one query,
        // at the real release.
        if (!key->isAutoRepeat() &&
            searchRerunsOnKeyRelease(*key, SearchKeyRule{ExcludedFunctionKeys::None, false}))
            MakeSQLLogins();
    }
    return false;
}

void LoginsPage::labAlteLoginsLoeschenClick()
{
    // Set anew at each click, so a date entered earlier is dropped. The step is 365 days, not a
    // calendar year: from 1 January after a leap year it leads to 2 January of that year.
    m_editDatumAlteLoginsLoeschen->setDate(uiServices().today().addDays(-365));
    m_panAlteLoginLoeschen->show();
}

void LoginsPage::btnAlteLoginsLoeschenAbbruchClick()
{
    m_panAlteLoginLoeschen->hide();
}

void LoginsPage::btnAlteLoginsLoeschenOKClick()
{
    // Read before the question opens, so the deletion uses the day that stood in the field when OK
    // was pressed.
    const QDate through = m_editDatumAlteLoginsLoeschen->date();
    {
        // Optional because a page without a timer has nothing to pause. The block ends the pause
        // on either answer, and after a yes this happens before the deletion starts.
        std::optional<AutoRefreshTimer::QuestionPause> pause;
        if (m_timer)
            pause.emplace(*m_timer);
        const int answer = xMessageDlg(
            QStringLiteral("Wollen Sie jetzt wirklich alle Login-Aktivitäten bis einschließlich [S] "
                           "löschen?"),
            {m_editDatumAlteLoginsLoeschen->text()}, MsgDlgType::Confirmation, mbYesNo);
        if (answer != mrYes)
            return;
    }
    // Carries the error text out of the block, so the busy cursor is already gone when the message
    // box opens.
    std::optional<QString> error;
    {
        const BusyCursor busy;
        try {
            const xQueryReset reset(m_dm.qry1);
            ExecQryAdo(m_dm.qry1, purgeLoginsStatement(through));
        } catch (const DbError& e) {
            error = e.text();
        }
    }
    if (error) {
        // Nothing was deleted: the list shown is still the stored one.
        showDbErrorText(QStringLiteral("Die Anmeldungen konnten nicht gelöscht werden:"), *error);
        // The panel stays open with its date, so the user can try again.
        return;
    }
    m_panAlteLoginLoeschen->hide();
    MakeSQLLogins();
}

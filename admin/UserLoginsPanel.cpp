/*
 * Keeps two login lists for one user: an editable grid over JyvUserAccounts and a read-only table
 * of the logins found in LOGINS. The constructor builds queries, models and views once; open()
 * then stores the user's ID and fills both lists. The stored ID is what the stamp callback writes
 * into new and posted rows, so open() has to come before a row is added. A double click on an
 * earlier login first posts what is pending and then appends a row holding that name.
 */
#include "admin/UserLoginsPanel.h"

#include "dialogs/DialogButtons.h"
#include "dialogs/EditorDialogBase.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Falls back to an empty name while there is no program state, so ERFUSER is then stamped with an
// empty text.
QString loggedInUser()
{
    const ProgramState* state = EditorDialogBase::programState();
    return state ? state->strKurzname : QString();
}

// ERFDAT and ERFUSER are read-only because the stamp callback overwrites them at every post;
// AccountName is the one column left to type in.
QList<EditableColumn> accountColumns()
{
    EditableColumn stamped(QStringLiteral("ERFDAT"), QStringLiteral("Erf./Geändert am"));
    stamped.readOnly = true;
    EditableColumn by(QStringLiteral("ERFUSER"), QStringLiteral("Erf./Geändert von"));
    by.readOnly = true;
    EditableColumn account(QStringLiteral("AccountName"), QStringLiteral("Anmeldung"));
    account.requiredMessage = QStringLiteral("Feld 'Anmeldung' muss einen Wert haben.");
    return {account, stamped, by};
}

} // namespace

UserLoginsPanel::UserLoginsPanel(QWidget* parent, DbConnection* connection)
    : QWidget(parent), m_accounts(makeNamed<AdoQuery>("qryJyvUserAccounts", this)),
      m_logins(makeNamed<AdoQuery>("qryLogins", this))
{
    m_accounts->setConnection(connection);
    m_logins->setConnection(connection);
    m_model = new EditableGridModel(m_accounts, QStringLiteral("JyvUserAccounts"), {QStringLiteral("ID")},
                                    accountColumns(), this);
    // Captures the panel and not the ID, so each call reads the m_userId of the latest open(). The
    // time is set to midnight: a post at 14:35 stores today at 00:00.
    const auto stamp = [this](AdoQuery& row) {
        row.fieldByName(QStringLiteral("JYVUSER_ID")).setValue(m_userId);
        row.fieldByName(QStringLiteral("ERFDAT")).setValue(QDateTime(uiServices().today(), QTime(0, 0)));
        row.fieldByName(QStringLiteral("ERFUSER")).setValue(loggedInUser());
    };
    // The same stamp serves twice: as the defaults of a new row and again right before a post. The
    // second use also covers changed rows, which thereby take on the current date and editor.
    m_model->setNewRowDefaults(stamp);
    m_model->setBeforePost(stamp);

    m_grid = makeNamed<EditableGridView>("grdJyvUserAccounts", this);
    m_grid->setGridModel(m_model);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_navigator =
        new GridNavigator(m_grid, {NavButton::Neu, NavButton::Speichern, NavButton::Loeschen}, this);
    m_navigator->setAppendOnNew(true);
    // No user is open yet and m_userId is 0; open() enables the button once a saved user is shown.
    btnNeu()->setEnabled(false);

    m_previousModel = new DataSetModel(m_logins, this);
    // AccountName has to stay column 0, because addPreviousLogin() reads the login from there
    // whichever cell was clicked.
    m_previousModel->setColumns({{QStringLiteral("AccountName"), QStringLiteral("Anmeldung"), 30},
                                 {QStringLiteral("PCNAME"), QStringLiteral("Rechner"), 30}});
    m_previous = makeNamed<QTableView>("grdLogins", this);
    m_previous->setModel(m_previousModel);
    m_previous->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_previous->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_previous->horizontalHeader()->setStretchLastSection(true);

    auto* note = makeNamed<QLabel>(
        "labAnmeldungenHinweis",
        QStringLiteral(
            "Diese(r) Benutzer(in) kann sich an QUORAN nur mit den unten gezeigten "
            "<b>Windows-Anmeldungen</b> anmelden. An welchem Rechner ist dabei egal.<BR><BR>Wenn es "
            "<b>keine</b> Anmeldungen hier gibt, kann sich der/die Benutzer/in mit <b>jeder</b> "
            "Windows-Anmeldung an QUORAN anmelden."),
        this);
    note->setTextFormat(Qt::RichText);
    note->setWordWrap(true);
    auto* help = namedButton(this, QStringLiteral("btnHilfeAnmeldungen"), QStringLiteral("Hilfe"));
    connect(help, &QPushButton::clicked, this, [] {
        EditorDialogBase::showHelpPage(
            QStringLiteral("QUORAN_Benutzerverwaltung,_Zugriffssteuerung#Anmeldungen"));
    });

    auto* permitted = new QVBoxLayout;
    permitted->addWidget(m_navigator);
    permitted->addWidget(m_grid, 1);
    auto* previous = new QVBoxLayout;
    previous->addWidget(new QLabel(QStringLiteral("Bisherige Anmeldungen:"), this));
    previous->addWidget(m_previous, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(note);
    side->addWidget(help);
    side->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->addLayout(permitted, 2);
    row->addLayout(previous, 1);
    row->addLayout(side, 1);

    connect(m_previous, &QTableView::doubleClicked, this, &UserLoginsPanel::addPreviousLogin);
}

QPushButton* UserLoginsPanel::btnNeu() const
{
    return m_navigator->button(NavButton::Neu);
}

void UserLoginsPanel::open(int userId, const QString& shortName)
{
    // Set before the statement is opened, since the stamp callback and the double click both rely
    // on it.
    m_userId = userId;
    btnNeu()->setEnabled(userId > 0);
    // For an ID of 0 the lambda closes the model and returns, which leaves the lambda and not
    // open(): the earlier logins are still looked up by short name.
    const bool accountsRead = m_grid->run(
        [&] {
            if (userId <= 0) {
                m_model->close(); // the logins of a user not yet saved would belong to nobody
                return;
            }
            m_model->openStatement(
                {QStringLiteral("SELECT * FROM ~JyvUserAccounts where JYVUSER_ID=") + GetSQLInt(userId),
                 QStringLiteral("order by AccountName")});
        },
        QStringLiteral("Die Anmeldenamen des Benutzers konnten nicht gelesen werden:"));
    if (!accountsRead)
        return; // said once; the earlier logins are not read after a refusal
    // LOGINS is matched by short name, not by ID. The distinct covers both columns, so one login
    // used on two computers gives two rows, used twice on the same computer just one.
    m_grid->run(
        [&] {
            OpenQryAdo(m_logins, {QStringLiteral("select distinct AccountName,PCNAME from ~LOGINS"),
                                  QStringLiteral("where USERKURZNAME=") + GetSQLStringExact(shortName),
                                  QStringLiteral("and AccountName is not NULL"),
                                  QStringLiteral("order by AccountName")});
        },
        QStringLiteral("Die früheren Anmeldungen des Benutzers konnten nicht gelesen werden:"));
}

bool UserLoginsPanel::postPending()
{
    return m_grid->postPending();
}

bool UserLoginsPanel::postPendingOnClose()
{
    return m_grid->postPendingOnClose();
}

void UserLoginsPanel::addPreviousLogin(const QModelIndex& index)
{
    // The order matters: postPending() runs only with a saved user and a valid row, and a refused
    // post ends the double click without adding anything.
    if (m_userId <= 0 || !index.isValid() || !postPending())
        return;
    const QString account = m_previousModel->index(index.row(), 0).data(Qt::EditRole).toString();
    m_grid->run(
        [&] {
            // The name is written to currentRow(), so this relies on appendRow() having made the
            // new row the current one.
            m_model->appendRow();
            m_model->setFieldValue(m_model->currentRow(), QStringLiteral("AccountName"), account);
        },
        GridHeading::kNewRow);
}

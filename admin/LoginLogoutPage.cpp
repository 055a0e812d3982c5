/*
 * Shows the login and logout counts per user and day and colours the rows where the two differ.
 * The user list is filled from outside through setUserList; the refresh button builds the
 * statement for the chosen user and opens the grid with it. A proxy between the grid's data and
 * its view adds the colours at drawing time, so the statement need not mark the rows.
 */
#include "admin/LoginLogoutPage.h"

#include "admin/LoginJournalSql.h"
#include "admin/UserListBar.h"
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QComboBox>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Days whose logins and logouts differ in yellow with red text.
class LoginCountsProxy : public QIdentityProxyModel
{
public:
    // Answers the two colour roles itself and passes the rest on. The test looks at the row alone,
    // so a day with 3 logins and 2 logouts is coloured in full, whichever cell is asked for.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && differs(index.row()))
            return role == Qt::BackgroundRole ? QColor(Qt::yellow) : QColor(Qt::red);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // Finds the column by field name, so moving columns does not disturb the comparison. A field
    // that is not there gives an invalid value.
    QVariant count(int row, const char* field) const
    {
        const QAbstractItemModel* source = sourceModel();
        const int column = fieldColumn(source, QLatin1String(field));
        return column < 0 ? QVariant() : source->data(source->index(row, column), Qt::EditRole);
    }
    bool differs(int row) const
    {
        // An invalid or null count converts to 0: 2 logins against no logout value differ, while
        // two missing values count as equal.
        return count(row, "AnzahlLogins").toLongLong() != count(row, "AnzahlLogouts").toLongLong();
    }
};

} // namespace

QList<GridColumn> loginCountColumns()
{
    // The two count fields are looked up under these same names by the colouring proxy, so a
    // rename has to be made in both places.
    return {{QStringLiteral("USERKURZNAME"), QStringLiteral("User"), 24},
            {QStringLiteral("DATUM"), QStringLiteral("Datum"), 14},
            {QStringLiteral("AnzahlLogins"), QStringLiteral("Anzahl Logins"), 16},
            {QStringLiteral("AnzahlLogouts"), QStringLiteral("Anzahl Logouts"), 18}};
}

LoginLogoutPage::LoginLogoutPage(ProgramState& /*state*/, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLoginLogout"), parent), m_dm(dm),
      m_cboUserLoginOut(addUserListBar(this, pageLayout(), "cboUserLoginOut")),
      m_grid(new JournalGrid(QStringLiteral("qryLoginLogout"), QStringLiteral("grdLoginLogout"),
                             loginCountColumns(), {}, this, new LoginCountsProxy))
{
    // Every batch would aggregate the journal again: after the first screen the rest
    // of the groups is read in one pass.
    m_grid->model()->setReadsRestInOnePass(true);
    auto* refresh = makeNamed<QPushButton>("btnLoginLogoutRefresh", QStringLiteral("Aktualisieren"), this);
    connect(refresh, &QPushButton::clicked, this, &LoginLogoutPage::btnLoginLogoutRefreshClick);
    pageLayout()->addWidget(refresh, 0, Qt::AlignLeft);
    pageLayout()->addWidget(m_grid->view(), 1);
    pageLayout()->addWidget(new QLabel(
        QStringLiteral("Diese Tabelle zeigt die Anmeldungen und Abmeldungen an einem bestimmten Tag."),
        this));
}

// Replaces the whole list, so a user chosen earlier does not stay chosen.
void LoginLogoutPage::setUserList(const QStringList& users)
{
    m_cboUserLoginOut->clear();
    m_cboUserLoginOut->addItems(users);
}

// An empty entry in the user list leaves the statement without a user filter, so the counts of all
// users are read.
void LoginLogoutPage::btnLoginLogoutRefreshClick()
{
    const BusyCursor busy;
    QString error;
    if (!m_grid->open(m_dm.ADOConnection1, loginLogoutStatement(m_cboUserLoginOut->currentText().trimmed()),
                      error))
        showJournalError(error);
}

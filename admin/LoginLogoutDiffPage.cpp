/*
 * Lists, per user, the days from a chosen date on whose login and logout counts differ. The
 * constructor only lays out the date field, the button and the grid and runs no query. The
 * button's handler turns the date into a statement and opens the grid with it on the connection of
 * the data module. The grid takes its columns from loginCountColumns, so a change to that list
 * also shows here.
 */
#include "admin/LoginLogoutDiffPage.h"

#include "admin/LoginJournalSql.h"
#include "admin/LoginLogoutPage.h"
#include "lib/db/DataModul.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

LoginLogoutDiffPage::LoginLogoutDiffPage(ProgramState& /*state*/, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLoginLogoutDiff"), parent), m_dm(dm),
      m_editLoginLogoutDiffAb(makeNamed<QDateEdit>("editLoginLogoutDiffAb", uiServices().today(), this)),
      m_grid(new JournalGrid(QStringLiteral("qryLoginLogoutDiff"), QStringLiteral("grdLoginLogoutDiff"),
                             loginCountColumns(), {}, this))
{
    // Every batch would aggregate the journal again: after the first screen the rest
    // of the groups is read in one pass.
    m_grid->model()->setReadsRestInOnePass(true);
    m_editLoginLogoutDiffAb->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_editLoginLogoutDiffAb->setCalendarPopup(true);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Ab:"), bar);
    caption->setBuddy(m_editLoginLogoutDiffAb);
    row->addWidget(caption);
    // The field was made in the initializer list, before the bar existed, so the page was its
    // first parent.
    m_editLoginLogoutDiffAb->setParent(bar);
    row->addWidget(m_editLoginLogoutDiffAb);
    auto* refresh = makeNamed<QPushButton>("btnLoginLogoutDiffRefresh", QStringLiteral("Aktualisieren"), bar);
    connect(refresh, &QPushButton::clicked, this, &LoginLogoutDiffPage::btnLoginLogoutDiffRefreshClick);
    row->addWidget(refresh);
    row->addStretch();
    pageLayout()->addWidget(bar);
    pageLayout()->addWidget(m_grid->view(), 1);
    pageLayout()->addWidget(
        new QLabel(QStringLiteral("Diese Tabelle zeigt die Differenzen zwischen Anmeldung und "
                                  "Abmeldung an einem bestimmten Tag."),
                   this));
}

// Uses the date as it stands at the click; changing the date alone reruns nothing, because no
// signal of the field is connected here.
void LoginLogoutDiffPage::btnLoginLogoutDiffRefreshClick()
{
    const BusyCursor busy;
    QString error;
    // A false result means that the grid could not be opened, and error then carries the text to
    // show.
    if (!m_grid->open(m_dm.ADOConnection1, loginLogoutDiffStatement(m_editLoginLogoutDiffAb->date()), error))
        showJournalError(error);
}

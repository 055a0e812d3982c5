#include "app/ConnectionPage.h"

#include "lib/NamedWidget.h"
#include "lib/ProgramState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

ConnectionPage::ConnectionPage(const ProgramState& state, QWidget* parent)
    : PageWidget(QStringLiteral("tsConnetion"), parent), m_state(state)
{
    auto* box = makeNamed<QGroupBox>("grpConnection", QStringLiteral("Verbindung"), this);
    auto* form = new QFormLayout(box);
    m_EditAlias = addEdit(form, box, "EditAlias", QStringLiteral("Alias:"));
    m_cboDBDriver = makeNamed<QComboBox>("cboDBDriver", box);
    m_cboDBDriver->setEditable(true);
    m_cboDBDriver->addItems({QStringLiteral("MSSQL"), QStringLiteral("MYSQL"), QStringLiteral("ORACLE"),
                             QStringLiteral("SQLITE")});
    form->addRow(QStringLiteral("Treiber:"), m_cboDBDriver);
    m_editDBServer = addEdit(form, box, "editDBServer", QStringLiteral("Server:"));
    m_editDatabaseName = addEdit(form, box, "editDatabaseName", QStringLiteral("Datenbank:"));
    m_editPreFix = addEdit(form, box, "editPreFix", QStringLiteral("Tabellen-Präfix:"));
    m_chkUseWindowsSecure =
        makeNamed<QCheckBox>("chkUseWindowsSecure", QStringLiteral("Windows-Anmeldung verwenden"), box);
    form->addRow(QString(), m_chkUseWindowsSecure);
    m_editDBUser = addEdit(form, box, "editDBUser", QStringLiteral("Benutzer:"));
    m_editDBPasswort = addEdit(form, box, "editDBPasswort", QStringLiteral("Passwort:"));
    m_editDBPasswort->setEchoMode(QLineEdit::Password);
    pageLayout()->addWidget(box);
    pageLayout()->addStretch();
}

QLineEdit* ConnectionPage::addEdit(QFormLayout* form, QWidget* parent, const char* name,
                                   const QString& caption)
{
    auto* edit = makeNamed<QLineEdit>(name, parent);
    form->addRow(caption, edit);
    return edit;
}

void ConnectionPage::showSettings()
{
    m_EditAlias->setText(m_state.strDataBase);
    m_editDatabaseName->setText(m_state.strDatabaseName);
    m_chkUseWindowsSecure->setChecked(!m_state.bUseSQLUser);
    m_editDBServer->setText(m_state.strSQLServerName);
    m_cboDBDriver->setCurrentText(m_state.sDriverID);
    m_editPreFix->setText(m_state.strTblPrefix);
    m_editDBUser->setText(m_state.sSQLUser);
    m_editDBPasswort->setText(m_state.sSQLPW);
}

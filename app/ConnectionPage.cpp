/*
 * Lets the user repair a failed database connection at program start. showSettings() copies the
 * connection settings from the program state into the fields; the test button connects with what
 * the fields then hold. Only after a successful attempt are the tested values written back to the
 * state and connected() emitted, so a failed attempt leaves the state as it was. The text at the
 * top combines the reason for the failure with a sentence about the INI file and is rebuilt each
 * time the settings are shown.
 */
#include "app/ConnectionPage.h"

#include "lib/db/DataModul.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xAdoConnection.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Word wrap lets the long sentences break within the page instead of forcing its width.
QLabel* explanation(const char* name, const QString& text, QWidget* parent)
{
    auto* label = makeNamed<QLabel>(name, text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Builds the page with empty fields; showSettings() has to be called to fill them.
ConnectionPage::ConnectionPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsConnetion"), parent), m_state(state), m_dm(dm)
{
    m_labConnectionInfo = explanation("labConnectionInfo", QString(), this);
    // The label must exist before this call, which writes into it. A failed connection is the
    // reason assumed at first; explainUnreadableDatabase() replaces it.
    explain(
        QStringLiteral("Die Verbindung zur Datenbank konnte beim Programmstart nicht hergestellt werden."));
    pageLayout()->addWidget(m_labConnectionInfo);
    auto* box = makeNamed<QGroupBox>("grpConnection", QStringLiteral("Verbindung"), this);
    auto* form = new QFormLayout(box);
    m_EditAlias = addEdit(form, box, "EditAlias", QStringLiteral("Name der Datenquelle:"));
    m_cboDBDriver = makeNamed<QComboBox>("cboDBDriver", box);
    // Editable: a type the INI names and the list lacks still shows as written.
    m_cboDBDriver->setEditable(true);
    // The empty first entry makes the box start without a database type.
    m_cboDBDriver->addItems({QString(), QStringLiteral("MSSQL"), QStringLiteral("MYSQL"),
                             QStringLiteral("ORACLE"), QStringLiteral("SQLITE")});
    form->addRow(QStringLiteral("Datenbank-Typ:"), m_cboDBDriver);
    m_editDBServer = addEdit(form, box, "editDBServer", QStringLiteral("Datenbank Server-Name:"));
    m_editPreFix = addEdit(form, box, "editPreFix", QStringLiteral("Tabellen-Prefix:"));
    m_editDBUser = addEdit(form, box, "editDBUser", QStringLiteral("Datenbank-User:"));
    m_editDBPasswort = makeNamed<QLineEdit>("editDBPasswort", box);
    m_editDBPasswort->setEchoMode(QLineEdit::Password);
    m_btnConnectionShowPassword =
        makeNamed<QPushButton>("btnConnectionShowPassword", QStringLiteral("Passwort anzeigen"), box);
    // The field and its button share one form row, with the spare width going to the field.
    auto* password = new QHBoxLayout;
    password->addWidget(m_editDBPasswort, 1);
    password->addWidget(m_btnConnectionShowPassword);
    form->addRow(QStringLiteral("Datenbank-Passwort:"), password);
    m_editDatabaseName = addEdit(form, box, "editDatabaseName", QStringLiteral("Datenbank-Name:"));
    m_chkUseWindowsSecure = makeNamed<QCheckBox>(
        "chkUseWindowsSecure", QStringLiteral("Windows-Anmeldung benutzen (Trusted Security)"), box);
    form->addRow(QString(), m_chkUseWindowsSecure);
    form->addRow(QString(),
                 explanation("labConnectionFields",
                             QStringLiteral("Bei SQLITE ist der Datenbank-Name der Pfad der "
                                            "Datenbankdatei; Server, User und Passwort bleiben leer."),
                             box));
    pageLayout()->addWidget(box);

    m_btnSQLTextConnection =
        makeNamed<QPushButton>("btnSQLTextConnection", QStringLiteral("Verbindung testen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnSQLTextConnection);
    buttons->addStretch();
    pageLayout()->addLayout(buttons);
    pageLayout()->addWidget(explanation(
        "labConnectionTest",
        QStringLiteral(
            "\"Verbindung testen\" verbindet mit den eingetragenen Werten. Gelingt die Verbindung, "
            "wird der Programmstart abgeschlossen und diese Seite ausgeblendet. Die INI-Datei "
            "bleibt unverändert."),
        this));
    pageLayout()->addStretch();

    connect(m_btnSQLTextConnection, &QPushButton::clicked, this, &ConnectionPage::btnSQLTextConnectionClick);
    connect(m_btnConnectionShowPassword, &QPushButton::clicked, this,
            &ConnectionPage::btnConnectionShowPasswordClick);
}

// Covers the other kind of failed start, where the connection stands but the tables cannot be
// read. The reason is kept, so a later showSettings() repeats it and not the one set by the
// constructor.
void ConnectionPage::explainUnreadableDatabase(const QString& databaseName)
{
    explain(QStringLiteral(
                "Die Verbindung zur Datenbank \"%1\" besteht, aber beim Programmstart ließen sich ihre "
                "Tabellen nicht lesen: Sie ist keine Datenbank dieses Programms, oder es fehlen ihr "
                "Tabellen.")
                .arg(databaseName));
}

void ConnectionPage::explain(const QString& what)
{
    // Kept so that showSettings() can build the text again; by then the INI path may be a
    // different one or the file may have appeared.
    m_what = what;
    const QString ini = QDir::toNativeSeparators(m_state.strIniFile);
    // Only a path that is set but has no file on disk leads to the sentence about default
    // settings.
    const QString settings =
        m_state.strIniFile.isEmpty() || QFileInfo::exists(m_state.strIniFile)
            ? QStringLiteral("Unten stehen die Einstellungen aus der INI-Datei \"%1\".").arg(ini)
            : QStringLiteral("Die INI-Datei \"%1\" gibt es nicht; unten stehen die Voreinstellungen.")
                  .arg(ini);
    m_labConnectionInfo->setText(
        what + QLatin1Char(' ') + settings +
        QStringLiteral(" Bis eine lesbare Datenbank verbunden ist, sind nur diese Seite "
                       "und die Tools nutzbar."));
}

// The new field belongs to parent, so the caller keeps a plain pointer and deletes nothing.
QLineEdit* ConnectionPage::addEdit(QFormLayout* form, QWidget* parent, const char* name,
                                   const QString& caption)
{
    auto* edit = makeNamed<QLineEdit>(name, parent);
    form->addRow(caption, edit);
    return edit;
}

void ConnectionPage::showSettings()
{
    // Passes the stored reason in again to bring the INI sentence up to date. The lines after it
    // overwrite whatever was typed into the fields.
    explain(m_what);
    m_EditAlias->setText(m_state.strDataBase);
    m_editDatabaseName->setText(m_state.strDatabaseName);
    // The box means the opposite of the stored flag: bUseSQLUser false shows it ticked. The test
    // button's handler turns it round again.
    m_chkUseWindowsSecure->setChecked(!m_state.bUseSQLUser);
    m_editDBServer->setText(m_state.strSQLServerName);
    m_cboDBDriver->setCurrentText(m_state.sDriverID);
    m_editPreFix->setText(m_state.strTblPrefix);
    m_editDBUser->setText(m_state.sSQLUser);
    m_editDBPasswort->setText(m_state.sSQLPW);
}

void ConnectionPage::btnSQLTextConnectionClick()
{
    // Both values are read once and used for the attempt and for the state, so what is stored is
    // what was tested.
    const QString driver = m_cboDBDriver->currentText();
    const bool useSqlUser = !m_chkUseWindowsSecure->isChecked();
    int iErrorCode = 0;
    QString sErrorMessage;
    {
        // The block limits the busy cursor to the attempt; it is gone before the message box can
        // open.
        BusyCursor busy;
        xMakeADOConnection(m_dm.ADOConnection1, m_state.strIniFile, driver, useSqlUser, m_editDBUser->text(),
                           m_editDBPasswort->text(), m_editDatabaseName->text(), m_editDBServer->text(),
                           m_state.iMySQLConncetionVariante, 0, iErrorCode, sErrorMessage,
                           m_state.strDataBase);
    }
    // A code above 0 means failure. The typed values stay in the fields, ready to be corrected and
    // tried again.
    if (iErrorCode > 0) {
        uiServices().messageDlg(QStringLiteral("Error:\n") + sErrorMessage, MsgDlgType::Warning, mbOK);
        return;
    }
    // The program goes on with the connection as typed.
    m_state.sDriverID = driver;
    m_state.bUseSQLUser = useSqlUser;
    m_state.sSQLUser = m_editDBUser->text();
    m_state.sSQLPW = m_editDBPasswort->text();
    m_state.strDatabaseName = m_editDatabaseName->text();
    m_state.strSQLServerName = m_editDBServer->text();
    // Emitted last, so that whoever continues the program start finds the tested values already in
    // the state.
    Q_EMIT connected();
}

void ConnectionPage::btnConnectionShowPasswordClick()
{
    // Works in one direction: further clicks change nothing, and the password stays readable in
    // the field.
    m_editDBPasswort->setEchoMode(QLineEdit::Normal);
}

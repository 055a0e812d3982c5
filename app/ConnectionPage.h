#pragma once

#include "lib/ui/PageWidget.h"

class QCheckBox;
class QFormLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ProgramState;
class TDM;

// The page "Connection" (tsConnetion): the connection settings read from the INI, and a
// connection test with changed values. Its tab shows only after a failed connection.
class ConnectionPage : public PageWidget
{
    Q_OBJECT

public:
    ConnectionPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // Shows the settings as the INI gave them.
    void showSettings();
    // Says that the connection to the database was made but its tables could not be read.
    void explainUnreadableDatabase(const QString& databaseName);

    // "Verbindung testen": connects the data module with the values shown. A failure
    // is shown ("Error:" and the library's text); on success the program's state takes
    // the values and connected() follows.
    void btnSQLTextConnectionClick();
    // Shows the password in plain text.
    void btnConnectionShowPasswordClick();

Q_SIGNALS:
    // The data module is connected with the values of the page.
    void connected();

private:
    // The explanation above the settings: what went wrong, and which INI file they come from.
    void explain(const QString& what);
    static QLineEdit* addEdit(QFormLayout* form, QWidget* parent, const char* name, const QString& caption);

    ProgramState& m_state;
    TDM& m_dm;
    QLabel* m_labConnectionInfo = nullptr;
    QString m_what;
    QLineEdit* m_EditAlias = nullptr;
    QLineEdit* m_editDatabaseName = nullptr;
    QLineEdit* m_editDBServer = nullptr;
    QComboBox* m_cboDBDriver = nullptr;
    QLineEdit* m_editPreFix = nullptr;
    QLineEdit* m_editDBUser = nullptr;
    QLineEdit* m_editDBPasswort = nullptr;
    QCheckBox* m_chkUseWindowsSecure = nullptr;
    QPushButton* m_btnConnectionShowPassword = nullptr;
    QPushButton* m_btnSQLTextConnection = nullptr;
};

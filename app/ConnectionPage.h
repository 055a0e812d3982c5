#pragma once

#include "lib/PageWidget.h"

class QCheckBox;
class QFormLayout;
class QComboBox;
class QLineEdit;
struct ProgramState;

// The page "Connection" (tsConnetion): the connection settings read from the INI. Its tab
// shows only after a failed connection; it needs no database.
class ConnectionPage : public PageWidget
{
    Q_OBJECT

public:
    explicit ConnectionPage(const ProgramState& state, QWidget* parent = nullptr);

    // Shows the settings as the INI gave them.
    void showSettings();

private:
    static QLineEdit* addEdit(QFormLayout* form, QWidget* parent, const char* name, const QString& caption);

    const ProgramState& m_state;
    QLineEdit* m_EditAlias = nullptr;
    QLineEdit* m_editDatabaseName = nullptr;
    QLineEdit* m_editDBServer = nullptr;
    QComboBox* m_cboDBDriver = nullptr;
    QLineEdit* m_editPreFix = nullptr;
    QLineEdit* m_editDBUser = nullptr;
    QLineEdit* m_editDBPasswort = nullptr;
    QCheckBox* m_chkUseWindowsSecure = nullptr;
};

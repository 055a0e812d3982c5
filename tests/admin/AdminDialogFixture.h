#pragma once

// What the tests of the user administration's dialogs share: the program state with
// a profile in a temporary folder, a fresh database of the row's backend, and
// direct reads and writes on it.
#include "dialogs/EditorDialogBase.h"
#include "lib/db/DataModul.h"
#include "lib/ui/ProgramState.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class AdminDialogFixture
{
public:
    AdminDialogFixture()
    {
        resetState();
        EditorDialogBase::setProgramState(&m_state);
    }
    // A program state of the administrator ADMIN with the profile in the temporary
    // folder; everything else as a new state has it.
    void resetState()
    {
        m_state = ProgramState();
        m_state.strUserProfile = m_dir.filePath(QStringLiteral("ADMIN.JUP"));
        m_state.strKurzname = QStringLiteral("ADMIN");
    }
    ~AdminDialogFixture() { EditorDialogBase::setProgramState(nullptr); }

    ProgramState& state() { return m_state; }
    TDM* dm() const { return m_db.dm.get(); }
    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }

    // A fresh database of the running row's backend; false (test failed) without one.
    bool connect(const QString& backend)
    {
        m_db = testsupport::connectDataModule(backend);
        return m_db.dm != nullptr;
    }
    void disconnect() { m_db.dm.reset(); }

    bool exec(const QString& sql)
    {
        QSqlQuery q(database());
        if (q.exec(sql))
            return true;
        QTest::qFail(qPrintable(q.lastError().text() + QStringLiteral(" / ") + sql), __FILE__, __LINE__);
        return false;
    }
    // Rows of a query as "a|b|c" texts (NULL as "NULL").
    QStringList rows(const QString& sql) const { return testsupport::queryRows(database(), sql); }

    static bool showActive(QWidget& w)
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }

private:
    QTemporaryDir m_dir;
    ProgramState m_state;
    testsupport::ConnectedDataModule m_db;
};

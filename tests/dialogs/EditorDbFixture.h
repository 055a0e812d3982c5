#pragma once

// A fresh database with its data module for one test of an editor dialog, the
// program state the dialogs read, and the dialog opened as the tree opens it.
#include "dialogs/EditorDialogBase.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/db/xAdoBib.h"
#include "lib/ui/ProgramState.h"
#include "tests/support/TestDataModule.h"

#include <QLabel>
#include <QSqlDatabase>
#include <QTest>

#include <memory>

class EditorDbFixture
{
public:
    // In init(): connects to a fresh database of the backend and installs the state.
    bool start(const QString& backend)
    {
        m_dm = testsupport::connectDataModule(backend).dm;
        m_state = ProgramState();
        EditorDialogBase::setProgramState(&m_state);
        return m_dm != nullptr;
    }
    // In cleanup().
    void stop()
    {
        EditorDialogBase::setProgramState(nullptr);
        m_dm.reset();
    }

    TDM* dm() const { return m_dm.get(); }
    AdoQuery* q() const { return m_dm->qry1; }
    QSqlDatabase db() const { return m_dm->ADOConnection1->database(); }
    ProgramState& state() { return m_state; }
    void exec(const QStringList& lines) const { ExecQryAdo(q(), lines); }

    // The dialog on the parameter query, in edit mode (labBearb visible) or select
    // mode, shown and active.
    template <class Dialog> std::unique_ptr<Dialog> open(bool editMode = true) const
    {
        auto dlg = std::make_unique<Dialog>(nullptr, q());
        dlg->labBearb()->setVisible(editMode);
        dlg->show();
        if (!QTest::qWaitForWindowActive(dlg.get()))
            qWarning("dialog not active");
        return dlg;
    }

private:
    std::unique_ptr<TDM> m_dm;
    ProgramState m_state;
};

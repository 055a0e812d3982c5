// Every dialog that reads when it opens, opened while another connection locks the
// database (SQLite: BEGIN EXCLUSIVE; MariaDB: LOCK TABLES, the program waiting 1 s):
// it says so at most once, with a German first line and the database's text after it.
// Then the lock ends and the dialog is left by OK, "Abbrechen", Esc or the close box:
// it closes, OK is off or writes back only what was read, so that with nothing typed
// no stored row of the demo data changes, and nothing further is reported.
#include "admin/DInputUser.h"
#include "app/StartupSteps.h"
#include "dialogs/EditorDialogBase.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/ui/ProgramState.h"
#include "paramtree/DispatchTypes.h"
#include "tests/dialogs/DialogExits.h"
#include "tests/dialogs/EveryDialog.h"
#include "tests/dialogs/TreeNodeRun.h"
#include "tests/support/DatabaseRefusal.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <variant>

using testsupport::DatabaseRefusal;

namespace {

using testsupport::Way;
using testsupport::wayName;

// The strict fake, except that errors, warnings and notes are collected: how a dialog
// answers a refused read (a warning, or not opening at all) is up to the dialog.
class CollectingUi : public testsupport::FakeUiServices
{
public:
    QStringList shown;
    int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                   const QString& caption) override
    {
        if (type == MsgDlgType::Error || type == MsgDlgType::Warning || type == MsgDlgType::Information) {
            shown << text;
            return mrOk;
        }
        // A question after OK (take prices over?) is answered No: nothing more is done.
        if (type == MsgDlgType::Confirmation)
            return mrNo;
        return FakeUiServices::messageDlg(text, type, buttons, caption);
    }
};

// Every dialog, and the user page's editor.
EditorFactory everyEditor()
{
    EditorFactory factory = testsupport::everyDialog();
    // The user page's editor, for a new user and for MAYER (id 2, with branches).
    factory.add(QStringLiteral("TDlgInputUser"), [](QWidget* owner) {
        auto dialog = std::make_unique<TDlgInputUser>(owner, DM);
        dialog->setValues(UserEditorValues{});
        return dialog;
    });
    factory.add(QStringLiteral("TDlgInputUser MAYER"), [](QWidget* owner) {
        auto dialog = std::make_unique<TDlgInputUser>(owner, DM);
        UserEditorValues mayer;
        mayer.i_JYVUSER_ID = 2;
        mayer.sKurzname = QStringLiteral("MAYER");
        dialog->setValues(mayer);
        return dialog;
    });
    return factory;
}

// How a dialog is opened: by its node of the tree (the entry reads and writes around
// it as it does for a person), else on its own.
struct Opening
{
    int node = 0;
    QString className;
};

QString entryClass(const dispatch::EntrySpec& entry)
{
    if (const auto* editor = std::get_if<dispatch::EditorSpec>(&entry))
        return editor->className;
    if (std::holds_alternative<dispatch::InputSpec>(entry))
        return QStringLiteral("TDlgInput");
    if (std::holds_alternative<dispatch::ChoiceSpec>(entry))
        return QStringLiteral("CheckListDialog");
    return {};
}

// Every node that opens a dialog, and every dialog class no node opens.
QList<Opening> everyOpening()
{
    QList<Opening> openings;
    QSet<QString> byNode;
    const dispatch::DispatchTable table = dispatch::standardDispatchTable();
    for (int node = 1; node < 1000; ++node) {
        const dispatch::EntrySpec* entry = table.find(node);
        const QString className = entry ? entryClass(*entry) : QString();
        if (className.isEmpty())
            continue;
        openings.append({node, className});
        byNode.insert(className);
    }
    for (const QString& className : everyEditor().classNames())
        if (!byNode.contains(className))
            openings.append({0, className});
    return openings;
}

// Dialogs for the MariaDB rows, where every refused statement waits a second: one of
// each kind of base and opening.
const QSet<QString> kMariadbSample{
    QStringLiteral("TDlgMwst"),        QStringLiteral("TDlgFirmenstamm"), QStringLiteral("CheckListDialog"),
    QStringLiteral("TDlgSuchJyvUser"), QStringLiteral("TDlgInputUser"),
};

} // namespace

class TestLockedDialogs : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;
    QString m_backend;
    std::unique_ptr<DatabaseRefusal> m_refusal;
    ProgramState m_loaded; // as the program reads it at its start
    ProgramState m_state;
    QTemporaryDir m_dir;
    EditorFactory m_editors = everyEditor();

    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }

    // Every row of every table, by table.
    QMap<QString, QStringList> storedRows() const
    {
        QMap<QString, QStringList> rows;
        for (const QString& table : database().tables(QSql::Tables)) {
            QStringList tableRows =
                testsupport::queryRows(database(), QStringLiteral("SELECT * FROM ") + table);
            tableRows.sort();
            rows.insert(table, tableRows);
        }
        return rows;
    }

    // One demo database per backend for the whole table: a row that changed it fails.
    bool connect(const QString& backend)
    {
        if (m_db.dm && m_backend == backend)
            return true;
        m_refusal.reset();
        m_db = testsupport::connectDataModule(backend);
        if (!m_db.dm)
            return false;
        QString error;
        if (!testsupport::loadDemoData(m_db.database, &error)) {
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
            return false;
        }
        // A stored value that differs from its default, so that a default taken for a
        // refused read shows.
        if (!testsupport::execSql(database(), "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMINT1) "
                                              "VALUES ('TransGenehmZeit', '1', 14)"))
            return false;
        m_loaded = ProgramState();
        m_loaded.strKurzname = QStringLiteral("ADMIN");
        m_loaded.strUserProfile = m_dir.filePath(QStringLiteral("ADMIN.JUP"));
        GetParameter(m_loaded, m_db.dm->qry1);
        m_refusal = std::make_unique<DatabaseRefusal>(m_db.database);
        if (!m_refusal->ok() || !m_refusal->shortenWaits(database()))
            return false;
        // SQLite: refused at once instead of after a short wait, for a fast table.
        if (backend == QLatin1String("sqlite") &&
            !testsupport::execSql(database(), "PRAGMA busy_timeout = 0"))
            return false;
        m_backend = backend;
        return true;
    }

    // The message of a refused read: what could not be done, then the database's text. The
    // suite's own label "Fehler:" may stand above the sentence.
    void verifyExplained(const QString& message) const
    {
        QVERIFY2(m_refusal->unexplained(message).isEmpty(), qPrintable(m_refusal->unexplained(message)));
    }

    static void leave(QDialog& dialog, Way way)
    {
        auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("btnOK"));
        auto* cancel = dialog.findChild<QAbstractButton*>(QStringLiteral("btnCancel"));
        // OK off (after a failed load) or no "Abbrechen": the close box is the way left.
        switch (way) {
        case Way::Ok:
            if (ok && ok->isVisible() && ok->isEnabled())
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                dialog.close();
            break;
        case Way::Abbrechen:
            if (cancel && cancel->isVisible())
                QTest::mouseClick(cancel, Qt::LeftButton);
            else
                dialog.close();
            break;
        case Way::Esc:
            testsupport::pressEscape(dialog);
            break;
        case Way::CloseBox:
            dialog.close();
            break;
        }
        QApplication::processEvents();
    }

private Q_SLOTS:
    void init() { EditorDialogBase::setProgramState(&m_state); }
    void cleanup()
    {
        if (m_refusal)
            m_refusal->answer();
        DM = nullptr;
        EditorDialogBase::setProgramState(nullptr);
    }
    void cleanupTestCase()
    {
        m_refusal.reset();
        m_db = {};
    }

    void lockedOpeningSaysSoOnceAndEveryWayOutWorks_data();
    void lockedOpeningSaysSoOnceAndEveryWayOutWorks();
};

void TestLockedDialogs::lockedOpeningSaysSoOnceAndEveryWayOutWorks_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("className");
    QTest::addColumn<Way>("way");
    const QList<Opening> openings = everyOpening();
    // OK, the way that writes, for every opening; the other ways once per dialog class.
    for (const QString& backend : testsupport::testBackends()) {
        const bool sample = backend != QLatin1String("sqlite");
        QSet<QString> taken;
        for (const Opening& o : openings) {
            // MariaDB: each sample class once, by its first opening.
            if (sample && (!kMariadbSample.contains(o.className) || taken.contains(o.className)))
                continue;
            const bool first = !taken.contains(o.className);
            taken.insert(o.className);
            for (Way way : {Way::Ok, Way::Abbrechen, Way::Esc, Way::CloseBox}) {
                if (way != Way::Ok && !first)
                    continue;
                QTest::addRow("%s, node %d %s, %s", qPrintable(backend), o.node, qPrintable(o.className),
                              wayName(way))
                    << backend << o.node << o.className << way;
            }
        }
    }
}

void TestLockedDialogs::lockedOpeningSaysSoOnceAndEveryWayOutWorks()
{
    QFETCH(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, className);
    QFETCH(Way, way);
    QVERIFY(connect(backend));
    DM = m_db.dm.get();
    m_state = m_loaded;

    CollectingUi ui;
    const ScopedUiServices install(ui);
    if (way == Way::Ok) {
        // What OK stores unlocked, with nothing typed, is stored first: OK after the
        // lock then must store nothing else (a default taken for a refused read would).
        const auto primer = [&](QDialog& dialog) {
            if (auto* labBearb = dialog.findChild<QLabel*>(QStringLiteral("labBearb")); labBearb && node == 0)
                labBearb->setVisible(true);
            dialog.show();
            QApplication::processEvents();
            leave(dialog, Way::Ok);
            if (dialog.isVisible())
                dialog.close();
            return dialog.result();
        };
        if (node > 0) {
            testsupport::runTreeNodeWith(node, m_db.dm->qry1, m_state, m_editors, primer);
        } else {
            std::unique_ptr<QDialog> dialog = m_editors.create(className, nullptr);
            QVERIFY(dialog);
            primer(*dialog);
        }
        QVERIFY(ui.takeFailures().isEmpty());
        ui.shown.clear();
        m_state = m_loaded;
    }
    const QMap<QString, QStringList> before = storedRows();
    bool opened = false;
    bool okOffered = false;
    int shownLocked = -1;
    const auto runner = [&](QDialog& dialog) {
        opened = true;
        if (auto* labBearb = dialog.findChild<QLabel*>(QStringLiteral("labBearb")); labBearb && node == 0)
            labBearb->setVisible(true);
        dialog.show();
        QApplication::processEvents();
        shownLocked = int(ui.shown.size());
        if (!m_refusal->answer())
            return int(QDialog::Rejected);
        auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("btnOK"));
        okOffered = ok && ok->isVisible() && ok->isEnabled();
        if (dialog.isVisible())
            leave(dialog, way);
        const bool stayed = dialog.isVisible();
        const int result = stayed ? int(QDialog::Rejected) : dialog.result();
        if (stayed) {
            QTest::qFail(qPrintable(QStringLiteral("der Dialog bleibt offen (%1)").arg(wayName(way))),
                         __FILE__, __LINE__);
            dialog.hide();
        }
        return result;
    };

    QVERIFY(m_refusal->refuse());
    if (node > 0) {
        testsupport::runTreeNodeWith(node, m_db.dm->qry1, m_state, m_editors, runner);
    } else {
        std::unique_ptr<QDialog> dialog = m_editors.create(className, nullptr);
        QVERIFY(dialog);
        runner(*dialog);
    }
    QVERIFY(m_refusal->answer());
    if (QTest::currentTestFailed())
        return;

    const QString messages = ui.shown.join(QStringLiteral("\n----\n"));
    if (opened) {
        // Said while it opened, nothing after the lock ended.
        QVERIFY2(shownLocked <= 1, qPrintable(messages));
        QVERIFY2(ui.shown.size() == shownLocked, qPrintable(messages));
        if (shownLocked == 1) {
            verifyExplained(ui.shown.first());
            QVERIFY2(!okOffered, "OK nach gescheitertem Laden");
        }
    } else {
        // The entry's own read was refused: the dialog did not open, said once.
        QVERIFY2(ui.shown.size() == 1, qPrintable(messages));
        verifyExplained(ui.shown.first());
    }
    QVERIFY(ui.verifyAllConsumed());
    const QMap<QString, QStringList> after = storedRows();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QStringList now = after.value(it.key());
        QStringList gone;
        QStringList added;
        for (const QString& row : it.value())
            if (!now.contains(row))
                gone << row;
        for (const QString& row : now)
            if (!it.value().contains(row))
                added << row;
        QVERIFY2(now == it.value(),
                 qPrintable(QStringLiteral("%1 geändert:\nweg: %2\nneu: %3")
                                .arg(it.key(), gone.join(QLatin1Char('\n')), added.join(QLatin1Char('\n')))));
    }
}

QNADMIN_TEST_MAIN(TestLockedDialogs)
#include "tst_lockeddialogs.moc"

// Every editor dialog of the tree can be closed after its load failed: on a database
// that no longer answers, each dialog is opened as the tree opens it, then left by
// "Abbrechen", Esc or the close box; it must close without trying to write, and a
// load that was reported must have disabled OK.
#include "dialogs/EditorDialogBase.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/ui/ProgramState.h"
#include "tests/dialogs/DialogExits.h"
#include "tests/dialogs/EveryDialog.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

using testsupport::Way;
using testsupport::wayName;

} // namespace

class TestEditorExits : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;
    ProgramState m_state;
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = testsupport::connectDataModule(backend);
        QVERIFY(m_db.dm);
        m_state = ProgramState();
        m_state.strKurzname = QStringLiteral("MAX");
        m_state.strUserProfile = m_dir.filePath(QStringLiteral("MAX.JUP"));
        EditorDialogBase::setProgramState(&m_state);
        DM = m_db.dm.get();
        // Every read and write of the dialogs now fails.
        m_db.dm->ADOConnection1->close();
    }
    void cleanup()
    {
        DM = nullptr;
        EditorDialogBase::setProgramState(nullptr);
        m_db.dm.reset();
    }

    void closesAfterFailedLoad_data();
    void closesAfterFailedLoad();
};

void TestEditorExits::closesAfterFailedLoad_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<Way>("way");
    const EditorFactory factory = testsupport::everyDialog();
    for (const QString& name : factory.classNames())
        for (Way way : {Way::Abbrechen, Way::Esc, Way::CloseBox})
            QTest::addRow("%s, %s", qPrintable(name), wayName(way)) << name << way;
}

void TestEditorExits::closesAfterFailedLoad()
{
    QFETCH(QString, className);
    QFETCH(Way, way);
    ScopedFakeUi ui;
    std::unique_ptr<QDialog> dialog = testsupport::everyDialog().create(className, nullptr);
    QVERIFY(dialog);
    auto* dlg = qobject_cast<EditorDialogBase*>(dialog.get());
    if (!dlg)
        QSKIP("not an editor dialog");
    dlg->labBearb()->setVisible(true);
    dlg->show();
    const bool exposed = QTest::qWaitForWindowExposed(dlg);
    QApplication::processEvents();
    // The failed reads are reported (how often depends on the dialog).
    const QStringList reported = ui->takeFailures();
    if (!dlg->isVisible()) {
        // Closed itself after the failed load, perhaps before it was ever exposed.
        QVERIFY(!reported.isEmpty());
        return;
    }
    QVERIFY(exposed);
    if (!reported.isEmpty())
        QVERIFY2(
            !dlg->btnOK()->isEnabled() || !dlg->btnOK()->isVisible(),
            qPrintable(QStringLiteral("OK nach gescheitertem Laden: ") + reported.join(QLatin1Char('\n'))));

    switch (way) {
    case Way::Abbrechen:
        if (dlg->btnCancel()->isHidden())
            QSKIP("no Abbrechen");
        QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);
        break;
    case Way::Esc:
        testsupport::pressEscape(*dlg);
        break;
    case Way::CloseBox:
        dlg->close();
        break;
    case Way::Ok: // not among this table's rows
        QFAIL("OK is not tried");
    }
    QApplication::processEvents();
    QVERIFY2(!dlg->isVisible(), "der Dialog bleibt offen");
    QCOMPARE(ui->takeFailures(), QStringList());
}

QNADMIN_TEST_MAIN(TestEditorExits)
#include "tst_editorexits.moc"

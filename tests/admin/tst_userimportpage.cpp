// "User importieren" in the running program: the button opens the import dialog and
// the user list shows the imported users afterwards.
#include "admin/AccessPage.h"
#include "admin/DImportUser.h"
#include "app/MainPages.h"
#include "lib/db/DbConnection.h"
#include "lib/formats/XlsxSheetWriter.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/Pager.h"
#include "tests/admin/CurrentUsersFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace currentuserstest;
using testsupport::ScriptedDialogs;

class TestUserImportPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void importFromTheUserPage();
};

// Writes a workbook with one user, starts the program and runs the import from a dialog script
// inside the click on btnUserImport. That click returns after the script has ended, so what the
// script noted and what the grid shows can be checked straight after it.
void TestUserImportPage::importFromTheUserPage()
{
    QFETCH_GLOBAL(QString, backend);
    QTemporaryDir dir;
    XlsxSheetWriter writer;
    writer.addRow({"FirmenID", "Kurzname", "Vorname", "Nachname"});
    // Kurzname stays empty so that the automatic short names, switched on in the script, have to
    // supply one: Anna Alt is expected in the list as A.ALT.
    writer.addRow({QVariant(), "", "Anna", "Alt"});
    const QString file = dir.filePath("user.xlsx");
    QVERIFY(writer.save(file));

    StartOptions options;
    options.page.clear();
    CurrentUsersFixture fx(backend, options);
    QVERIFY(fx.started());
    QVERIFY(QTest::qWaitForWindowExposed(fx.window.get()));
    QVERIFY(fx.clickMainTab("tsZugriff"));
    AccessPage* page = fx.window->pages().tsZugriff;
    ScriptedDialogs dialogs;
    page->setModalRunner(dialogs.runner());
    bool opened = false;
    dialogs.script([&](QDialog& dialog) {
        auto* dlg = qobject_cast<TDlgImportUser*>(&dialog);
        if (!dlg)
            return 2;
        opened = dialog.windowTitle() == "Import User";
        dlg->fldExcelDatei->setText(file);
        dlg->cboFirma->setCurrentText("0");
        dlg->chkImportUserDeleteUserVar1->setChecked(false);
        dlg->chkImportUserKurznamenAutomatik->setChecked(true);
        dlg->findChild<QPushButton*>("btnStartImportUserVar1")->click();
        return 2;
    });
    // Both answers are lined up before the click on btnUserImport, because the import asks its
    // question and reports its count while that click is still running.
    fx.ui.expectMessage(mrYes, "Hiermit werden die User und Bearbeiter*innen");
    fx.ui.expectMessage(mrOk, "1 Datensätze importiert.", MsgDlgType::Information);
    QTest::mouseClick(page->findChild<QPushButton*>("btnUserImport"), Qt::LeftButton);
    QVERIFY(opened);
    QVERIFY(fx.ui.verifyAllConsumed());
    auto* model = qobject_cast<LazyQueryModel*>(page->findChild<QTableView*>("grdUser")->model());
    QVERIFY(model);
    // The grid's model loads its rows in portions, so rowCount() may cover just the part fetched
    // so far; without this call the new user could be missing from the names.
    model->fetchAll();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->value(row, "KURZNAME").toString();
    QVERIFY2(names.contains("A.ALT"), qPrintable(names.join(',')));
}

QNADMIN_TEST_MAIN(TestUserImportPage)
#include "tst_userimportpage.moc"

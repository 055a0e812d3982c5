// The connection page shows the settings the INI gave.
#include "app/ConnectionPage.h"
#include "lib/db/DataModul.h"
#include "lib/ui/ProgramState.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

class TestConnectionPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheSettings_data();
    void showsTheSettings();
};

// The two rows differ in the kind of login, because the check box for the Windows login has to
// show the opposite of bUseSQLUser.
void TestConnectionPage::showsTheSettings_data()
{
    QTest::addColumn<bool>("sqlUser");
    QTest::addColumn<QString>("driver");
    QTest::newRow("database login") << true << "MYSQL";
    QTest::newRow("windows login") << false << "MSSQL";
}

// Fills a ProgramState by hand, lets the page copy it into its controls and reads them back by
// object name. No database is opened for this in the test.
void TestConnectionPage::showsTheSettings()
{
    QFETCH(bool, sqlUser);
    QFETCH(QString, driver);
    ProgramState state;
    state.strDataBase = "QUORAN-Demo";
    state.strDatabaseName = "quoran";
    state.strSQLServerName = "db.example.local:3306";
    state.sDriverID = driver;
    state.strTblPrefix = "dbo";
    state.sSQLUser = "quoran";
    state.sSQLPW = "geheim";
    state.bUseSQLUser = sqlUser;
    TDM dm;
    ConnectionPage page(state, dm);
    page.showSettings();

    QCOMPARE(page.objectName(), QString("tsConnetion"));
    // Pairs each control's object name with the text set above, so renaming a control in the page
    // breaks the lookup here.
    const QList<std::pair<const char*, QString>> edits{{"EditAlias", "QUORAN-Demo"},
                                                       {"editDatabaseName", "quoran"},
                                                       {"editDBServer", "db.example.local:3306"},
                                                       {"editPreFix", "dbo"},
                                                       {"editDBUser", "quoran"},
                                                       {"editDBPasswort", "geheim"}};
    for (const auto& [name, text] : edits) {
        auto* edit = page.findChild<QLineEdit*>(name);
        // Stops with the name of the missing control before the pointer is used in the next
        // comparison.
        QVERIFY2(edit, name);
        QCOMPARE(edit->text(), text);
    }
    // text() returned the plain password above even though the field masks it on screen; the
    // masking therefore needs its own check.
    QCOMPARE(page.findChild<QLineEdit*>("editDBPasswort")->echoMode(), QLineEdit::Password);
    QCOMPARE(page.findChild<QComboBox*>("cboDBDriver")->currentText(), driver);
    QCOMPARE(page.findChild<QCheckBox*>("chkUseWindowsSecure")->isChecked(), !sqlUser);
}

QNADMIN_TEST_MAIN(TestConnectionPage)
#include "tst_connectionpage.moc"

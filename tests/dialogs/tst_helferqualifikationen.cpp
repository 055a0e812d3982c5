// The Helfer flags of the qualification list on SQLite and MariaDB: stamp and action
// on every post, the way back to the rows of the opening, read-only mode and refused
// writes.
#include "dialogs/DHelferQualifikationen.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {
// Index of the flag column in the dialog's model. Column 0 holds the qualification, which cannot
// be edited.
constexpr int cFlag = 1;
// Fixed clock for the posts. Single-digit day, month, hour and minute make a missing leading zero
// or a swapped day and month show up in the stamp.
const QDateTime kNow(QDate(2026, 3, 4), QTime(9, 5, 7));
// kNow as the dialog writes it, followed by the short name that start() sets. A change to either
// one has to be repeated here.
const QString kStamp = QStringLiteral("04.03.2026 um 09:05:07 / MAX");
} // namespace

// Every test builds its own database with start(), drives the dialog through its cells and
// buttons, and then judges the table through rows() instead of trusting the model. The dialogs are
// locals of the test functions, so they are gone before cleanup() stops the database, even when a
// check fails early.
class TestHelferQualifikationen : public QObject
{
    Q_OBJECT

    EditorDbFixture m_f;

    bool start()
    {
        // The backend comes from the global data of initTestCase_data(), so each test runs once
        // per backend.
        QFETCH_GLOBAL(QString, backend);
        if (!m_f.start(backend))
            return false;
        m_f.state().strKurzname = QStringLiteral("MAX");
        // The three rows cover different starting points: flag 0 with an old stamp and action, a
        // NULL flag, and flag 3. Stamp and action are left out for 02 and 03 and so start as NULL.
        return testsupport::execSql(m_f.db(),
                                    "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT1, "
                                    "PARAMTEXT2, PARAMTEXT3) VALUES ('QUALIFIKATION', '01', 'Elektriker', 0, "
                                    "'01.01.2026 um 08:00:00 / ANNA', 'Entfernen')") &&
               testsupport::execSql(m_f.db(), "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, "
                                              "PARAMINT1) VALUES ('QUALIFIKATION', '02', 'Fahrer', NULL)") &&
               testsupport::execSql(m_f.db(), "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, "
                                              "PARAMINT1) VALUES ('QUALIFIKATION', '03', 'Kran', 3)");
    }
    // Reads the table directly, one text per row, such as "03|3|NULL|NULL". The sort order makes
    // list index 0 the row 01, matching the grid rows the tests use.
    QStringList rows() const
    {
        QStringList result;
        QSqlQuery q(m_f.db());
        // A failed query returns its error text as the only entry, so the comparison in the test
        // prints the reason.
        if (!q.exec("SELECT PARAMVARIANTE, PARAMINT1, PARAMTEXT2, PARAMTEXT3 FROM JYVPARAM WHERE PARAMNAME = "
                    "'QUALIFIKATION' ORDER BY PARAMVARIANTE"))
            return {q.lastError().text()};
        while (q.next()) {
            QStringList values;
            // NULL is spelled out because toString() would turn it into an empty text, and a way
            // back that wrote '' instead of NULL would go unnoticed.
            for (int i = 0; i < q.record().count(); ++i)
                values.append(q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            result.append(values.join('|'));
        }
        return result;
    }
    std::unique_ptr<TDlgHelferQualifikationen> open(bool readOnly = false)
    {
        auto dlg = std::make_unique<TDlgHelferQualifikationen>(nullptr, m_f.dm());
        dlg->setProperty("b_Nur_Lesen", readOnly);
        dlg->show();
        // Keyboard focus needs an active window. A miss only warns, so that the log explains a
        // later failure in the editor checks.
        if (!QTest::qWaitForWindowActive(dlg.get()))
            qWarning("dialog not active");
        return dlg;
    }
    // Chooses the flag of a row in the cell's list.
    static bool chooseFlag(TDlgHelferQualifikationen& dlg, int row, const QString& flag)
    {
        // An editor left open by an earlier call is committed first, so its choice is not lost
        // when the current cell moves.
        dlg.grid()->commitOpenEditor();
        auto* box = qobject_cast<QComboBox*>(testsupport::openCellEditor(dlg.grid(), row, cFlag));
        // If the grid did not reach the requested cell, the choice would land in another row.
        if (dlg.grid()->currentIndex() != dlg.model()->index(row, cFlag))
            return false;
        if (!box || box->findText(flag) < 0)
            return false;
        // Only the list is changed here. The caller still has to post, by a button or by moving to
        // another row.
        box->setCurrentIndex(box->findText(flag));
        return true;
    }
    static void click(QWidget& dlg, const char* name)
    {
        QTest::mouseClick(dlg.findChild<QPushButton*>(name), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void cleanup() { m_f.stop(); }

    void stampAndAction();
    void flagListAndColour();
    void wayBack_data();
    void wayBack();
    void wayBackDeclined();
    void readOnly();
    void postRefused();
    void wayBackRefused();
};

// A flag chosen 0 -> 2 gives "Anlegen" and the stamp; back to 0 gives "Entfernen".
void TestHelferQualifikationen::stampAndAction()
{
    // Declared before the dialog and therefore destroyed after it, so the dialog has the fake
    // services for its whole life.
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    auto dlg = open();
    QVERIFY(chooseFlag(*dlg, 0, "2"));
    click(*dlg, "btnSpeichern");
    QCOMPARE(rows().first(), "01|2|" + kStamp + "|Anlegen");
    QVERIFY(dlg->dataChanged());
    // The clock stands still, so the stamp is the same as before; flag and action tell the second
    // post from the first.
    QVERIFY(chooseFlag(*dlg, 0, "0"));
    click(*dlg, "btnSpeichern");
    QCOMPARE(rows().first(), "01|0|" + kStamp + "|Entfernen");
    QCOMPARE(rows().at(1), "02|NULL|NULL|NULL"); // untouched rows get no stamp
    QVERIFY(ui->verifyAllConsumed());
}

// The flag list offers 0 to 10; its cells are light yellow with black text.
void TestHelferQualifikationen::flagListAndColour()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    auto dlg = open();
    const QModelIndex cell = dlg->model()->index(0, cFlag);
    QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xC6));
    QCOMPARE(dlg->model()->headerData(cFlag, Qt::Horizontal).toString(), "Helfer Kennzeichen");
    testsupport::clickCell(dlg->grid(), 0, cFlag);
    // Opens the editor by keyboard, without the chooseFlag() helper; the list is then found as the
    // widget with the focus.
    QTest::keyClick(dlg->grid(), Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(box);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    QCOMPARE(items, QString("0 1 2 3 4 5 6 7 8 9 10").split(' '));
    // The qualification itself is read-only.
    QVERIFY(!(dlg->model()->flags(dlg->model()->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(ui->verifyAllConsumed());
}

void TestHelferQualifikationen::wayBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Verwerfen") << "btnVerwerfen" << false;
    QTest::newRow("Abbrechen") << "btnCancel" << true;
    // An empty button name stands for the Escape key.
    QTest::newRow("Esc") << "" << true;
}

// After two posted rows the way back restores flag, stamp and action of every row exactly as read.
void TestHelferQualifikationen::wayBack()
{
    QFETCH(QString, button);
    QFETCH(bool, closes);
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    const QStringList before = rows();
    auto dlg = open();
    QVERIFY(chooseFlag(*dlg, 0, "5"));
    QVERIFY(chooseFlag(*dlg, 2, "0")); // leaving row 0 posts it
    click(*dlg, "btnSpeichern");
    QCOMPARE(rows(), QStringList({"01|5|" + kStamp + "|Anlegen", "02|NULL|NULL|NULL",
                                  "03|0|" + kStamp + "|Entfernen"}));
    // The answer has to be queued before the click, because the question comes up while the click
    // is being handled.
    ui->expectMessage(mrYes, "Wollen Sie jetzt wirklich alle Ihre Änderungen verwerfen?",
                      MsgDlgType::Confirmation);
    if (button.isEmpty()) {
        // The click on btnSpeichern may have moved the focus, and Escape is to be tested from
        // within the grid.
        dlg->grid()->setFocus();
        QTest::keyClick(dlg->grid(), Qt::Key_Escape);
    } else {
        click(*dlg, qPrintable(button));
    }
    // Every row comes back exactly as read: an empty flag and empty texts stay NULL.
    QCOMPARE(rows(), before);
    // Literal values as well, so the result does not rest on two readings by rows() alone.
    QCOMPARE(rows(), QStringList({"01|0|01.01.2026 um 08:00:00 / ANNA|Entfernen", "02|NULL|NULL|NULL",
                                  "03|3|NULL|NULL"}));
    QCOMPARE(dlg->isVisible(), !closes);
    // Cancelling ends with 2, not with QDialog::Rejected, which is 0.
    if (closes)
        QCOMPARE(dlg->result(), 2);
    else
        QCOMPARE(dlg->model()->fieldValue(0, "PARAMINT1").toInt(), 0); // grid reloaded
    QVERIFY(ui->verifyAllConsumed());
}

// No keeps the posted rows and the dialog open; without posted rows Abbrechen asks nothing.
void TestHelferQualifikationen::wayBackDeclined()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    auto dlg = open();
    QVERIFY(chooseFlag(*dlg, 0, "5"));
    click(*dlg, "btnSpeichern");
    const QStringList posted = rows();
    ui->expectMessage(mrNo, "verwerfen?");
    click(*dlg, "btnCancel");
    QVERIFY(dlg->isVisible());
    QCOMPARE(rows(), posted);
    QVERIFY(ui->verifyAllConsumed());

    // A second dialog on the same table, where flag 5 is already stored. Posts of the first dialog
    // do not count for it, so no question is expected.
    auto fresh = open();
    click(*fresh, "btnCancel");
    QVERIFY(!fresh->isVisible());
    QCOMPARE(fresh->result(), 2);
    QVERIFY(ui->verifyAllConsumed());
}

// Read-only: no Speichern, Verwerfen or Abbrechen, the grid disabled, OK writes nothing.
void TestHelferQualifikationen::readOnly()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    const QStringList before = rows();
    auto dlg = open(true);
    for (const char* name : {"btnSpeichern", "btnVerwerfen", "btnCancel"})
        QVERIFY2(!dlg->findChild<QPushButton*>(name)->isVisible(), name);
    QVERIFY(!dlg->grid()->isEnabled());
    // The model refuses editing by itself, independently of the disabled grid.
    QVERIFY(!(dlg->model()->flags(dlg->model()->index(0, cFlag)) & Qt::ItemIsEditable));
    click(*dlg, "btnOK");
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(rows(), before);
    QVERIFY(ui->verifyAllConsumed());
}

// A refused post keeps the stored row and the row pending; the error is shown.
void TestHelferQualifikationen::postRefused()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    const QStringList before = rows();
    // Only updates that set the flag to 7 are refused; other writes still pass.
    QVERIFY(testsupport::refuseStatement(m_f.db(), "JYVPARAM", testsupport::WriteKind::Update,
                                         "NEW.PARAMINT1 = 7", "abgelehnt"));
    auto dlg = open();
    QVERIFY(chooseFlag(*dlg, 0, "7"));
    ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
    // OK posts the pending row first, and the refusal keeps the dialog from closing.
    click(*dlg, "btnOK");
    QVERIFY(dlg->isVisible());
    QCOMPARE(rows(), before);
    QVERIFY(dlg->model()->hasPending());
    // Nothing reached the table, so the dialog must not report a change.
    QVERIFY(!dlg->dataChanged());
    QVERIFY(ui->verifyAllConsumed());
}

// One update of the way back refused: every row stays as posted, the dialog open.
void TestHelferQualifikationen::wayBackRefused()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    auto dlg = open();
    QVERIFY(chooseFlag(*dlg, 0, "5"));
    QVERIFY(chooseFlag(*dlg, 2, "6"));
    click(*dlg, "btnSpeichern");
    const QStringList posted = rows();
    // Set up after the posts, to hit the way back alone. Restoring row 03 turns 6 into 3 and is
    // refused, while row 01 going from 5 to 0 would pass; it must stay at 5 all the same.
    QVERIFY(testsupport::refuseStatement(m_f.db(), "JYVPARAM", testsupport::WriteKind::Update,
                                         "NEW.PARAMINT1 = 3", "abgelehnt"));
    ui->expectMessage(mrYes, "verwerfen?");
    ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
    click(*dlg, "btnCancel");
    QVERIFY(dlg->isVisible());
    QCOMPARE(rows(), posted);
    // The posted rows are still in the table, so the change is still reported.
    QVERIFY(dlg->dataChanged());
    QVERIFY(ui->verifyAllConsumed());
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QNADMIN_TEST_MAIN(TestHelferQualifikationen)
#include "tst_helferqualifikationen.moc"

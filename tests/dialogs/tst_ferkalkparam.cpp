// The production calculation defaults on SQLite and MariaDB: defaults of an empty
// database, the 17 writes of OK and F3, nothing written by Abbrechen and Esc, and
// a refused write that stores none of them.
#include "dialogs/DFerKalkParam.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using testsupport::ScopedFakeUi;

namespace {

const QList<double> kDefaults{50, 100, 200, 500, 0, 0, 5.0, 5.0, 1.0, 1.0, 1.0, 0, 0, 1.0, 100.0, 3.0, 35.0};
const QString kName = QStringLiteral("FERKALK");

void type(QAbstractSpinBox* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class TestFerKalkParam : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(m_fx.start(backend));
    }
    void cleanup() { m_fx.stop(); }

    void defaultsOnEmptyDatabase();
    void okWritesEveryValueAsTyped();
    void f3Writes();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void refusedWriteStoresNone();

private:
    QVariant stored(const char* variant, const char* column) const
    {
        const auto value = testsupport::storedParam(m_fx.db(), kName, QString::fromLatin1(variant),
                                                    QString::fromLatin1(column));
        return value ? *value : QVariant(QStringLiteral("<keine Zeile>"));
    }

    EditorDbFixture m_fx;
};

void TestFerKalkParam::defaultsOnEmptyDatabase()
{
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    QCOMPARE(dlg->typedValues(), kDefaults);
    QCOMPARE(dlg->findChild<QDoubleSpinBox*>("editFOLGEKOSTBETR")->decimals(), 2);
    QCOMPARE(dlg->findChild<QDoubleSpinBox*>("editFOLGEKOSTSTD")->decimals(), 0);
    QCOMPARE(dlg->findChild<QDoubleSpinBox*>("editRABATTPROZ")->text(), QStringLiteral("35,0"));
}

// Typed values reach their own column; every row is written, and a stored value is
// what the next opening shows.
void TestFerKalkParam::okWritesEveryValueAsTyped()
{
    m_fx.exec(
        {"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMFLOAT1) values ('FERKALK','SKONTOPROZ',2.5)"});
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    QCOMPARE(dlg->typedValues().at(15), 2.5);
    type(dlg->findChild<QSpinBox*>("editMENGE5"), "1000");
    type(dlg->findChild<QDoubleSpinBox*>("editFOLGEKOSTBETR"), "12,34");
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), kName), 17);
    QCOMPARE(stored("MENGE1", "PARAMINT1").toInt(), 50);
    QCOMPARE(stored("MENGE5", "PARAMINT1").toInt(), 1000);
    QCOMPARE(stored("FOLGEKOSTBETR", "PARAMFLOAT1").toDouble(), 12.34);
    QCOMPARE(stored("SKONTOPROZ", "PARAMFLOAT1").toDouble(), 2.5);
    QCOMPARE(stored("GEWINNSPANNE", "PARAMFLOAT1").toDouble(), 100.0);

    auto again = m_fx.open<TDlgFerKalkParam>();
    QList<double> expected = kDefaults;
    expected[4] = 1000;
    expected[10] = 12.34;
    expected[15] = 2.5;
    QCOMPARE(again->typedValues(), expected);
}

void TestFerKalkParam::f3Writes()
{
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    QTest::keyClick(dlg.get(), Qt::Key_F3);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), kName), 17);
}

void TestFerKalkParam::cancelWritesNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Abbrechen") << false;
    QTest::newRow("Esc") << true;
}

void TestFerKalkParam::cancelWritesNothing()
{
    QFETCH(bool, escape);
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    type(dlg->findChild<QSpinBox*>("editMENGE1"), "77");
    if (escape)
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), kResultAborted);
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), kName), 0);
}

void TestFerKalkParam::refusedWriteStoresNone()
{
    ScopedFakeUi ui;
    QVERIFY(testsupport::refuseStatement(m_fx.db(), "JYVPARAM", testsupport::WriteKind::Insert,
                                         "NEW.PARAMVARIANTE = 'RABATTPROZ'"));
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), kName), 0);
    QCOMPARE(dlg->typedValues(), kDefaults);
}

QNADMIN_TEST_MAIN(TestFerKalkParam)
#include "tst_ferkalkparam.moc"

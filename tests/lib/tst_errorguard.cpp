/*
 * Slots that throw are run through real clicks and timers, and a fake UI stands in for the message
 * box. The expected message is registered before the slot fires, then the test checks that one
 * message arrived. A second event delivered afterwards proves that the event loop still works.
 */
#include "lib/db/DbError.h"
#include "lib/ui/GuardedApplication.h"
#include "lib/ui/UiServices.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

using testsupport::ScopedFakeUi;

// Errors that escape a slot reach the program's guard instead of ending the program.
class TestErrorGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escapedErrorIsShownAndLoopGoesOn_data();
    void escapedErrorIsShownAndLoopGoesOn();
    void errorInTimerSlotDoesNotStopLaterEvents();
};

void TestErrorGuard::escapedErrorIsShownAndLoopGoesOn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("database error") << 0 << QStringLiteral("database is locked");
    QTest::newRow("other exception") << 1 << QStringLiteral("vector::_M_range_check");
}

void TestErrorGuard::escapedErrorIsShownAndLoopGoesOn()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    ScopedFakeUi ui;
    ui->expectMessage(mrOk, shown, MsgDlgType::Error);

    QWidget window;
    auto* failing = new QPushButton(QStringLiteral("Fehler"), &window);
    auto* next = new QPushButton(QStringLiteral("Weiter"), &window);
    // The window has no layout, so without the move both buttons would lie at 0,0.
    next->move(0, 40);
    int nextClicks = 0;
    QObject::connect(failing, &QPushButton::clicked, [kind] {
        // An hourglass set by hand and one held by an owner both go away.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Stack unwinding destroys this owner when the slot throws. The cursor set by hand has no
        // owner, so nothing in this slot takes it back.
        BusyCursor busy;
        if (kind == 0)
            throw DbError(QStringLiteral("database is locked"), QStringLiteral("UPDATE X SET A=1"));
        throw std::out_of_range("vector::_M_range_check");
    });
    QObject::connect(next, &QPushButton::clicked, [&nextClicks] { ++nextClicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(failing, Qt::LeftButton);
    QCOMPARE(ui->messages().size(), 1);
    // Qt returns null here once the stack of override cursors is empty.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(ui->busyCursorDepth(), 0);

    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(nextClicks, 1);
    QVERIFY(ui->verifyAllConsumed());
}

void TestErrorGuard::errorInTimerSlotDoesNotStopLaterEvents()
{
    ScopedFakeUi ui;
    ui->expectMessage(mrOk, QStringLiteral("Verbindung verloren"), MsgDlgType::Error);
    QTimer failing;
    // A repeating timer would throw again on each round and break the count of one message below.
    failing.setSingleShot(true);
    QObject::connect(&failing, &QTimer::timeout,
                     [] { throw DbError(QStringLiteral("Verbindung verloren")); });
    bool later = false;
    failing.start(0);
    // Due 20 ms after the failing timer's 0 ms, so it can only fire if the loop outlives the
    // error.
    QTimer::singleShot(20, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(ui->messages().size(), 1);
    QVERIFY(ui->verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestErrorGuard)
#include "tst_errorguard.moc"

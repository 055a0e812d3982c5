// Window placement, the mouse-inside test, locating rows, search patterns and the
// digit-count check.
#include "lib/db/DataSetModel.h"
#include "lib/suite/xShowForms.h"
#include "lib/suite/xuHardware.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using testsupport::ScopedFakeUi;

// Checks free functions that place windows, test mouse positions, find grid rows and prepare
// search input. The placement functions take plain rectangles, so they run on made-up desktops.
// The locating tests fill a model with rowsModel(), put the current row at a known place with
// setRow() and read it back with row(), because a search reports through its result and through
// the current row. The last test replaces message boxes and beeps by a fake. The metatype
// declaration lets DesktopGeometry be a test column.
Q_DECLARE_METATYPE(DesktopGeometry)

namespace {

// The second rectangle is 40 less high than the first; the expected heights in
// afterFormShow_data() follow from its 1040.
const DesktopGeometry kFullHd{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};

// A grid's rows: KEYCODE, BEZ and NR, field names in the header.
std::unique_ptr<QStandardItemModel> rowsModel(const QList<QStringList>& rows)
{
    auto model = std::make_unique<QStandardItemModel>(0, 3);
    model->setHorizontalHeaderLabels({"Schlüssel", "Bezeichnung", "Nummer"});
    const QStringList fields{"KEYCODE", "BEZ", "NR"};
    // Each column has two names, the title for display and the field name under its own role; the
    // searches are tested with both.
    for (int c = 0; c < 3; ++c)
        model->setHeaderData(c, Qt::Horizontal, fields.at(c), kFieldNameRole);
    for (const QStringList& r : rows) {
        QList<QStandardItem*> items;
        for (const QString& v : r)
            items.append(new QStandardItem(v));
        // The model takes ownership of the items here.
        model->appendRow(items);
    }
    return model;
}

int row(const QItemSelectionModel& sel)
{
    return sel.currentIndex().isValid() ? sel.currentIndex().row() : -1;
}

void setRow(QItemSelectionModel& sel, int r)
{
    sel.setCurrentIndex(sel.model()->index(r, 0), QItemSelectionModel::ClearAndSelect);
}

} // namespace

class TestXShowForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void afterFormShow_data();
    void afterFormShow();
    void checkFormPosition_data();
    void checkFormPosition();
    void ctrlBreakMovesToOneOne();
    void mouseInside_data();
    void mouseInside();
    void mouseInsideOtherControls_data();
    void mouseInsideOtherControls();

    void locate();
    void locateLike();
    void locateAll();
    void locateFirstTwo();
    void locateClosedDataSet();

    void setQryParam_data();
    void setQryParam();
    void stellenanzahl_data();
    void stellenanzahl();
};

void TestXShowForms::afterFormShow_data()
{
    QTest::addColumn<QRect>("form");
    QTest::addColumn<bool>("unterdruecken");
    QTest::addColumn<bool>("erzwingen");
    QTest::addColumn<DesktopGeometry>("desktop");
    QTest::addColumn<QRect>("expected");

    const DesktopGeometry twoMonitors{QRect(-1920, 0, 3840, 1080), QRect(0, 0, 1920, 1040)};
    QTest::newRow("fits") << QRect(100, 100, 800, 600) << false << false << kFullHd
                          << QRect(100, 100, 800, 600);
    // The lower limit is 10 below the 1040: 450 + 600 = 1050 still fits, so nothing moves.
    QTest::newRow("bottom edge at the limit")
        << QRect(100, 450, 800, 600) << false << false << kFullHd << QRect(100, 450, 800, 600);
    // 400 + 900 = 1300 is past 1050, so the top goes to 1. From there the form ends at 901 and
    // keeps its height.
    QTest::newRow("too high: to the top")
        << QRect(100, 400, 800, 900) << false << false << kFullHd << QRect(100, 1, 800, 900);
    // Even from top 1 the form would reach 1201, so its height is cut to 1050 - 1 = 1049.
    QTest::newRow("higher than the desktop: cut")
        << QRect(100, 400, 800, 1200) << false << false << kFullHd << QRect(100, 1, 800, 1049);
    // Forcing ignores the form's own rectangle and fills the area from 1, 1 up to 1920 and 1050.
    QTest::newRow("forced") << QRect(500, 500, 300, 200) << false << true << kFullHd
                            << QRect(1, 1, 1919, 1049);
    QTest::newRow("forced wins over suppressed")
        << QRect(500, 500, 300, 200) << true << true << kFullHd << QRect(1, 1, 1919, 1049);
    QTest::newRow("suppressed") << QRect(3000, -50, 800, 600) << true << false << kFullHd
                                << QRect(3000, -50, 800, 600);
    QTest::newRow("off to the right")
        << QRect(2000, 100, 800, 600) << false << false << kFullHd << QRect(1, 100, 800, 600);
    // 1500 + 800 = 2300 is past 1920, and the form goes all the way to 1 instead of being pushed
    // back just far enough. A form too wide even there, as in the next row, is cut to 1920 - 1 =
    // 1919.
    QTest::newRow("partly off to the right")
        << QRect(1500, 100, 800, 600) << false << false << kFullHd << QRect(1, 100, 800, 600);
    QTest::newRow("wider than the desktop")
        << QRect(100, 100, 2500, 600) << false << false << kFullHd << QRect(1, 100, 1919, 600);
    QTest::newRow("above the desktop")
        << QRect(100, -20, 800, 600) << false << false << kFullHd << QRect(100, 1, 800, 600);
    QTest::newRow("below the desktop")
        << QRect(100, 1200, 800, 600) << false << false << kFullHd << QRect(100, 1, 800, 600);
    // A negative position is kept while the whole desktop reaches that far, here to -1920. In the
    // next row -1960 is outside, and the form goes to 1 on the primary monitor, not to -1920.
    QTest::newRow("on a monitor left of the primary")
        << QRect(-1900, 100, 800, 600) << false << false << twoMonitors << QRect(-1900, 100, 800, 600);
    QTest::newRow("left of every monitor")
        << QRect(-1960, 100, 800, 600) << false << false << twoMonitors << QRect(1, 100, 800, 600);
}

void TestXShowForms::afterFormShow()
{
    QFETCH(QRect, form);
    QFETCH(bool, unterdruecken);
    QFETCH(bool, erzwingen);
    QFETCH(DesktopGeometry, desktop);
    QFETCH(QRect, expected);
    QCOMPARE(AfterFormShowRect(form, desktop, unterdruecken, erzwingen), expected);
}

void TestXShowForms::checkFormPosition_data()
{
    QTest::addColumn<QRect>("form");
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<QPoint>("expected");

    const QList<QRect> one{QRect(0, 0, 1920, 1080)};
    const QList<QRect> two{QRect(0, 0, 1920, 1080), QRect(-1280, -200, 1280, 1024)};
    QTest::newRow("inside") << QRect(100, 100, 800, 600) << one << QPoint(100, 100);
    // The left edge may go as far as the right side less half the form's width: 1920 - 800 / 2 =
    // 1520.
    QTest::newRow("beyond the right half") << QRect(2500, 100, 800, 600) << one << QPoint(1520, 100);
    QTest::newRow("below") << QRect(100, 1500, 800, 600) << one << QPoint(100, 1080);
    QTest::newRow("left and above") << QRect(-100, -50, 800, 600) << one << QPoint(-10, 0);
    QTest::newRow("second monitor on the left") << QRect(-1000, -100, 800, 600) << two << QPoint(-1000, -100);
    // The limits span both monitors: the left one starts at -1280, -200, so the form stops there
    // and not at the edge of the main one.
    QTest::newRow("left of both") << QRect(-1500, -300, 800, 600) << two << QPoint(-1280, -200);
    QTest::newRow("no monitors") << QRect(300, 300, 800, 600) << QList<QRect>() << QPoint(0, 0);
}

void TestXShowForms::checkFormPosition()
{
    QFETCH(QRect, form);
    QFETCH(QList<QRect>, monitors);
    QFETCH(QPoint, expected);
    QCOMPARE(CheckFormPosition(form, monitors), expected);
}

void TestXShowForms::ctrlBreakMovesToOneOne()
{
    QWidget form;
    form.move(300, 200);
    // Qt reports Ctrl+Break as Key_Cancel. The two cases that must do nothing come first, while
    // the form is still at 300, 200, so that an unwanted move would show.
    xFormKeyUp_SetFormLeft1Top1(&form, Qt::Key_Cancel, Qt::NoModifier);
    QCOMPARE(form.pos(), QPoint(300, 200));
    xFormKeyUp_SetFormLeft1Top1(&form, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(form.pos(), QPoint(300, 200));
    xFormKeyUp_SetFormLeft1Top1(&form, Qt::Key_Cancel, Qt::ControlModifier);
    QCOMPARE(form.pos(), QPoint(1, 1));
}

void TestXShowForms::mouseInside_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QList<int>>("korrektur");
    QTest::addColumn<bool>("inside");

    const QList<int> none{0, 0, 0, 0};
    QTest::newRow("middle") << QPoint(150, 120) << none << true;
    QTest::newRow("on the left edge") << QPoint(100, 120) << none << false;
    QTest::newRow("on the right edge") << QPoint(300, 120) << none << false;
    // Points on an edge are outside, and the bottom edge is 100 + 50 = 150. With QRect::bottom(),
    // which is 149, this point would be outside too.
    QTest::newRow("just inside the bottom") << QPoint(150, 149) << none << true;
    // The corrections come in the order left, right, top, bottom and are added to the edge: 100 +
    // 10 = 110 leaves 105 outside, while in the next row 300 + 10 = 310 takes 305 in.
    QTest::newRow("left edge moved in") << QPoint(105, 120) << QList<int>{10, 0, 0, 0} << false;
    QTest::newRow("right edge moved out") << QPoint(305, 120) << QList<int>{0, 10, 0, 0} << true;
    QTest::newRow("top edge moved in") << QPoint(150, 105) << QList<int>{0, 0, 10, 0} << false;
    QTest::newRow("bottom edge moved out") << QPoint(150, 155) << QList<int>{0, 0, 0, 10} << true;
}

void TestXShowForms::mouseInside()
{
    QFETCH(QPoint, point);
    QFETCH(QList<int>, korrektur);
    QFETCH(bool, inside);
    const QRect panel(100, 100, 200, 50);
    QCOMPARE(xPunktInnerhalb(panel, point, korrektur[0], korrektur[1], korrektur[2], korrektur[3]), inside);
}

void TestXShowForms::mouseInsideOtherControls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("counts");
    QTest::newRow("panel") << "QFrame" << true;
    QTest::newRow("bare panel") << "QWidget" << true;
    QTest::newRow("memo") << "QTextEdit" << true;
    QTest::newRow("plain memo") << "QPlainTextEdit" << true;
    QTest::newRow("speed button") << "QToolButton" << true;
    QTest::newRow("edit") << "QLineEdit" << false;
    // QLabel and QTableView inherit QFrame just as QTextEdit does, yet they must not count, so a
    // plain check for QFrame is not enough.
    QTest::newRow("label (a frame underneath)") << "QLabel" << false;
    QTest::newRow("grid (a frame underneath)") << "QTableView" << false;
    QTest::newRow("button") << "QPushButton" << false;
}

void TestXShowForms::mouseInsideOtherControls()
{
    QFETCH(QString, kind);
    QFETCH(bool, counts);
    QWidget form;
    // The cast gives the last two branches a common type, which QTableView* and QPushButton* lack.
    // An unknown kind ends up as a QPushButton. The form owns the control and deletes it.
    QWidget* w = kind == "QFrame"           ? new QFrame(&form)
                 : kind == "QWidget"        ? new QWidget(&form)
                 : kind == "QTextEdit"      ? new QTextEdit(&form)
                 : kind == "QPlainTextEdit" ? new QPlainTextEdit(&form)
                 : kind == "QToolButton"    ? new QToolButton(&form)
                 : kind == "QLineEdit"      ? new QLineEdit(&form)
                 : kind == "QLabel"         ? new QLabel(&form)
                 : kind == "QTableView"     ? static_cast<QWidget*>(new QTableView(&form))
                                            : new QPushButton(&form);
    w->setGeometry(10, 40, 100, 20);
    // The result is in screen coordinates, hence mapToGlobal() below; a control that does not
    // count gives the zero rectangle.
    const QRect rect = xObjektBildschirmRechteck(w);
    QCOMPARE(rect, counts ? QRect(form.mapToGlobal(QPoint(10, 40)), QSize(100, 20)) : QRect(0, 0, 0, 0));
}

void TestXShowForms::locate()
{
    auto model = rowsModel({{"ABC", "Erste", "1"}, {"abd", "Zweite", "2"}, {"XYZ", "Dritte", "3"}});
    QItemSelectionModel sel(model.get());
    setRow(sel, 2);

    QVERIFY(xLocate(&sel, "keycode", "abd", false));
    QCOMPARE(row(sel), 1);
    // Without the last argument the whole value must match, apart from case. "xy" then misses
    // "XYZ", and a failed search leaves the current row alone.
    QVERIFY(!xLocate(&sel, "KEYCODE", "xy", false));
    QCOMPARE(row(sel), 1);
    QVERIFY(xLocate(&sel, "KEYCODE", "xy", true));
    QCOMPARE(row(sel), 2);
    // This title belongs to the column with the field name BEZ, so either name finds it.
    QVERIFY(xLocate(&sel, "Bezeichnung", "ERSTE", false)); // a column without field name by its title
    QCOMPARE(row(sel), 0);
    QVERIFY(!xLocate(&sel, "GIBTSNICHT", "ABC", false));
}

void TestXShowForms::locateLike()
{
    auto model =
        rowsModel({{"ABC", "", ""}, {"XAB", "", ""}, {"abd", "", ""}, {"XYZ", "", ""}, {"ABE", "", ""}});
    QItemSelectionModel sel(model.get());
    setRow(sel, 3);

    QVERIFY(xLocateHard_LIKE_String(&sel, "KEYCODE", "ab", false)); // first search from the top
    QCOMPARE(row(sel), 0);
    // With true the search goes on after the current row. A match must be at the start of the
    // value and ignores case, hence the rows 0, 2 and 4.
    QVERIFY(xLocateHard_LIKE_String(&sel, "KEYCODE", "ab", true)); // continue: skips "XAB"
    QCOMPARE(row(sel), 2);
    QVERIFY(xLocateHard_LIKE_String(&sel, "KEYCODE", "ab", true));
    QCOMPARE(row(sel), 4);
    QVERIFY(xLocateHard_LIKE_String(&sel, "KEYCODE", "ab", true)); // no further match: wraps around
    QCOMPARE(row(sel), 0);

    setRow(sel, 2);
    QVERIFY(xLocateHard_LIKE_String(&sel, "KEYCODE", "ABD", false)); // current row equals: stays
    QCOMPARE(row(sel), 2);

    setRow(sel, 3);
    QVERIFY(!xLocateHard_LIKE_String(&sel, "KEYCODE", "Q", false));
    QCOMPARE(row(sel), 3);
    QVERIFY(!xLocateHard_LIKE_String(&sel, "KEYCODE", "Q", true));
    QCOMPARE(row(sel), 3);
    // Blanks alone find nothing, rather than matching each row.
    QVERIFY(!xLocateHard_LIKE_String(&sel, "KEYCODE", "  ", false));
    QCOMPARE(row(sel), 3);
}

void TestXShowForms::locateAll()
{
    auto model = rowsModel({{"ABC", "", ""}, {"XAB", "", ""}, {"XYZ", "", ""}});
    QItemSelectionModel sel(model.get());
    setRow(sel, 2);
    QVERIFY(xLocateHard_ALL_String(&sel, "KEYCODE", "ab", false));
    QCOMPARE(row(sel), 0);
    // Unlike the LIKE search, this one finds the text anywhere in the value, so "XAB" is a hit.
    // The next call finds nothing further down and wraps around to row 0.
    QVERIFY(xLocateHard_ALL_String(&sel, "KEYCODE", "ab", true));
    QCOMPARE(row(sel), 1);
    QVERIFY(xLocateHard_ALL_String(&sel, "KEYCODE", "ab", true));
    QCOMPARE(row(sel), 0);
    QVERIFY(xLocateHard_ALL_String(&sel, "KEYCODE", "yz", true));
    QCOMPARE(row(sel), 2);
}

void TestXShowForms::locateFirstTwo()
{
    auto model = rowsModel({{"A", "x", "1"}, {"B", "x", "2"}, {"A", "x", "3"}, {"A", "y", "4"}});
    QItemSelectionModel sel(model.get());
    setRow(sel, 1);
    QVERIFY(xLocateHardFirstTwo(&sel, "KEYCODE", "BEZ", "A", "x"));
    QCOMPARE(row(sel), 2); // the last matching row
    // B is in row 1 and y in row 3, but both values must be in the same row.
    QVERIFY(!xLocateHardFirstTwo(&sel, "KEYCODE", "BEZ", "B", "y"));
    QCOMPARE(row(sel), 2);
    QVERIFY(!xLocateHardFirstTwo(&sel, "KEYCODE", "BEZ", "a", "x")); // exact values
}

void TestXShowForms::locateClosedDataSet()
{
    // A model without rows and columns plays the closed data set: the searches must return false
    // there, and xLocate() also for a null selection.
    QStandardItemModel empty;
    QItemSelectionModel sel(&empty);
    QVERIFY(!xLocate(&sel, "KEYCODE", "A", true));
    QVERIFY(!xLocateHard_LIKE_String(&sel, "KEYCODE", "A", false));
    QVERIFY(!xLocateHardFirstTwo(&sel, "KEYCODE", "BEZ", "A", "B"));
    QVERIFY(!xLocate(nullptr, "KEYCODE", "A", true));
}

void TestXShowForms::setQryParam_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("empty") << ""
                           << "%";
    // Blanks and stars become %, and the pattern must end in %. The star already gives that, so no
    // second one is left over.
    QTest::newRow("star") << "*"
                          << "%";
    QTest::newRow("blank between") << "ab cd"
                                   << "ab%cd%";
    QTest::newRow("star inside, case kept") << "Ab*Cd"
                                            << "Ab%Cd%";
    QTest::newRow("ends with star") << "ab*"
                                    << "ab%";
    QTest::newRow("two blanks") << "a  b"
                                << "a%b%";
    // Replacing %% by % runs once from left to right: two blanks shrink to one %, but of three the
    // first two become one and the third stays, which gives %%.
    QTest::newRow("three blanks: one pass") << "a   b"
                                            << "a%%b%";
    QTest::newRow("percent kept") << "%x%"
                                  << "%x%";
}

void TestXShowForms::setQryParam()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QCOMPARE(SetQryParam(text), pattern);
}

void TestXShowForms::stellenanzahl_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("warned");
    QTest::newRow("number with blanks") << " 4 "
                                        << "4" << false;
    QTest::newRow("letters") << "3x"
                             << "1" << true;
    QTest::newRow("empty") << ""
                           << "1" << true;
    // Only whole numbers pass: the comma leads to the warning and the reset to 1, just as a letter
    // does.
    QTest::newRow("decimal") << "2,5"
                             << "1" << true;
}

void TestXShowForms::stellenanzahl()
{
    QFETCH(QString, input);
    QFETCH(QString, result);
    QFETCH(bool, warned);
    ScopedFakeUi ui;
    // The expected message must be set before the call, since Stellenanzahl() shows it while it
    // runs.
    if (warned)
        ui->expectMessage(mrOk,
                          "In dem Feld für die Stellenanzahl sind nur Zahlen erlaubt!\r\n\r\n"
                          "Das Feld legt fest, ab welcher Stellenanzahl die Suche beginnen sollte.\r\n\r\n"
                          "Die Stellenanzahl wird jetzt auf 1 zurückgesetzt...",
                          MsgDlgType::Warning);
    QLineEdit edit(input);
    Stellenanzahl(&edit);
    QCOMPARE(edit.text(), result);
    QCOMPARE(ui->beepCount(), warned ? 1 : 0);
}

// The tests create widgets, which need a QApplication, so a main without GUI would not do here.
QNADMIN_TEST_MAIN(TestXShowForms)
#include "tst_xshowforms.moc"

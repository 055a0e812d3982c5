// Every text of the program readable at 1600×1000 on the demo database: each page of
// the main window with all its inner pages, each editor dialog of the dialog registry
// (opened as its tree node opens it where one does), each input dialog of the tree and
// the dialogs of the user administration. Column titles fit their columns, labels
// their texts.
#include "StartupFixture.h"
#include "admin/AccessPage.h"
#include "app/FMainQnAdmin.h"
#include "app/MainPageTable.h"
#include "app/MainPages.h"
#include "dialogs/CheckListDialog.h"
#include "dialogs/EditorDialogBase.h"
#include "dialogs/EditorFactory.h"
#include "lib/DataModul.h"
#include "lib/PageWidget.h"
#include "lib/Pager.h"
#include "paramtree/Dispatch.h"
#include "paramtree/DispatchContext.h"
#include "paramtree/DispatchTypes.h"
#include "paramtree/ParamCatalogue.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include <map>
#include <memory>

using testsupport::ScopedFakeUi;

namespace {

const QSize kScreen(1600, 1000);

enum class Kind
{
    Page,        // a page of the main window's page table
    Editor,      // a dialog class of the dialog registry
    Input,       // the input dialog of a tree node
    AdminForm,   // a dialog a button of the user administration opens
    GroupFilter, // the user administration with the list filtered to one group
    UmlautUser,  // the user administration on a user whose name begins with a capital umlaut
};

QString nodeCaption(int node)
{
    for (const ParamCatalogueEntry& entry : paramCatalogue())
        if (entry.number == node)
            return QString::fromUtf8(entry.caption);
    return QStringLiteral("Knoten %1").arg(node);
}

// The first tree node that opens the dialog class, or 0.
int nodeOpening(const QString& className)
{
    for (int node = 1; node <= 400; ++node)
        if (const dispatch::EditorSpec* spec = dispatch::editorOpener(node);
            spec && spec->className == className)
            return node;
    return 0;
}

QList<int> inputNodes()
{
    QList<int> nodes;
    const dispatch::DispatchTable table = dispatch::standardDispatchTable();
    for (int node = 1; node <= 400; ++node)
        if (const dispatch::EntrySpec* spec = table.find(node);
            spec && std::holds_alternative<dispatch::InputSpec>(*spec))
            nodes << node;
    return nodes;
}

// Messages a tree node shows on the demo data before its dialog.
const std::map<int, const char*> kMessageBeforeDialog{
    {288, "ACHTUNG: Sie haben noch kein Auftragsorientierter Kundenordner (Basispfad) definiert!"},
};

// Buttons of the user administration (tsZugriff) and the dialog each opens.
const char* const kAdminButtons[] = {"btnZugrUserNeu",  "btnZugrUserBearb", "btnZugrUserGruppeBearb",
                                     "btnUserPassword", "btnUserImport",    "btnAuswahlGruppe"};

// With QNADMIN_LAYOUT_SHOTS naming a folder, a picture of each window checked goes there.
void saveShot(QWidget* window)
{
    const QString folder = qEnvironmentVariable("QNADMIN_LAYOUT_SHOTS");
    if (!folder.isEmpty())
        window->grab().save(QStringLiteral("%1/%2-%3.png")
                                .arg(folder, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'),
                                     window->objectName()));
}

// Shows a dialog as its opener would, collects what cannot be read, and cancels it.
class DialogChecker
{
public:
    int check(QDialog& dialog)
    {
        ++m_shown;
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            m_found << QStringLiteral("%1: nicht angezeigt").arg(dialog.objectName());
        for (const QString& f : testsupport::unreadableTextsOnEveryTab(&dialog))
            m_found << dialog.objectName() + QStringLiteral(" / ") + f;
        const QRect screen = dialog.screen()->availableGeometry();
        if (!screen.contains(dialog.frameGeometry()))
            m_found << QStringLiteral("%1: Fenster (%2,%3 %4×%5) ragt über den Bildschirm hinaus")
                           .arg(dialog.objectName())
                           .arg(dialog.frameGeometry().x())
                           .arg(dialog.frameGeometry().y())
                           .arg(dialog.frameGeometry().width())
                           .arg(dialog.frameGeometry().height());
        saveShot(&dialog);
        if (qEnvironmentVariableIsSet("QNADMIN_LAYOUT_DEBUG"))
            qDebug() << dialog.objectName() << dialog.geometry() << dialog.minimumSize()
                     << dialog.minimumSizeHint() << dialog.sizeHint() << dialog.layout()->totalMinimumSize()
                     << dialog.screen()->availableGeometry();
        dialog.hide();
        return kResultCancelled;
    }
    int shown() const { return m_shown; }
    const QStringList& found() const { return m_found; }

private:
    int m_shown = 0;
    QStringList m_found;
};

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void textsReadable_data();
    void textsReadable();
};

void TestLayout::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
}

void TestLayout::textsReadable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("node");
    for (const MainPageRow& row : mainPageTable())
        QTest::addRow("Seite %s", row.name) << int(Kind::Page) << QString::fromLatin1(row.name) << 0;
    EditorFactory editors;
    registerDialogEditors(editors);
    for (const QString& className : editors.classNames())
        QTest::addRow("%s", qPrintable(className))
            << int(Kind::Editor) << className << nodeOpening(className);
    for (int node : inputNodes())
        QTest::addRow("Eingabe Knoten %d", node) << int(Kind::Input) << QString() << node;
    QTest::addRow("Seite tsZugriff mit Gruppenfilter") << int(Kind::GroupFilter) << QString() << 0;
    QTest::addRow("Seite tsZugriff auf ÖZBEK") << int(Kind::UmlautUser) << QStringLiteral("ÖZBEK") << 0;
    for (const char* button : kAdminButtons)
        QTest::addRow("Zugriffsverwaltung %s", button)
            << int(Kind::AdminForm) << QString::fromLatin1(button) << 0;
}

void TestLayout::textsReadable()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(int, node);
    StartupFixture fx(QStringLiteral("sqlite"), StartupFixture::Seed::Demo);
    QVERIFY(fx.ok());
    if (Kind(kind) == Kind::UmlautUser)
        QVERIFY(fx.exec(QStringLiteral("INSERT INTO JYVUSER (ID, KURZNAME, VORNAME, NACHNAME, FILIALE, "
                                       "AUSGESCHKENNZ) VALUES (90, '%1', 'Ömer', 'Özbek', '01', 0)")
                            .arg(name)));
    ScopedFakeUi ui;
    TFrmMainQnAdmin w(fx.args({"/U=ADMIN", "/P=demo"}));
    w.setGeometry(QRect(QPoint(0, 0), kScreen));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QStringList found;
    DialogChecker checker;
    const auto runModal = [&checker](QDialog& dialog) { return checker.check(dialog); };
    switch (Kind(kind)) {
    case Kind::Page: {
        PageWidget* page = w.pages().page(name);
        QVERIFY(page);
        w.pages().pagectrlMain->setActivePage(page);
        found = testsupport::unreadableTextsOnEveryTab(page);
        saveShot(&w);
        break;
    }
    case Kind::Editor:
    case Kind::Input:
        if (const auto message = kMessageBeforeDialog.find(node); message != kMessageBeforeDialog.end())
            ui->expectMessage(mrOk, QString::fromUtf8(message->second));
        if (node > 0) {
            EditorFactory editors;
            registerDialogEditors(editors);
            dispatch::DispatchContext context;
            context.query = [&w] { return w.dataModule()->qry1; };
            context.state = &w.state();
            context.owner = &w;
            context.editors = &editors;
            context.journal = [](const QString&, const QString&) {};
            context.runModal = runModal;
            dispatch::TreeDispatch tree(std::move(context), dispatch::standardDispatchTable());
            tree.fcTreeView1DblClick(node, nodeCaption(node));
        } else {
            EditorFactory editors;
            registerDialogEditors(editors);
            std::unique_ptr<QDialog> dialog = editors.create(name, &w);
            QVERIFY(dialog);
            if (auto* labBearb = dialog->findChild<QLabel*>(QStringLiteral("labBearb")))
                labBearb->setVisible(true);
            checker.check(*dialog);
        }
        break;
    case Kind::AdminForm: {
        auto* access = w.findChild<AccessPage*>();
        QVERIFY(access);
        w.pages().pagectrlMain->setActivePage(access);
        access->setModalRunner(runModal);
        auto* button = access->findChild<QAbstractButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QVERIFY2(button->isVisible(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    case Kind::GroupFilter: {
        auto* access = w.findChild<AccessPage*>();
        QVERIFY(access);
        w.pages().pagectrlMain->setActivePage(access);
        // The group picker confirmed on its first group.
        access->setModalRunner([](QDialog& dialog) {
            dialog.show();
            auto* grid = dialog.findChild<QTableView*>(QStringLiteral("grdMain"));
            auto* editor = qobject_cast<EditorDialogBase*>(&dialog);
            if (grid && editor && grid->model()->rowCount() > 0) {
                grid->setCurrentIndex(grid->model()->index(0, 0));
                editor->btnOK()->click();
            }
            return dialog.result();
        });
        QTest::mouseClick(access->findChild<QAbstractButton*>(QStringLiteral("btnAuswahlGruppe")),
                          Qt::LeftButton);
        auto* group = access->findChild<QLabel*>(QStringLiteral("labGruppeAuswahl"));
        QVERIFY(group && !group->text().isEmpty());
        found = testsupport::unreadableTextsOnEveryTab(access);
        for (const char* name : {"editSearchZugrUser", "cboFirmaSearch"}) {
            const auto* field = access->findChild<QWidget*>(QLatin1String(name));
            if (field->width() < field->fontMetrics().averageCharWidth() * 20)
                found << QStringLiteral("%1: nur %2 px breit").arg(QLatin1String(name)).arg(field->width());
        }
        saveShot(&w);
        break;
    }
    case Kind::UmlautUser: {
        auto* access = w.findChild<AccessPage*>();
        QVERIFY(access);
        w.pages().pagectrlMain->setActivePage(access);
        auto* users = access->findChild<QTableView*>(QStringLiteral("grdUser"));
        QVERIFY(users);
        QModelIndex row;
        for (int r = 0; r < users->model()->rowCount() && !row.isValid(); ++r)
            if (users->model()->index(r, 0).data().toString() == name)
                row = users->model()->index(r, 0);
        QVERIFY(testsupport::clickIndex(users, row));
        QCOMPARE(access->findChild<QLabel*>(QStringLiteral("labRechteFuer"))->text(),
                 QStringLiteral("Rechte für %1:").arg(name));
        found = testsupport::unreadableTextsOnEveryTab(access);
        saveShot(&w);
        break;
    }
    }
    found += checker.found();
    if (Kind(kind) != Kind::Page && Kind(kind) != Kind::GroupFilter && Kind(kind) != Kind::UmlautUser)
        QVERIFY2(checker.shown() > 0, "kein Dialog geöffnet");
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("\n") + found.join(QLatin1Char('\n'))));
}

int main(int argc, char* argv[])
{
    // The offscreen platform with a screen of 1600×1000 pixels.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QNADMIN_LAYOUT_SCREEN);
    testsupport::prepareTestHome();
    GuardedApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestLayout tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return testsupport::runTestObject(&tc, argc, argv);
}

#include "tst_layout.moc"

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
#include "lib/db/DataModul.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/ui/PageWidget.h"
#include "lib/ui/Pager.h"
#include "paramtree/Dispatch.h"
#include "paramtree/DispatchContext.h"
#include "paramtree/DispatchTypes.h"
#include "paramtree/ParamCatalogue.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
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
    Choice,      // the choice dialog of a tree node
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

// The nodes whose entry is of the pattern T.
template <class T> QList<int> nodesOf()
{
    QList<int> nodes;
    const dispatch::DispatchTable table = dispatch::standardDispatchTable();
    for (int node = 1; node <= 400; ++node)
        if (const dispatch::EntrySpec* spec = table.find(node); spec && std::holds_alternative<T>(*spec))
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
// Characters a line of a long text shows at least.
constexpr int kMemoChars = 60;

// A cell of a fixed list shows whichever entry it holds whole, also when it is not
// being edited: the column is as wide as its widest entry.
QStringList cutListTexts(const EditableGridView* grid, int column, const QComboBox& box)
{
    if (box.isEditable())
        return {};
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    QStringList found;
    for (int i = 0; i < box.count(); ++i) {
        const int need = grid->fontMetrics().horizontalAdvance(box.itemText(i)) + margins;
        if (grid->columnWidth(column) < need)
            found << QStringLiteral("%1, Spalte \"%2\": \"%3\" auf %4 px gekürzt, braucht %5 px")
                         .arg(grid->objectName(),
                              grid->model()->headerData(column, Qt::Horizontal).toString(), box.itemText(i))
                         .arg(grid->columnWidth(column))
                         .arg(need);
    }
    return found;
}

// The box a list cell of the grid's first row opens is wide enough for its entries,
// and the column for the entry it shows.
QStringList cutListCells(EditableGridView* grid)
{
    QStringList found;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QModelIndex cell = grid->model()->index(0, c);
        if (grid->isColumnHidden(c) || !(cell.flags() & Qt::ItemIsEditable))
            continue;
        QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(cell);
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.rect = grid->visualRect(cell);
        const std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), option, cell));
        auto* box = qobject_cast<QComboBox*>(editor.get());
        if (!box)
            continue;
        delegate->setEditorData(box, cell);
        delegate->updateEditorGeometry(box, option, cell);
        found += cutListTexts(grid, c, *box);
        if (box->width() < box->sizeHint().width())
            found << QStringLiteral("%1, Spalte \"%2\": Auswahl %3 px breit, braucht %4 px")
                         .arg(grid->objectName(), grid->model()->headerData(c, Qt::Horizontal).toString())
                         .arg(box->width())
                         .arg(box->sizeHint().width());
    }
    return found;
}

// A colour cell shows a swatch for every stored colour, and a Windows system colour (stored
// as a negative number, its stand-in maybe white on white) by its name, not as that number.
QStringList unreadableColours(const EditableGridView* grid)
{
    QStringList found;
    const auto* model = qobject_cast<const EditableGridModel*>(grid->model());
    if (!model)
        return found;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || model->column(c).editor != CellEditor::Colour)
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, c);
            const QVariant stored = cell.data(Qt::EditRole);
            if (stored.isNull() || stored.toLongLong() == 0)
                continue;
            const QString shown = cell.data(Qt::DisplayRole).toString();
            bool number = false;
            const bool rawSystemColour = shown.toLongLong(&number) < 0 && number;
            if (rawSystemColour || !cell.data(Qt::DecorationRole).value<QColor>().isValid())
                found << QStringLiteral("%1, Zeile %2, Spalte \"%3\": Farbe %4 als \"%5\"%6")
                             .arg(grid->objectName())
                             .arg(row + 1)
                             .arg(model->headerData(c, Qt::Horizontal).toString(), stored.toString(), shown,
                                  cell.data(Qt::DecorationRole).value<QColor>().isValid()
                                      ? QString()
                                      : QStringLiteral(" ohne Farbfeld"));
        }
    }
    return found;
}

// What a dialog shows of its rows is readable: a long text keeps lines of a mail's width,
// the details of the chosen key are filled, a list cell shows its entry whole, a colour
// cell its colour.
QStringList cutShownValues(QDialog& dialog)
{
    QStringList found;
    for (const auto* memo : dialog.findChildren<QPlainTextEdit*>()) {
        if (memo->isVisible() && memo->width() < memo->fontMetrics().averageCharWidth() * kMemoChars)
            found << QStringLiteral("%1: nur %2 px breit").arg(memo->objectName()).arg(memo->width());
    }
    const auto* chosen = dialog.findChild<QLabel*>(QStringLiteral("labAusgew"));
    const auto* description = dialog.findChild<QLabel*>(QStringLiteral("labBezeichnung"));
    if (chosen && description && !chosen->text().isEmpty() && description->text().isEmpty())
        found << QStringLiteral("labBezeichnung: leer, obwohl \"Ausgewählt\" %1 zeigt").arg(chosen->text());
    for (EditableGridView* grid : dialog.findChildren<EditableGridView*>()) {
        if (grid->isVisible() && grid->model() && grid->model()->rowCount() > 0)
            found += cutListCells(grid) + unreadableColours(grid);
    }
    return found;
}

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
        for (const QString& f : cutShownValues(dialog))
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
        // Made as narrow as it lets itself be (a desktop may not maximise it): no text cut
        // at the side. (Heights are left out: a layout's minimum height ignores how many
        // lines its word-wrapped texts need at that width.)
        dialog.setWindowState(Qt::WindowNoState);
        dialog.resize(dialog.minimumWidth(), dialog.height());
        QApplication::processEvents();
        for (const QString& f : testsupport::unreadableTexts(&dialog, testsupport::Extent::Width))
            m_found << QStringLiteral("%1 (%2×%3) / %4")
                           .arg(dialog.objectName())
                           .arg(dialog.width())
                           .arg(dialog.height())
                           .arg(f);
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
    void cleanupTestCase();
    void textsReadable_data();
    void textsReadable();

private:
    AccessPage* showAccessPage();
    QStringList checkPage(const QString& name);
    QStringList checkEditor(const QString& className, int node, DialogChecker& checker);
    QStringList checkGroupFilter();
    QStringList checkUserRow(const QString& shortName);

    // One program on the demo data and the demo INI for all rows; each row leaves it on
    // the start page.
    std::unique_ptr<StartupFixture> m_fx;
    std::unique_ptr<ScopedFakeUi> m_startUi;
    std::unique_ptr<TFrmMainQnAdmin> m_w;
};

const QString kUmlautUser = QStringLiteral("ÖZBEK");

void TestLayout::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
    m_fx = std::make_unique<StartupFixture>(QStringLiteral("sqlite"), StartupFixture::Seed::Demo);
    QVERIFY(m_fx->ok());
    m_fx->writeDemoIni(); // the demo's own INI: its alias and its companies, as scripts/demo starts
    m_startUi = std::make_unique<ScopedFakeUi>();
    m_w = std::make_unique<TFrmMainQnAdmin>(m_fx->args({"/U=ADMIN", "/P=demo"}));
    m_w->setGeometry(QRect(QPoint(0, 0), kScreen));
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
}

void TestLayout::cleanupTestCase()
{
    m_w.reset();
    m_startUi.reset();
    m_fx.reset();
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
    for (int node : nodesOf<dispatch::InputSpec>())
        QTest::addRow("Eingabe Knoten %d", node) << int(Kind::Input) << QString() << node;
    for (int node : nodesOf<dispatch::ChoiceSpec>())
        QTest::addRow("Auswahl Knoten %d", node) << int(Kind::Choice) << QString() << node;
    QTest::addRow("Seite tsZugriff mit Gruppenfilter") << int(Kind::GroupFilter) << QString() << 0;
    QTest::addRow("Seite tsZugriff auf %s", qPrintable(kUmlautUser))
        << int(Kind::UmlautUser) << kUmlautUser << 0;
    for (const char* button : kAdminButtons)
        QTest::addRow("Zugriffsverwaltung %s", button)
            << int(Kind::AdminForm) << QString::fromLatin1(button) << 0;
}

void TestLayout::textsReadable()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(int, node);
    QVERIFY(m_w);
    ScopedFakeUi ui;
    if (const auto message = kMessageBeforeDialog.find(node); message != kMessageBeforeDialog.end())
        ui->expectMessage(mrOk, QString::fromUtf8(message->second));
    const auto backToStart = qScopeGuard(
        [this] { m_w->pages().pagectrlMain->setActivePage(m_w->pages().page(QStringLiteral("tsMenu"))); });

    QStringList found;
    DialogChecker checker;
    switch (Kind(kind)) {
    case Kind::Page:
        found = checkPage(name);
        break;
    case Kind::Editor:
    case Kind::Input:
    case Kind::Choice:
        found = checkEditor(name, node, checker);
        QVERIFY2(checker.shown() > 0, "kein Dialog geöffnet");
        break;
    case Kind::AdminForm: {
        AccessPage* access = showAccessPage();
        QVERIFY(access);
        access->setModalRunner([&checker](QDialog& dialog) { return checker.check(dialog); });
        const auto runnerGone =
            qScopeGuard([access] { access->setModalRunner([](QDialog&) { return int(kResultCancelled); }); });
        auto* button = access->findChild<QAbstractButton*>(name);
        QVERIFY2(button && button->isVisible(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
        found = checker.found();
        QVERIFY2(checker.shown() > 0, "kein Dialog geöffnet");
        break;
    }
    case Kind::GroupFilter:
        found = checkGroupFilter();
        break;
    case Kind::UmlautUser: {
        // Added for this row only: the pictures of the other rows show the demo's users.
        QVERIFY(m_fx->exec(QStringLiteral("INSERT INTO JYVUSER (ID, KURZNAME, VORNAME, NACHNAME, FILIALE, "
                                          "AUSGESCHKENNZ) VALUES (90, '%1', 'Ömer', 'Özbek', '01', 0)")
                               .arg(name)));
        const auto userGone = qScopeGuard([this] {
            m_fx->exec(QStringLiteral("DELETE FROM JYVUSER WHERE ID = 90"));
            showAccessPage()->MakeSQLZugrUser();
        });
        showAccessPage()->MakeSQLZugrUser();
        found = checkUserRow(name);
        break;
    }
    }
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("\n") + found.join(QLatin1Char('\n'))));
}

AccessPage* TestLayout::showAccessPage()
{
    auto* access = m_w->findChild<AccessPage*>();
    if (access)
        m_w->pages().pagectrlMain->setActivePage(access);
    return access;
}

QStringList TestLayout::checkPage(const QString& name)
{
    PageWidget* page = m_w->pages().page(name);
    if (!page)
        return {name + QStringLiteral(": keine Seite")};
    m_w->pages().pagectrlMain->setActivePage(page);
    QStringList found = testsupport::unreadableTextsOnEveryTab(page);
    saveShot(m_w.get());
    return found;
}

// Opened as its tree node opens it; a dialog no node opens is created in edit mode.
QStringList TestLayout::checkEditor(const QString& className, int node, DialogChecker& checker)
{
    EditorFactory editors;
    registerDialogEditors(editors);
    if (node > 0) {
        dispatch::DispatchContext context;
        TFrmMainQnAdmin* w = m_w.get();
        context.query = [w] { return w->dataModule()->qry1; };
        context.state = &w->state();
        context.owner = w;
        context.editors = &editors;
        context.journal = [](const QString&, const QString&) {};
        context.runModal = [&checker](QDialog& dialog) { return checker.check(dialog); };
        dispatch::TreeDispatch tree(std::move(context), dispatch::standardDispatchTable());
        tree.fcTreeView1DblClick(node, nodeCaption(node));
    } else if (std::unique_ptr<QDialog> dialog = editors.create(className, m_w.get())) {
        if (auto* labBearb = dialog->findChild<QLabel*>(QStringLiteral("labBearb")))
            labBearb->setVisible(true);
        checker.check(*dialog);
    }
    return checker.found();
}

// The list filtered to the first group of the group picker, the company filter shown; both
// are taken off again.
QStringList TestLayout::checkGroupFilter()
{
    AccessPage* access = showAccessPage();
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
    const auto filterGone = qScopeGuard([access] {
        access->setModalRunner([](QDialog&) { return int(kResultCancelled); });
        QTest::mouseClick(access->findChild<QAbstractButton*>(QStringLiteral("btnAuswahlGruppeEntfernen")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(access->findChild<QAbstractButton*>(QStringLiteral("btnAuswahlGruppe")),
                      Qt::LeftButton);
    const auto* group = access->findChild<QLabel*>(QStringLiteral("labGruppeAuswahl"));
    if (!group || group->text().isEmpty())
        return {QStringLiteral("labGruppeAuswahl: keine Gruppe gewählt")};
    // The company filter shown, as on an installation with companies.
    QList<QWidget*> companyFilter;
    for (const char* name : {"labFirmaSearch", "cboFirmaSearch", "chkFirmenBezug"})
        if (auto* w = access->findChild<QWidget*>(QLatin1String(name)); w && w->isHidden())
            companyFilter << w;
    const auto companyFilterGone = qScopeGuard([companyFilter] {
        for (QWidget* w : companyFilter)
            w->hide();
    });
    for (QWidget* w : companyFilter)
        w->show();
    QStringList found = testsupport::unreadableTextsOnEveryTab(access);
    for (const char* name : {"editSearchZugrUser", "cboFirmaSearch"}) {
        const auto* field = access->findChild<QWidget*>(QLatin1String(name));
        if (field->isVisible() && field->width() < field->fontMetrics().averageCharWidth() * 20)
            found << QStringLiteral("%1: nur %2 px breit").arg(QLatin1String(name)).arg(field->width());
    }
    saveShot(m_w.get());
    return found;
}

// The rights of one user, chosen by a click on its row.
QStringList TestLayout::checkUserRow(const QString& shortName)
{
    AccessPage* access = showAccessPage();
    auto* users = access->findChild<QTableView*>(QStringLiteral("grdUser"));
    QModelIndex row;
    for (int r = 0; r < users->model()->rowCount() && !row.isValid(); ++r)
        if (users->model()->index(r, 0).data().toString() == shortName)
            row = users->model()->index(r, 0);
    if (!testsupport::clickIndex(users, row))
        return {QStringLiteral("grdUser: %1 nicht gefunden").arg(shortName)};
    const auto* rightsOf = access->findChild<QLabel*>(QStringLiteral("labRechteFuer"));
    if (rightsOf->text() != QStringLiteral("Rechte für %1:").arg(shortName))
        return {QStringLiteral("labRechteFuer: \"%1\"").arg(rightsOf->text())};
    QStringList found = testsupport::unreadableTextsOnEveryTab(access);
    saveShot(m_w.get());
    return found;
}

int main(int argc, char* argv[])
{
    // The offscreen platform with a screen of 1600×1000 pixels.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QNADMIN_LAYOUT_SCREEN);
    testsupport::prepareTestHome();
    GuardedApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Numbers as the program shows them (its entry sets the German locale).
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TestLayout tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return testsupport::runTestObject(&tc, argc, argv);
}

#include "tst_layout.moc"

// Grid benchmark (not a test): for each large grid of the program and each table size,
// a fresh SQLite database with that many rows (two sizes per grid); times opening the page until its first
// screen of rows is shown (offscreen) and prints the median with the rows the grid read; then
// times reading the whole table into the grid (">>", export) beside one plain SELECT of the
// same statement read to the end through Qt SQL.
// A grid is one entry of kGrids: how to fill its table and how to open its page.
//   bench_grids [runs]   (default 5); BENCH_GRIDS_ONLY=<part of a name> measures those grids only
#include "admin/AccessPage.h"
#include "admin/JournalPage.h"
#include "admin/LoginLogoutPage.h"
#include "admin/LoginsPage.h"
#include "admin/ParameterLogPage.h"
#include "dialogs/DStandardFertKalkArtikel.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/PrintPages.h"
#include "lib/ui/ProgramState.h"
#include "paramtree/ParamTablePage.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestDatabase.h"
#include "tools/DDeleteRechnungen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

// A page opened for the measurement: the widget shown and the model of its grid.
struct OpenedGrid
{
    std::unique_ptr<QWidget> page;
    LazyQueryModel* model = nullptr;
};

struct GridBench
{
    const char* name;
    // The two table sizes measured: the larger may take at most twice as long.
    std::array<int, 2> sizes;
    // Adds `rows` rows to the grid's table(s).
    std::function<bool(QSqlDatabase& db, int rows, QString& error)> fill;
    // Builds the page, shows it and opens its rows.
    std::function<OpenedGrid(ProgramState& state, TDM& dm)> open;
    // The button that reads the whole table (none: the export's read, fetchAll).
    const char* lastRowButton = nullptr;
};

// Runs one prepared INSERT per row with the values rowValues gives.
bool insertRows(QSqlDatabase& db, const QString& sql, int rows,
                const std::function<QVariantList(int)>& rowValues, QString& error)
{
    db.transaction();
    QSqlQuery insert(db);
    if (!insert.prepare(sql)) {
        error = insert.lastError().text();
        return false;
    }
    for (int i = 0; i < rows; ++i) {
        for (const QVariant& v : rowValues(i))
            insert.addBindValue(v);
        if (!insert.exec()) {
            error = insert.lastError().text();
            return false;
        }
    }
    return db.commit();
}

template <typename Page> OpenedGrid showPage(std::unique_ptr<Page> page)
{
    page->resize(1280, 800);
    page->show();
    page->activate();
    LazyQueryModel* model = page->model();
    return {std::move(page), model};
}

bool fillLogins(QSqlDatabase& db, int rows, QString& error)
{
    // 50 users, two logins and logouts and an activity per user and day, newest day first.
    return insertRows(
        db,
        QStringLiteral("INSERT INTO LOGINS (USERKURZNAME, PCNAME, VORGANGSART, DATUM, ZEIT, FILIALE, "
                       "PROGVERSION) VALUES (?, ?, ?, ?, ?, '01', '5.1')"),
        rows,
        [](int i) -> QVariantList {
            const int user = i % 50;
            const int entry = (i / 50) % 5;
            const QDate day = QDate(2026, 3, 14).addDays(-(i / 250));
            return {QStringLiteral("USER%1").arg(user, 2, 10, QLatin1Char('0')),
                    QStringLiteral("PC-%1").arg(user), entry == 4 ? 100 : 1 + entry % 2,
                    day.toString(Qt::ISODate), QTime(7, 0).addSecs(entry * 3600).toString("hh:mm")};
        },
        error);
}

const GridBench kGrids[] = {
    {"Parameter-Tabelle (JYVPARAM)",
     {1000, 100000},
     [](QSqlDatabase& db, int rows, QString& error) {
         return insertRows(
             db,
             QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT1) "
                            "VALUES (?, ?, ?, ?)"),
             rows,
             [](int i) -> QVariantList {
                 return {QStringLiteral("BENCH%1").arg(i / 100, 5, 10, QLatin1Char('0')),
                         QString::number(i % 100), QStringLiteral("Wert %1").arg(i), i};
             },
             error);
     },
     [](ProgramState& state, TDM& dm) { return showPage(std::make_unique<ParamTablePage>(state, dm)); },
     "btnArtTextLast"},
    {"Aktuelle User, Aktivitäten (LOGINS)",
     {10000, 1000000},
     fillLogins,
     [](ProgramState& state, TDM& dm) {
         auto page = std::make_unique<LoginsPage>(state, dm);
         page->resize(1280, 800);
         page->show();
         page->MakeSQLLogins();
         LazyQueryModel* model = page->grid()->model();
         return OpenedGrid{std::move(page), model};
     }},
    {"Aktuelle User, Login/Logout (LOGINS je User und Tag)",
     {10000, 1000000},
     fillLogins,
     [](ProgramState& state, TDM& dm) {
         auto page = std::make_unique<LoginLogoutPage>(state, dm);
         page->resize(1280, 800);
         page->show();
         page->btnLoginLogoutRefreshClick();
         LazyQueryModel* model = page->grid()->model();
         return OpenedGrid{std::move(page), model};
     }},
    {"Zugriffsverwaltung, Benutzer (JYVUSER)",
     {1000, 100000},
     [](QSqlDatabase& db, int rows, QString& error) {
         return insertRows(
             db,
             QStringLiteral("INSERT INTO JYVUSER (KURZNAME, VORNAME, NACHNAME, PERSNR, AUSGESCHKENNZ) "
                            "VALUES (?, ?, ?, ?, 0)"),
             rows,
             [](int i) -> QVariantList {
                 return {QStringLiteral("U%1").arg(i, 6, 10, QLatin1Char('0')),
                         QStringLiteral("Vor%1").arg(i), QStringLiteral("Nach%1").arg(i), i + 1};
             },
             error);
     },
     [](ProgramState& state, TDM& dm) { return showPage(std::make_unique<AccessPage>(state, dm)); }},
    {"Logbuch, Parameter (vdiv)",
     {10000, 200000},
     [](QSqlDatabase& db, int rows, QString& error) {
         // Parameter changes by 20 users over many days; one row of another kind per ten
         // journal rows stands between them.
         const QString sql = QStringLiteral(
             "INSERT INTO vdiv (IDENTIFIKATION_STRING, IDENTIFIKATION_KENNZ_01, IDENTIFIKATION_KENNZ_02, "
             "IDENTIFIKATION_KENNZ_03, STRING_KENNZ_200_01, STRING_KENNZ_160_01, DATETIME_01, "
             "STRING_KENNZ_005_01, "
             "STRING_KENNZ_010_01, STRING_KENNZ_200_02, MEMO_01) VALUES (?, ?, 2843, 741, ?, "
             "'Dieser Parameter wurde wahrscheinlich bearbeitet', ?, '10:00', ?, 'win', 'PC')");
         auto row = [](const char* kind) {
             return [kind](int i) -> QVariantList {
                 return {QLatin1String(kind), i + 1, QStringLiteral("PARAMETER %1").arg(i % 400),
                         QDate(2026, 3, 14).addDays(-(i / 100)).toString(Qt::ISODate),
                         QStringLiteral("USER%1").arg(i % 20, 2, 10, QLatin1Char('0'))};
             };
         };
         return insertRows(db, sql, rows, row("AENDERUNG_PARAMETER"), error) &&
                insertRows(db, sql, rows / 10, row("GELOESCHTE_ARTIKEL"), error);
     },
     [](ProgramState& state, TDM& dm) {
         auto page = std::make_unique<JournalPage>(state, dm);
         page->resize(1280, 800);
         page->show();
         page->activate();
         LazyQueryModel* model = page->parameterLog()->grid()->model();
         return OpenedGrid{std::move(page), model};
     }},
    {"Gelöschte Aufträge (vdiv)",
     {10000, 200000},
     [](QSqlDatabase& db, int rows, QString& error) {
         // Deleted orders over many days, with the other kinds of the viewer between them.
         const QString sql = QStringLiteral(
             "INSERT INTO vdiv (IDENTIFIKATION_STRING, IDENTIFIKATION_KENNZ_01, IDENTIFIKATION_KENNZ_02, "
             "INTEGER_01, STRING_KENNZ_005_02, DATETIME_03, STRING_KENNZ_005_01, STRING_KENNZ_010_04, "
             "INTEGER_02, STRING_KENNZ_020_01, STRING_KENNZ_160_01) VALUES (?, ?, 0, ?, '2', ?, '10:00', "
             "'ADMIN', 10001, 'MUSTER', 'Muster GmbH')");
         auto row = [](const char* kind) {
             return [kind](int i) -> QVariantList {
                 return {QLatin1String(kind), i + 1, 70000 + i,
                         QDate(2026, 3, 14).addDays(-(i / 50)).toString(Qt::ISODate)};
             };
         };
         return insertRows(db, sql, rows, row("GELOESCHTE_AUFTRAEGE"), error) &&
                insertRows(db, sql, rows / 10, row("GELOESCHTE_RECHNUNGEN"), error) &&
                insertRows(db, sql, rows / 10, row("ARCHIV_AUFTRAEGE"), error);
     },
     [](ProgramState& state, TDM& dm) {
         auto dlg = std::make_unique<TDlgDeleteRechnungen>(dm, state.strUserProfile);
         dlg->resize(1280, 800);
         dlg->show();
         LazyQueryModel* model = dlg->grid(DeletedList::Orders)->model();
         return OpenedGrid{std::move(dlg), model};
     }},
    {"Standard-Fertigungsstücklisten-Artikel, Artikelsuche (MART)",
     {1000, 100000},
     [](QSqlDatabase& db, int rows, QString& error) {
         // Articles of every kind in 40 main groups.
         return insertRows(
             db,
             QStringLiteral("INSERT INTO MART (ARTNR, BEZEICHNUNG, TYP, ARTIKELART, OBERGRUPPE, GRUPPE) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             rows,
             [](int i) -> QVariantList {
                 return {QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0')),
                         QStringLiteral("Artikel %1").arg(i),
                         QStringLiteral("T%1").arg(i % 500),
                         1 + i % 4,
                         QStringLiteral("Gruppe %1").arg(i % 40),
                         QStringLiteral("Untergruppe %1").arg(i % 7)};
             },
             error);
     },
     [](ProgramState&, TDM& dm) {
         auto dialog = std::make_unique<TDlgStandardFertKalkArtikel>(nullptr, &dm);
         dialog->show(); // showing runs the search
         LazyQueryModel* model = dialog->qryVon;
         return OpenedGrid{std::move(dialog), model};
     }},
};

struct Figures
{
    qint64 medianMs = 0;
    int fetched = 0;
    int shownRows = 0;
    qint64 wholeMs = 0; // the whole table into the grid
    qint64 plainMs = 0; // one plain SELECT of the same statement, read to the end
    int wholeRows = 0;
};

qint64 median(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The grid's statement without a row limit, run once and read to the end.
bool plainSelect(const LazyQueryModel& model, int& rows)
{
    QSqlQuery q(model.connection()->openDatabase());
    q.setForwardOnly(true);
    const QString sql = model.batchStatement(0, -1);
    bool ok = model.bindValues().isEmpty() ? q.exec(sql) : q.prepare(sql);
    for (const QVariant& v : model.bindValues())
        q.addBindValue(v);
    if (ok && !model.bindValues().isEmpty())
        ok = q.exec();
    if (!ok) {
        std::fprintf(stderr, "bench_grids: %s\n", qPrintable(q.lastError().text()));
        return false;
    }
    const int width = q.record().count();
    QVariant keep;
    rows = 0;
    while (q.next()) {
        for (int i = 0; i < width; ++i)
            keep = q.value(i);
        ++rows;
    }
    return true;
}

// Opens the page `runs` times on a database with `rows` rows.
bool measure(const GridBench& grid, int rows, int runs, Figures& figures)
{
    const testsupport::TestDatabase target = testsupport::createTestDatabase(QStringLiteral("sqlite"));
    QString error;
    {
        QSqlDatabase db = testsupport::openTestDatabase(target, QStringLiteral("bench-fill"));
        if (!db.isOpen() || !grid.fill(db, rows, error)) {
            std::fprintf(stderr, "bench_grids: %s: cannot fill: %s\n", grid.name,
                         qPrintable(error.isEmpty() ? db.lastError().text() : error));
            return false;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    auto connected = testsupport::connectDataModule(target);
    if (!connected) {
        std::fprintf(stderr, "bench_grids: %s: no connection\n", grid.name);
        return false;
    }
    std::vector<qint64> times;
    std::vector<qint64> wholeTimes;
    std::vector<qint64> plainTimes;
    for (int run = 0; run < runs; ++run) {
        ProgramState state;
        QElapsedTimer timer;
        timer.start();
        OpenedGrid opened = grid.open(state, *connected);
        QCoreApplication::processEvents();
        times.push_back(timer.elapsed());
        figures.fetched = opened.model->fetchedRowCount();
        const auto* view = opened.page->findChild<QTableView*>();
        figures.shownRows = view ? view->rowAt(view->viewport()->height() - 1) + 1 : 0;
        if (figures.shownRows <= 0)
            figures.shownRows = opened.model->rowCount();

        // The statement alone and the same rows into the grid, by turns one before the other:
        // what the first leaves behind (caches, a heap of freed values) favours neither.
        int plainRows = 0;
        auto runPlain = [&] {
            timer.restart();
            const bool ok = plainSelect(*opened.model, plainRows);
            plainTimes.push_back(timer.elapsed());
            return ok;
        };
        if (run % 2 == 1 && !runPlain())
            return false;
        timer.restart();
        auto* last = grid.lastRowButton
                         ? opened.page->findChild<QAbstractButton*>(QString::fromLatin1(grid.lastRowButton))
                         : nullptr;
        if (last)
            last->click();
        else
            opened.model->fetchAll();
        QCoreApplication::processEvents();
        wholeTimes.push_back(timer.elapsed());
        figures.wholeRows = opened.model->rowCount();
        if (opened.model->canFetchMore() || opened.model->readFailed()) {
            std::fprintf(stderr, "bench_grids: %s: the whole read stopped at %d rows\n", grid.name,
                         figures.wholeRows);
            return false;
        }
        if (run % 2 == 0 && !runPlain())
            return false;
        if (plainRows != figures.wholeRows) {
            std::fprintf(stderr, "bench_grids: %s: the grid holds %d rows, the statement gives %d\n",
                         grid.name, figures.wholeRows, plainRows);
            return false;
        }
    }
    figures.medianMs = median(times);
    figures.wholeMs = median(wholeTimes);
    figures.plainMs = median(plainTimes);
    return true;
}

// The desktop of the report figures: the question for a large report is answered "Ja";
// the preview paints its first page as the print preview does when it opens.
class ReportDesktop : public testsupport::FakeUiServices
{
public:
    qint64 msToQuestion = -1;
    qint64 msAnswered = -1;
    qint64 msToFirstPage = -1;
    QElapsedTimer clock;
    int pages = 0;
    int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                   const QString& caption) override
    {
        msToQuestion = clock.elapsed();
        const int answer = FakeUiServices::messageDlg(text, type, buttons, caption);
        msAnswered = clock.elapsed();
        return answer;
    }
    void printPreview(const PrintPages& shown, const QString&, const QPageLayout& layout) override
    {
        pages = shown.pageCount();
        QImage page(layout.fullRectPixels(96).size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        paintPageInto(painter, shown, 0, layout.paintRectPixels(96));
        painter.end();
        msToFirstPage = clock.elapsed();
        if (printTo.isEmpty())
            return;
        // Every page printed to a PDF file, as "Drucken" of the preview does.
        QElapsedTimer printing;
        printing.start();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(layout);
        printer.setOutputFileName(printTo);
        printed = printPages(shown, printer);
        msPrinting = printing.elapsed();
    }
    QString printTo;
    bool printed = false;
    qint64 msPrinting = -1;
};

// Peak memory of this program so far (kB), from the kernel's account.
long peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// "Report" of the parameter table with `rows` rows: the time until the person sees the
// question for a report of many pages, the time from the answer "Ja" (or from the click)
// to the first page, and the peak memory. Printed; the longer of the two times (ms), or
// -1 when the report could not be made.
qint64 measureReport(int rows)
{
    const testsupport::TestDatabase target = testsupport::createTestDatabase(QStringLiteral("sqlite"));
    QString error;
    {
        QSqlDatabase db = testsupport::openTestDatabase(target, QStringLiteral("bench-fill"));
        if (!db.isOpen() || !kGrids[0].fill(db, rows, error))
            return -1;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    auto connected = testsupport::connectDataModule(target);
    if (!connected)
        return -1;
    ProgramState state;
    ReportDesktop desktop;
    ScopedUiServices install(desktop);
    desktop.expectMessage(mrYes, QStringLiteral("trotzdem"));
    const QTemporaryDir pdfFolder;
    if (rows >= 100000)
        desktop.printTo = pdfFolder.filePath(QStringLiteral("Parameter.pdf"));
    OpenedGrid opened = showPage(std::make_unique<ParamTablePage>(state, *connected));
    auto* report = opened.page->findChild<QAbstractButton*>(QStringLiteral("btnParamReport"));
    desktop.clock.start();
    report->click();
    const bool asked = desktop.msToQuestion >= 0;
    if (!asked) { // a report small enough is not asked for
        desktop.verifyAllConsumed();
        desktop.takeFailures();
    }
    if (desktop.msToFirstPage < 0)
        return -1;
    const qint64 afterAnswer = desktop.msToFirstPage - qMax<qint64>(0, desktop.msAnswered);
    if (asked)
        std::printf("Report Parameter-Tabelle, %d rows: question (many pages) after %lld ms\n", rows,
                    static_cast<long long>(desktop.msToQuestion));
    std::printf("Report Parameter-Tabelle, %d rows: first of %d pages shown %lld ms%s, peak memory %ld MB\n",
                rows, desktop.pages, static_cast<long long>(afterAnswer), asked ? " after \"Ja\"" : "",
                peakMemoryKb() / 1024);
    if (!desktop.printTo.isEmpty())
        std::printf(
            "Report Parameter-Tabelle, %d rows: %d pages printed to PDF %s in %lld ms (%lld MB), peak "
            "memory %ld MB\n",
            rows, desktop.pages, desktop.printed ? "whole" : "NOT",
            static_cast<long long>(desktop.msPrinting),
            static_cast<long long>(QFileInfo(desktop.printTo).size() / (1024 * 1024)), peakMemoryKb() / 1024);
    return qMax(asked ? desktop.msToQuestion : 0, afterAnswer);
}

QtMessageHandler g_defaultMessages = nullptr;

// The offscreen platform's notice about size hints says nothing about the figures.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QLatin1String("propagateSizeHints")) && g_defaultMessages)
        g_defaultMessages(type, context, text);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Freed memory stays with the program from one run to the next. Where handing out a fresh
    // page costs the machine much (a virtual machine: some 30 µs a page), the figures would
    // otherwise measure that, not the reading, and differ with what ran before.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    QApplication app(argc, argv);
    g_defaultMessages = qInstallMessageHandler(quietMessages);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    bool withinBounds = true;
    const QString only = qEnvironmentVariable("BENCH_GRIDS_ONLY");
    // The report first, while the peak memory is still its own.
    if (only.isEmpty() || QStringLiteral("Report").contains(only)) {
        for (int rows : {100000, 1000}) {
            const qint64 ms = measureReport(rows);
            if (ms < 0)
                return 1;
            // What the person sees first comes within a few seconds.
            if (ms > 5000) {
                std::printf("  above the bound of 5000 ms\n");
                withinBounds = false;
            }
        }
    }
    for (const GridBench& grid : kGrids) {
        if (!only.isEmpty() && !QString::fromUtf8(grid.name).contains(only))
            continue;
        std::vector<Figures> bySize;
        for (int rows : grid.sizes) {
            Figures figures;
            if (!measure(grid, rows, runs, figures))
                return 1;
            std::printf("%s, %d rows: first screen in %lld ms (median of %d), %d rows read, %d on screen\n",
                        grid.name, rows, static_cast<long long>(figures.medianMs), runs, figures.fetched,
                        figures.shownRows);
            // A few screens at most: the first screen must not read the table.
            if (figures.fetched > 4 * figures.shownRows) {
                std::printf("  %d rows read is more than 4 screens\n", figures.fetched);
                withinBounds = false;
            }
            const double wholeRatio =
                double(std::max<qint64>(1, figures.wholeMs)) / double(std::max<qint64>(1, figures.plainMs));
            std::printf("%s, %d rows: whole read (%d rows) in %lld ms, one plain SELECT read to the end "
                        "%lld ms: %.2f times (bound 2.00)\n",
                        grid.name, rows, figures.wholeRows, static_cast<long long>(figures.wholeMs),
                        static_cast<long long>(figures.plainMs), wholeRatio);
            // Below 50 ms the fixed costs of a page decide the ratio, not the reading.
            if (wholeRatio > 2.0 && figures.wholeMs >= 50)
                withinBounds = false;
            bySize.push_back(figures);
        }
        const double ratio = double(std::max<qint64>(1, bySize.back().medianMs)) /
                             double(std::max<qint64>(1, bySize.front().medianMs));
        std::printf("%s: time with %d rows / with %d rows = %.2f (bound 2.00)\n", grid.name, grid.sizes[1],
                    grid.sizes[0], ratio);
        if (ratio > 2.0)
            withinBounds = false;
        // Reading the whole table grows with the rows, not faster: at most 1.2 times the
        // growth of the rows (12 times for ten times the rows), or of the plain SELECT where
        // the database's own work (a sort) grows faster than the rows.
        const double rowsGrowth = double(grid.sizes[1]) / double(grid.sizes[0]);
        const double wholeGrowth = double(std::max<qint64>(1, bySize.back().wholeMs)) /
                                   double(std::max<qint64>(1, bySize.front().wholeMs));
        const double plainGrowth = double(std::max<qint64>(1, bySize.back().plainMs)) /
                                   double(std::max<qint64>(1, bySize.front().plainMs));
        const double growthBound = 1.2 * std::max(rowsGrowth, plainGrowth);
        std::printf("%s: whole read with %d rows / with %d rows = %.2f, plain SELECT %.2f (bound %.2f)\n",
                    grid.name, grid.sizes[1], grid.sizes[0], wholeGrowth, plainGrowth, growthBound);
        if (wholeGrowth > growthBound)
            withinBounds = false;
    }
    std::printf(withinBounds ? "all figures within their bounds\n" : "A FIGURE IS ABOVE ITS BOUND\n");
    return withinBounds ? 0 : 2;
}

// Start-up benchmark (not a test): a demo database with 100,000 extra JYVPARAM rows
// and 10,000 vdiv rows; times the program entry up to the main window shown
// (offscreen) and prints the median of the runs with the SQL statements issued.
//   bench_startup [runs]   (default 7)
#include "app/FMainQnAdmin.h"
#include "app/ProgramEntry.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// main sets this to zero before each run and countStatement raises it, so the value read after the
// timed part belongs to that run. Statements issued later, while the window closes, are wiped by
// the next reset.
int g_statements = 0;

// SQLite calls this once for each traced event; for SQLITE_TRACE_STMT the last argument is the SQL
// text as a C string.
int countStatement(unsigned type, void*, void*, void* sqlText)
{
    const char* sql = static_cast<const char*>(sqlText);
    // SQLite reports statements run inside a trigger as text that begins with "--". Skipping those
    // counts an INSERT that fires a trigger once, as the single statement the program issued.
    if (type == SQLITE_TRACE_STMT && !(sql && sql[0] == '-' && sql[1] == '-'))
        ++g_statements;
    return 0;
}

// Traces every connection opened from now on.
int traceConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    // The mask limits the callback to statement starts, so row and profile events never reach it.
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, nullptr);
    // Any other result would make SQLite fail the opening of the connection.
    return SQLITE_OK;
}

// Needs the tables to exist already, so main calls it after the demo data is loaded. On a failed
// open or insert it returns false with the driver's message in error, before the commit.
bool fill(const testsupport::TestDatabase& target, QString& error)
{
    {
        // The inner block makes the connection object and both queries go out of scope before
        // removeDatabase below; Qt warns about a connection still in use otherwise.
        QSqlDatabase db = testsupport::openTestDatabase(target, QStringLiteral("bench-fill"));
        if (!db.isOpen()) {
            error = db.lastError().text();
            return false;
        }
        // One transaction spans all 110,000 inserts. Without it SQLite would commit each row on
        // its own, which is far slower.
        db.transaction();
        QSqlQuery param(db);
        param.prepare(QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT1) "
                                     "VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < 100000; ++i) {
            // Name and variant together are unique: i = 12345 gives BENCH00123 with variant 45.
            // The names run from BENCH00000 to BENCH00999, each with variants 0 to 99.
            param.addBindValue(QStringLiteral("BENCH%1").arg(i / 100, 5, 10, QLatin1Char('0')));
            param.addBindValue(QString::number(i % 100));
            param.addBindValue(QStringLiteral("Wert %1").arg(i));
            param.addBindValue(i);
            if (!param.exec()) {
                error = param.lastError().text();
                return false;
            }
        }
        QSqlQuery journal(db);
        journal.prepare(QStringLiteral(
            "INSERT INTO vdiv (IDENTIFIKATION_KENNZ_01, IDENTIFIKATION_KENNZ_02, IDENTIFIKATION_KENNZ_03, "
            "IDENTIFIKATION_STRING, STRING_KENNZ_200_01, STRING_KENNZ_160_01, STRING_KENNZ_005_01, "
            "STRING_KENNZ_010_01) VALUES (?, ?, ?, ?, ?, ?, '08:00', 'ADMIN')"));
        for (int i = 0; i < 10000; ++i) {
            // Even rows become parameter changes (2843) and odd rows deleted articles (4700),
            // 5,000 of each, so that filters on the kind have rows to pass over.
            const bool parameterRow = i % 2 == 0;
            journal.addBindValue(1000 + i);
            journal.addBindValue(parameterRow ? 2843 : 4700);
            journal.addBindValue(741);
            journal.addBindValue(parameterRow ? QStringLiteral("AENDERUNG_PARAMETER")
                                              : QStringLiteral("GELOESCHTE_ARTIKEL"));
            journal.addBindValue(QStringLiteral("Parameter %1").arg(i));
            journal.addBindValue(QStringLiteral("Parameter wurde geändert"));
            if (!journal.exec()) {
                error = journal.lastError().text();
                return false;
            }
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    return true;
}

// Writes nothing and reports nothing when the file cannot be opened; the start-up check in main is
// then the place where a problem would show.
void writeIni(const QString& path, const QString& database, const QString& folder)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Prog ends with a slash and User does not. For a folder /tmp/x the values are /tmp/x/ and
    // /tmp/x/User.
    const QStringList lines{QStringLiteral("[Path]"),
                            QStringLiteral("Prog=") + folder + QLatin1Char('/'),
                            QStringLiteral("User=") + folder + QStringLiteral("/User"),
                            QStringLiteral("[Options]"),
                            QStringLiteral("DatabaseDriverName=SQLITE"),
                            QStringLiteral("DatabaseName=") + database,
                            QStringLiteral("FirmenBlock=10"),
                            QStringLiteral("FirmenName11=Demo Verleih GmbH"),
                            QStringLiteral("FirmenName12=Demo Veranstaltungstechnik GmbH")};
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to be set before QApplication is constructed, because Qt picks its platform plugin
    // there. A value set by the caller wins, so the run can also be watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    if (qEnvironmentVariableIsEmpty("QUORAN_PUBLIC_DIR"))
        qputenv("QUORAN_PUBLIC_DIR", QFile::encodeName(folder.filePath(QStringLiteral("public"))));
    QApplication app(argc, argv);
    // QApplication has already taken its own options out of argc and argv. Text that is not a
    // number reads as 0, and 0 or less is raised to 1, so the result list is never empty.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    std::printf("Creating the demo database with 100000 JYVPARAM and 10000 vdiv rows...\n");
    const testsupport::TestDatabase db = testsupport::createTestDatabase(QStringLiteral("sqlite"));
    QString error;
    // The checks stop at the first failure, so fill runs on a database that exists and already
    // holds the demo data.
    if (db.database.isEmpty() || !testsupport::loadDemoData(db, &error) || !fill(db, error)) {
        std::fprintf(stderr, "bench_startup: no database: %s\n", qPrintable(error));
        return 1;
    }
    writeIni(folder.filePath(QStringLiteral("bench.INI")), db.database, folder.path());
    // The /K= value is the INI path without its extension, while the file written above is
    // bench.INI.
    const QStringList arguments{QStringLiteral("/K=") + folder.filePath(QStringLiteral("bench")),
                                QStringLiteral("/U=ADMIN"), QStringLiteral("/P=demo")};

    // Registered after the filling, because it affects connections opened from here on; the
    // 110,000 inserts are therefore not traced.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    std::vector<qint64> times;
    std::vector<int> statements;
    for (int run = 0; run < runs; ++run) {
        g_statements = 0;
        QElapsedTimer timer;
        timer.start();
        auto window = openMainWindow(arguments);
        // Events queued by showing the window are handled inside the measured time.
        QCoreApplication::processEvents();
        const qint64 ms = timer.elapsed();
        // Checked after the clock is read, so the check adds nothing to the time. One incomplete
        // start ends the benchmark without a median.
        if (!window->startUpComplete() || !window->isVisible()) {
            std::fprintf(stderr, "bench_startup: the start-up did not complete\n");
            return 1;
        }
        times.push_back(ms);
        statements.push_back(g_statements);
        std::printf("run %d: %lld ms, %d SQL statements\n", run + 1, static_cast<long long>(ms),
                    g_statements);
        // The window is destroyed and pending events are handled before the next run, outside the
        // timed part.
        window.reset();
        QCoreApplication::processEvents();
    }
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    std::vector<qint64> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // With 7 runs index 3 is the true middle; with an even number, such as 4, index 2 takes the
    // higher of the two middle times. The statement count is that of the last run.
    std::printf("median start-up: %lld ms over %d runs; SQL statements per start-up: %d\n",
                static_cast<long long>(sorted[sorted.size() / 2]), runs, statements.back());
    return 0;
}

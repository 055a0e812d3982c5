// qnadmin-demodb: the demo database and the demo INI that scripts/demo starts the program with.
#include "tests/support/TestMain.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The build folder comes from the environment. If the variable is unset, the path is relative to
// the current folder.
QString demodbProgram()
{
    return QDir(qEnvironmentVariable("QNADMIN_BINARY_DIR")).filePath(QStringLiteral("db/qnadmin-demodb"));
}

// Gives -1 when the program does not start, takes longer than 60 seconds or crashes. That keeps
// such cases apart from the exit codes 0, 1 and 2 that the tests expect.
int runDemodb(const QStringList& args, QString* errorOutput = nullptr)
{
    QProcess p;
    p.start(demodbProgram(), args);
    // Also false when the start failed, and errorOutput then keeps its old content.
    if (!p.waitForFinished(60000))
        return -1;
    if (errorOutput)
        *errorOutput = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// An unreadable file and a missing section both give an empty map. Section names ignore case but
// keys do not, and of two equal keys the later one wins.
QMap<QString, QString> iniSection(const QString& file, const QString& section)
{
    QMap<QString, QString> values;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    QString current;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Removes the carriage return that splitting at the line feed leaves behind in a CRLF
        // file.
        const QString line = raw.trimmed();
        // Takes the name between the brackets: "[Options]" has 9 characters, so 7 are kept from
        // position 1. Other lines are cut at the first equals sign, so A=b=c gives the key A and
        // the value b=c.
        if (line.startsWith(QLatin1Char('[')))
            current = line.mid(1, line.size() - 2);
        else if (current.compare(section, Qt::CaseInsensitive) == 0 && line.contains(QLatin1Char('=')))
            values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return values;
}

int userCount(const QString& databaseFile)
{
    // Stays -1 if the file cannot be opened or the query fails, for example because the table is
    // missing. A result of 0 means the table is there without the user.
    int count = -1;
    {
        // The block ends the life of the connection object and the query before the connection
        // name is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo-check"));
        db.setDatabaseName(databaseFile);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME = 'ADMIN'")) && q.next())
                count = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo-check"));
    return count;
}

} // namespace

// Runs the real program as a child process and judges it from outside, by exit code, error output
// and the files it leaves.
class DemoDbTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createsDatabaseAndIni();
    void recreatesExistingFiles();
    void wrongArgumentsAreRefused();
    void unusableTargetsChangeNothing_data();
    void unusableTargetsChangeNothing();
};

void DemoDbTest::createsDatabaseAndIni()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // This folder does not exist yet, nor does public/Jyvanto below it, so the program has to
    // create the whole path for the database and the INI.
    const QString data = dir.filePath("demo");
    const QString database = dir.filePath("demo/quoran-demo.sqlite");
    const QString ini = dir.filePath("demo/public/Jyvanto/QUORAN.ini");
    QString error;
    QCOMPARE(runDemodb({database, ini, data}, &error), 0);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QCOMPARE(userCount(database), 1);
    const auto options = iniSection(ini, "Options");
    QCOMPARE(options.value("DatabaseDriverName"), QString("SQLITE"));
    QCOMPARE(options.value("DatabaseName"), database);
    const auto paths = iniSection(ini, "Path");
    // The map returns an empty string for a missing key too, so the presence of Update is checked
    // apart from its empty value.
    QVERIFY(paths.contains("Update"));
    QCOMPARE(paths.value("Update"), QString());
    QCOMPARE(paths.value("User"), QDir(data).filePath("User"));
    QCOMPARE(paths.value("Reports"), QDir(data).filePath("REPORT"));
    // The names are resolved below the data folder, and the folder name doubles as the failure
    // message.
    for (const char* folder : {"User", "REPORT", "Dokumente", "Vorlagen"})
        QVERIFY2(QDir(data).exists(folder), folder);
}

void DemoDbTest::recreatesExistingFiles()
{
    QTemporaryDir dir;
    const QString database = dir.filePath("q.sqlite");
    const QString ini = dir.filePath("QUORAN.ini");
    // The data folder is the temporary folder itself, so one that already exists has to be
    // accepted.
    QCOMPARE(runDemodb({database, ini, dir.path()}), 0);
    // A second run replaces the database instead of adding the rows again.
    QCOMPARE(runDemodb({database, ini, dir.path()}), 0);
    QCOMPARE(userCount(database), 1);
}

void DemoDbTest::wrongArgumentsAreRefused()
{
    QString error;
    // Exit code 2 marks a wrong call, while unusable targets end with 1. The text is compared by
    // its beginning, so more lines may follow it.
    QCOMPARE(runDemodb({"only-one"}, &error), 2);
    QVERIFY2(error.startsWith("Aufruf: qnadmin-demodb <Datenbank-Datei> <INI-Datei> <Datenordner>"),
             qPrintable(error));
}

void DemoDbTest::unusableTargetsChangeNothing_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("message");
    // "ordner" is a folder, "datei" a file, "alt.sqlite" and "alt.ini" files from before.
    QTest::newRow("INI is a folder")
        << "alt.sqlite"
        << "ordner"
        << "daten"
        << "Die INI-Datei %1/ordner kann nicht geschrieben werden:\nAn ihrer Stelle "
           "liegt ein Ordner gleichen Namens.";
    QTest::newRow("database below a file")
        << "datei/q.sqlite"
        << "alt.ini"
        << "daten"
        << "Die Datenbank-Datei %1/datei/q.sqlite kann nicht geschrieben werden:\nIhr Ordner %1/datei kann "
           "nicht angelegt werden: An seiner Stelle liegt eine Datei gleichen Namens.";
    QTest::newRow("database is a folder")
        << "ordner"
        << "alt.ini"
        << "daten"
        << "Die Datenbank-Datei %1/ordner kann nicht geschrieben werden:\nAn ihrer Stelle liegt ein Ordner";
    // Both files could be written; the data folder alone is refused, and the files must stay
    // untouched all the same.
    QTest::newRow("data folder is a file")
        << "alt.sqlite"
        << "alt.ini"
        << "datei"
        << "Der Datenordner %1/datei kann nicht angelegt werden:\nAn seiner "
           "Stelle liegt eine Datei gleichen Namens.";
    QTest::newRow("one file for both")
        << "alt.sqlite"
        << "alt.sqlite"
        << "daten"
        << "Die Datenbank-Datei und die INI-Datei müssen verschiedene Dateien sein.";
}

// A target that cannot be written is named in German before anything is written: the
// files from before keep their content and no folder is made.
void DemoDbTest::unusableTargetsChangeNothing()
{
    QFETCH(QString, database);
    QFETCH(QString, ini);
    QFETCH(QString, data);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("ordner"));
    // The file object closes at the end of each call, so the content is on disk before the program
    // starts.
    const auto writeFile = [&](const char* name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    writeFile("datei", "keine Datenbank");
    writeFile("alt.sqlite", "alte Datenbank");
    writeFile("alt.ini", "[Options]\r\n");
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QString error;
    QCOMPARE(runDemodb({dir.filePath(database), dir.filePath(ini), dir.filePath(data)}, &error), 1);
    // The placeholder %1 stands for the temporary folder, and arg replaces each occurrence, which
    // the message with two paths needs. A row may give just the beginning of the message.
    QVERIFY2(error.startsWith("qnadmin-demodb: " + message.arg(dir.path())), qPrintable(error));
    // Compares the names in the top folder, so a newly made "daten" would show here. The listing
    // does not go into subfolders, hence the separate check that "ordner" is still empty.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QDir(dir.filePath("ordner")).isEmpty());
    // Equal names do not prove equal content, so both old files are read again and compared byte
    // for byte.
    for (const auto& [name, content] : {std::pair{"alt.sqlite", QByteArray("alte Datenbank")},
                                        std::pair{"alt.ini", QByteArray("[Options]\r\n")}}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

QNADMIN_TEST_GUILESS_MAIN(DemoDbTest)
#include "tst_demodb.moc"

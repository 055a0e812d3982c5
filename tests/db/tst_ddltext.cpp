// DDL text of the dialects without a server here (MSSQL) and the per-dialect naming rules.
#include "db/SchemaDdl.h"
#include "tests/db/ExpectedTables.h"
#include "tests/support/TestMain.h"

#include <QRegularExpression>

#include <QTest>
#include <algorithm>

using qndb::SqlDialect;

// Works on generated text and opens no database. Qt Test pairs each slot with the one of the same
// name ending in _data and runs it once for every row given there. The column names and types in
// addColumn must match those in QFETCH, because they are looked up at run time.
class DdlTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mssqlStatements_data();
    void mssqlStatements();
    void mariadbStatement();
    void everyTableInEveryDialect_data();
    void everyTableInEveryDialect();
    void journalPageIndexes_data();
    void journalPageIndexes();
    void oracleHasNoDdl();
    void loginJournalIndexes_data();
    void loginJournalIndexes();
};

// Each row stands for a different trait of the generator, such as a kind of key or column type,
// and the row name says which.
void DdlTextTest::mssqlStatements_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("expected");
    // A key over two columns cannot be written at one column, so it follows as a named table
    // constraint, PK_ plus the table name. Both key columns are NOT NULL and carry an explicit
    // case-insensitive collation, while the plain texts carry none.
    QTest::newRow("parameters: composite key, decimals")
        << "JYVPARAM"
        << "CREATE TABLE [JYVPARAM] ([PARAMNAME] NVARCHAR(15) COLLATE Latin1_General_CI_AS NOT NULL, "
           "[PARAMVARIANTE] NVARCHAR(15) COLLATE Latin1_General_CI_AS NOT NULL, [PARAMTEXT1] NVARCHAR(100), "
           "[PARAMTEXT2] NVARCHAR(60), [PARAMTEXT3] NVARCHAR(60), [PARAMTEXT4] NVARCHAR(100), "
           "[PARAMTEXT5] NVARCHAR(100), [PARAMINT1] INT, [PARAMINT2] INT, [PARAMINT3] INT, [PARAMINT4] INT, "
           "[PARAMINT5] INT, [PARAMINT6] INT, [PARAMFLOAT1] DECIMAL(19,4), [PARAMFLOAT2] DECIMAL(19,4), "
           "[PARAMFLOAT3] DECIMAL(19,4), [PARAMFLOAT4] DECIMAL(19,4), [PARAMFLOAT5] DECIMAL(19,4), "
           "[BESCHREIBUNG] NVARCHAR(200), CONSTRAINT [PK_JYVPARAM] PRIMARY KEY ([PARAMNAME], "
           "[PARAMVARIANTE]))";
    // A single identity key is declared at the column itself and gets no named constraint. The
    // memo column becomes NVARCHAR(MAX).
    QTest::newRow("parameter texts: identity, memo")
        << "JYVPARAMTEXT"
        << "CREATE TABLE [JYVPARAMTEXT] ([ID] INT IDENTITY(1,1) NOT NULL PRIMARY KEY, "
           "[PARAMNAME] NVARCHAR(15) COLLATE Latin1_General_CI_AS, [PARAMTEXT] NVARCHAR(MAX), [KENNZ1] "
           "NVARCHAR(6))";
    // Without a key there is neither a constraint nor a NOT NULL, so repeated rows are allowed by
    // the table.
    QTest::newRow("access codes: no key")
        << "JYVUSE2"
        << "CREATE TABLE [JYVUSE2] ([USERNAME] NVARCHAR(10) COLLATE Latin1_General_CI_AS, "
           "[KEYCODE] NVARCHAR(60) COLLATE Latin1_General_CI_AS, [CODE] SMALLINT, [CODE2] SMALLINT)";
    // The constraint name is built from UQ, table and column. The column stays nullable, unlike
    // the parts of a primary key.
    QTest::newRow("objects: unique key")
        << "JYVUSE3"
        << "CREATE TABLE [JYVUSE3] ([KEYCODE] NVARCHAR(60) COLLATE Latin1_General_CI_AS, "
           "[BEZEICHNUNG] NVARCHAR(250), [KeyGroup] INT, CONSTRAINT [UQ_JYVUSE3_KEYCODE] UNIQUE ([KEYCODE]))";
    // The day is a real DATE but the time is a text of ten characters, so ordering by time is an
    // ordering of text.
    QTest::newRow("login journal: date and texts")
        << "LOGINS"
        << "CREATE TABLE [LOGINS] ([ID] INT IDENTITY(1,1) NOT NULL PRIMARY KEY, "
           "[USERKURZNAME] NVARCHAR(10) COLLATE Latin1_General_CI_AS, [AccountName] NVARCHAR(50), "
           "[PCNAME] NVARCHAR(100), [VORGANGSART] INT, [DATUM] DATE, [ZEIT] NVARCHAR(10), "
           "[FILIALE] NVARCHAR(5) COLLATE Latin1_General_CI_AS, [PROGVERSION] NVARCHAR(15))";
    // The upper-casing applies to the table name; ModulName and TipDate keep their spelling.
    QTest::newRow("promo tips: mixed-case name upper-cased")
        << "Promotips"
        << "CREATE TABLE [PROMOTIPS] ([ModulName] NVARCHAR(50), "
           "[TipDate] DATETIME)";
}

void DdlTextTest::mssqlStatements()
{
    QFETCH(QString, table);
    QFETCH(QString, expected);
    // A misspelt table name gives a null pointer here, and the check below ends the row before it
    // is dereferenced.
    const qndb::TableDef* def = qndb::findTable(table);
    QVERIFY(def);
    // The whole text is compared, so a changed length, column order or even a space fails the row.
    QCOMPARE(qndb::createTableStatement(*def, SqlDialect::Mssql), expected);
}

// Differs from the MSSQL text for the same table in three ways: the table name is lower-cased,
// also inside the constraint name; names stand in backticks; and the collation is given once for
// the table instead of at each column.
void DdlTextTest::mariadbStatement()
{
    const qndb::TableDef* def = qndb::findTable("JYVUSE3");
    QVERIFY(def);
    QCOMPARE(
        qndb::createTableStatement(*def, SqlDialect::Mysql),
        QString("CREATE TABLE `jyvuse3` (`KEYCODE` VARCHAR(60), `BEZEICHNUNG` VARCHAR(250), `KeyGroup` INT, "
                "CONSTRAINT `UQ_jyvuse3_KEYCODE` UNIQUE (`KEYCODE`)) "
                "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci"));
}

void DdlTextTest::everyTableInEveryDialect_data()
{
    // The dialect travels as an int and is cast back to the enum in the test.
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("namePattern"); // %1 = table name as the dialect creates it
    QTest::newRow("MSSQL") << int(SqlDialect::Mssql) << "^CREATE TABLE \\[%1\\] \\(";
    // The dot does not match a line break, so this pattern also requires the statement to be on
    // one line, up to the engine clause.
    QTest::newRow("MYSQL") << int(SqlDialect::Mysql) << "^CREATE TABLE `%1` \\(.*\\) ENGINE=InnoDB";
    QTest::newRow("SQLITE") << int(SqlDialect::Sqlite) << "^CREATE TABLE \"%1\" \\(";
}

void DdlTextTest::everyTableInEveryDialect()
{
    QFETCH(int, dialect);
    QFETCH(QString, namePattern);
    const auto d = static_cast<SqlDialect>(dialect);
    const QStringList statements = qndb::ddlStatements(d);
    // Asks for each expected table by name and leaves its column list aside. Tables in the schema
    // that are missing from the expected list go unnoticed.
    for (const ExpectedTable& table : expectedTables()) {
        const QString name = d == SqlDialect::Mysql ? table.name.toLower() : table.name.toUpper();
        // The name is escaped so that it is matched literally. The pattern's quotes enclose it, so
        // JYVUSE2 is not found in the statement for JYVUSE2_A.
        const QRegularExpression re(namePattern.arg(QRegularExpression::escape(name)));
        const bool found = std::any_of(statements.begin(), statements.end(),
                                       [&re](const QString& s) { return re.match(s).hasMatch(); });
        // Ends the row at the first missing table, so one run names one table per dialect.
        QVERIFY2(found, qPrintable("no CREATE TABLE for " + name));
    }
}

void DdlTextTest::journalPageIndexes_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("expected");
    QTest::newRow("MSSQL, parameter journal")
        << int(SqlDialect::Mssql) << "vdiv"
        << "CREATE INDEX [IX_VDIV_KIND_NAME] ON [VDIV] ([IDENTIFIKATION_STRING], [STRING_KENNZ_200_01], "
           "[IDENTIFIKATION_KENNZ_01])";
    // Index names keep their upper case in MySQL although the table name is lower-cased.
    // IX_COPYSCAN_PROCESSED also shows that the name is not simply put together from table and
    // column.
    QTest::newRow("MYSQL, scan log")
        << int(SqlDialect::Mysql) << "JyvantoCopyScan"
        << "CREATE INDEX `IX_COPYSCAN_PROCESSED` ON `jyvantocopyscan` (`ProcessDateTime`)";
    QTest::newRow("SQLITE, SMTP log")
        << int(SqlDialect::Sqlite) << "SMTP_PROTOCOL"
        << "CREATE INDEX \"IX_SMTP_PROTOCOL_ERFDAT\" ON \"SMTP_PROTOCOL\" (\"ERFDAT\")";
    QTest::newRow("SQLITE, web-service log") << int(SqlDialect::Sqlite) << "WS_LOG"
                                             << "CREATE INDEX \"IX_WS_LOG_PLZ\" ON \"WS_LOG\" (\"PLZ\")";
    // The order of the columns matters: with IDENTIFIKATION_KENNZ_02 first, the index serves a
    // search by that column alone as well as by both.
    QTest::newRow("MYSQL, orders without availability check")
        << int(SqlDialect::Mysql) << "vdiv"
        << "CREATE INDEX `IX_VDIV_MARK_NR` ON `vdiv` (`IDENTIFIKATION_KENNZ_02`, `IDENTIFIKATION_KENNZ_01`)";
    QTest::newRow("SQLITE, articles by number") << int(SqlDialect::Sqlite) << "MART"
                                                << "CREATE INDEX \"IX_MART_ARTNR\" ON \"MART\" (\"ARTNR\")";
}

void DdlTextTest::journalPageIndexes()
{
    QFETCH(int, dialect);
    QFETCH(QString, table);
    QFETCH(QString, expected);
    const qndb::TableDef* def = qndb::findTable(table);
    QVERIFY(def);
    // Asks whether the index is among those of the table, since vdiv has at least two. The exact
    // list is checked for LOGINS further down.
    QVERIFY(qndb::createIndexStatements(*def, static_cast<SqlDialect>(dialect)).contains(expected));
    // Every index names a column of its table.
    for (const qndb::TableDef& t : qndb::schemaTables())
        for (const qndb::IndexDef& index : t.indexes)
            for (const QString& column : index.columns)
                QVERIFY2(t.hasColumn(column.section(' ', 0, 0)), qPrintable(index.name + ": " + column));
}

void DdlTextTest::oracleHasNoDdl()
{
    QVERIFY(qndb::ddlStatements(SqlDialect::Oracle).isEmpty());
}

void DdlTextTest::loginJournalIndexes_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QStringList>("expected");
    // The direction stays outside the quotes, as in [DATUM] DESC; inside them it would be read as
    // part of the column name. The last index has no direction, so its columns use the default
    // ascending order.
    QTest::newRow("MSSQL")
        << int(SqlDialect::Mssql)
        << QStringList{"CREATE INDEX [IX_LOGINS_USER_DATUM] ON [LOGINS] ([USERKURZNAME], [DATUM] DESC, "
                       "[ZEIT] DESC)",
                       "CREATE INDEX [IX_LOGINS_DATUM] ON [LOGINS] ([DATUM] DESC, [ZEIT] DESC)",
                       "CREATE INDEX [IX_LOGINS_VORGANGSART] ON [LOGINS] ([VORGANGSART], [DATUM] DESC, "
                       "[ZEIT] DESC)",
                       "CREATE INDEX [IX_LOGINS_USER_DAY_KIND] ON [LOGINS] ([USERKURZNAME], [DATUM], "
                       "[VORGANGSART])"};
    QTest::newRow("MYSQL")
        << int(SqlDialect::Mysql)
        << QStringList{"CREATE INDEX `IX_LOGINS_USER_DATUM` ON `logins` (`USERKURZNAME`, `DATUM` DESC, "
                       "`ZEIT` DESC)",
                       "CREATE INDEX `IX_LOGINS_DATUM` ON `logins` (`DATUM` DESC, `ZEIT` DESC)",
                       "CREATE INDEX `IX_LOGINS_VORGANGSART` ON `logins` (`VORGANGSART`, `DATUM` DESC, "
                       "`ZEIT` DESC)",
                       "CREATE INDEX `IX_LOGINS_USER_DAY_KIND` ON `logins` (`USERKURZNAME`, `DATUM`, "
                       "`VORGANGSART`)"};
    QTest::newRow("SQLITE")
        << int(SqlDialect::Sqlite)
        << QStringList{"CREATE INDEX \"IX_LOGINS_USER_DATUM\" ON \"LOGINS\" (\"USERKURZNAME\", \"DATUM\" "
                       "DESC, \"ZEIT\" DESC)",
                       "CREATE INDEX \"IX_LOGINS_DATUM\" ON \"LOGINS\" (\"DATUM\" DESC, \"ZEIT\" DESC)",
                       "CREATE INDEX \"IX_LOGINS_VORGANGSART\" ON \"LOGINS\" (\"VORGANGSART\", "
                       "\"DATUM\" DESC, \"ZEIT\" DESC)",
                       "CREATE INDEX \"IX_LOGINS_USER_DAY_KIND\" ON \"LOGINS\" (\"USERKURZNAME\", "
                       "\"DATUM\", \"VORGANGSART\")"};
    // Oracle expects an empty list, and the loop at the end of the test then has nothing to check.
    QTest::newRow("ORACLE") << int(SqlDialect::Oracle) << QStringList{};
}

void DdlTextTest::loginJournalIndexes()
{
    QFETCH(int, dialect);
    QFETCH(QStringList, expected);
    const auto d = static_cast<SqlDialect>(dialect);
    const qndb::TableDef* def = qndb::findTable("LOGINS");
    QVERIFY(def);
    // Unlike journalPageIndexes this fixes the number and order of the indexes, so adding one to
    // LOGINS means extending each dialect's list.
    QCOMPARE(qndb::createIndexStatements(*def, d), expected);
    // The indexes follow every table in the whole script.
    const QStringList all = qndb::ddlStatements(d);
    // An index can be created only once its table exists, so its position must be higher. A
    // statement missing from the script has position -1 and fails as well.
    for (const QString& statement : expected)
        QVERIFY(all.indexOf(statement) > all.indexOf(QRegularExpression("^CREATE TABLE .*(LOGINS|logins)")));
}

// The moc include after this is needed because the Q_OBJECT class is defined in a source file; its
// name must follow the name of this file.
QNADMIN_TEST_GUILESS_MAIN(DdlTextTest)
#include "tst_ddltext.moc"

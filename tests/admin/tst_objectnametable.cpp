// The object name tables: what the translations rely on.
#include "admin/ObjectCatalogue.h"
#include "admin/ObjectNameTable.h"
#include "lib/db/SqlDialect.h"
#include "lib/db/xBibQueryAdo.h"
#include "tests/support/TestMain.h"

#include <QSet>
#include <QTest>

namespace {

// Row order and duplicates are kept, so a position in the result is also the row index in the
// table. The duplicate check and the lookup by index below depend on that.
QStringList keysOf(const QList<ObjectName>& names)
{
    QStringList keys;
    for (const ObjectName& name : names)
        keys << name.keyCode;
    return keys;
}

} // namespace

class TestObjectNameTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The statement that gives a new object to every user names each table, in its
    // column references too, in the dialect's case.
    void newObjectStatementNamesTablesByDialect_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("expected");
        // QString::arg with two texts fills both occurrences of %1 and the single %2 in one call.
        // The comparison is exact, so blanks, tabs and the \r\n between the lines count as well.
        const QString text = "insert into %1 (USERNAME,KEYCODE,CODE)\r\n"
                             "select u.KURZNAME,'NeuObj' ,0 from %2 u\r\n"
                             "where not exists (\r\n"
                             "\t  select * from %1 g2\r\n"
                             "\t  where g2.USERNAME = u.KURZNAME and g2.KEYCODE = 'NeuObj'\r\n"
                             ")";
        QTest::newRow("mssql") << int(DB_MSSQL) << text.arg("JYVUSE2", "JYVUSER");
        QTest::newRow("mysql") << int(DB_MYSQL) << text.arg("jyvuse2", "jyvuser");
    }
    void newObjectStatementNamesTablesByDialect()
    {
        QFETCH(int, dialect);
        QFETCH(QString, expected);
        // ChangeSQLTablePrefixText gets no dialect argument, so the scoped dialect must be set
        // before the call and live until the comparison is done.
        ScopedSqlDialect d(dialect);
        QCOMPARE(ChangeSQLTablePrefixText(distributeNewObjectStatement("NeuObj").join("\r\n")), expected);
    }

    void counts()
    {
        // The three numbers hang together: 337 German rows less the 16 menu keys dropped in the
        // next test give the 321 English rows. Anyone adding or removing a row has to adjust them
        // here.
        QCOMPARE(germanObjectNames().size(), 337);
        QCOMPARE(englishObjectNames().size(), 321);
        QCOMPARE(obsoleteObjectKeys().size(), 54);
    }

    // English keys are the German ones, in the same order, without the 16 menu keys
    // that the obsolete list deletes again.
    void englishKeysAreGermanKeysWithoutObsoleteMenus()
    {
        const QStringList german = keysOf(germanObjectNames());
        QStringList expected;
        QStringList dropped;
        // Each German key goes to one of the two lists in table order, so the comparison below
        // checks the order of the English table and not just its content.
        for (const QString& key : german)
            (obsoleteObjectKeys().contains(key) ? dropped : expected) << key;
        QCOMPARE(keysOf(englishObjectNames()), expected);
        QCOMPARE(dropped.size(), 16);
        for (const QString& key : dropped)
            QVERIFY2(key.startsWith("men"), qPrintable(key));
    }

    void keysAndNamesFitTheColumns()
    {
        for (const QList<ObjectName>& table : {germanObjectNames(), englishObjectNames()}) {
            const QStringList keys = keysOf(table);
            // A set drops repeated keys, so it is smaller than the table as soon as one key occurs
            // twice.
            QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), int(table.size()));
            for (const ObjectName& row : table) {
                QVERIFY2(!row.keyCode.isEmpty() && row.keyCode.size() <= kObjectKeyWidth,
                         qPrintable(row.keyCode));
                QVERIFY2(!row.bezeichnung.isEmpty() && row.bezeichnung.size() <= kObjectNameWidth,
                         qPrintable(row.keyCode));
                // The formatter would turn an apostrophe into an accent.
                QVERIFY2(!row.bezeichnung.contains('\''), qPrintable(row.keyCode));
                QVERIFY2(row.bezeichnung == row.bezeichnung.trimmed(), qPrintable(row.keyCode));
            }
        }
    }

    void namesFollowTheConventions()
    {
        const QList<ObjectName> german = germanObjectNames();
        const QList<ObjectName> english = englishObjectNames();
        QStringList sameInBoth;
        for (const ObjectName& row : german) {
            // front() needs a non-empty key, a condition that keysAndNamesFitTheColumns checks. A
            // leading digit marks an info page.
            const bool infoPage = row.keyCode.front().isDigit();
            if (infoPage)
                QCOMPARE(row.bezeichnung, row.keyCode);
            if (row.keyCode.startsWith("men"))
                QVERIFY2(row.bezeichnung.startsWith("Menü "), qPrintable(row.keyCode));
        }
        int infoPages = 0;
        for (const ObjectName& row : english) {
            infoPages += row.keyCode.front().isDigit() ? 1 : 0;
            if (row.keyCode.startsWith("men"))
                QVERIFY2(row.bezeichnung.startsWith("Menu "), qPrintable(row.keyCode));
            // indexOf gives -1 for a key the German table lacks, and at() must not be called with
            // that. The lookup therefore relies on the English keys being a subset of the German
            // ones.
            const ObjectName& other = german.at(keysOf(german).indexOf(row.keyCode));
            if (other.bezeichnung == row.bezeichnung)
                sameInBoth << row.keyCode;
        }
        QCOMPARE(infoPages, 42);
        // The list follows the order of the English table. No info page is in it, so the 42
        // English info pages have names that differ from their German ones. The parentheses keep
        // the macro from splitting the list at its commas.
        QCOMPARE(sameInBoth, (QStringList{"ProjektManagerSperren", "ProjektNrNeu", "TerminManagerOne",
                                          "UpdateLanguage", "WerkstattTransport"}));
    }

    void obsoleteKeysAreUnique()
    {
        const QStringList& keys = obsoleteObjectKeys();
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), int(keys.size()));
    }
};

// The .moc file has to be included here because the Q_OBJECT class is defined in a .cpp file.
QNADMIN_TEST_MAIN(TestObjectNameTable)
#include "tst_objectnametable.moc"

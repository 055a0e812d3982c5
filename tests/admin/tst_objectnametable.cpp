// The object name tables: what the translations rely on.
#include "admin/ObjectCatalogue.h"
#include "admin/ObjectNameTable.h"
#include "tests/support/TestMain.h"

#include <QSet>
#include <QTest>

namespace {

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
    void counts()
    {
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
            const ObjectName& other = german.at(keysOf(german).indexOf(row.keyCode));
            if (other.bezeichnung == row.bezeichnung)
                sameInBoth << row.keyCode;
        }
        QCOMPARE(infoPages, 42);
        QCOMPARE(sameInBoth, (QStringList{"ProjektManagerSperren", "ProjektNrNeu", "TerminManagerOne",
                                          "UpdateLanguage", "WerkstattTransport"}));
    }

    void obsoleteKeysAreUnique()
    {
        const QStringList& keys = obsoleteObjectKeys();
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), int(keys.size()));
    }
};

QNADMIN_TEST_MAIN(TestObjectNameTable)
#include "tst_objectnametable.moc"

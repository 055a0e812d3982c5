// The companion programs' rights catalogue and its German and English descriptions.
#include "lib/suite/CompanionRightCatalogue.h"
#include "tests/support/TestMain.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <algorithm>

// Checks the rights table returned by companionRights() and the two lists drawn from it, one
// filtered by application and one in translation order. The first tests fix order, counts, numbers
// and keys; the later ones look at the German and English texts. There is no database, no dialog
// and no shared state, so the tests can run in any order. Counts and positions are written out as
// numbers, so adding or moving a right means changing several tests together.
class TestCompanionRightCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void applicationsInOrder();
    void perApplication_data();
    void perApplication();
    void lfdnrInBetweenValues();
    void keysUnique();
    void translationOrder();
    void tellingTexts_data();
    void tellingTexts();
    void sharedEnglishTexts();
    void onlyAllowedTags();
};

// A name is added whenever it differs from the entry before. An application whose rights were
// split into two runs would appear twice, so this checks that they stand together as well as their
// order.
void TestCompanionRightCatalogue::applicationsInOrder()
{
    QStringList groups;
    for (const CompanionRight& right : companionRights())
        if (groups.isEmpty() || groups.last() != right.anwendung)
            groups.append(right.anwendung);
    QCOMPARE(groups,
             QStringList({kAnwendungTermin, kAnwendungCrm, kAnwendungTransporte, kAnwendungJyvantoSync}));
    // The sum of the four applications: 18 + 20 + 10 + 13.
    QCOMPARE(companionRights().size(), 61);
    // An unknown application gives an empty list, not the whole catalogue.
    QVERIFY(companionRightsOf(QStringLiteral("Unbekannt")).isEmpty());
}

// Count and last number fit together. For "termin" the steps from 5 to 80 give 16 rights, and the
// two in between, 76 and 78, make 18. For "crm" 90 gives 18 and two more make 20; the other two
// have steps of 5 only, 50 / 5 = 10 and 65 / 5 = 13.
void TestCompanionRightCatalogue::perApplication_data()
{
    QTest::addColumn<QString>("anwendung");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstKey");
    QTest::addColumn<QString>("lastKey");
    QTest::addColumn<int>("lastLfdnr");
    QTest::newRow("termin") << kAnwendungTermin << 18 << "TERMIN_MANAGER"
                            << "TERMIN_MANAGER_ADMINISTRATOR" << 80;
    QTest::newRow("crm") << kAnwendungCrm << 20 << "CRM_KONTAKTE"
                         << "CRM_ADMINISTRATOR" << 90;
    QTest::newRow("transporte") << kAnwendungTransporte << 10 << "TRANS_TRANSPORTE"
                                << "TRANS_ADMINISTRATOR" << 50;
    QTest::newRow("sync") << kAnwendungJyvantoSync << 13 << "OUTLOOK_QUORAN"
                          << "OUTLOOK_ADMINISTRATOR" << 65;
}

void TestCompanionRightCatalogue::perApplication()
{
    QFETCH(QString, anwendung);
    QFETCH(int, count);
    QFETCH(QString, firstKey);
    QFETCH(QString, lastKey);
    QFETCH(int, lastLfdnr);

    const QVector<CompanionRight> rights = companionRightsOf(anwendung);
    // Comes before first() and last(), which need a list that is not empty; a wrong size leaves
    // the test here.
    QCOMPARE(rights.size(), count);
    QCOMPARE(rights.first().keycode, firstKey);
    QCOMPARE(rights.first().lfdnr, 5);
    QCOMPARE(rights.last().keycode, lastKey);
    QCOMPARE(rights.last().lfdnr, lastLfdnr);
    // Each number must be greater than the one before, so this rules out duplicates within an
    // application too. The message names the key that breaks the order.
    for (int i = 1; i < rights.size(); ++i)
        QVERIFY2(rights[i - 1].lfdnr < rights[i].lfdnr, qPrintable(rights[i].keycode));
    for (const CompanionRight& right : rights) {
        QCOMPARE(right.anwendung, anwendung);
        QVERIFY(right.keycode.size() <= 60);
    }
}

void TestCompanionRightCatalogue::lfdnrInBetweenValues()
{
    // Steps of 5, apart from the few rights inserted later between two others.
    QStringList inBetween;
    // Each exception is noted as "key=number", so one comparison finds a missing, an extra and a
    // changed one, and also their order in the catalogue.
    for (const CompanionRight& right : companionRights())
        if (right.lfdnr % 5 != 0)
            inBetween << QStringLiteral("%1=%2").arg(right.keycode).arg(right.lfdnr);
    QCOMPARE(inBetween, QStringList({"TERMIN_MANAGER_OPTIONEN=76", "TERMIN_MANAGER_OPTIONEN_PLANUNG=78",
                                     "CRM_BEMERKUNGEN=47", "CRM_KATEGORIE=63"}));
}

// A set keeps equal keys once, so a duplicate would make it smaller than the catalogue. The
// lookups by key in the other tests take the first match and rely on this.
void TestCompanionRightCatalogue::keysUnique()
{
    QSet<QString> keys;
    for (const CompanionRight& right : companionRights())
        keys.insert(right.keycode);
    QCOMPARE(keys.size(), companionRights().size());
}

void TestCompanionRightCatalogue::translationOrder()
{
    const QVector<CompanionRight> ordered = companionRightsInTranslationOrder();
    QCOMPARE(ordered.size(), companionRights().size());

    QSet<QString> orderedKeys;
    for (const CompanionRight& right : ordered)
        orderedKeys.insert(right.keycode);
    QSet<QString> allKeys;
    for (const CompanionRight& right : companionRights())
        allKeys.insert(right.keycode);
    // Together with the equal sizes and the unique keys this means that the list is a pure
    // reordering: a right listed twice would push another one out of the set.
    QCOMPARE(orderedKeys, allKeys);

    // The five blocks: where each starts, its size, first and last key, application.
    struct Block
    {
        int first;
        int size;
        const char* firstKey;
        const char* lastKey;
        QString anwendung;
    };
    // The blocks follow each other without a gap and end at 43 + 18 = 61, the size of the
    // catalogue. The sync rights are split into 4 and 9, which is why this order cannot be had by
    // sorting on the application alone.
    const Block blocks[] = {
        {0, 10, "TRANS_TRANSPORTE", "TRANS_ADMINISTRATOR", kAnwendungTransporte},
        {10, 4, "OUTLOOK_QUORAN", "OUTLOOK_TERMINE_DUMMY", kAnwendungJyvantoSync},
        {14, 20, "CRM_KONTAKTE", "CRM_ADMINISTRATOR", kAnwendungCrm},
        {34, 9, "OUTLOOK_TERMINE_ALL", "OUTLOOK_ADMINISTRATOR", kAnwendungJyvantoSync},
        {43, 18, "TERMIN_MANAGER", "TERMIN_MANAGER_ADMINISTRATOR", kAnwendungTermin},
    };
    for (const Block& block : blocks) {
        QCOMPARE(ordered[block.first].keycode, QString::fromLatin1(block.firstKey));
        // The last index is first + size - 1, so the block at 34 with 9 rights ends at 42. Keys
        // are compared only at both ends; the entries between are checked for their application.
        QCOMPARE(ordered[block.first + block.size - 1].keycode, QString::fromLatin1(block.lastKey));
        for (int i = block.first; i < block.first + block.size; ++i)
            QCOMPARE(ordered[i].anwendung, block.anwendung);
    }

    // The rows carry the same texts as the catalogue.
    for (const CompanionRight& right : ordered) {
        // The two calls must give iterators of the same container, and the result is used after
        // this statement, so companionRights() has to return a reference and not a copy. The end
        // is not tested for, because the key sets were found equal above.
        const auto it = std::find_if(companionRights().begin(), companionRights().end(),
                                     [&](const CompanionRight& r) { return r.keycode == right.keycode; });
        QCOMPARE(right.germanText, it->germanText);
        QCOMPARE(right.englishText, it->englishText);
        QCOMPARE(right.lfdnr, it->lfdnr);
    }
}

void TestCompanionRightCatalogue::tellingTexts_data()
{
    QTest::addColumn<QString>("keycode");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("TRANS_TRANSPORTE")
        << "TRANS_TRANSPORTE"
        << QString::fromUtf8(
               "<br><b>Anwender kann Quoran-Transporte (Modul \"MultiLager\") nur sehen.<br><br>"
               "ACHTUNG: Ohne dieses Recht kann ein Benutzer mit dem Transport-Programm NICHT "
               "arbeiten!</b>")
        << QStringLiteral(
               "<br><b>User can only see QUORAN transports (\"MultiLager\" module).<br><br>"
               "ATTENTION: Without this right, a user CANNOT work with the transport program!</b>");
    // One string serves both columns, because this right carries its German text as the English
    // one too.
    const QString crm = QStringLiteral(
        "<br><br><b>ADMINISTRATOR: Hat in dem Programm \"Quoran-CRM\" ALLE Zugriffsrechte!!!</b>");
    QTest::newRow("CRM_ADMINISTRATOR") << "CRM_ADMINISTRATOR" << crm << crm;
    const QString termin =
        QStringLiteral("<br><b>Administrator: Hat im Programm DaduduZudevez ALLE Rechte.</b><br><br>");
    QTest::newRow("TERMIN_MANAGER_ADMINISTRATOR") << "TERMIN_MANAGER_ADMINISTRATOR" << termin << termin;
}

void TestCompanionRightCatalogue::tellingTexts()
{
    QFETCH(QString, keycode);
    QFETCH(QString, german);
    QFETCH(QString, english);
    for (const CompanionRight& right : companionRights()) {
        if (right.keycode != keycode)
            continue;
        QCOMPARE(right.germanText, german);
        QCOMPARE(right.englishText, english);
        return;
    }
    // Reached only when no entry has the key, so a renamed key fails instead of passing without a
    // comparison.
    QFAIL("key missing");
}

// A right counts as shared when its English text equals the German one. Empty texts are refused
// first, since two empty ones would count as shared.
void TestCompanionRightCatalogue::sharedEnglishTexts()
{
    QSet<QString> shared;
    int sharedTermin = 0;
    int sharedSync = 0;
    int sharedCrm = 0;
    for (const CompanionRight& right : companionRights()) {
        QVERIFY2(!right.germanText.isEmpty() && !right.englishText.isEmpty(), qPrintable(right.keycode));
        if (right.englishText != right.germanText)
            continue;
        shared.insert(right.keycode);
        // The comparison adds 1 when it is true and 0 otherwise.
        sharedTermin += right.anwendung == kAnwendungTermin;
        sharedSync += right.anwendung == kAnwendungJyvantoSync;
        sharedCrm += right.anwendung == kAnwendungCrm;
    }
    // 18 + 9 + 3 = 30, so the transport rights share none. All 18 of "termin" are shared, but only
    // 9 of the 13 sync rights and 3 of the 20 of "crm".
    QCOMPARE(shared.size(), 30);
    QCOMPARE(sharedTermin, 18);
    QCOMPARE(sharedSync, 9);
    QCOMPARE(sharedCrm, 3);
    QVERIFY(shared.contains(QStringLiteral("CRM_ADMINISTRATOR")));

    // The shared sync texts are the second sync block of the translation order.
    const QVector<CompanionRight> ordered = companionRightsInTranslationOrder();
    // Positions 34 to 42 are nine rights, as many as sharedSync counted, so the four sync rights
    // of the first block have an English text of their own.
    for (int i = 34; i < 43; ++i)
        QVERIFY2(shared.contains(ordered[i].keycode), qPrintable(ordered[i].keycode));
}

void TestCompanionRightCatalogue::onlyAllowedTags()
{
    static const QRegularExpression allowedTags(QStringLiteral("<br>|<b>|</b>"));
    for (const CompanionRight& right : companionRights()) {
        for (const QString& text : {right.germanText, right.englishText}) {
            QString rest = text;
            // Once the allowed tags are removed, an angle bracket that is left belongs to another
            // tag or stands alone. "<br><b>Text</b>" leaves "Text", while "<i>" would stay and
            // fail.
            rest.remove(allowedTags);
            QVERIFY2(!rest.contains(QLatin1Char('<')) && !rest.contains(QLatin1Char('>')),
                     qPrintable(right.keycode + QStringLiteral(": ") + text));
            QCOMPARE(text.count(QStringLiteral("<b>")), text.count(QStringLiteral("</b>")));
            // Looks at the first tag of each kind only. A text without bold gives -1 on both sides
            // and passes.
            QVERIFY2(text.indexOf(QStringLiteral("</b>")) >= text.indexOf(QStringLiteral("<b>")),
                     qPrintable(right.keycode));
            // The writers quote texts with GetSQLString, which stores an apostrophe as "´".
            QVERIFY2(!text.contains(QLatin1Char('\'')), qPrintable(right.keycode));
        }
        // A real translation reads as English, not as the German text.
        if (right.englishText != right.germanText)
            QVERIFY2(!right.englishText.contains(QStringLiteral("Anwender")), qPrintable(right.keycode));
    }
}

QNADMIN_TEST_MAIN(TestCompanionRightCatalogue)
#include "tst_companionrightcatalogue.moc"

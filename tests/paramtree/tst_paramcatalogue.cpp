/*
 * Pins the parameter tree, which is held as one flat list where each entry carries its depth and a
 * parent stands before its children. The tests walk that list in order and compare captions,
 * numbers, level codes, hints and help pages with fixed values. pathOf() rebuilds the tree
 * position of an entry from the depths alone, and nodesNumbered() finds the nodes that share a
 * number. Nothing is written and the test functions share no state, so they can run in any order.
 * Adding, moving or renaming an entry usually means changing several of the expected values
 * together.
 */
#include "paramtree/ParamCatalogue.h"
#include "tests/support/TestMain.h"

#include <QMap>

#include <QSet>
#include <QString>
#include <QTest>
#include <algorithm>

namespace {

// The captions are UTF-8 bytes, and the umlauts, dashes and guillemets compared below come out
// right only through this conversion.
QString caption(const ParamCatalogueEntry& e)
{
    return QString::fromUtf8(e.caption);
}

// The result points into the catalogue's own storage, so it is usable only while that storage
// outlives the call. The order is that of the catalogue, which callers rely on when they use
// nodes[0] or first().
QList<const ParamCatalogueEntry*> nodesNumbered(int number)
{
    QList<const ParamCatalogueEntry*> result;
    for (const auto& e : paramCatalogue())
        if (e.number == number)
            result.append(&e);
    return result;
}

// The caption path from the top to the node at the given index.
QStringList pathOf(size_t index)
{
    const auto all = paramCatalogue();
    QStringList path{caption(all[index])};
    int depth = all[index].depth;
    // Walks backwards and takes an entry only when it lies higher than the last one taken, so
    // siblings and their children are passed over. From depth 2 it takes the nearest earlier entry
    // of depth 1, then the nearest of depth 0, and stops there. Index 0 ends the loop at once,
    // because i is tested before it is lowered.
    for (size_t i = index; i-- > 0 && depth > 0;) {
        if (all[i].depth < depth) {
            path.prepend(caption(all[i]));
            depth = all[i].depth;
        }
    }
    return path;
}

} // namespace

class TestParamCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shape()
    {
        const auto all = paramCatalogue();
        QCOMPARE(all.size(), size_t(410));
        int top = 0, numbered = 0, maxDepth = 0;
        QMap<int, int> perNumber;
        int previousDepth = -1;
        for (const auto& e : all) {
            // A step down may skip no level, or pathOf() would miss a parent. Starting from -1
            // forces the first entry to depth 0; after an entry of depth 1, depth 2 is accepted
            // and depth 3 is not.
            QVERIFY2(e.depth <= previousDepth + 1, e.caption);
            previousDepth = e.depth;
            top += e.depth == 0;
            maxDepth = std::max(maxDepth, e.depth);
            // Headings, groups and separators carry number 0 and are left out of the counts by
            // number.
            if (e.number != 0) {
                ++numbered;
                ++perNumber[e.number];
                QVERIFY(e.number >= 1 && e.number <= 375);
            }
        }
        QCOMPARE(top, 32);
        QCOMPARE(maxDepth, 3);
        QCOMPARE(numbered, 339);
        QCOMPARE(perNumber.size(), 327);
        QList<int> doubled;
        for (auto it = perNumber.cbegin(); it != perNumber.cend(); ++it)
            if (it.value() > 1)
                doubled.append(it.key());
        // The figures depend on each other: 339 numbered nodes less 327 different numbers leaves
        // 12 repeats, which are ten numbers used twice and number 12 used three times. QMap
        // iterates by key, so the list is ascending whatever the order in the catalogue.
        QCOMPARE(doubled, (QList<int>{2, 3, 12, 20, 21, 36, 92, 107, 133, 147, 185}));
        QCOMPARE(perNumber[12], 3);
        // These lie inside the permitted range of 1 to 375 but belong to no node.
        for (int absent : {40, 49, 54, 66, 226, 255})
            QVERIFY(!perNumber.contains(absent));
    }

    void headingsAndTopLevel()
    {
        QStringList headings;
        int groupsOnTop = 0;
        for (const auto& e : paramCatalogue()) {
            if (e.level == 1) {
                QCOMPARE(e.depth, 0);
                QCOMPARE(e.number, 0);
                headings << caption(e);
            }
            // Separators also have level 2 and number 0, so the dash is what keeps them out. The
            // 32 top entries counted in shape() are the 6 headings, these 23 groups, 2 separators
            // and 1 numbered entry.
            if (e.depth == 0 && e.level == 2 && e.number == 0 && !caption(e).startsWith(u'—'))
                ++groupsOnTop;
        }
        QCOMPARE(headings, (QStringList{"Stammdaten:", "Programmteile:",
                                        "Module, FahrzeugDispo, TransportLogistik, CRM:", "Verwaltung:",
                                        "E-Mail, Kommunikation:", "Administrator"}));
        QCOMPARE(groupsOnTop, 23);
        // The module heading holds its four groups as children.
        const auto all = paramCatalogue();
        // Looks one and two entries ahead, so the heading must be followed by at least two more.
        // If its caption changed, this loop would compare nothing, but the list of headings above
        // would already have failed.
        for (size_t i = 0; i < all.size(); ++i) {
            if (caption(all[i]) == "Module, FahrzeugDispo, TransportLogistik, CRM:") {
                QCOMPARE(caption(all[i + 1]), QString("Transport-Logistik »"));
                QCOMPARE(all[i + 1].depth, 1);
                QCOMPARE(all[i + 1].level, 2);
                QCOMPARE(all[i + 2].level, 3);
            }
        }
    }

    void levelCodesFollowDepth()
    {
        // Level code 2 for groups, one more per level down; one less inside the
        // module heading, whose groups are its children.
        bool underHeading = false;
        // An ordinary entry of depth 1 has level 3. Under the module heading a group of depth 1
        // has 2 + 1 - 1 = 2 and its child of depth 2 has 3. The flag must be settled before the
        // comparison, since the entry that switches it is itself measured by it.
        for (const auto& e : paramCatalogue()) {
            if (e.level == 1) {
                underHeading = false;
                continue;
            }
            if (e.depth == 1 && e.level == 2)
                underHeading = true;
            if (e.depth == 0)
                underHeading = false;
            QCOMPARE(e.level, 2 + e.depth - (underHeading ? 1 : 0));
        }
    }

    void separators()
    {
        const QString dashes(40, QChar(0x2014));
        QList<int> depths;
        for (const auto& e : paramCatalogue()) {
            if (caption(e).contains(u'—')) {
                QCOMPARE(caption(e), dashes);
                QCOMPARE(e.number, 0);
                QCOMPARE(QString::fromUtf8(e.hint), QString());
                depths << e.depth;
            }
        }
        // Fixes how many separators there are as well as where they stand: two on the top level
        // and four one level down.
        QCOMPARE(depths, (QList<int>{1, 0, 0, 1, 1, 1}));
    }

    void numberThirtySixHasTwoCaptions()
    {
        const auto nodes = nodesNumbered(36);
        QCOMPARE(nodes.size(), 2);
        QCOMPARE(caption(*nodes[0]), QString("Erlöskonten verwalten"));
        QCOMPARE(caption(*nodes[1]), QString("Gegenkonten verwalten"));
        // Only the node under "Eingangsrechnungen »" has the help page of that group.
        QCOMPARE(QString::fromUtf8(nodes[0]->helpPage), QString());
        QCOMPARE(QString::fromUtf8(nodes[1]->helpPage),
                 QString("QUORAN_Programm-Parameter_für_Eingangsrechnungen"));
    }

    void captionsExact_data()
    {
        // Captions are compared character for character, so doubled blanks, the single ellipsis
        // character and the spelling all count.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("caption");
        QTest::newRow("double blank") << 149
                                      << "Manuelle  Eingabe neuer Inventarnummer ermöglichen (bei "
                                         "eingeschalteter automatischer Vergabe)";
        QTest::newRow("typo")
            << 16
            << "Automatische Vergabe der Artikelnummer (anhand der Sortierkenneichen in den Artikelgruppen)";
        QTest::newRow("ellipsis char") << 126 << "Einfügen des Ansprechpartners in Auftrag, Faktura, usw…";
        QTest::newRow("bullet") << 70 << "• Lagerausgabe";
        QTest::newRow("two blanks after guillemet") << 211 << "»  SMTP-Mail testen";
        QTest::newRow("quotes") << 258 << "\"Kommissioniert von\" Pflichtfeld?";
        QTest::newRow("top entry") << 5 << "Währungen";
        QTest::newRow("blank in number")
            << 341 << "QUORAN wird mit dieser Datenbank eingesetzt  in Miete/Verkauf oder nur Verkauf";
    }
    void captionsExact()
    {
        QFETCH(int, number);
        QFETCH(QString, caption);
        const auto nodes = nodesNumbered(number);
        QVERIFY(!nodes.isEmpty());
        // The fetched variable hides the helper of the same name, hence the leading colons. Only
        // the first node with the number is compared.
        QCOMPARE(::caption(*nodes.first()), caption);
    }

    void nodeTwoUnderBothParents()
    {
        const auto all = paramCatalogue();
        QList<QStringList> paths;
        // pathOf() needs the index and not the entry, which is why nodesNumbered() is of no use
        // here.
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].number == 2)
                paths << pathOf(i);
        QCOMPARE(paths.size(), 2);
        QCOMPARE(paths[0], (QStringList{"Auftrag »", "Nummern...", "Nächste Auftragsnummer"}));
        QCOMPARE(paths[1], (QStringList{"Nummerkreise »", "Nächste Auftragsnummer"}));
    }

    void choiceNodesOnly()
    {
        const auto all = paramCatalogue();
        for (size_t i = 0; i < all.size(); ++i) {
            const auto& e = all[i];
            // Any other entry must have -1, so giving a new node a state index means extending
            // this condition.
            const bool choice = e.number == 372 || e.number == 50 || e.number == 51;
            QCOMPARE(e.stateIndex, choice ? 1 : -1);
            if (choice) {
                QCOMPARE(e.level, 4);
                // Element 1 of the path is the ancestor at depth 1, whatever the top entry above
                // it is called.
                QCOMPARE(pathOf(i).at(1), QString("Kalender-Synchronisation..."));
            }
        }
    }

    void captionsWithoutAction()
    {
        for (const auto& e : paramCatalogue()) {
            const QString c = caption(e);
            if (c == "Interne (alte) Terminverwaltung benutzen" || c == "Kalender-Synchronisation...")
                QCOMPARE(e.number, 0);
        }
    }

    void everySettingHasAHint()
    {
        for (const auto& e : paramCatalogue()) {
            if (e.number != 0)
                QVERIFY2(qstrlen(e.hint) > 0, e.caption);
            // The marker "#wiki" belongs in the help page field, where helpPages() looks for it,
            // and must not be left in a hint.
            const QString hint = QString::fromUtf8(e.hint);
            QVERIFY2(!hint.contains("#wiki"), e.caption);
        }
    }

    void restartMarkers()
    {
        QList<int> marked;
        QList<int> occurrenceOfTwelve;
        int twelve = 0;
        for (const auto& e : paramCatalogue()) {
            const bool boot = QString::fromUtf8(e.hint).contains("#boot");
            if (e.number == 12) {
                ++twelve;
                if (boot)
                    occurrenceOfTwelve << twelve;
            }
            if (boot)
                marked << e.number;
        }
        // Listed in catalogue order, with 92 twice because both of its nodes carry the marker.
        // Number 12 appears once although it has three nodes; the next check says which of them it
        // is.
        QCOMPARE(marked, (QList<int>{269, 93, 17, 86, 11, 106, 287, 12, 92, 118, 59, 128, 92, 169, 108, 267,
                                     268, 27}));
        QCOMPARE(occurrenceOfTwelve, QList<int>{3});
    }

    void helpPages()
    {
        QMap<QString, QList<int>> byValue;
        QStringList groupsWithPage;
        for (const auto& e : paramCatalogue()) {
            const QString page = QString::fromUtf8(e.helpPage);
            if (page.isEmpty())
                continue;
            if (e.number == 0)
                groupsWithPage << caption(e) + "=" + page;
            else
                byValue[page] << e.number;
        }
        QList<int> wiki = byValue.value("#wiki");
        // Sorted, so this list is independent of the order in the catalogue, while the lists below
        // keep that order, as in 39 before 37. Number 185 appears twice because it has two nodes.
        std::sort(wiki.begin(), wiki.end());
        // 261 has its page as well; the rest as the catalogue always had it.
        QCOMPARE(wiki, (QList<int>{10,  53,  128, 132, 157, 163, 167, 177, 180, 185, 185, 186,
                                   187, 188, 193, 205, 209, 223, 261, 263, 288, 289, 290, 331}));
        QCOMPARE(byValue.value("wiki"), QList<int>{98});
        QCOMPARE(byValue.value("QUORAN_Programm-Parameter_für_Auftrag#Pflichtfelder.2F.C3.9Cberwachung"),
                 QList<int>{214});
        QCOMPARE(byValue.value("Ausnahme-Mehrwertsteuer"), QList<int>{334});
        QCOMPARE(byValue.value("QUORAN_Bestellungen_freigeben_und_fixieren"), (QList<int>{215, 216}));
        QCOMPARE(byValue.value("QUORAN_Programm-Parameter_für_Eingangsrechnungen"),
                 (QList<int>{32, 33, 34, 36, 39, 37, 123, 135, 178}));
        QCOMPARE(byValue.value("QUORAN Bedienungsanleitung DavUvazudev"), QList<int>{336});
        QCOMPARE(byValue.value("Dateinamen für Bestellungs-Dokumente"), QList<int>{368});
        QCOMPARE(
            byValue.value(
                "QUORAN_Bedienungsanleitung_Eingangsrechungen_Zahlungen_exportieren#Bank-_und_Firmen-Daten"),
            QList<int>{29});
        QCOMPARE(byValue.value("QUORAN_Programm-Parameter_Automatische_E-Mail"),
                 (QList<int>{70, 71, 73, 72, 74, 75, 76, 219, 190, 170, 171, 189, 196, 210}));
        QCOMPARE(groupsWithPage,
                 (QStringList{"Eingangsrechnungen »=QUORAN_Programm-Parameter_für_Eingangsrechnungen",
                              "Automatische E-Mails, SMTP-Einstellungen dazu "
                              "»=QUORAN_Programm-Parameter_Automatische_E-Mail"}));
    }
};

QNADMIN_TEST_GUILESS_MAIN(TestParamCatalogue)
#include "tst_paramcatalogue.moc"

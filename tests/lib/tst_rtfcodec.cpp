/*
 * Checks the RTF reader and writer in both directions: documents built in memory are written and
 * read back, and RTF strings are read and compared with the text and formatting they stand for.
 * Comparisons of whole documents go through signature(), which turns each paragraph into one
 * string, so a mismatch points at the paragraph and run that differ. The documents start from
 * newDocument(), whose fixed default font also fills in what a run leaves open. Table-driven tests
 * take their rows from the method of the same name ending in _data. The last test hands the output
 * to an external reader.
 */
#include "lib/formats/RtfCodec.h"
#include "tests/support/TestMain.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <functional>

namespace {

// What a reader of the text sees of one run of characters.
QString runSignature(const QTextDocument& doc, const QTextCharFormat& f)
{
    // A run that names no font or size takes the document's, so text written without a font equals
    // text read back with that same font spelled out. In the 10-point test document a plain run
    // gives "DejaVu Sans,10" either way.
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? doc.defaultFont().family() : families.first();
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    QStringList parts{family, QString::number(size)};
    // Weight is reduced to bold or not: anything heavier than normal gives "b", so semi-bold and
    // bold compare equal.
    if (f.fontWeight() > QFont::Normal)
        parts << "b";
    if (f.fontItalic())
        parts << "i";
    if (f.fontUnderline())
        parts << "u";
    if (f.fontStrikeOut())
        parts << "s";
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << "sub";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << "super";
    // A colour counts when the run sets one, so explicit black gives "fg#000000" and differs from
    // a run without a colour.
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        parts << "fg" + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        parts << "bg" + f.background().color().name();
    return parts.join(',');
}

// Paragraphs with their alignment, indent, list and runs: "[c|li30|disc] text{b}".
QStringList signature(const QTextDocument& doc)
{
    // An empty paragraph still adds its line, "[l|li0]" without runs, so a lost or extra one
    // changes the length of the list.
    QStringList out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        QString line = "[";
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        line += (a & Qt::AlignHCenter)   ? "c"
                : (a & Qt::AlignRight)   ? "r"
                : (a & Qt::AlignJustify) ? "j"
                                         : "l";
        // Rounding lets a margin that comes back as 47.9 still match 48.
        line += QString("|li%1").arg(qRound(bf.leftMargin()));
        // The style enters as its Qt enum number: disc gives "|list-1", decimal "|list-4". Two
        // separate lists of one style look alike here.
        if (const QTextList* list = block.textList())
            line += QString("|list%1").arg(int(list->format().style()));
        line += "]";
        // Neighbouring text of equal format forms one fragment, so runs follow changes of format
        // and not the separate insertText() calls.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            line += it.fragment().text() + "{" + runSignature(doc, it.fragment().charFormat()) + "}";
        out << line;
    }
    return out;
}

// With a null parent the caller owns the document, as readRtf() does through its unique_ptr. The
// fixed font keeps signatures independent of the machine's default font.
QTextDocument* newDocument(QObject* parent)
{
    auto* doc = new QTextDocument(parent);
    QFont font("DejaVu Sans");
    font.setPointSizeF(10);
    doc->setDefaultFont(font);
    return doc;
}

// Reads the RTF into a fresh document.
std::unique_ptr<QTextDocument> readRtf(const QString& text)
{
    std::unique_ptr<QTextDocument> doc(newDocument(nullptr));
    rtf::read(text, *doc);
    return doc;
}

using Shaper = std::function<void(QTextCursor&)>;

// "Vorher " plain, then the formatted text, then " nachher" plain; one paragraph.
void formatted(QTextCursor& c, const QString& text, const std::function<void(QTextCharFormat&)>& change)
{
    // Plain text on both sides shows whether the formatting spreads beyond its run.
    c.insertText("Vorher ");
    QTextCharFormat f;
    change(f);
    c.insertText(text, f);
    // The empty format is needed: insertText() without one continues in the format before the
    // cursor, and " nachher" would be formatted too.
    c.insertText(" nachher", QTextCharFormat());
}

// Looks at UTF-16 units, so both halves of a surrogate pair fail as well.
bool isSevenBit(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 127)
            return false;
    return true;
}

} // namespace

// Lets a Shaper travel in a QVariant, which is how test data rows store their values. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Shaper)

class TestRtfCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void richEditFixture();
    void wordProcessorFixture();
    void codePages_data();
    void codePages();
    void unicodeFallbacks_data();
    void unicodeFallbacks();
    void unknownsSkipped();
    void plainTextStaysPlain();
    void outputIsSevenBit();
    void readByUnrtf();
};

// Each row holds a function that builds a document, not the document itself; roundTrip() runs it
// later on a fresh one.
void TestRtfCodec::roundTrip_data()
{
    QTest::addColumn<Shaper>("shape");
    auto run = [](const QString& text, std::function<void(QTextCharFormat&)> change) {
        // Captured by value because the function runs after roundTrip_data() has returned, when
        // references to text and change would dangle.
        return Shaper([=](QTextCursor& c) { formatted(c, text, change); });
    };
    auto block = [](std::function<void(QTextBlockFormat&)> change) {
        return Shaper([=](QTextCursor& c) {
            QTextBlockFormat f;
            change(f);
            c.setBlockFormat(f);
            c.insertText("Absatz");
            // Without the empty format the new paragraph would copy the one before it, and the row
            // could not show that the formatting ends there.
            c.insertBlock(QTextBlockFormat());
            c.insertText("Danach");
        });
    };
    auto list = [](QTextListFormat::Style style) {
        return Shaper([=](QTextCursor& c) {
            c.insertText("Davor");
            c.insertBlock();
            // The current paragraph becomes the first item. The next insertBlock() copies its
            // block format and with it the list membership, so "Zwei" is the second item; the
            // empty format before "Danach" leaves the list.
            c.createList(style);
            c.insertText("Eins");
            c.insertBlock();
            c.insertText("Zwei");
            c.insertBlock(QTextBlockFormat());
            c.insertText("Danach");
        });
    };
    QTest::newRow("bold") << run("fett", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    QTest::newRow("italic") << run("kursiv", [](QTextCharFormat& f) { f.setFontItalic(true); });
    QTest::newRow("underline") << run("unten", [](QTextCharFormat& f) { f.setFontUnderline(true); });
    QTest::newRow("strike") << run("weg", [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    QTest::newRow("subscript") << run(
        "2", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
    QTest::newRow("superscript") << run(
        "3", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    QTest::newRow("font") << run("Courier", [](QTextCharFormat& f) { f.setFontFamilies({"Courier New"}); });
    // RTF counts font sizes in half points, so 14.5 fits exactly, as 29.
    QTest::newRow("size") << run("groß", [](QTextCharFormat& f) { f.setFontPointSize(14.5); });
    QTest::newRow("colour") << run("rot", [](QTextCharFormat& f) { f.setForeground(QColor(200, 10, 20)); });
    QTest::newRow("background") << run("gelb",
                                       [](QTextCharFormat& f) { f.setBackground(QColor(255, 255, 0)); });
    QTest::newRow("everything at once") << run("alles", [](QTextCharFormat& f) {
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setForeground(QColor(0, 0, 255));
    });
    QTest::newRow("umlauts") << run("Grüße äöüÄÖÜß", [](QTextCharFormat&) {});
    QTest::newRow("euro") << run("5 €", [](QTextCharFormat&) {});
    QTest::newRow("outside cp1252") << run("Čeština Ωmega 😀", [](QTextCharFormat&) {});
    // These are literal characters. Written without escapes, they would come back as a group, a
    // paragraph break and "ä".
    QTest::newRow("rtf characters") << run("{x} \\par \\'e4", [](QTextCharFormat&) {});
    // U+2028 breaks the line within a paragraph, so the result must still be one block.
    QTest::newRow("tab and line break") << run("a\tb\u2028c", [](QTextCharFormat&) {});
    QTest::newRow("centre") << block([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignHCenter); });
    QTest::newRow("right") << block([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignRight); });
    QTest::newRow("justify") << block([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignJustify); });
    QTest::newRow("indent") << block([](QTextBlockFormat& f) { f.setLeftMargin(48); });
    QTest::newRow("bullets") << list(QTextListFormat::ListDisc);
    QTest::newRow("numbering") << list(QTextListFormat::ListDecimal);
    QTest::newRow("letters") << list(QTextListFormat::ListLowerAlpha);
    // Makes four paragraphs, of which the second and the last are empty; the one at the very end
    // must survive too.
    QTest::newRow("empty lines") << Shaper([](QTextCursor& c) {
        c.insertText("oben");
        c.insertBlock();
        c.insertBlock();
        c.insertText("unten");
        c.insertBlock();
    });
}

void TestRtfCodec::roundTrip()
{
    QFETCH(Shaper, shape);
    QObject owner;
    QTextDocument* original = newDocument(&owner);
    QTextCursor cursor(original);
    shape(cursor);

    const QString text = rtf::write(*original);
    QVERIFY(rtf::isRtf(text));
    const auto back = readRtf(text);
    // Compares paragraph by paragraph, because the texts alone would not reveal lost formatting.
    QCOMPARE(signature(*back), signature(*original));
    // Stable: what was read writes the same text again.
    QCOMPARE(rtf::write(*back), text);
}

// As a Windows rich edit writes it: \pn bullets with their \pntext, a colour, \u with fallback.
void TestRtfCodec::richEditFixture()
{
    // RTF ignores the line breaks of this raw string, and a space right after a control word
    // belongs to that word.
    const QString text =
        R"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1031{\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1\fnil\fcharset2 Symbol;}}
{\colortbl ;\red255\green0\blue0;}
{\*\generator Riched20 10.0.19041}\viewkind4\uc1 
\pard\sa200\sl276\slmult1\f0\fs22\lang7 Sehr geehrte \b Damen\b0  und \cf1 Herren\cf0 ,\par
{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-360\li720\sa200\sl276\slmult1 Eins\par
{\pntext\f1\'B7\tab}Zwei\par
\pard\qc\sa200 Preis: 5 \u8364? netto\par
}
)";
    const auto doc = readRtf(text);
    QCOMPARE(doc->toPlainText(), QString("Sehr geehrte Damen und Herren,\nEins\nZwei\nPreis: 5 € netto"));
    const QStringList sig = signature(*doc);
    // The last \par closes the "Preis" paragraph and must not open a fifth, empty one.
    QCOMPARE(sig.size(), 4);
    // \fs22 means 22 half points, hence size 11.
    QVERIFY2(sig.at(0).contains("Damen{Calibri,11,b}"), qPrintable(sig.at(0)));
    // The colour table starts with an empty entry, number 0, so \cf1 is red and \cf0 goes back to
    // no colour.
    QVERIFY2(sig.at(0).contains("Herren{Calibri,11,fg#ff0000}"), qPrintable(sig.at(0)));
    QVERIFY2(sig.at(0).contains("Sehr geehrte {Calibri,11}"), qPrintable(sig.at(0)));
    const QTextBlock eins = doc->findBlockByNumber(1);
    const QTextBlock zwei = doc->findBlockByNumber(2);
    QVERIFY(eins.textList());
    // "Zwei" has a \pntext but no \pn of its own. No \pard comes between, so it keeps the
    // paragraph properties of "Eins" and must join the same list object, not a second one of the
    // same style.
    QCOMPARE(eins.textList(), zwei.textList());
    QCOMPARE(eins.textList()->format().style(), QTextListFormat::ListDisc);
    const QTextBlock preis = doc->findBlockByNumber(3);
    // \pard resets the paragraph, which ends the list before the centred line.
    QVERIFY(!preis.textList());
    QCOMPARE(preis.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// As a word processor writes it: style sheet, list table, revision marks, document
// information, pictures and theme data around the text.
void TestRtfCodec::wordProcessorFixture()
{
    const QString text =
        R"({\rtf1\adeflang1025\ansi\ansicpg1252\uc1\adeff0\deff0{\fonttbl{\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}{\f3\fbidi \froman\fcharset2\fprq2{\*\panose 05050102010706020507}Symbol;}}
{\colortbl;\red0\green0\blue0;\red0\green0\blue255;}
{\stylesheet{\ql \li0\ri0\widctlpar\rtlch\fcs1 \af0\afs24 \ltrch\fcs0 \fs24\lang1031 \snext0 \sqformat Normal;}{\*\cs10 \additive \ssemihidden Default Paragraph Font;}}
{\*\listtable{\list\listtemplateid-1\listhybrid{\listlevel\levelnfc23\levelnfcn23\leveljc0\levelfollow0\levelstartat1{\leveltext\leveltemplateid67567617\'01\u-3913 ?;}{\levelnumbers;}\f3\fbias0 \fi-360\li720\lin720 }{\listname ;}\listid100}
{\list\listtemplateid-2\listhybrid{\listlevel\levelnfc0\levelnfcn0\leveljc0\levelfollow0\levelstartat1{\leveltext\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720\lin720 }\listid200}}
{\*\listoverridetable{\listoverride\listid100\listoverridecount0\ls1}{\listoverride\listid200\listoverridecount0\ls2}}
{\*\rsidtbl \rsid1\rsid2}{\*\generator Microsoft Word 16.0;}{\info{\title Vorlage}{\author Jemand}{\creatim\yr2024\mo1\dy2}}
\paperw11906\paperh16838\margl1417\margr1417
\pard\plain \ltrpar\ql \li0\ri0\widctlpar\rsid1 \rtlch\fcs1 \af0\afs24 \ltrch\fcs0 \fs24\lang1031\insrsid2 Gr\'fc\'dfe {\i\insrsid2 kursiv}{\insrsid2 \par }
{\listtext\pard\plain\ltrpar \f3\fs24\insrsid2 \loch\af3\hich\af3\dbch\af0\insrsid2 \'b7\tab}\pard\plain \ltrpar\ql \fi-360\li720\ri0\widctlpar\ls1\rsid2 \fs24\insrsid2 Punkt\par
{\listtext\pard\plain\ltrpar \fs24 1.\tab}\pard\plain \ltrpar\ql \fi-360\li720\ls2\ilvl0 \fs24 Erstens\par
\pard\plain {\*\shppict{\pict{\*\picprop}\pngblip\picw10\pich10 89504e470d0a}}{\nonshppict{\pict\wmetafile8 0100}}{\object\objemb{\*\objdata 0105}{\result Bild}}Ende\par
{\*\themedata 504b0304}}
)";
    const auto doc = readRtf(text);
    // The bullet and the "1." of the \listtext groups, the picture data and the object's result
    // text "Bild" must all be missing. The first \par stands in a group of its own and still ends
    // the paragraph.
    QCOMPARE(doc->toPlainText(), QString("Grüße kursiv\nPunkt\nErstens\nEnde"));
    const QStringList sig = signature(*doc);
    // The italic group sets neither font nor size: it inherits \fs24, which is 12 points, and font
    // 0 from \deff0.
    QVERIFY2(sig.at(0).contains("kursiv{Times New Roman,12,i}"), qPrintable(sig.at(0)));
    QVERIFY(!doc->findBlockByNumber(0).textList());
    // \ls1 leads through the override table to list 100, whose \levelnfc23 means bullets.
    QCOMPARE(doc->findBlockByNumber(1).textList()->format().style(), QTextListFormat::ListDisc);
    // \ls2 leads to list 200, whose \levelnfc0 means decimal numbers.
    QCOMPARE(doc->findBlockByNumber(2).textList()->format().style(), QTextListFormat::ListDecimal);
    QVERIFY(!doc->findBlockByNumber(3).textList());
}

// A \' escape gives a raw byte, whose character depends on the code page. The charset of the
// current font goes before the document's \ansicpg.
void TestRtfCodec::codePages_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("ansicpg1250") << R"({\rtf1\ansi\ansicpg1250 \'8a})"
                                 << "Š";
    QTest::newRow("fcharset238 font")
        << R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil\fcharset238 Arial CE;}}\f0 \'8a})"
        << "Š";
    // Byte c4 is "Д" in code page 1251, which charset 204 stands for, but "Ä" in the document's
    // 1252.
    QTest::newRow("fcharset204 font")
        << R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil\fcharset204 Arial;}}\f0 \'c4})"
        << "Д";
    QTest::newRow("fcharset0 under 1252")
        << R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil\fcharset0 Arial;}}\f0 \'8a\'80})"
        << "Š€";
    // The same byte e8 is read twice, as "è" under the first font and as "č" under the second.
    QTest::newRow("two fonts")
        << R"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset0 A;}{\f1\fnil\fcharset238 B;}}\f0\'e8{\f1\'e8}})"
        << "èč";
    // An unknown number is no error; the byte is read as code page 1252 would have it.
    QTest::newRow("unknown code page") << R"({\rtf1\ansi\ansicpg4711 \'e4})"
                                       << "ä";
    // Two escapes make one character here, so the bytes cannot be converted one at a time.
    QTest::newRow("double-byte") << R"({\rtf1\ansi\ansicpg932 \'82\'a0})"
                                 << "あ";
}

void TestRtfCodec::codePages()
{
    QFETCH(QString, rtf);
    QFETCH(QString, text);
    QCOMPARE(readRtf(rtf)->toPlainText(), text);
}

void TestRtfCodec::unicodeFallbacks_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("euro") << R"({\rtf1 \u8364?})"
                          << "€";
    // The space ends the number and is not counted, so the two skipped characters are "c" and "x".
    QTest::newRow("uc2") << R"({\rtf1\uc2 \u268 cxy})"
                         << "Čy";
    QTest::newRow("uc0") << R"({\rtf1\uc0 \u268 x})"
                         << "Čx";
    // The escape \'80 counts as one substitute character, which leaves the "a".
    QTest::newRow("hex fallback") << R"({\rtf1 \u8364\'80a})"
                                  << "€a";
    // The number is a signed 16-bit value: -3913 + 65536 = 61623, which is F0B7.
    QTest::newRow("negative") << R"({\rtf1 \u-3913 ?})" << QString(QChar(0xF0B7));
    // The two numbers are D83D and DE00 once 65536 is added, and together they form one emoji.
    QTest::newRow("surrogates") << R"({\rtf1 \u-10179?\u-8704?})"
                                << "😀";
    // Three characters are still to be skipped when the group closes; the skipping must stop there
    // and spare "abc".
    QTest::newRow("uc ends with its group") << R"({\rtf1 {\uc3 \u8364}abc})"
                                            << "€abc";
}

void TestRtfCodec::unicodeFallbacks()
{
    QFETCH(QString, rtf);
    QFETCH(QString, text);
    QCOMPARE(readRtf(rtf)->toPlainText(), text);
}

void TestRtfCodec::unknownsSkipped()
{
    // An unknown word is dropped along with the space that ends it, while the text of its group
    // stays, as with "D". A group opened with \* goes completely, nested groups included.
    const auto doc = readRtf(R"({\rtf1 A\foo1 B{\*\bar verborgen{\baz tiefer}}C{\unbekannt D}\~E\emdash F})");
    QCOMPARE(doc->toPlainText(), QString("ABCD E—F"));
}

void TestRtfCodec::plainTextStaysPlain()
{
    const QString plain = "Hallo {Welt} \\b nicht fett\nZweite Zeile";
    const auto doc = readRtf(plain);
    QCOMPARE(doc->toPlainText(), plain);
    // The "\b" in the text must stay two characters and not switch on bold.
    QCOMPARE(doc->begin().begin().fragment().charFormat().fontWeight(), int(QFont::Normal));
    QCOMPARE(rtf::plainText(plain), plain);
    QCOMPARE(rtf::plainText(R"({\rtf1 Eins\par Zwei})"), QString("Eins\nZwei"));
    // The signature has to be at the very start; a leading space already makes it plain text.
    QVERIFY(!rtf::isRtf(" {\\rtf1 x}"));
}

void TestRtfCodec::outputIsSevenBit()
{
    QObject owner;
    QTextDocument* doc = newDocument(&owner);
    QTextCursor(doc).insertText("äöü € Č 😀 {} \\");
    const QString text = rtf::write(*doc);
    QVERIFY(text.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    QVERIFY2(isSevenBit(text), qPrintable(text));
    QVERIFY(text.contains("\\'e4\\'f6\\'fc \\'80 \\u268? \\u-10179?\\u-8704? \\{\\} \\\\"));
}

// Another program's reader sees the text, bold and italic.
void TestRtfCodec::readByUnrtf()
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    // A missing program fails the test instead of skipping it.
    QVERIFY2(!unrtf.isEmpty(), "unrtf is missing; scripts/setup installs it");
    QObject owner;
    QTextDocument* doc = newDocument(&owner);
    QTextCursor c(doc);
    c.insertText("Normal ");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText("Fett", bold);
    c.insertText(" und ", QTextCharFormat());
    QTextCharFormat italic;
    italic.setFontItalic(true);
    c.insertText("Kursiv", italic);
    c.insertText(" Grüße", QTextCharFormat());

    QTemporaryDir dir;
    QFile file(dir.filePath("text.rtf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // toLatin1() loses nothing here, because the writer's output is seven-bit.
    file.write(rtf::write(*doc).toLatin1());
    // Closing flushes the buffer; the other process could otherwise find an incomplete file.
    file.close();
    QProcess process;
    process.start(unrtf, {"--html", file.fileName()});
    QVERIFY(process.waitForFinished(10000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(html.contains("<b>Fett</b>"), qPrintable(html));
    QVERIFY2(html.contains("<i>Kursiv</i>"), qPrintable(html));
    QVERIFY2(html.contains("Normal"), qPrintable(html));
    // The umlauts were written as \' bytes, so this shows that the other reader takes the code
    // page the same way.
    QVERIFY2(html.contains("Gr&uuml;&szlig;e"), qPrintable(html));
}

QNADMIN_TEST_MAIN(TestRtfCodec)
#include "tst_rtfcodec.moc"

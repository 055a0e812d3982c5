/*
 * Turns RTF text into a QTextDocument and back. Reader goes through the text once with a stack of
 * groups: an opening brace copies the state on top, a closing one drops it, control words change
 * it, and characters go to the destination it names. Text gathers in runs until its paragraph
 * ends, and only then enters the document, so the font, colour and list tables have to come before
 * the text that uses them. Writer builds the body first and collects fonts and colours on the way,
 * then puts the head with their tables in front.
 */
#include "lib/formats/RtfCodec.h"

#include "lib/formats/Cp1252.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>
#include <vector>

namespace rtf {
namespace {

constexpr double kTwipsPerPixel = 15.0; // 1440 twips per inch at 96 pixels per inch
constexpr int kListIndentTwips = 360;

// ---- reading ------------------------------------------------------------------

struct CharState
{
    // These defaults are what \plain restores, since it assigns a fresh CharState. A field added
    // here must also go into sameChar(), or runs of different look would be merged.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int font = -1;      // font table index; -1: the default font
    int halfPoints = 0; // 0: not given
    int foreground = 0; // colour table index; 0: automatic
    int background = 0;
};

// List membership of a paragraph: which list and which level.
struct ListState
{
    QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;
    int source = 0; // \ls number, or -1 for a rich-edit \pn list
    int level = 0;
    // Decides in emitParagraph() whether a paragraph joins the list of the one before it.
    bool operator==(const ListState&) const = default;
};

// Indents and spaces stay in twips until emitParagraph() turns them into pixels. \pard replaces
// the whole struct, list membership included.
struct ParaState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    ListState list;
    int ls = 0; // \ls of a word-processor list (style resolved at the paragraph end)
};

// Where the words and characters of a group go. An inner group inherits it from the outer one,
// which is why everything within a skipped group is skipped as well.
enum class Dest
{
    Text,
    Skip,
    FontTable,
    ColorTable,
    ListTable,
    ListOverrideTable,
    Pn,
};

// One level of braces. Formats set within a group end with it because they are set in this copy
// and not in the outer group's.
struct Group
{
    CharState chr;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
};

struct Font
{
    QString name;
    int codepage = 0; // 0: the document's code page
};

// Characters in sequence that share one format, kept until the paragraph is put into the document.
struct Run
{
    QString text;
    CharState chr;
};

// Charset 204 gives 1251, for example. A charset not in the table gives 0, and currentCodepage()
// then takes the document's page.
int charsetCodepage(int charset)
{
    static const QHash<int, int> pages = {
        {77, 10000}, {128, 932},  {129, 949},  {134, 936},  {136, 950}, {161, 1253}, {162, 1254}, {163, 1258},
        {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {255, 437},
    };
    return pages.value(charset, 0);
}

QString decodeBytes(const QByteArray& bytes, int codepage)
{
    // This page needs no decoder from Qt.
    if (codepage == 1252 || codepage <= 0)
        return cp1252::toUnicode(bytes);
    static const QHash<int, const char*> names = {
        {932, "Shift_JIS"},   {936, "GBK"},    {949, "EUC-KR"}, {950, "Big5"},
        {10000, "macintosh"}, {437, "IBM437"}, {850, "IBM850"},
    };
    // Pages without a name in the table follow one pattern: 1251 becomes windows-1251.
    const QByteArray name = names.contains(codepage) ? QByteArray(names.value(codepage))
                                                     : "windows-" + QByteArray::number(codepage);
    QStringDecoder decoder(name.constData());
    // Which decoders exist depends on how Qt was built. Without one the bytes are read as CP1252,
    // so that something is shown instead of nothing.
    if (!decoder.isValid())
        return cp1252::toUnicode(bytes);
    return decoder.decode(bytes);
}

// Maps the number kind of a list level. 255 means no number at all, and resolvedList() makes an
// ordinary paragraph of it; kinds without a style of their own are shown as decimal numbers.
QTextListFormat::Style numberingStyle(int levelnfc)
{
    switch (levelnfc) {
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case 23:
        return QTextListFormat::ListDisc;
    case 255:
        return QTextListFormat::ListStyleUndefined;
    default:
        return QTextListFormat::ListDecimal;
    }
}

// Destinations whose whole group is left out, with or without "\*".
const QSet<QString>& skippedDestinations()
{
    // pntext and listtext hold the bullet or number as ready-made text. The list format draws its
    // own, so reading them would show each one twice. Of a field only the instruction (fldinst) is
    // left out; its result comes through as text.
    static const QSet<QString> words = {
        "info",
        "stylesheet",
        "pict",
        "object",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "pntext",
        "listtext",
        "pntxta",
        "pntxtb",
        "fldinst",
        "xe",
        "tc",
        "nonshppict",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "generator",
        "rsidtbl",
        "revtbl",
        "filetbl",
        "listpicture",
        "leveltext",
        "levelnumbers",
        "listname",
        "bkmkstart",
        "bkmkend",
        "annotation",
        "atnid",
        "atnauthor",
        "template",
        "userprops",
        "xmlnstbl",
        "mmathPr",
        "panose",
        "falt",
        "fontemb",
        "fontfile",
    };
    return words;
}

class Reader
{
public:
    // Keeps references to both, so text and document must outlive the reader.
    Reader(const QString& text, QTextDocument& document) : m_text(text), m_doc(document), m_cursor(&document)
    {}

    void run()
    {
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        const int n = int(m_text.size());
        int i = 0;
        // m_done is set when the outermost group closes; what follows that brace is not read.
        while (i < n && !m_done) {
            const QChar c = m_text.at(i);
            if (c == QLatin1Char('{')) {
                openGroup();
                ++i;
            } else if (c == QLatin1Char('}')) {
                closeGroup();
                ++i;
            } else if (c == QLatin1Char('\\')) {
                i = control(i + 1);
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // A bare line break only wraps the source; paragraphs come from control words.
                ++i;
            } else {
                text(c);
                ++i;
            }
        }
        // For text that ends before its last brace, these two calls still bring what has gathered
        // into the document.
        flushBytes();
        finish();
    }

private:
    Group& top() { return m_groups.back(); }

    void openGroup()
    {
        // Pending bytes belong to the outer group and must reach its destination before the copy
        // lies on top.
        flushBytes();
        m_skip = 0;
        if (m_groups.empty())
            m_groups.push_back(Group{});
        else
            m_groups.push_back(top());
        // Only the first control word of a group can open a destination. This mark stays until
        // such a word, or until text() or hexByte() meets a character.
        m_groupStart = true;
        m_starred = false;
    }

    void closeGroup()
    {
        flushBytes();
        m_skip = 0;
        if (m_groups.empty())
            return;
        // A copy, because the pop destroys the group that top() refers to.
        const Group closed = top();
        m_groups.pop_back();
        if (m_groups.empty()) {
            // Kept for finish(), which needs a paragraph state for text still waiting when the
            // last brace closes.
            m_last = closed;
            m_done = true;
            return;
        }
        if (closed.dest == Dest::Pn && top().dest == Dest::Text)
            top().para.list = closed.para.list; // a \pn group sets the list of its paragraph
        // Covers a font name that ends at the brace without a semicolon; trimming a finished name
        // again changes nothing.
        if (closed.dest == Dest::FontTable && m_tableFont >= 0)
            finishFontName();
    }

    // Reads the control after a backslash at i; returns the index after it.
    int control(int i)
    {
        const int n = int(m_text.size());
        if (i >= n)
            return i;
        const QChar c = m_text.at(i);
        // isLetter() alone would also accept letters such as ä, which do not belong to a control
        // word.
        if (c.isLetter() && c.unicode() < 128) {
            int end = i;
            while (end < n && m_text.at(end).unicode() < 128 && m_text.at(end).isLetter())
                ++end;
            const QString word = m_text.mid(i, end - i);
            int numEnd = end;
            if (numEnd < n && m_text.at(numEnd) == QLatin1Char('-'))
                ++numEnd;
            while (numEnd < n && m_text.at(numEnd).isDigit() && m_text.at(numEnd).unicode() < 128)
                ++numEnd;
            // A hyphen is a sign only with digits behind it: \li-360 has the parameter -360, while
            // in \b-x the word is b and the hyphen is read as text.
            bool hasParam = numEnd > end && !(numEnd == end + 1 && m_text.at(end) == QLatin1Char('-'));
            const int param = hasParam ? m_text.mid(end, numEnd - end).toInt() : 0;
            if (!hasParam)
                numEnd = end;
            int next = numEnd;
            // One space after a word merely ends it; a second one is text.
            if (next < n && m_text.at(next) == QLatin1Char(' '))
                ++next;
            // The count starts behind the delimiting space: \bin5 passes over the next five
            // characters, whatever braces or backslashes they contain. qMin ends the jump at the
            // end of the text when fewer are left.
            if (word == QLatin1String("bin")) // binary data: skipped as a whole
                return qMin(n, next + qMax(0, param));
            controlWord(word, hasParam, param);
            return next;
        }
        if (c == QLatin1Char('\'')) {
            if (i + 2 < n) {
                bool ok = false;
                const int byte = m_text.mid(i + 1, 2).toInt(&ok, 16);
                if (ok)
                    hexByte(char(byte));
            }
            // The two places are passed over even when they hold no hexadecimal number. The index
            // may lie behind the end of the text, which ends the loop in run().
            return i + 3;
        }
        if (c == QLatin1Char('*')) {
            // Only noted here: the following word decides in startsDestination(), and m_groupStart
            // stays set so that it still counts as the first.
            m_starred = true;
            return i + 1;
        }
        flushBytes();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            text(c);
        else if (c == QLatin1Char('~'))
            text(QChar(0x00A0));
        else if (c == QLatin1Char('_'))
            text(QChar(0x2011));
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            symbol([this] { paragraphEnd(); });
        else
            symbol([] {}); // \- (optional hyphen) and the rest: nothing shown
        return i + 1;
    }

    // A control that stands for one character (counts for the \uN fallback).
    template <class F> void symbol(F f)
    {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        // Outside the text, as in a font table, a backslash before a line break must not end a
        // paragraph.
        if (top().dest == Dest::Text)
            f();
    }

    void controlWord(const QString& word, bool hasParam, int param)
    {
        // Bytes gathered so far belong to the format in force before this word, so they are
        // decoded before it takes effect.
        flushBytes();
        if (m_groups.empty())
            return;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        // Both marks hold for a single word, so they are taken over and cleared before the returns
        // below.
        const bool groupStart = m_groupStart;
        const bool starred = m_starred;
        m_groupStart = false;
        m_starred = false;
        Group& g = top();
        // Tested before startsDestination(), so that a table word inside a skipped group cannot
        // open its table.
        if (g.dest == Dest::Skip)
            return;
        if (groupStart && startsDestination(word, starred))
            return;
        switch (g.dest) {
        case Dest::FontTable:
            fontTableWord(word, param);
            return;
        case Dest::ColorTable:
            if (word == QLatin1String("red"))
                m_color.setRed(param);
            else if (word == QLatin1String("green"))
                m_color.setGreen(param);
            else if (word == QLatin1String("blue"))
                m_color.setBlue(param);
            // Tells a given black from an entry without any words, which sink() stores as no
            // colour.
            m_colorGiven = true;
            return;
        case Dest::ListTable:
            listTableWord(word, param);
            return;
        case Dest::ListOverrideTable:
            // An override names its list first and its \ls number after it, so the id waits here
            // until \ls completes the pair.
            if (word == QLatin1String("listid"))
                m_overrideListId = param;
            else if (word == QLatin1String("ls"))
                m_overrides.insert(param, m_overrideListId);
            return;
        case Dest::Pn:
            pnWord(word, param);
            return;
        case Dest::Text:
            textWord(word, hasParam, param);
            return;
        case Dest::Skip:
            return;
        }
    }

    // The first word of a group that opens a destination; true when it did.
    bool startsDestination(const QString& word, bool starred)
    {
        Group& g = top();
        if (word == QLatin1String("fonttbl")) {
            g.dest = Dest::FontTable;
            m_tableFont = -1;
        } else if (word == QLatin1String("colortbl")) {
            g.dest = Dest::ColorTable;
            m_colors.clear();
            m_color = QColor(0, 0, 0);
            m_colorGiven = false;
        } else if (word == QLatin1String("listtable")) {
            g.dest = Dest::ListTable;
        } else if (word == QLatin1String("listoverridetable")) {
            g.dest = Dest::ListOverrideTable;
        } else if (word == QLatin1String("pn") && g.dest == Dest::Text) {
            g.dest = Dest::Pn;
            // Begins as decimal; pnWord() refines the kind, and closeGroup() hands the result to
            // the surrounding paragraph. Source -1 sets it apart from \ls numbers.
            g.para.list = ListState{QTextListFormat::ListDecimal, -1, 0};
        } else if (starred || skippedDestinations().contains(word)) {
            // By the rule of RTF a starred destination that a reader does not know is ignored; an
            // unstarred one only when listed. The tables are tested first because list tables
            // usually carry the star themselves.
            g.dest = Dest::Skip;
        } else {
            return false;
        }
        return true;
    }

    void fontTableWord(const QString& word, int param)
    {
        // A new \f also begins an entry when the entries have no braces of their own, so the name
        // before it is finished first. \fcharset and \cpg set the same field, and the later of the
        // two holds.
        if (word == QLatin1String("f")) {
            if (m_tableFont >= 0)
                finishFontName();
            m_tableFont = param;
            m_fonts[param] = Font{};
        } else if (word == QLatin1String("fcharset") && m_tableFont >= 0) {
            m_fonts[m_tableFont].codepage = charsetCodepage(param);
        } else if (word == QLatin1String("cpg") && m_tableFont >= 0) {
            m_fonts[m_tableFont].codepage = param;
        }
    }

    void finishFontName()
    {
        Font& font = m_fonts[m_tableFont];
        font.name = font.name.trimmed();
    }

    // Words act on the newest list and its newest level. A \listlevel starts with kind 0, decimal,
    // which \levelnfc replaces: two levels with \levelnfc23 and \levelnfc0 leave 23 and 0 in
    // levels. When \levelnfcn follows, its number holds.
    void listTableWord(const QString& word, int param)
    {
        if (word == QLatin1String("list")) {
            m_lists.append(ListDef{});
        } else if (word == QLatin1String("listlevel") && !m_lists.isEmpty()) {
            m_lists.last().levels.append(0);
        } else if ((word == QLatin1String("levelnfc") || word == QLatin1String("levelnfcn")) &&
                   !m_lists.isEmpty() && !m_lists.last().levels.isEmpty()) {
            m_lists.last().levels.last() = param;
        } else if (word == QLatin1String("listid") && !m_lists.isEmpty()) {
            m_lists.last().id = param;
        }
    }

    void pnWord(const QString& word, int param)
    {
        // \pnlvlblt outlasts a later \pndec or \pnlvlbody, which leave a bullet as it is; the
        // words for letters and Roman numbers replace what stood before. \pnlvl counts from 1, so
        // \pnlvl2 becomes level 1.
        ListState& list = top().para.list;
        if (word == QLatin1String("pnlvlblt"))
            list.style = QTextListFormat::ListDisc;
        else if (word == QLatin1String("pndec") || word == QLatin1String("pnlvlbody"))
            list.style = list.style == QTextListFormat::ListDisc ? list.style : QTextListFormat::ListDecimal;
        else if (word == QLatin1String("pnucltr"))
            list.style = QTextListFormat::ListUpperAlpha;
        else if (word == QLatin1String("pnlcltr"))
            list.style = QTextListFormat::ListLowerAlpha;
        else if (word == QLatin1String("pnucrm"))
            list.style = QTextListFormat::ListUpperRoman;
        else if (word == QLatin1String("pnlcrm"))
            list.style = QTextListFormat::ListLowerRoman;
        else if (word == QLatin1String("pnlvl"))
            list.level = qMax(0, param - 1);
    }

    // Changes the formats of the top group, so they end with its brace; \ansicpg and \deff hold
    // for the whole document. Tables are flattened: a \cell becomes a tab and a \row ends the
    // paragraph.
    void textWord(const QString& word, bool hasParam, int param)
    {
        Group& g = top();
        CharState& chr = g.chr;
        ParaState& para = g.para;
        // \b and \b1 switch a format on, \b0 switches it off.
        const bool on = !hasParam || param != 0;
        // character formats
        if (word == QLatin1String("b"))
            chr.bold = on;
        else if (word == QLatin1String("i"))
            chr.italic = on;
        else if (word == QLatin1String("ulnone"))
            chr.underline = false;
        else if (word.startsWith(QLatin1String("ul")) && word != QLatin1String("ulc"))
            chr.underline = on;
        else if (word == QLatin1String("strike") || word == QLatin1String("striked"))
            chr.strike = on;
        else if (word == QLatin1String("sub"))
            chr.vertical = QTextCharFormat::AlignSubScript;
        else if (word == QLatin1String("super"))
            chr.vertical = QTextCharFormat::AlignSuperScript;
        else if (word == QLatin1String("nosupersub"))
            chr.vertical = QTextCharFormat::AlignNormal;
        else if (word == QLatin1String("f"))
            chr.font = param;
        else if (word == QLatin1String("fs"))
            chr.halfPoints = param;
        else if (word == QLatin1String("cf"))
            chr.foreground = param;
        else if (word == QLatin1String("highlight") || word == QLatin1String("cb") ||
                 word == QLatin1String("chcbpat"))
            chr.background = param;
        else if (word == QLatin1String("plain"))
            chr = CharState{};
        // paragraph formats
        else if (word == QLatin1String("pard"))
            para = ParaState{};
        else if (word == QLatin1String("ql"))
            para.alignment = Qt::AlignLeft;
        else if (word == QLatin1String("qc"))
            para.alignment = Qt::AlignHCenter;
        else if (word == QLatin1String("qr"))
            para.alignment = Qt::AlignRight;
        else if (word == QLatin1String("qj"))
            para.alignment = Qt::AlignJustify;
        else if (word == QLatin1String("li"))
            para.leftIndent = param;
        else if (word == QLatin1String("ri"))
            para.rightIndent = param;
        else if (word == QLatin1String("fi"))
            para.firstIndent = param;
        else if (word == QLatin1String("sb"))
            para.spaceBefore = param;
        else if (word == QLatin1String("sa"))
            para.spaceAfter = param;
        else if (word == QLatin1String("ls"))
            para.ls = param;
        else if (word == QLatin1String("ilvl"))
            para.list.level = param;
        // document
        else if (word == QLatin1String("ansicpg"))
            m_codepage = param;
        else if (word == QLatin1String("deff"))
            m_defaultFont = param;
        else if (word == QLatin1String("uc"))
            g.uc = qMax(0, param);
        // characters and breaks
        else if (word == QLatin1String("u"))
            unicodeChar(param);
        else if (word == QLatin1String("par") || word == QLatin1String("sect") ||
                 word == QLatin1String("page") || word == QLatin1String("row"))
            paragraphEnd();
        else if (word == QLatin1String("line"))
            text(QChar::LineSeparator);
        else if (word == QLatin1String("tab") || word == QLatin1String("cell"))
            text(QLatin1Char('\t'));
        else
            specialChar(word);
    }

    void specialChar(const QString& word)
    {
        static const QHash<QString, char16_t> chars = {
            {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
            {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005},
        };
        // The last stop for a word: one that is not found here either is passed over without
        // effect.
        const auto it = chars.constFind(word);
        if (it != chars.constEnd())
            text(QChar(*it));
    }

    void unicodeChar(int param)
    {
        const int code = param < 0 ? param + 65536 : param;
        text(QChar(char16_t(code)));
        m_skip = top().uc;
    }

    // In the font table the entry being read counts, since its name is written in its own charset.
    // Elsewhere it is the current font, or the one of \deff when none is set. A font that is
    // unknown or names no page takes the document's page.
    int currentCodepage() const
    {
        const Group& g = m_groups.back();
        int font = g.chr.font >= 0 ? g.chr.font : m_defaultFont;
        if (g.dest == Dest::FontTable)
            font = m_tableFont;
        const auto it = m_fonts.constFind(font);
        const int page = it != m_fonts.constEnd() ? it->codepage : 0;
        return page > 0 ? page : m_codepage;
    }

    void hexByte(char byte)
    {
        if (m_groups.empty())
            return;
        // A byte in hexadecimal form counts as one fallback character.
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        m_groupStart = false;
        const int page = currentCodepage();
        // Bytes of different pages cannot go through one decoder, so the earlier ones are finished
        // first.
        if (!m_bytes.isEmpty() && page != m_bytesCodepage)
            flushBytes();
        m_bytesCodepage = page;
        // Gathered instead of decoded at once, because in a double-byte page such as 932 two of
        // these bytes can make one character.
        m_bytes.append(byte);
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QString decoded = decodeBytes(m_bytes, m_bytesCodepage);
        // Emptied before the characters go on, as decoded already holds them all.
        m_bytes.clear();
        for (const QChar c : decoded)
            sink(c);
    }

    void text(QChar c)
    {
        if (m_groups.empty())
            return;
        m_groupStart = false;
        // Characters passed over leave the pending bytes alone; these are decoded at the next
        // character that counts.
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        // Bytes read earlier have to go in ahead of this character, or the order would change.
        flushBytes();
        sink(c);
    }

    // A character of the current destination.
    void sink(QChar c)
    {
        switch (top().dest) {
        case Dest::Text:
            // The comparison is by format and not by group, so a run may go on across braces that
            // change nothing.
            if (m_runs.isEmpty() || !sameChar(m_runs.last().chr, top().chr))
                m_runs.append(Run{{}, top().chr});
            m_runs.last().text.append(c);
            return;
        case Dest::FontTable:
            // Characters ahead of the first \f belong to no font.
            if (m_tableFont < 0)
                return;
            if (c == QLatin1Char(';'))
                finishFontName();
            else
                m_fonts[m_tableFont].name.append(c);
            return;
        case Dest::ColorTable:
            if (c == QLatin1Char(';')) {
                // An entry without a colour still takes its place, so the numbers stay right: in a
                // table that begins with an empty entry followed by red, \cf1 finds red.
                m_colors.append(m_colorGiven ? m_color : QColor());
                m_color = QColor(0, 0, 0);
                m_colorGiven = false;
            }
            return;
        default:
            return;
        }
    }

    static bool sameChar(const CharState& a, const CharState& b)
    {
        return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
               a.strike == b.strike && a.vertical == b.vertical && a.font == b.font &&
               a.halfPoints == b.halfPoints && a.foreground == b.foreground && a.background == b.background;
    }

    QTextCharFormat charFormat(const CharState& chr) const
    {
        QTextCharFormat format;
        format.setFontWeight(chr.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chr.italic);
        format.setFontUnderline(chr.underline);
        format.setFontStrikeOut(chr.strike);
        format.setVerticalAlignment(chr.vertical);
        const int font = chr.font >= 0 ? chr.font : m_defaultFont;
        const auto it = m_fonts.constFind(font);
        // A font missing from the table sets no family, and the document's default font shows
        // through.
        if (it != m_fonts.constEnd() && !it->name.isEmpty())
            format.setFontFamilies(QStringList{it->name});
        // \fs counts half points: \fs21 gives 10.5 points.
        if (chr.halfPoints > 0)
            format.setFontPointSize(chr.halfPoints / 2.0);
        const QColor fg = color(chr.foreground);
        if (fg.isValid())
            format.setForeground(fg);
        const QColor bg = color(chr.background);
        if (bg.isValid())
            format.setBackground(bg);
        return format;
    }

    QColor color(int index) const
    {
        // Index 0 stands for the automatic colour. It and an index outside the table give an
        // invalid QColor, for which charFormat() sets nothing.
        return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
    }

    ListState resolvedList(const ParaState& para) const
    {
        // A \pn list already carries its style and level.
        if (para.list.source == -1)
            return para.list;
        if (para.ls <= 0)
            return {};
        // The way goes from the \ls number through the overrides to a list id, and from there to
        // the definition whose level holds the number kind.
        const int listId = m_overrides.value(para.ls, -1);
        ListState list;
        list.source = para.ls;
        list.level = para.list.level;
        // Holds when no definition has the id; the default 23 below gives the same bullet for a
        // level that is not defined.
        list.style = QTextListFormat::ListDisc;
        for (const ListDef& def : m_lists) {
            if (def.id == listId) {
                list.style = numberingStyle(def.levels.value(para.list.level, 23));
                break;
            }
        }
        // A level without numbers is no list here, so emitParagraph() keeps the paragraph's own
        // left indents.
        if (list.style == QTextListFormat::ListStyleUndefined)
            return {};
        return list;
    }

    void paragraphEnd() { emitParagraph(); }

    void emitParagraph()
    {
        // The formats in force at the end of the paragraph apply to all of it, even when they were
        // set after its first characters.
        const ParaState& para = top().para;
        const ListState list = resolvedList(para);
        QTextBlockFormat block;
        block.setAlignment(para.alignment);
        // A list paragraph is indented by its list format; its own \li on top of that would indent
        // it twice.
        if (list.style == QTextListFormat::ListStyleUndefined) {
            block.setLeftMargin(para.leftIndent / kTwipsPerPixel);
            block.setTextIndent(para.firstIndent / kTwipsPerPixel);
        }
        block.setRightMargin(para.rightIndent / kTwipsPerPixel);
        block.setTopMargin(para.spaceBefore / kTwipsPerPixel);
        block.setBottomMargin(para.spaceAfter / kTwipsPerPixel);
        // The paragraph's own character format is set before its text: set after it,
        // a QTextEdit showing the document does not lay the paragraph out again, and
        // the text stays invisible until it is typed in.
        const QTextCharFormat paragraphChars =
            m_runs.isEmpty() ? QTextCharFormat() : charFormat(m_runs.first().chr);
        // A cleared document already has one empty block. The first paragraph fills it; inserting
        // a block here as well would leave an empty line at the top.
        if (m_paragraphs == 0) {
            m_cursor.setBlockFormat(block);
            m_cursor.setBlockCharFormat(paragraphChars);
        } else {
            m_cursor.insertBlock(block, paragraphChars);
        }
        for (const Run& run : m_runs)
            m_cursor.insertText(run.text, charFormat(run.chr));
        // Cleared only now, since the formats and texts above come from these runs.
        m_runs.clear();
        ++m_paragraphs;
        if (list.style == QTextListFormat::ListStyleUndefined) {
            // An ordinary paragraph ends the list: a later one with the same \ls number starts a
            // new list, counted from its beginning.
            m_list = nullptr;
            return;
        }
        // Style, source and level all have to match; otherwise a new list is made below.
        if (m_list && list == m_lastList) {
            m_list->add(m_cursor.block());
            return;
        }
        QTextListFormat format;
        format.setStyle(list.style);
        // Levels count from 0, the indents of QTextListFormat from 1.
        format.setIndent(list.level + 1);
        m_list = m_cursor.createList(format);
        m_lastList = list;
    }

    void finish()
    {
        // The last brace has emptied the stack, but emitParagraph() reads top(), so the state
        // saved by closeGroup() is put back.
        if (m_groups.empty())
            m_groups.push_back(m_last);
        // Text after the last \par is a paragraph of its own; nothing after it is not.
        if (!m_runs.isEmpty() || m_paragraphs == 0)
            emitParagraph();
    }

    struct ListDef
    {
        int id = 0;
        QList<int> levels; // \levelnfc per level
    };

    const QString& m_text;
    QTextDocument& m_doc;
    QTextCursor m_cursor;
    std::vector<Group> m_groups;
    Group m_last;
    bool m_done = false;
    bool m_groupStart = false;
    bool m_starred = false;
    int m_skip = 0;
    int m_codepage = 1252;
    int m_defaultFont = 0;
    QMap<int, Font> m_fonts;
    // Number of the font table entry being read; -1 before the first \f.
    int m_tableFont = -1;
    QList<QColor> m_colors;
    QColor m_color;
    bool m_colorGiven = false;
    QList<ListDef> m_lists;
    QHash<int, int> m_overrides; // \ls -> \listid
    int m_overrideListId = 0;
    // Bytes not decoded yet, all of the page in m_bytesCodepage.
    QByteArray m_bytes;
    int m_bytesCodepage = 1252;
    QList<Run> m_runs;
    // Paragraphs placed so far; 0 means that the document's first block is still to be filled.
    int m_paragraphs = 0;
    // Belongs to the document; null when the paragraph before was in no list.
    QTextList* m_list = nullptr;
    ListState m_lastList;
};

// ---- writing ------------------------------------------------------------------

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\t') {
            // The space belongs to the word. Without it a following letter would lengthen the
            // word: \tab and x would read as \tabx.
            out += QLatin1String("\\tab ");
        } else if (u == QChar::LineSeparator || u == '\n' || u == QChar::ParagraphSeparator) {
            out += QLatin1String("\\line ");
        } else if (u == 0x00A0) {
            out += QLatin1String("\\~");
        } else if (u == QChar::ObjectReplacementCharacter || u == '\r') {
            continue; // no embedded objects
        } else if (u >= 0x20 && u < 0x80) {
            out += c;
        } else {
            bool fits = false;
            const QByteArray byte = cp1252::fromUnicode(QStringView(&c, 1), &fits);
            if (fits && u >= 0x80)
                out += QStringLiteral("\\'%1").arg(int(uchar(byte.at(0))), 2, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
        }
    }
    return out;
}

class Writer
{
public:
    explicit Writer(const QTextDocument& document) : m_doc(document) {}

    QString run()
    {
        // Registered ahead of all others so that the default font gets index 0.
        fontIndex(m_doc.defaultFont().family()); // \deff0
        // A font or colour met only after its table was written would leave a number without an
        // entry.
        QString body;
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next())
            body += paragraph(block);
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i) {
            // Charset 2 marks a symbol font, in which the byte b7 written by listWords() is the
            // bullet.
            const bool symbol = m_fonts.at(i) == QLatin1String("Symbol");
            out += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}")
                       .arg(i)
                       .arg(symbol ? 2 : 0)
                       .arg(escaped(m_fonts.at(i)));
        }
        out += QStringLiteral("}\r\n");
        // The lone semicolon is entry 0, the automatic colour, so the real colours count from 1,
        // just as colorIndex() numbers them.
        if (!m_colors.isEmpty()) {
            out += QStringLiteral("{\\colortbl ;");
            for (const QColor& c : m_colors)
                out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
            out += QStringLiteral("}\r\n");
        }
        out += QStringLiteral("\\viewkind4\\uc1 \r\n");
        out += body;
        out += QStringLiteral("}\r\n");
        return out;
    }

private:
    int fontIndex(const QString& family)
    {
        int index = int(m_fonts.indexOf(family));
        if (index < 0) {
            m_fonts.append(family);
            index = int(m_fonts.size()) - 1;
        }
        return index;
    }

    int colorIndex(const QColor& color)
    {
        const QColor rgb = color.toRgb();
        // rgb() leaves transparency out, so colours that differ only in that share one entry.
        for (int i = 0; i < m_colors.size(); ++i)
            if (m_colors.at(i).rgb() == rgb.rgb())
                return i + 1;
        m_colors.append(rgb);
        // The size after appending is the number of the new entry, as entry 0 is not in the list:
        // the first colour gets 1.
        return int(m_colors.size());
    }

    QString family(const QTextCharFormat& format) const
    {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
        return m_doc.defaultFont().family();
    }

    int halfPoints(const QTextCharFormat& format) const
    {
        double points = format.fontPointSize();
        // A format without a size in points gives 0, and a default font set in pixels gives -1, so
        // two steps are needed before the fixed 10.
        if (points <= 0)
            points = m_doc.defaultFont().pointSizeF();
        if (points <= 0)
            points = 10;
        // \fs takes half points: 10.5 becomes 21.
        return int(std::lround(points * 2));
    }

    QString charWords(const QTextCharFormat& format)
    {
        // Starts from \plain, so the words describe the whole format and owe nothing to the text
        // before; that lets paragraph() compare them as strings.
        QString words =
            QStringLiteral("\\plain\\f%1\\fs%2").arg(fontIndex(family(format))).arg(halfPoints(format));
        // Every weight above normal becomes \b, as the word has no grades.
        if (format.fontWeight() > QFont::Normal)
            words += QLatin1String("\\b");
        if (format.fontItalic())
            words += QLatin1String("\\i");
        if (format.fontUnderline())
            words += QLatin1String("\\ul");
        if (format.fontStrikeOut())
            words += QLatin1String("\\strike");
        if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            words += QLatin1String("\\sub");
        else if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            words += QLatin1String("\\super");
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            words += QStringLiteral("\\cf%1").arg(colorIndex(format.foreground().color()));
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
            words += QStringLiteral("\\highlight%1").arg(colorIndex(format.background().color()));
        return words;
    }

    QString listWords(const QTextBlock& block)
    {
        const QTextList* list = block.textList();
        if (!list)
            return {};
        const QTextListFormat format = list->format();
        const int indent = qMax(1, format.indent());
        // A hanging indent: the first line begins 360 twips left of the rest. Indent 2 gives
        // \fi-360\li720.
        const QString indents =
            QStringLiteral("\\fi-%1\\li%2").arg(kListIndentTwips).arg(kListIndentTwips * indent);
        const QTextListFormat::Style style = format.style();
        if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
            style == QTextListFormat::ListSquare) {
            const int symbol = fontIndex(QStringLiteral("Symbol"));
            // The bullet is given twice: \pntext as plain text for readers that do not know \pn,
            // and the \pn group for those that do. Reader skips the first and takes the list from
            // the second.
            return QStringLiteral(
                       "{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'b7}}%2")
                .arg(symbol)
                .arg(indents);
        }
        // Stays in force for decimal lists and for styles without a word below.
        QString kind = QStringLiteral("\\pndec");
        if (style == QTextListFormat::ListLowerAlpha)
            kind = QStringLiteral("\\pnlcltr");
        else if (style == QTextListFormat::ListUpperAlpha)
            kind = QStringLiteral("\\pnucltr");
        else if (style == QTextListFormat::ListLowerRoman)
            kind = QStringLiteral("\\pnlcrm");
        else if (style == QTextListFormat::ListUpperRoman)
            kind = QStringLiteral("\\pnucrm");
        const int font = fontIndex(family(block.charFormat()));
        // The kind has to come after \pnlvlbody, because pnWord() takes that word as decimal and
        // would undo a letter or Roman kind set before it.
        return QStringLiteral(
                   "{\\pntext\\f%1 %2\\tab}{\\*\\pn\\pnlvlbody\\pnf%1\\pnindent0\\pnstart1%3{\\pntxta.}}%4")
            .arg(font)
            .arg(escaped(list->itemText(block)))
            .arg(kind, indents);
    }

    QString paragraph(const QTextBlock& block)
    {
        const QTextBlockFormat format = block.blockFormat();
        // \pard clears what the paragraph before has set, so only values other than the defaults
        // need words; left alignment gets none.
        QString out = QStringLiteral("\\pard");
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            out += QLatin1String("\\qc");
        else if (align & Qt::AlignRight)
            out += QLatin1String("\\qr");
        else if (align & Qt::AlignJustify)
            out += QLatin1String("\\qj");
        // listWords() brings its own \li and \fi, so the block's left margin and text indent are
        // written only outside lists.
        const QString list = listWords(block);
        if (!list.isEmpty()) {
            out += list;
        } else {
            // The reverse of the reader's division: 48 pixels give \li720.
            const int left = int(std::lround(format.leftMargin() * kTwipsPerPixel));
            const int first = int(std::lround(format.textIndent() * kTwipsPerPixel));
            if (left != 0)
                out += QStringLiteral("\\li%1").arg(left);
            if (first != 0)
                out += QStringLiteral("\\fi%1").arg(first);
        }
        const int right = int(std::lround(format.rightMargin() * kTwipsPerPixel));
        if (right != 0)
            out += QStringLiteral("\\ri%1").arg(right);
        const int before = int(std::lround(format.topMargin() * kTwipsPerPixel));
        const int after = int(std::lround(format.bottomMargin() * kTwipsPerPixel));
        if (before != 0)
            out += QStringLiteral("\\sb%1").arg(before);
        if (after != 0)
            out += QStringLiteral("\\sa%1").arg(after);
        QString last;
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QString words = charWords(fragment.charFormat());
            // Fragments with equal words share one mention. The space ends the last word and is
            // not part of the text.
            if (words != last) {
                out += words + QLatin1Char(' ');
                last = words;
            }
            out += escaped(fragment.text());
            any = true;
        }
        // An empty paragraph still states its font and size, on which the height of its line
        // depends.
        if (!any)
            out += charWords(block.charFormat()) + QLatin1Char(' ');
        out += QStringLiteral("\\par\r\n");
        return out;
    }

    const QTextDocument& m_doc;
    // The place in this list is the number N of \fN.
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace

bool isRtf(const QString& text)
{
    // Must stand at the very start: with a blank before the brace the text is taken as plain.
    return text.startsWith(QLatin1String("{\\rtf"));
}

void read(const QString& text, QTextDocument& document)
{
    // Loading is no edit: nothing to undo, the document unmodified afterwards.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    if (isRtf(text))
        Reader(text, document).run();
    else
        document.setPlainText(text);
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

QString write(const QTextDocument& document)
{
    return Writer(document).run();
}

QString plainText(const QString& text)
{
    if (!isRtf(text))
        return text;
    // Reads into a document of its own that is thrown away, so the result follows read(). Bullets
    // and list numbers are missing from it, as they are formats and not text.
    QTextDocument document;
    read(text, document);
    return document.toPlainText();
}

} // namespace rtf

/*
 * Keeps an INI file in SimpleIni's memory and writes it back as a whole. load() finds out
 * encoding, signature and line ends and hands SimpleIni UTF-8; UpdateFile() uses what was
 * remembered to build the bytes again. Reads ask the SimpleIni data, and a change passes through
 * changed(), which saves at once unless auto-save is off. The comments at the end and the text as
 * loaded are kept beside SimpleIni, which holds neither.
 */
#include "lib/formats/IniFile.h"

#include "lib/formats/AtomicFile.h"
#include "lib/formats/Cp1252.h"
#include "lib/formats/FileProblems.h"

#include <QFile>
#include <QFileInfo>

// Text reaches SimpleIni as UTF-8 (decoded in load()), so no converter; the templates
// are instantiated here, this being the only user.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <list>

class IniFileData
{
public:
    // Without multiKey a repeated key replaces the earlier value; SetSpaces(false) writes
    // key=value without blanks around the sign.
    IniFileData() : ini(/*utf8*/ true, /*multiKey*/ false, /*multiLine*/ false) { ini.SetSpaces(false); }
    CSimpleIniA ini;
};

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

const QByteArray kUtf8Signature("\xEF\xBB\xBF");

// Comment lines (with the blank lines between them) after the last section or key.
QString trailingComments(const QByteArray& utf8)
{
    // Walks back over blank and comment lines, so that first ends just behind the last entry: for
    // the lines [A], x=1, ;note it stops at 2 and ;note is returned.
    const QStringList lines = QString::fromUtf8(utf8).split(QLatin1Char('\n'));
    qsizetype first = lines.size();
    while (first > 0) {
        const QString line = lines[first - 1].trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')) && !line.startsWith(QLatin1Char('#')))
            break;
        --first;
    }
    if (first == 0) {
        // Comments only: SimpleIni keeps the first block as the file's comment.
        while (first < lines.size() && lines[first].trimmed().isEmpty())
            ++first;
        // Passes over that first block up to its blank line; otherwise it would be written twice,
        // by SimpleIni and by UpdateFile().
        while (first < lines.size() && !lines[first].trimmed().isEmpty())
            ++first;
    }
    QStringList comments;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Blank lines ahead of the first comment are dropped, as UpdateFile() puts its own blank
        // line there.
        if (!line.isEmpty() || !comments.isEmpty())
            comments.append(line);
    }
    while (!comments.isEmpty() && comments.last().isEmpty())
        comments.removeLast();
    return comments.join(QLatin1Char('\n'));
}

// Takes the list by value, so sorting it leaves the caller's list as it was.
template <typename Entries> QStringList namesInOrder(Entries entries)
{
    entries.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList names;
    for (const auto& entry : entries)
        names.append(QString::fromUtf8(entry.pItem));
    return names;
}

// Sets value only on success. $1F and 0x1F give 31, and -$10 gives -16, as the sign is taken off
// before the prefix is looked for.
bool parseInteger(QString text, int& value)
{
    text = text.trimmed();
    bool ok = false;
    int base = 10;
    bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    if (text.startsWith(QLatin1Char('$'))) {
        text.remove(0, 1);
        base = 16;
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        text.remove(0, 2);
        base = 16;
    }
    // Fails on empty text, on a rest such as the a in 12a, and on numbers too large for int.
    const int parsed = text.toInt(&ok, base);
    if (ok)
        value = negative ? -parsed : parsed;
    return ok;
}

} // namespace

IniFile::IniFile(const QString& fileName) : m_fileName(fileName), m_data(std::make_unique<IniFileData>())
{
    load();
}

IniFile::~IniFile() = default;

void IniFile::load()
{
    QFile file(m_fileName);
    // A missing file is no error: the object stays valid and empty, with CP1252 and CR LF as set
    // in the class, and a later save creates it.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_valid = false;
        m_lastError = QStringLiteral("Die INI-Datei %1 kann nicht gelesen werden:\n%2")
                          .arg(m_fileName, fileReadProblem(m_fileName));
        return;
    }
    QByteArray bytes = file.readAll();
    // A file without any line end counts as CR LF; a file with mixed line ends is written with CR
    // LF throughout.
    m_crlf = bytes.contains("\r\n") || !bytes.contains('\n');
    m_utf8Signature = bytes.startsWith(kUtf8Signature);
    // The signature must go before parsing, or it would become part of the first line;
    // UpdateFile() puts it back.
    if (m_utf8Signature) {
        bytes.remove(0, kUtf8Signature.size());
        m_encoding = Encoding::Utf8;
    } else if (!isAscii(bytes) && cp1252::isValidUtf8(bytes)) {
        m_encoding = Encoding::Utf8;
    } else {
        // Plain ASCII comes here too, so an umlaut written later is saved as a single byte.
        m_encoding = Encoding::Cp1252;
        bytes = cp1252::toUnicode(bytes).toUtf8();
    }
    m_trailingComments = trailingComments(bytes);
    // Stays as read; later writes do not change it.
    m_loadedText = QString::fromUtf8(bytes);
    if (m_data->ini.LoadData(bytes.constData(), size_t(bytes.size())) < 0) {
        m_valid = false;
        m_lastError =
            QStringLiteral("Die INI-Datei %1 kann nicht gelesen werden:\nIhr Inhalt ist keine INI-Datei.")
                .arg(m_fileName);
    }
}

QString IniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    // The null default tells a missing key from an empty value, which is returned as empty text.
    const char* value = m_data->ini.GetValue(utf8(section).c_str(), utf8(ident).c_str(), nullptr);
    return value ? QString::fromUtf8(value) : defaultValue;
}

int IniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    int value = defaultValue;
    // A missing key arrives as empty text, fails to parse and so gives the default.
    return parseInteger(ReadString(section, ident), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    // The default travels as 1 or 0: 2 and -1 give true, while a word such as yes gives the
    // default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

bool IniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    // SimpleIni reports errors as negative codes; inserting and updating both give positive ones.
    if (m_data->ini.SetValue(utf8(section).c_str(), utf8(ident).c_str(), utf8(value).c_str()) < 0) {
        m_lastError =
            QStringLiteral("%1: [%2] %3 konnte nicht geschrieben werden").arg(m_fileName, section, ident);
        return false;
    }
    // The value is already in memory here, so after a failed save reads give the new value while
    // the disk has the old one.
    return changed();
}

bool IniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    return WriteString(section, ident, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    return WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::SectionExists(const QString& section) const
{
    // The size is -1 for a missing section and 0 for one without keys, so a section without keys
    // counts as absent here although ReadSections() names it.
    return m_data->ini.GetSectionSize(utf8(section).c_str()) > 0;
}

bool IniFile::ValueExists(const QString& section, const QString& ident) const
{
    return m_data->ini.GetValue(utf8(section).c_str(), utf8(ident).c_str(), nullptr) != nullptr;
}

bool IniFile::EraseSection(const QString& section)
{
    // Nothing to delete is a success and leaves the disk untouched.
    if (!m_data->ini.Delete(utf8(section).c_str(), nullptr))
        return true;
    return changed();
}

bool IniFile::DeleteKey(const QString& section, const QString& ident)
{
    // The section itself stays when its last key goes, as Delete() is not asked to remove empty
    // ones.
    if (!m_data->ini.Delete(utf8(section).c_str(), utf8(ident).c_str()))
        return true;
    return changed();
}

QStringList IniFile::ReadSections() const
{
    CSimpleIniA::TNamesDepend sections;
    m_data->ini.GetAllSections(sections);
    return namesInOrder(sections);
}

QStringList IniFile::ReadSection(const QString& section) const
{
    CSimpleIniA::TNamesDepend keys;
    m_data->ini.GetAllKeys(utf8(section).c_str(), keys);
    return namesInOrder(keys);
}

QStringList IniFile::ReadSectionValues(const QString& section) const
{
    QStringList lines;
    for (const QString& key : ReadSection(section))
        lines.append(key + QLatin1Char('=') + ReadString(section, key));
    return lines;
}

QStringList IniFile::KeysGivenTwice(const QString& section) const
{
    // Searches the loaded text because SimpleIni has already merged the repeats.
    QStringList seen;
    QStringList twice;
    bool inSection = false;
    for (const QString& raw : m_loadedText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A section may be opened more than once. As seen is kept across headers, a key in one
            // part and again in another counts as repeated.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inSection || eq <= 0 || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(eq).trimmed();
        const auto first = std::find_if(seen.cbegin(), seen.cend(), [&](const QString& k) {
            return k.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (first == seen.cend())
            seen.append(key);
        else if (!twice.contains(*first))
            twice.append(*first); // named as first given
    }
    return twice;
}

bool IniFile::changed()
{
    return !m_autoSave || UpdateFile();
}

bool IniFile::UpdateFile()
{
    std::string text;
    // The false keeps SimpleIni from adding a signature of its own.
    if (m_data->ini.Save(text, false) < 0) {
        m_lastError = QStringLiteral("Die INI-Datei %1 kann nicht geschrieben werden.").arg(m_fileName);
        return false;
    }
    QString content = QString::fromStdString(text);
    if (!m_trailingComments.isEmpty()) {
        while (content.endsWith(QLatin1Char('\n')))
            content.chop(1);
        content += QLatin1String("\n\n") + m_trailingComments + QLatin1Char('\n');
    }
    if (m_crlf) {
        // Goes to plain LF first; otherwise a CR LF already in the text would become CR CR LF.
        content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        content.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    QByteArray bytes;
    if (m_encoding == Encoding::Utf8)
        bytes = (m_utf8Signature ? kUtf8Signature : QByteArray()) + content.toUtf8();
    else
        bytes = cp1252::fromUnicode(content);

    QString error;
    if (!writeFileAtomically(m_fileName, bytes, &error)) {
        m_lastError =
            QStringLiteral("Die INI-Datei %1 kann nicht geschrieben werden:\n%2").arg(m_fileName, error);
        return false;
    }
    // A success wipes out the message of an earlier failure.
    m_lastError.clear();
    return true;
}

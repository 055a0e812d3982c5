#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class IniFileData;

// An INI file shared with the suite's Windows programs (program INI, user profiles,
// rights files). Keys and sections are found in any letter case; comments, order and
// everything this program does not touch are kept.
//
// Encoding: a file with a UTF-8 signature, or whose non-ASCII bytes are valid UTF-8, is
// read and written as UTF-8; any other file as CP1252. A new file or one of plain ASCII
// is written as CP1252, the code page the suite's Windows programs read it in. Line ends
// are written as found (CR LF for new files).
//
// Writes go to disk at once, as the suite's programs expect of an INI file: every Write,
// EraseSection and DeleteKey saves the file and returns false (with lastError()) when
// that fails. setAutoSave(false) collects changes for one UpdateFile().
class IniFile
{
public:
    enum class Encoding
    {
        Utf8,
        Cp1252
    };

    explicit IniFile(const QString& fileName);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& fileName() const { return m_fileName; }
    // False when the file exists but could not be read or parsed.
    bool isValid() const { return m_valid; }
    const QString& lastError() const { return m_lastError; }
    Encoding encoding() const { return m_encoding; }
    void setEncoding(Encoding encoding) { m_encoding = encoding; }
    void setAutoSave(bool on) { m_autoSave = on; }

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue = {}) const;
    // Decimal, or hexadecimal with "$" or "0x"; the default for anything else.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue = 0) const;
    // A number other than 0 is true; a value that is no number gives the default.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue = false) const;

    bool WriteString(const QString& section, const QString& ident, const QString& value);
    bool WriteInteger(const QString& section, const QString& ident, int value);
    bool WriteBool(const QString& section, const QString& ident, bool value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& ident);

    // Names in file order.
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const;
    // "key=value" lines of a section in file order.
    QStringList ReadSectionValues(const QString& section) const;
    // Keys that the section, as read from the file, gives more than once (any letter
    // case), each named once in file order. Reads keep the last of them, where the
    // suite's Windows programs read the first: a caller that must not guess asks here.
    QStringList KeysGivenTwice(const QString& section) const;

    // Writes the file now.
    bool UpdateFile();

private:
    void load();
    bool changed();

    QString m_fileName;
    std::unique_ptr<IniFileData> m_data;
    Encoding m_encoding = Encoding::Cp1252;
    bool m_crlf = true;
    bool m_utf8Signature = false;
    QString m_trailingComments; // comment lines after the last entry (SimpleIni drops them)
    QString m_loadedText;       // the file's text as read, for KeysGivenTwice
    bool m_valid = true;
    bool m_autoSave = true;
    QString m_lastError;
};

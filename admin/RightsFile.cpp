/*
 * Copies one user's access codes between the table JYVUSE2 and an INI file. An export runs
 * readUserRights and then writeRightsFile; an import runs readRightsFile and then
 * replaceUserRights. Only the list of key and code pairs links the steps, so a file is checked to
 * its last row before the table has to change. The reader refuses a file at the first entry it
 * can't accept and never returns part of it.
 */
#include "admin/RightsFile.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/formats/IniFile.h"

#include <QFileInfo>

namespace rightsfile {

namespace {

const QString kFields = QString::fromLatin1(kSection);

QString rightKey(int n)
{
    return QStringLiteral("Right%1").arg(n);
}

QString valueKey(int n)
{
    return QStringLiteral("Value%1").arg(n);
}

QString missingEntry(int count, const QString& entry)
{
    return QStringLiteral("\"Count\" ist %1, der Eintrag \"%2\" fehlt aber.").arg(count).arg(entry);
}

// What the column CODE holds (a small integer): an export writes every stored code,
// also one the access-code views do not offer.
constexpr int kLowestCode = -32768;
constexpr int kHighestCode = 32767;

} // namespace

QList<AccessRight> readUserRights(AdoQuery* query, const QString& user)
{
    OpenQryAdo(query, {QStringLiteral("SELECT KEYCODE, CODE FROM ~JYVUSE2"),
                       QStringLiteral("WHERE USERNAME = ") + GetSQLStringExact(user),
                       QStringLiteral("ORDER BY KEYCODE")});
    QList<AccessRight> rights;
    for (; !query->eof(); query->next())
        rights.append({query->fieldByName(QStringLiteral("KEYCODE")).asString(),
                       query->fieldByName(QStringLiteral("CODE")).asInteger()});
    query->close();
    return rights;
}

bool writeRightsFile(const QString& fileName, const QList<AccessRight>& rights)
{
    IniFile ini(fileName);
    if (!ini.isValid())
        return false;
    ini.setAutoSave(false);
    // Without the erase, 5 rights written over an export of 8 would leave Right6 to Right8 and
    // their values in the section.
    ini.EraseSection(kFields);
    // Numbering starts at 1, and an empty list still writes Count=0, which readRightsFile accepts
    // as a file with no rights.
    int n = 0;
    for (const AccessRight& right : rights) {
        ++n;
        ini.WriteString(kFields, rightKey(n), right.keyCode);
        ini.WriteInteger(kFields, valueKey(n), right.code);
    }
    ini.WriteInteger(kFields, QStringLiteral("Count"), n);
    return ini.UpdateFile();
}

std::optional<RightsFileContent> readRightsFile(const QString& fileName, QString* errorText)
{
    const auto refuse = [&](const QString& why) -> std::optional<RightsFileContent> {
        if (errorText)
            *errorText = why;
        return std::nullopt;
    };
    if (!QFileInfo(fileName).isFile())
        return refuse(QStringLiteral("Die Datei ist nicht vorhanden."));
    IniFile ini(fileName);
    if (!ini.isValid())
        return refuse(QStringLiteral("Die Datei lässt sich nicht lesen."));
    if (!ini.SectionExists(kFields))
        return refuse(QStringLiteral("Der Abschnitt [Fields] fehlt."));
    // Which of two values counts would be a guess: the Windows programs read the first.
    if (const QStringList twice = ini.KeysGivenTwice(kFields); !twice.isEmpty())
        return refuse(QStringLiteral("Der Eintrag \"%1\" steht mehrmals in der Datei.").arg(twice.first()));
    bool ok = false;
    // Read as text and parsed here, so that an empty entry or one such as "3a" clears ok and is
    // refused instead of passing as a number.
    const QString countText = ini.ReadString(kFields, QStringLiteral("Count")).trimmed();
    const int count = countText.toInt(&ok);
    if (!ok || count < 0)
        return refuse(QStringLiteral("\"Count\" ist keine Anzahl von 0 oder mehr."));
    // Every row needs its own two entries: a Count beyond the section's entries names a
    // missing one, found within the entries the file holds.
    const QStringList entries = ini.ReadSection(kFields);
    // With five entries in the section and Count=1000000, the loop gets at most 5 rounds; if the
    // entries are Right1, Value1, Right2, Value2 and Count, it stops at n=3 and names Right3.
    const int rows = qMin(count, int(entries.size()));
    RightsFileContent content;
    content.rights.reserve(rows);
    for (int n = 1; n <= rows; ++n) {
        if (!ini.ValueExists(kFields, rightKey(n)))
            return refuse(missingEntry(count, rightKey(n)));
        const QString key = ini.ReadString(kFields, rightKey(n));
        // The trimmed text only serves the test; the key goes into the result with its blanks, as
        // it was read.
        if (key.trimmed().isEmpty())
            return refuse(QStringLiteral("Der Eintrag \"%1\" ist leer.").arg(rightKey(n)));
        if (!ini.ValueExists(kFields, valueKey(n)))
            return refuse(missingEntry(count, valueKey(n)));
        const QString codeText = ini.ReadString(kFields, valueKey(n)).trimmed();
        const int code = codeText.toInt(&ok);
        // 40000 parses as an int but lies above 32767, so it is refused here and not by the
        // insert.
        if (!ok || code < kLowestCode || code > kHighestCode)
            return refuse(QStringLiteral("Der Eintrag \"%1=%2\" ist kein Zugriffs-Code (eine ganze Zahl von "
                                         "%3 bis %4).")
                              .arg(valueKey(n), codeText)
                              .arg(kLowestCode)
                              .arg(kHighestCode));
        content.rights.append({key, code});
    }
    if (count > rows)
        return refuse(missingEntry(count, rightKey(rows + 1)));
    // Rows of an earlier, longer export written by another program stay in a file;
    // the question before the import names them.
    for (int n = count + 1; ini.ValueExists(kFields, rightKey(n)); ++n)
        ++content.rowsBeyondCount;
    // The count ends at the first gap: Count=3 with Right4, Right5 and Right7 gives
    // rowsBeyondCount 2.
    return content;
}

void replaceUserRights(AdoQuery* query, const QString& user, const QList<AccessRight>& rights)
{
    // Opened before the delete, so the old rows and the new ones stand or fall together. An empty
    // list inserts nothing and leaves the user without rows.
    DbTransaction transaction(query);
    ExecQryAdo(query, {QStringLiteral("delete from ~JYVUSE2 where USERNAME=") + GetSQLStringExact(user)});
    for (const AccessRight& right : rights) {
        try {
            ExecQryAdo(query,
                       {QStringLiteral("insert into ~JYVUSE2 (USERNAME,KeyCode,Code) values (") +
                        GetSQLStringExact(user) + QStringLiteral(",") + GetSQLStringExact(right.keyCode) +
                        QStringLiteral(",") + GetSQLInt(right.code) + QStringLiteral(")")});
        } catch (const DbError& e) {
            // A new DbError adds the key that failed and still leaves the function before commit;
            // a failing delete passes on with its own text.
            throw DbError(QStringLiteral("Fehler beim Einfügen des Zugriffsrechtes:\n\n%1\n\n%2")
                              .arg(e.text(), right.keyCode));
        }
    }
    transaction.commit();
}

} // namespace rightsfile

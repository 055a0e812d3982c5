#pragma once

#include <QList>
#include <QString>

#include <optional>

class AdoQuery;

// A user's access codes in a rights file (".jzr", an INI file shared with the suite's
// Windows programs): section "Fields" with Right1..RightN (object key), Value1..ValueN
// (code) and Count = N. No widgets.
namespace rightsfile {

inline constexpr const char* kSection = "Fields";

struct AccessRight
{
    QString keyCode;
    int code = 0;
};

// The user's rows of JYVUSE2 in key order, keys as stored; DbError when they cannot be read.
QList<AccessRight> readUserRights(AdoQuery* query, const QString& user);

// Writes the rights as the file's section "Fields", erased first, in one save; other
// sections of an existing file stay. False when the file cannot be written (it is then
// left as it was); fileWriteProblem says why.
bool writeRightsFile(const QString& fileName, const QList<AccessRight>& rights);

// What a rights file sets: its rows 1..Count in file order, the same object twice and
// codes the access-code views do not offer included, as an export writes them.
struct RightsFileContent
{
    QList<AccessRight> rights;
    int rowsBeyondCount = 0; // rows numbered past Count, left in the file and not read
};

// The rights of a file; nothing, with the reason naming the first bad entry, when it
// cannot be read, has no section "Fields", an entry given twice, no Count of 0 or more,
// fewer rows than Count, an empty or missing key, or a code that is no whole number
// the column holds. The file's size bounds the work, not Count.
std::optional<RightsFileContent> readRightsFile(const QString& fileName, QString* errorText);

// Replaces the user's rows of JYVUSE2 by the rights, in one transaction: when an
// insert fails, nothing changes and DbError names the key.
void replaceUserRights(AdoQuery* query, const QString& user, const QList<AccessRight>& rights);

} // namespace rightsfile

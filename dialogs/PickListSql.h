#pragma once

#include "lib/db/FieldKind.h"

#include <QList>
#include <QString>
#include <QStringList>

// Statements and choices of the search pick lists (cost centres, staff, error
// codes), apart from the widgets that show them.
namespace picklist {

// A grid column of a pick list: the field, its title (empty: the field name), its
// display width in characters (0: the field's own) and the kind the search filter
// needs for it.
struct PickColumn
{
    QString field;
    QString title;
    int width = 0;
    FieldKind kind = FieldKind::String;
};
using PickColumns = QList<PickColumn>;

const PickColumns& koStColumns();
const PickColumns& bearbColumns();
const PickColumns& personenColumns();
const PickColumns& fehlercodeColumns();
const PickColumns& jyvUserColumns();

// The column of the field (any case), or nullptr.
const PickColumn* findColumn(const PickColumns& columns, const QString& field);
// The field name as the sort label shows it: the name of a known column in the
// case given, else the default (a stale or foreign name never reaches SQL).
QString validSortField(const PickColumns& columns, const QString& field, const QString& defaultField);

// The search text a search runs with: an empty field stands for "*".
QString searchTextOrAll(const QString& text);
// Whether the text is long enough for the minimum in the digit-count edit (a
// minimum that is not a number counts as none).
bool longEnough(const QString& text, const QString& minimumLength);

// Resource kinds of PERS.TAETIGKSCHL as the filters number them; 0 is all kinds.
inline constexpr int kAllKinds = 0;
inline constexpr int kPersons = 1;
inline constexpr int kFreeStaff = 6;
QStringList resourceKindItems();

// Cost centres: the search on the sort field, active rows only, in the order of
// the sort field.
QStringList koStSearchStatement(const QString& sortField, const QString& searchText);
// After a failed search: every active cost centre in the order of the number.
QStringList koStFallbackStatement();
inline constexpr const char* kKoStDefaultSort = "KOSTNR";

// Staff: rows with a short name, the search on the sort field, the kind filter
// (with free staff beside persons when asked), in the order of the sort field.
QStringList bearbSearchStatement(const QString& sortField, const QString& searchText, int kind,
                                 bool freeStaff);
// After a failed search: the same filters without the search, by short name.
QStringList bearbFallbackStatement(int kind, bool freeStaff);
inline constexpr const char* kBearbDefaultSort = "KURZZEICHEN";

// Persons and resources: the text anywhere in short name, first or last name
// (upper-cased), the kind filter, by short name.
QStringList personenSearchStatement(const QString& searchText, int kind);

// Error codes in the order of the chosen field ("Fehlercode" when unknown).
QStringList fehlercodeStatement(const QString& sortField);

// Short names of an earlier choice: the text split at ";", trimmed, empty parts
// and repeats left out.
QStringList shortNamesOf(const QString& earlierChoice);
// The chosen short names: with no mark the current row's, with one mark that name,
// with several each name followed by ";" in marking order.
QString choiceText(const QStringList& marked, const QString& currentShortName);

// Users: the short names of a group's members.
QStringList groupMembersStatement(int groupId);
// Users with their group's name, departed users left out; a search text matches
// anywhere in short, last or first name ("*" and blanks match any run of
// characters); the excluded short names compare upper-cased; by short name.
QStringList jyvUserSearchStatement(const QString& searchText, const QStringList& excludedShortNames);
// Short names as SQL text literals joined by ",", ready for an IN list; each
// name is kept whole, exactly as stored.
QString quotedNameList(const QStringList& shortNames);

} // namespace picklist

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class AdoQuery;

// One department that must approve a Mission-Impossible order.
struct ConsentDepartment
{
    QString name;
    bool transport = false;
    QStringList users;  // short names of the ticked users, in tree order
    QString storedName; // the name it is stored under, exactly; empty for a new one
};

inline constexpr int kDepartmentNameWidth = 15;
inline constexpr int kDepartmentUsersWidth = 100;
inline constexpr const char* kHeaderDepartment = "Header";

// Parameter name of a company's departments: "MIZustAbt" and the company suffix.
QString consentParamName(const QString& companySuffix);
// The stored departments by name; users are the short names of their text. Throws DbError.
QList<ConsentDepartment> readConsentDepartments(AdoQuery* query, const QString& paramName);
// Short names of the active users, in order. Throws DbError.
QStringList activeUserNames(AdoQuery* query);
// The stored user text: each short name followed by ";".
QString departmentUserText(const QStringList& users);
// Why the departments cannot be stored (empty when they can): an empty or repeated
// name (ignoring case), a user text longer than its column.
QString consentDepartmentsProblem(const QList<ConsentDepartment>& departments);
// Stores the departments against those read (asRead), all or nothing: a department
// gone is deleted, a new one inserted, and of a stored one only what changed is
// written (its row keeps every other column). Returns whether anything was
// written. Throws DbError.
bool writeConsentDepartments(AdoQuery* query, const QString& paramName,
                             const QList<ConsentDepartment>& departments,
                             const QList<ConsentDepartment>& asRead);

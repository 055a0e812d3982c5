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
    QStringList users; // short names of the ticked users, in tree order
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
// Replaces the stored departments, all or nothing. Throws DbError.
void writeConsentDepartments(AdoQuery* query, const QString& paramName,
                             const QList<ConsentDepartment>& departments);

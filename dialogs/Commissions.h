#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class AdoQuery;

// The commission rates of the suite's commission list: table PROVISIONEN, one row
// per employee (KURZZEICHEN) and product group (WARENGRUPPE, 0 for the placeholder
// row of an employee without groups yet), the group's name and rate copied at
// assignment. Statements only; DbError on every refusal.

// The employees with rows, with their names from PERS.
QStringList commissionEmployeesSql();
// The rates of one employee by product group.
QStringList employeeRatesSql(const QString& code);
// The product groups by number.
QStringList productGroupsSql();

// Rows of the employee with that product group, apart from the row `exceptId` (0: none).
int assignedCount(AdoQuery* qry, const QString& code, int group, int exceptId = 0);
// Whether the product group exists (WARENGRUPPEN).
bool productGroupExists(AdoQuery* qry, int group);
// The product group stored in the rate row with this ID (null: no such row or none).
QVariant storedRateGroup(AdoQuery* qry, int id);
// Whether the employee has any row.
bool hasCommissionRows(AdoQuery* qry, const QString& code);

// Adds the employee's placeholder row.
void addCommissionEmployee(AdoQuery* qry, const QString& code);
// Deletes every row of the employee.
void deleteCommissionEmployee(AdoQuery* qry, const QString& code);
// Assigns a product group (its name and rate copied; a null rate stays null) and
// removes the placeholder, in one transaction. False, writing nothing, when the
// employee has that group already.
bool assignProductGroup(AdoQuery* qry, const QString& code, int group, const QString& name,
                        const QVariant& rate);
// Deletes one rate by its ID.
void removeCommissionRate(AdoQuery* qry, int id);

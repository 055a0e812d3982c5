#pragma once

#include "dialogs/GridCells.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class AdoQuery;
struct ProgramState;

// The VAT keys of the suite: JYVPARAM rows "Mwst"/"0" to "99", the four
// standard keys "MWST"/"STD"... and the purchase-footer switch. No widgets here:
// the dialog shows and collects the grid's texts, these routines convert,
// check, read and write them.

inline constexpr int kVatKeyRows = 100;

// Grid columns, in their order.
enum VatColumn
{
    VatKeyColumn,
    VatDescriptionColumn,
    VatRateColumn,
    VatAccountColumn,
    VatTaxKeyColumn,
    VatSortColumn,
    VatFromColumn,
    VatToColumn,
    VatExceptionKeyColumn,
    VatColumnCount
};

QStringList vatColumnTitles();

// One key as stored.
struct VatKey
{
    int key = 0;
    QString description;  // PARAMTEXT1
    double rate = 0;      // PARAMFLOAT1
    QString account;      // PARAMTEXT2, revenue or input-tax account
    int taxKey = 0;       // PARAMINT1, tax key of the accounting
    int sort = 0;         // PARAMINT2
    double dayFrom = 0;   // PARAMFLOAT2, start of the exception period as a day number
    double dayTo = 0;     // PARAMFLOAT3, its end
    int exceptionKey = 0; // PARAMINT3, the key within the exception period
    // A key as read: the variant as stored and, by VatColumn, the SQL text that stores
    // each value again exactly as read. A parsed key keeps these for the cells left as
    // shown (empty where typed); unchanged when its whole row was left as shown.
    QString variant;
    QStringList exactSql;
    bool unchanged = false;

    bool operator==(const VatKey&) const = default;
};

// The texts of a stored key's grid row, indexed by VatColumn: the rate with a
// decimal comma, dates "dd.MM.yyyy" (empty for 0 and below), numbers in decimal.
QStringList vatKeyCells(const VatKey& key);

// The keys of the rows that carry one, in grid order, or the first refused cell:
// a key must be an integer from 0 to 99 and unique; tax key, sort and exception
// key integers (empty 0), the rate a number with either decimal separator
// (empty 0), the dates readable (empty 0), texts within their columns. With the
// keys as read (read: by grid row, as loaded) a cell left as shown keeps the value
// read, unchecked, and a row left as shown is the key read, unchanged.
struct VatKeysParsed
{
    QList<VatKey> keys;
    std::optional<GridProblem> problem;
};
VatKeysParsed parseVatKeys(const QList<QStringList>& rows, const QList<VatKey>& read = {});

// The statements of the load and of one key's insert.
QStringList vatKeySelect();
QStringList vatKeyInsert(const VatKey& key);
// The update of a key stored under the variant it was read with: the values typed
// (its cells not left as shown); empty when it is no such key or nothing was typed.
QStringList vatKeyUpdate(const VatKey& key);

// The stored keys in the order of the list (sort, then key); rows whose variant
// is no whole number of 0 or more are skipped. DbError on a database error.
QList<VatKey> loadVatKeys(AdoQuery* qry);

// Purchase-footer switch "BESTFUCALCMWST"/"SATZ1UND2".
bool readPurchaseFooterSwitch(AdoQuery* qry);

// OK: the switch when it differs from switchAsRead, and in edit mode every stored
// key deleted and the given keys inserted, all in one transaction; a key whose key
// cell was left as read keeps its row, which gets only the values typed. DbError when anything is refused;
// then nothing has changed.
void saveVatKeys(AdoQuery* qry, const QList<VatKey>& keys, bool purchaseFooterSwitch, bool switchAsRead,
                 bool writeKeys);

// The four standard keys.
struct VatStandard
{
    const char* objectName;  // its button
    const char* currentName; // its "Aktuell:" label
    const char* caption;
    const char* variant;
    const char* description;
    const char* question;
    int ProgramState::*field;
};
const std::array<VatStandard, 4>& vatStandards();

// Writes the standard row "MWST"/variant with the key and its description.
void writeVatStandard(AdoQuery* qry, const VatStandard& standard, int key);

// The two purchase standards are the same key (and not 0): the footer would
// count the tax twice.
bool purchaseStandardsConflict(const ProgramState& state);
extern const char* const kPurchaseStandardQuestion;
extern const char* const kPurchaseStandardWarning;

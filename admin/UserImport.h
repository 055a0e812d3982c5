#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class AdoQuery;
class ClientDataSet;

// Users and staff read from a spreadsheet: the mapping of fields to columns, the
// reading into the in-memory table and the writes of one run.

// Preset lines of the field mapping.
QStringList defaultUserImportMapping();
// Field name -> 0-based column from lines "Feld=Spalte" (blank lines ignored). False
// with a German message for an unknown field, a bad column or a line without "=".
bool parseUserImportMapping(const QStringList& lines, QMap<QString, int>* mapping, QString* error);

// Creates the in-memory table cdsImportUser afresh (empty, active).
void createImportUserDataSet(ClientDataSet* cds);

struct UserImportReadStats
{
    int imported = 0;
    int errors = 0;
    int skipped = 0;
};

// Appends the rows of the first sheet from row 2 up to the first empty row (no value
// in any mapped column). Numbers in text fields as the user saw them; texts cut to the
// field widths; a company cell that is no number counts as an error and stays empty.
// False with the reason when the file cannot be read (nothing appended then).
bool readUserImportFile(const QString& fileName, const QMap<QString, int>& mapping, ClientDataSet* cds,
                        UserImportReadStats* stats, QString* error);

// The automatic short name: first letter of the first name, ".", the last name,
// upper case, the first 10 characters.
QString automaticKurzname(const QString& vorname, const QString& nachname);

// Short name of each row as the run takes it; empty for a row without a usable one.
QStringList importKurznamen(const ClientDataSet& cds, bool automatic);

struct UserImportOptions
{
    int iUserFirmenID = 0;
    bool bDeleteFirst = false; // delete users and staff (of iUserFirmenID, all for 0) first
    bool bAutoKurzname = true;
    QString sLoggedInUser; // for the row identifiers of the new users
};

struct UserImportResult
{
    bool ok = true;
    QStringList messages; // "Person ... existiert schon!" etc. in row order
    int written = 0;      // rows that got a new user
    QString error;        // the database error that stopped the run (all rolled back)
    int failedRow = 0;    // spreadsheet row of that error; 0 during the deletion
    QString failedKurzname;
};

// The protected accounts, never deleted.
QStringList protectedUsers();

// The deletion (when asked) and the writes of all rows in one transaction. Rows
// without a usable short name are left out. A database error rolls everything back.
UserImportResult runUserImport(AdoQuery* qry, const ClientDataSet& cds, const UserImportOptions& options);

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

// A text of a sheet row longer than its field, cut to the field's width when read.
struct UserImportCut
{
    int record = 0;
    QString field;
    int width = 0;
};

struct UserImportReadStats
{
    int imported = 0; // rows read
    int errors = 0;   // cells that could not be taken
    QList<UserImportCut> cuts;
    QMap<int, QString> badCompanies; // record -> a company cell that is no number
    int stopRow = 0;                 // the empty sheet row reading stopped at; 0: read to the end
    int rowsNotRead = 0;             // rows with values after stopRow
    int lastRowNotRead = 0;          // sheet row of the last of them
};

// Appends the rows of the first sheet from row 2 up to the first empty row (no value
// in any mapped column); the rows with values after it are counted, not read. Numbers
// in text fields as the user saw them; texts cut to the field widths (each cut noted);
// a company cell that is no number counts as an error, is noted and stays empty. False
// with the reason when the file cannot be read (nothing appended then).
bool readUserImportFile(const QString& fileName, const QMap<QString, int>& mapping, ClientDataSet* cds,
                        UserImportReadStats* stats, QString* error);

// Spreadsheet row of a record of the in-memory table (the first data row is 2).
inline int userImportSheetRow(int record)
{
    return record + 2;
}

// The automatic short name: first letter of the first name, ".", the last name,
// upper case, the first 10 characters.
QString automaticKurzname(const QString& vorname, const QString& nachname);

struct UserImportOptions
{
    int iUserFirmenID = 0; // as chosen; numbers below the block's base are moved into it
    bool bDeleteFirst =
        false; // delete users and staff (of iUserFirmenID; all for 0 or the block's base) first
    bool bAutoKurzname = true;
    int iFirmenBlock = -1; // the installation's company block; -1: no companies, any number taken
    QString sLoggedInUser; // for the row identifiers of the new users
};

// A sheet row that was left out, or imported with a change or a note.
struct UserImportRowNote
{
    int sheetRow = 0;
    QString names;    // first and last name as read
    QString kurzname; // the short name the run took; empty when it had none
    bool leftOut = false;
    QStringList notes; // why it was left out; what was cut, what existed already
};

// What the deletion before the import removed.
struct UserImportDeleted
{
    int users = 0;
    int persons = 0;
    int rights = 0; // access codes
    int flags = 0;  // flags of the companion applications
    bool ran = false;
};

struct UserImportResult
{
    bool ok = true;
    int imported = 0; // rows that got a staff row or a user
    int changed = 0;  // of those, rows taken with a change (a cut, a "´", ...)
    int errors = 0;   // rows with a cell not taken or an existing person or user
    int skipped = 0;  // rows left out, and rows after the empty row not read
    int written = 0;  // rows that got a new user
    UserImportDeleted deleted;
    int stopRow = 0; // as read
    int rowsNotRead = 0;
    int lastRowNotRead = 0;
    QList<UserImportRowNote> rows; // in sheet order
    QString error;                 // the database error that stopped the run (all rolled back)
    int failedRow = 0;             // spreadsheet row of that error; 0 during the deletion
    QString failedKurzname;
};

// Whether the deletion before an import of this company takes every company's users:
// for 0, and for the block's base, which stands for all the installation's companies.
bool importDeletesAllCompanies(int iUserFirmenID, int iFirmenBlock);

// The protected accounts, never deleted.
QStringList protectedUsers();

// The deletion (when asked) and the writes of all rows in one transaction. Rows
// without a usable short name or with a company outside the block are left out; what
// reading cut or could not take is carried into the row notes. A database error rolls
// everything back.
UserImportResult runUserImport(AdoQuery* qry, const ClientDataSet& cds, const UserImportOptions& options,
                               const UserImportReadStats& read = {});

// The closing message: the counts (imported, changed, left out, errors, deleted before)
// on top, and below one line per row left out or changed (sheet row, names, short name,
// what happened), the empty row reading stopped at last.
struct UserImportReport
{
    QString summary;
    QString rows; // empty when every row was imported as read
    bool warning = false;
};
UserImportReport userImportReport(const UserImportResult& result);

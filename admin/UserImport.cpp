/*
 * Turns a spreadsheet of users into rows of PERS, JYVUSER and JYVUSE2. The steps build on each
 * other: parse the field mapping, create the in-memory table, fill it from the file, run the
 * import, format the report. The read statistics refer to the table by record index, so table and
 * statistics must reach runUserImport as reading left them. Within the run, planRow judges a row
 * without the database, writeRow stores it and addNote counts it, inside a single transaction. The
 * company number is carried from row to row, which makes the row order matter.
 */
#include "admin/UserImport.h"

#include "admin/UserWrites.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/XClientDataSet.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/formats/XlsxSheetReader.h"
#include "lib/suite/xBib.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/xBibMessages.h"

#include <algorithm>

namespace {

// One table drives the in-memory columns, the names a mapping may use and the widths texts are cut
// to when read, so a change here reaches all three. The size of an Integer field is not used for
// cutting.
struct ImportField
{
    const char* name;
    FieldKind kind;
    int size;
};

// The fields of cdsImportUser.
const ImportField kFields[] = {
    {"FirmenID", FieldKind::Integer, 0}, {"Kurzname", FieldKind::String, 10},
    {"Vorname", FieldKind::String, 30},  {"Nachname", FieldKind::String, 40},
    {"Telefon", FieldKind::String, 30},  {"Mobil", FieldKind::String, 30},
    {"Mail", FieldKind::String, 100},    {"Funktion", FieldKind::String, 30},
};

// Column widths of the tables written.
constexpr int kPersTextWidth = 50;
constexpr int kPersMailWidth = 100;
// The user's name columns are narrower than the 30 and 40 characters reading keeps. The person can
// therefore hold a longer name than the user, and writeRow notes that second cut.
constexpr int kUserVornameWidth = 20;
constexpr int kUserNachnameWidth = 30;
constexpr int kUserEmailWidth = 100;

const QString kPassword = QStringLiteral("wIrap");

// Ignores case, so "mail" finds Mail. Callers go on with the entry's own spelling; an unknown name
// gives null.
const ImportField* fieldNamed(const QString& name)
{
    for (const ImportField& f : kFields)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString text(const ClientDataSet& cds, int row, const char* field)
{
    return cds.value(row, QLatin1String(field)).toString();
}

// The statement must name its result column N; a select of max() fits as well as a count. The
// query is closed before returning, so the caller can use it at once for the next statement.
int countOf(AdoQuery* qry, const QString& sql)
{
    OpenQryAdo(qry, {sql});
    const int n = qry->eof() ? 0 : xGetFieldAsInteger(qry, QStringLiteral("N"));
    qry->close();
    return n;
}

// The names as comma-separated SQL literals, ready for the brackets of a "not in (...)".
QString protectedList()
{
    QStringList quoted;
    for (const QString& name : protectedUsers())
        quoted.append(GetSQLString(name));
    return quoted.join(u',');
}

// Deletes the rows of the table the condition names; how many there were.
int deleteCounted(AdoQuery* qry, const QString& table, const QString& where)
{
    // Counted first with the same condition, as the rows can no longer be counted once they are
    // deleted.
    const int n = countOf(qry, QStringLiteral("select count(*) as N from ~%1 WHERE %2").arg(table, where));
    ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~%1 WHERE %2").arg(table, where)});
    return n;
}

// The deletion of one company, or of all when the number is 0 or the block's base
// (which stands for all the installation's companies).
UserImportDeleted deleteUsers(AdoQuery* qry, int firma, int block)
{
    const QString spared = protectedList();
    // Only persons leave PERS: vehicles, rooms, machines and other resources stay.
    const QString persons = QStringLiteral(" and (TAETIGKSCHL is null or TAETIGKSCHL in (1,6))");
    const bool all = importDeletesAllCompanies(firma, block);
    // The rights tables are filtered through the company of the user in JYVUSER. Their rows must
    // therefore go before the users: with the users already deleted, this subselect would find
    // nobody and the rights would stay behind.
    const QString ofFirma =
        all ? QString()
            : QStringLiteral(" and USERNAME in (select KURZNAME from ~JYVUSER where FirmenID=%1)")
                  .arg(GetSQLInt(firma));
    // JYVUSER and PERS carry FirmenID themselves. This part stands in front of the condition and
    // so ends with "and", whereas ofFirma is appended and begins with it.
    const QString userOfFirma = all ? QString() : QStringLiteral("FirmenID=%1 and ").arg(GetSQLInt(firma));
    UserImportDeleted deleted;
    deleted.ran = true;
    deleted.rights = deleteCounted(qry, QStringLiteral("JYVUSE2"),
                                   QStringLiteral("USERNAME not in (%1)").arg(spared) + ofFirma);
    deleted.flags = deleteCounted(qry, QStringLiteral("JYVUSE2_a"),
                                  QStringLiteral("USERNAME not in (%1)").arg(spared) + ofFirma);
    deleted.users = deleteCounted(qry, QStringLiteral("JYVUSER"),
                                  userOfFirma + QStringLiteral("KURZNAME not in (%1)").arg(spared));
    deleted.persons =
        deleteCounted(qry, QStringLiteral("PERS"),
                      userOfFirma + QStringLiteral("KURZZEICHEN not in (%1)").arg(spared) + persons);
    return deleted;
}

// Next free staff number over persons and users.
int nextPersNr(AdoQuery* qry)
{
    const int pers = countOf(qry, QStringLiteral("select max(PERSNR) as N from ~PERS"));
    const int users = countOf(qry, QStringLiteral("select max(PERSNR) as N from ~JYVUSER"));
    // The larger maximum counts: 120 in PERS and 135 in JYVUSER give 136. It is asked again for
    // each new person, so numbers given out earlier in the same run are taken into account.
    return std::max(pers, users) + 1;
}

// Staff number of the person with this short name; 0 when there is none.
int personNumber(AdoQuery* qry, const QString& kurzname, bool* exists)
{
    OpenQryAdo(qry,
               {QStringLiteral("select PERSNR from ~PERS where KURZZEICHEN=") + GetSQLStringExact(kurzname)});
    *exists = !qry->eof();
    // The caller has to go by *exists, as the 0 returned for a missing person does not by itself
    // tell that case from a stored 0.
    const int n = *exists ? xGetFieldAsInteger(qry, QStringLiteral("PERSNR")) : 0;
    qry->close();
    return n;
}

// Only an int is written as a number; a value of another type, a bool or a double for instance,
// becomes a text literal.
QString sqlValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::Int)
        return GetSQLInt(v.toInt());
    return GetSQLString(v.toString());
}

// Starts from the row newUserRow builds and lays the imported values over it. The map's keys are
// case sensitive, so a key spelled differently from the one already there would add the column a
// second time instead of replacing its value.
void insertUser(AdoQuery* qry, const ClientDataSet& cds, int row, const QString& kurzname, int persNr,
                int firma, const QString& loggedIn)
{
    UserEditorValues v;
    v.sKurzname = kurzname;
    v.sVorname = text(cds, row, "Vorname").trimmed().left(kUserVornameWidth);
    v.sNachname = text(cds, row, "Nachname").trimmed().left(kUserNachnameWidth);
    v.sPersNr = QString::number(persNr);
    QVariantMap values = newUserRow(v, false);
    values.insert(QStringLiteral("KURZNAME"), kurzname);
    values.insert(QStringLiteral("EMAIL"), text(cds, row, "Mail").trimmed().left(kUserEmailWidth));
    values.insert(QStringLiteral("FirmenID"), firma);
    values.insert(QStringLiteral("PASSWORT"), kPassword);
    values.insert(QStringLiteral("ID_STRING"), ID_Zufallsgenerator(loggedIn));
    QStringList columns;
    QStringList literals;
    // Names and literals are collected in the same pass, which keeps each value at the position of
    // its column.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns.append(it.key());
        literals.append(sqlValue(it.value()));
    }
    ExecQryAdo(qry, {QStringLiteral("insert into ~JYVUSER (%1) values (%2)")
                         .arg(columns.join(u','), literals.join(u','))});
    // The new user starts with a copy of the rows of STANDARD, one for each access code that
    // account has.
    ExecQryAdo(qry,
               {QStringLiteral("insert into ~JYVUSE2 ( USERNAME, KEYCODE, CODE, CODE2 ) select %1,KEYCODE, "
                               "CODE, CODE2 from ~JYVUSE2 where USERNAME=%2")
                    .arg(GetSQLStringExact(kurzname), GetSQLString(QStringLiteral("STANDARD")))});
}

// A user's person: active, of the kind "persons" the person pickers ask for.
void insertPerson(AdoQuery* qry, const ClientDataSet& cds, int row, const QString& kurzname, int persNr,
                  int firma)
{
    // All texts go into one arg() call, which replaces the placeholders in a single pass. With
    // chained calls, a "%1" inside a name would be taken for a placeholder. The fixed TAETIGKSCHL
    // 1 is among the kinds deleteUsers removes, so a later import that deletes first covers these
    // persons too.
    ExecQryAdo(
        qry, {QStringLiteral("insert into ~PERS (PERSNR,KURZZEICHEN,VORNAME,NACHNAME,TELEFON, MAIL, "
                             "FUNKTION, INAKTIV, TAETIGKSCHL, FirmenID) values (%1,%2,%3,%4,%5,%6,%7,0,1,%8)")
                  .arg(GetSQLInt(persNr), GetSQLStringExact(kurzname),
                       GetSQLString(text(cds, row, "Vorname"), false, kPersTextWidth),
                       GetSQLString(text(cds, row, "Nachname"), false, kPersTextWidth),
                       GetSQLString(text(cds, row, "Telefon"), false, kPersTextWidth),
                       GetSQLString(text(cds, row, "Mail"), false, kPersMailWidth),
                       GetSQLString(text(cds, row, "Funktion"), false, kPersTextWidth), GetSQLInt(firma))});
}

// What the run makes of one row before touching the database.
struct RowPlan
{
    QString kurzname;
    QString leftOut;   // why the row is left out; empty when it is written
    QStringList notes; // what reading cut or could not take, what is stored otherwise
    // Independent of leftOut: a row with an unreadable company cell is normally still written, yet
    // counts as an error.
    bool hadError = false;
};

// The texts stored through the suite's formatting, which stores an apostrophe as "´".
const char* const kApostropheFields[] = {"Vorname", "Nachname", "Telefon", "Mail", "Funktion"};

// The field whose cut planRow treats differently from the others: it can leave the row out instead
// of adding a note.
const QString kLongKurzname = QStringLiteral("Kurzname");

QString fullName(const ClientDataSet& cds, int row)
{
    return (text(cds, row, "Vorname") + u' ' + text(cds, row, "Nachname")).trimmed();
}

// The short name as the rest of the program stores it: an apostrophe becomes "´".
QString storedKurzname(QString name)
{
    // One character replaces one, so the name keeps its length.
    return name.replace(u'\'', QChar(0x00B4));
}

// Gathers the notes before deciding on the short name, so a row that is left out still reports its
// cuts and its bad company cell. When a reason is set, the remaining checks are skipped and
// kurzname may still be empty.
RowPlan planRow(const ClientDataSet& cds, int row, const UserImportOptions& options,
                const UserImportReadStats& read)
{
    RowPlan plan;
    const QString vorname = text(cds, row, "Vorname");
    const QString nachname = text(cds, row, "Nachname");
    for (const UserImportCut& cut : read.cuts) {
        if (cut.record != row || cut.field == QLatin1String("Mobil"))
            continue; // Mobil is written nowhere
        // With automatic short names the cell is not used, so its cut does not matter. Otherwise
        // the row is refused, because the first 10 characters would be a name the sheet does not
        // contain.
        if (cut.field == kLongKurzname) {
            if (!options.bAutoKurzname)
                plan.leftOut = QStringLiteral("der Kurzname ist länger als %1 Zeichen").arg(cut.width);
            continue;
        }
        plan.notes << QStringLiteral("%1 auf %2 Zeichen gekürzt").arg(cut.field).arg(cut.width);
    }
    if (read.badCompanies.contains(row)) {
        plan.notes << QStringLiteral("FirmenID \"%1\" ist keine Zahl, übernommen wurde die FirmenID davor")
                          .arg(read.badCompanies.value(row));
        plan.hadError = true;
    }
    for (const char* field : kApostropheFields)
        if (text(cds, row, field).contains(u'\''))
            plan.notes << QStringLiteral("Apostroph in %1 als \"´\" gespeichert").arg(QLatin1String(field));
    // Without this check, two empty names would yield the short name ".".
    if (options.bAutoKurzname && vorname.trimmed().isEmpty() && nachname.trimmed().isEmpty()) {
        plan.leftOut = QStringLiteral("ohne Vor- und Nachnamen gibt es keinen automatischen Kurznamen");
        return plan;
    }
    if (!plan.leftOut.isEmpty())
        return plan;
    // Tom O'Neil gives "T.O'NEIL", stored as "T.O´NEIL". The checks below and the lookups in
    // writeRow work on the stored form, so they compare what the tables hold.
    const QString given =
        options.bAutoKurzname ? automaticKurzname(vorname, nachname) : text(cds, row, "Kurzname").trimmed();
    plan.kurzname = storedKurzname(given);
    if (plan.kurzname != given)
        plan.notes << QStringLiteral("Apostroph im Kurznamen als \"´\" gespeichert");
    if (plan.kurzname.isEmpty())
        plan.leftOut = QStringLiteral("kein Kurzname angegeben");
    else if (!kurznameIsValid(plan.kurzname))
        plan.leftOut = QStringLiteral("der Kurzname \"%1\" enthält \"\\\" oder \"/\"").arg(plan.kurzname);
    return plan;
}

// A block spans ten numbers: block 20 takes 20 to 29. A negative block accepts every number.
bool companyOfBlock(int firma, int block)
{
    return block < 0 || (firma >= block && firma <= block + 9);
}

QString outsideBlockText(int firma, int block)
{
    return QStringLiteral("die FirmenID %1 gehört nicht zu den Firmen dieser Installation (%2 bis %3)")
        .arg(firma)
        .arg(block)
        .arg(block + 9);
}

// The staff row and the user of a row, each unless it exists; notes and counts into result.
void writeRow(AdoQuery* qry, const ClientDataSet& cds, int row, int firma, const QString& loggedIn,
              RowPlan& plan, UserImportResult& result)
{
    const QString& kurzname = plan.kurzname;
    bool personExists = false;
    // When the person is there already, their staff number is kept and given to the new user, so
    // both rows carry the same PERSNR.
    int persNr = personNumber(qry, kurzname, &personExists);
    if (personExists) {
        plan.notes << QStringLiteral("Person %1 existiert schon!").arg(kurzname);
        plan.hadError = true;
    } else {
        persNr = nextPersNr(qry);
        insertPerson(qry, cds, row, kurzname, persNr, firma);
    }
    const bool userExists =
        countOf(qry, QStringLiteral("select count(*) as N from ~JYVUSER where KURZNAME=") +
                         GetSQLStringExact(kurzname)) > 0;
    if (userExists) {
        plan.notes << QStringLiteral("User %1 existiert schon!").arg(kurzname);
        plan.hadError = true;
    } else {
        // Measures the trimmed text, as insertUser does before cutting. A first name of 25
        // characters passes the reading limit of 30 but is stored with 20 for the user. Nothing is
        // noted when the user exists, since no user row is written then.
        for (const auto& [field, width] :
             {std::pair{"Vorname", kUserVornameWidth}, std::pair{"Nachname", kUserNachnameWidth}})
            if (text(cds, row, field).trimmed().size() > width)
                plan.notes << QStringLiteral("%1 beim User auf %2 Zeichen gekürzt")
                                  .arg(QLatin1String(field))
                                  .arg(width);
        insertUser(qry, cds, row, kurzname, persNr, firma, loggedIn);
        ++result.written;
    }
    // Set only when neither row was written. If just one of them existed, the row counts as
    // imported and as an error at the same time.
    if (personExists && userExists)
        plan.leftOut = QStringLiteral("Person und User existieren schon");
}

// Each row raises either imported or skipped; errors is counted separately and can come on top of
// both. A row taken exactly as read leaves no entry in result.rows.
void addNote(const ClientDataSet& cds, int row, const RowPlan& plan, UserImportResult& result)
{
    if (plan.hadError)
        ++result.errors;
    if (plan.leftOut.isEmpty())
        ++result.imported;
    else
        ++result.skipped;
    if (plan.leftOut.isEmpty() && plan.notes.isEmpty())
        return;
    if (plan.leftOut.isEmpty())
        ++result.changed;
    UserImportRowNote note{
        userImportSheetRow(row), fullName(cds, row), plan.kurzname, !plan.leftOut.isEmpty(), {}};
    // The reason for leaving the row out comes ahead of the other notes.
    if (note.leftOut)
        note.notes << plan.leftOut;
    note.notes << plan.notes;
    result.rows.append(note);
}

} // namespace

QStringList defaultUserImportMapping()
{
    return {QStringLiteral("FirmenID=A"), QStringLiteral("Kurzname=B"), QStringLiteral("Vorname=C"),
            QStringLiteral("Nachname=D"), QStringLiteral("Telefon=E"),  QStringLiteral("Mobil=F"),
            QStringLiteral("Mail=G"),     QStringLiteral("Funktion=H")};
}

// The mapping is cleared first and filled line by line. After a failure it still holds the lines
// before the bad one, so it is usable only when the result is true.
bool parseUserImportMapping(const QStringList& lines, QMap<QString, int>* mapping, QString* error)
{
    mapping->clear();
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        const QString name = line.left(eq).trimmed();
        // The test of eq is needed because left(-1) returns the whole string: a line "Mail"
        // without "=" would otherwise pass as a known field.
        const ImportField* field = eq < 0 ? nullptr : fieldNamed(name);
        if (!field) {
            *error =
                QStringLiteral("Die Zeile \"%1\" der Feld-Zuordnung nennt kein bekanntes Feld!").arg(line);
            return false;
        }
        const int column = XlsxSheetReader::columnIndex(line.mid(eq + 1).trimmed());
        if (column < 0) {
            *error =
                QStringLiteral("Die Zeile \"%1\" der Feld-Zuordnung nennt keine gültige Spalte!").arg(line);
            return false;
        }
        // The key is the spelling from kFields, so "mail=G" followed by "Mail=H" leaves one entry,
        // with the later column 7.
        mapping->insert(QLatin1String(field->name), column);
    }
    if (mapping->isEmpty()) {
        *error = QStringLiteral("Die Feld-Zuordnung ist leer!");
        return false;
    }
    return true;
}

void createImportUserDataSet(ClientDataSet* cds)
{
    // Closing and clearing first allows repeated calls; otherwise the fields would be appended to
    // the definitions a second time.
    cds->close();
    cds->fieldDefs().clear();
    for (const ImportField& f : kFields)
        cds->fieldDefs().append({QLatin1String(f.name), f.kind, f.size});
    xClientDataSet_Create(cds, QString());
}

// The statistics are added to, not reset, and userImportSheetRow assumes that record 0 is sheet
// row 2. Both the table and the statistics must therefore be empty at the start.
bool readUserImportFile(const QString& fileName, const QMap<QString, int>& mapping, ClientDataSet* cds,
                        UserImportReadStats* stats, QString* error)
{
    XlsxSheetReader reader;
    if (!reader.open(fileName, error))
        return false;
    // Looks at the mapped columns only; a row with values just in other columns counts as empty.
    const auto isEmpty = [&](int row) {
        return std::none_of(mapping.cbegin(), mapping.cend(),
                            [&](int column) { return reader.cell(row, column).isValid(); });
    };
    // Rows are read without a gap up to the first empty one, which keeps record and sheet row
    // exactly 2 apart. Skipping an empty row and reading on would shift every row number in the
    // report.
    for (int row = 2; row <= reader.lastRow(); ++row) {
        if (isEmpty(row)) {
            // Reading stops here; what follows is counted and named, not read.
            for (int after = row + 1; after <= reader.lastRow(); ++after) {
                if (!isEmpty(after)) {
                    ++stats->rowsNotRead;
                    stats->lastRowNotRead = after;
                }
            }
            // Empty rows at the end of the sheet are not reported. With row 6 empty and values in
            // 7 and 9, stopRow is 6, rowsNotRead 2 and lastRowNotRead 9.
            if (stats->rowsNotRead > 0)
                stats->stopRow = row;
            break;
        }
        const int record = cds->appendRecord();
        for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
            const QVariant cell = reader.cell(row, it.value());
            if (!cell.isValid())
                continue;
            // Not checked for null: the mapping must use names from kFields, as
            // parseUserImportMapping delivers them.
            const ImportField* field = fieldNamed(it.key());
            const QString cellText = XlsxSheetReader::cellText(cell).trimmed();
            if (field->kind == FieldKind::Integer) {
                bool ok = false;
                const int number = cellText.toInt(&ok);
                if (ok) {
                    cds->setValue(record, it.key(), number);
                } else {
                    // The field stays unset, so runUserImport keeps the company carried so far;
                    // the cell's text is kept for the note.
                    ++stats->errors;
                    stats->badCompanies.insert(record, cellText);
                }
            } else {
                if (cellText.size() > field->size)
                    stats->cuts.append({record, QLatin1String(field->name), field->size});
                cds->setValue(record, it.key(), cellText.left(field->size));
            }
        }
        ++stats->imported;
    }
    return true;
}

QString automaticKurzname(const QString& vorname, const QString& nachname)
{
    // Anna Schmidt-Berger becomes "A.SCHMIDT-". Cutting comes last because upper case can lengthen
    // a text ("ß" becomes "SS"). Different people can get the same short name; within a run the
    // later row then finds person and user present and is left out.
    return (vorname.trimmed().left(1).toUpper() + u'.' + nachname.trimmed().toUpper()).left(10);
}

bool importDeletesAllCompanies(int iUserFirmenID, int iFirmenBlock)
{
    // In block 20, the number 20 means all and 21 only that company. With block -1, only 0 and
    // negative numbers mean all.
    return iUserFirmenID <= 0 || (iFirmenBlock >= 0 && iUserFirmenID == iFirmenBlock);
}

QStringList protectedUsers()
{
    // STANDARD has to stay in this list: insertUser copies its access codes, and a deletion before
    // the import could otherwise leave the new users without codes.
    return {QStringLiteral("STANDARD"), QStringLiteral("QZ"), QStringLiteral("ADMIN")};
}

UserImportResult runUserImport(AdoQuery* qry, const ClientDataSet& cds, const UserImportOptions& options,
                               const UserImportReadStats& read)
{
    UserImportResult result;
    const int block = options.iFirmenBlock;
    int firma = companyIntoBlock(options.iUserFirmenID, block);
    // Row and plan live outside the try block so that the catch can name the failing row. The -1
    // stands for the deletion, before any row is reached.
    int row = -1;
    RowPlan plan;
    try {
        // Declared before the transaction and so destroyed after it: the transaction ends first,
        // then the query is reset.
        xQueryReset reset(qry);
        DbTransaction transaction(qry);
        if (options.bDeleteFirst)
            result.deleted = deleteUsers(qry, firma, block);
        for (row = 0; row < cds.recordCount(); ++row) {
            plan = planRow(cds, row, options, read);
            // A row without a positive company number takes the last one seen, or the chosen one
            // at the start. With 21 chosen in block 20, a row with 22 followed by a blank one puts
            // both into 22. Rows that are left out pass their number on as well.
            const QVariant rowFirma = cds.value(row, QStringLiteral("FirmenID"));
            if (!rowFirma.isNull() && rowFirma.toInt() > 0)
                firma = companyIntoBlock(rowFirma.toInt(), block);
            // Asked only while the row is still to be written, so an earlier reason is not
            // overwritten.
            if (plan.leftOut.isEmpty() && !companyOfBlock(firma, options.iFirmenBlock))
                plan.leftOut = outsideBlockText(firma, options.iFirmenBlock);
            if (plan.leftOut.isEmpty())
                writeRow(qry, cds, row, firma, options.sLoggedInUser, plan, result);
            addNote(cds, row, plan, result);
        }
        transaction.commit();
        result.stopRow = read.stopRow;
        result.rowsNotRead = read.rowsNotRead;
        result.lastRowNotRead = read.lastRowNotRead;
        // Rows behind the empty row count as skipped too, although they have no record and no
        // entry in result.rows.
        result.skipped += read.rowsNotRead;
    } catch (const DbError& e) {
        // The counts so far describe writes that were rolled back, so the result starts afresh
        // with just the error.
        result = UserImportResult();
        result.ok = false;
        result.error = e.text();
        // After the loop row equals recordCount, so a failing commit names no row, just as a
        // failing deletion does.
        if (row >= 0 && row < cds.recordCount()) {
            result.failedRow = userImportSheetRow(row);
            result.failedKurzname = plan.kurzname;
        }
    }
    return result;
}

UserImportReport userImportReport(const UserImportResult& result)
{
    QStringList summary{xMessageText(
        QStringLiteral("[S] Datensätze importiert.[LF][S] Fehler aufgetreten.[LF][S] Zeilen übersprungen."),
        {QString::number(result.imported), QString::number(result.errors), QString::number(result.skipped)})};
    if (result.changed > 0)
        summary << QStringLiteral("Davon mit Änderungen übernommen: %1.").arg(result.changed);
    if (result.deleted.ran)
        summary << QStringLiteral("Vor dem Import gelöscht: %1 User, %2 Bearbeiter, %3 Zugriffsrechte und %4 "
                                  "Rechte der Zusatzprogramme.")
                       .arg(result.deleted.users)
                       .arg(result.deleted.persons)
                       .arg(result.deleted.rights)
                       .arg(result.deleted.flags);
    if (result.stopRow > 0)
        summary << QStringLiteral("Das Lesen endete an der leeren Zeile %1: %2 Zeilen danach wurden nicht "
                                  "gelesen.")
                       .arg(result.stopRow)
                       .arg(result.rowsNotRead);
    QStringList lines;
    for (const UserImportRowNote& note : result.rows) {
        QString who = note.names.isEmpty() ? QStringLiteral("ohne Namen") : note.names;
        if (!note.kurzname.isEmpty())
            who += QStringLiteral(", ") + note.kurzname;
        lines << QStringLiteral("Zeile %1 (%2): %3%4")
                     .arg(QString::number(note.sheetRow), who,
                          note.leftOut ? QStringLiteral("nicht importiert, ") : QString(),
                          note.notes.join(QStringLiteral("; ")));
    }
    if (result.stopRow > 0)
        lines << QStringLiteral(
                     "Zeile %1: leer, hier endete das Lesen; nicht gelesen: %2 Zeilen bis Zeile %3")
                     .arg(result.stopRow)
                     .arg(result.rowsNotRead)
                     .arg(result.lastRowNotRead);
    // Rows that were merely cut or changed do not raise the warning; it takes a skipped row or an
    // error.
    return {summary.join(QStringLiteral("\r\n")), lines.join(QStringLiteral("\r\n")),
            result.skipped > 0 || result.errors > 0};
}

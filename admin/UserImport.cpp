#include "admin/UserImport.h"

#include "admin/UserWrites.h"
#include "lib/AdoQuery.h"
#include "lib/DbError.h"
#include "lib/DbTransaction.h"
#include "lib/XClientDataSet.h"
#include "lib/XlsxSheetReader.h"
#include "lib/xAdoBib.h"
#include "lib/xBib.h"
#include "lib/xBibFields.h"
#include "lib/xBibQueryAdo.h"
#include "lib/xQueryReset.h"

namespace {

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
constexpr int kUserVornameWidth = 20;
constexpr int kUserNachnameWidth = 30;
constexpr int kUserEmailWidth = 100;

const QString kPassword = QStringLiteral("wIrap");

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

int countOf(AdoQuery* qry, const QString& sql)
{
    OpenQryAdo(qry, {sql});
    const int n = qry->eof() ? 0 : xGetFieldAsInteger(qry, QStringLiteral("N"));
    qry->close();
    return n;
}

QString protectedList()
{
    QStringList quoted;
    for (const QString& name : protectedUsers())
        quoted.append(GetSQLString(name));
    return quoted.join(u',');
}

void deleteUsers(AdoQuery* qry, int firma)
{
    const QString spared = protectedList();
    // Only persons leave PERS: vehicles, rooms, machines and other resources stay.
    const QString persons = QStringLiteral(" and (TAETIGKSCHL is null or TAETIGKSCHL in (1,6))");
    if (firma <= 0) {
        ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~JYVUSE2 WHERE USERNAME not in (%1)").arg(spared)});
        ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~JYVUSE2_a WHERE USERNAME not in (%1)").arg(spared)});
        ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~JYVUSER WHERE KURZNAME not in (%1)").arg(spared)});
        ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~PERS    WHERE KURZZEICHEN not in (%1)").arg(spared) +
                         persons});
        return;
    }
    const QString ofFirma =
        QStringLiteral(" and USERNAME in (select KURZNAME from ~JYVUSER where FirmenID=%1)")
            .arg(GetSQLInt(firma));
    ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~JYVUSE2 WHERE USERNAME not in (%1)").arg(spared), ofFirma});
    ExecQryAdo(qry,
               {QStringLiteral("DELETE FROM ~JYVUSE2_a WHERE USERNAME not in (%1)").arg(spared), ofFirma});
    ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~JYVUSER WHERE FirmenID=%1 and KURZNAME not in (%2)")
                         .arg(GetSQLInt(firma), spared)});
    ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~PERS    WHERE FirmenID=%1 and KURZZEICHEN not in (%2)")
                         .arg(GetSQLInt(firma), spared) +
                     persons});
}

// Next free staff number over persons and users.
int nextPersNr(AdoQuery* qry)
{
    const int pers = countOf(qry, QStringLiteral("select max(PERSNR) as N from ~PERS"));
    const int users = countOf(qry, QStringLiteral("select max(PERSNR) as N from ~JYVUSER"));
    return std::max(pers, users) + 1;
}

// Staff number of the person with this short name; 0 when there is none.
int personNumber(AdoQuery* qry, const QString& kurzname, bool* exists)
{
    OpenQryAdo(qry, {QStringLiteral("select PERSNR from ~PERS where KURZZEICHEN=") + GetSQLString(kurzname)});
    *exists = !qry->eof();
    const int n = *exists ? xGetFieldAsInteger(qry, QStringLiteral("PERSNR")) : 0;
    qry->close();
    return n;
}

QString sqlValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::Int)
        return GetSQLInt(v.toInt());
    return GetSQLString(v.toString());
}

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
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns.append(it.key());
        literals.append(sqlValue(it.value()));
    }
    ExecQryAdo(qry, {QStringLiteral("insert into ~JYVUSER (%1) values (%2)")
                         .arg(columns.join(u','), literals.join(u','))});
    ExecQryAdo(qry,
               {QStringLiteral("insert into ~JYVUSE2 ( USERNAME, KEYCODE, CODE, CODE2 ) select %1,KEYCODE, "
                               "CODE, CODE2 from ~JYVUSE2 where USERNAME=%2")
                    .arg(GetSQLString(kurzname), GetSQLString(QStringLiteral("STANDARD")))});
}

// A user's person: active, of the kind "persons" the person pickers ask for.
void insertPerson(AdoQuery* qry, const ClientDataSet& cds, int row, const QString& kurzname, int persNr,
                  int firma)
{
    ExecQryAdo(
        qry, {QStringLiteral("insert into ~PERS (PERSNR,KURZZEICHEN,VORNAME,NACHNAME,TELEFON, MAIL, "
                             "FUNKTION, INAKTIV, TAETIGKSCHL, FirmenID) values (%1,%2,%3,%4,%5,%6,%7,0,1,%8)")
                  .arg(GetSQLInt(persNr), GetSQLString(kurzname),
                       GetSQLString(text(cds, row, "Vorname"), false, kPersTextWidth),
                       GetSQLString(text(cds, row, "Nachname"), false, kPersTextWidth),
                       GetSQLString(text(cds, row, "Telefon"), false, kPersTextWidth),
                       GetSQLString(text(cds, row, "Mail"), false, kPersMailWidth),
                       GetSQLString(text(cds, row, "Funktion"), false, kPersTextWidth), GetSQLInt(firma))});
}

} // namespace

QStringList defaultUserImportMapping()
{
    return {QStringLiteral("FirmenID=A"), QStringLiteral("Kurzname=B"), QStringLiteral("Vorname=C"),
            QStringLiteral("Nachname=D"), QStringLiteral("Telefon=E"),  QStringLiteral("Mobil=F"),
            QStringLiteral("Mail=G"),     QStringLiteral("Funktion=H")};
}

bool parseUserImportMapping(const QStringList& lines, QMap<QString, int>* mapping, QString* error)
{
    mapping->clear();
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        const QString name = line.left(eq).trimmed();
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
    cds->close();
    cds->fieldDefs().clear();
    for (const ImportField& f : kFields)
        cds->fieldDefs().append({QLatin1String(f.name), f.kind, f.size});
    xClientDataSet_Create(cds, QString());
}

bool readUserImportFile(const QString& fileName, const QMap<QString, int>& mapping, ClientDataSet* cds,
                        UserImportReadStats* stats, QString* error)
{
    XlsxSheetReader reader;
    if (!reader.open(fileName, error))
        return false;
    for (int row = 2; row <= reader.lastRow(); ++row) {
        bool empty = true;
        for (const int column : mapping)
            empty = empty && !reader.cell(row, column).isValid();
        if (empty)
            break;
        const int record = cds->appendRecord();
        for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
            const QVariant cell = reader.cell(row, it.value());
            if (!cell.isValid())
                continue;
            const ImportField* field = fieldNamed(it.key());
            const QString cellText = XlsxSheetReader::cellText(cell).trimmed();
            if (field->kind == FieldKind::Integer) {
                bool ok = false;
                const int number = cellText.toInt(&ok);
                if (ok)
                    cds->setValue(record, it.key(), number);
                else
                    ++stats->errors;
            } else {
                cds->setValue(record, it.key(), cellText.left(field->size));
            }
        }
        ++stats->imported;
    }
    return true;
}

QString automaticKurzname(const QString& vorname, const QString& nachname)
{
    return (vorname.trimmed().left(1).toUpper() + u'.' + nachname.trimmed().toUpper()).left(10);
}

QStringList importKurznamen(const ClientDataSet& cds, bool automatic)
{
    QStringList names;
    for (int row = 0; row < cds.recordCount(); ++row) {
        const QString name = automatic
                                 ? automaticKurzname(text(cds, row, "Vorname"), text(cds, row, "Nachname"))
                                 : text(cds, row, "Kurzname").trimmed();
        names.append(kurznameIsValid(name) ? name : QString());
    }
    return names;
}

QStringList protectedUsers()
{
    return {QStringLiteral("STANDARD"), QStringLiteral("QZ"), QStringLiteral("ADMIN")};
}

UserImportResult runUserImport(AdoQuery* qry, const ClientDataSet& cds, const UserImportOptions& options)
{
    UserImportResult result;
    const QStringList names = importKurznamen(cds, options.bAutoKurzname);
    int firma = options.iUserFirmenID;
    int row = -1;
    try {
        xQueryReset reset(qry);
        DbTransaction transaction(qry);
        if (options.bDeleteFirst)
            deleteUsers(qry, options.iUserFirmenID);
        for (row = 0; row < cds.recordCount(); ++row) {
            const QString& kurzname = names.at(row);
            if (kurzname.isEmpty())
                continue;
            const QVariant rowFirma = cds.value(row, QStringLiteral("FirmenID"));
            if (!rowFirma.isNull() && rowFirma.toInt() > 0)
                firma = rowFirma.toInt();
            bool personExists = false;
            int persNr = personNumber(qry, kurzname, &personExists);
            if (personExists) {
                result.messages.append(QStringLiteral("Person %1 existiert schon!").arg(kurzname));
            } else {
                persNr = nextPersNr(qry);
                insertPerson(qry, cds, row, kurzname, persNr, firma);
            }
            if (countOf(qry, QStringLiteral("select count(*) as N from ~JYVUSER where KURZNAME=") +
                                 GetSQLString(kurzname)) > 0) {
                result.messages.append(QStringLiteral("User %1 existiert schon!").arg(kurzname));
            } else {
                insertUser(qry, cds, row, kurzname, persNr, firma, options.sLoggedInUser);
                ++result.written;
            }
        }
        transaction.commit();
    } catch (const DbError& e) {
        result = UserImportResult();
        result.ok = false;
        result.error = e.text();
        if (row >= 0 && row < cds.recordCount()) {
            result.failedRow = row + 2;
            result.failedKurzname = names.at(row);
        }
    }
    return result;
}

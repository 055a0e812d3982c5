/*
 * Checks, converts and stores what the user editor gives back, using a query object the caller
 * passes in. Short name and staff number can be tested against other users; the row builders then
 * turn editor values into column maps without touching the database. Separate functions maintain
 * the rights tables, which refer to a user by short name and not by ID, so a rename has to reach
 * them too. Only the storing of branches opens its own transaction and turns a DbError into a
 * result; the other database functions let it pass.
 */
#include "admin/UserWrites.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"

const QString kKurznameInvalidWarning = QStringLiteral(
    "Sie müssen einen neuen Namen für den neuen Benutzer angeben![LF]Dieser Name kann aus max. 10 Buchstaben "
    "oder Zahlen[LF]bestehen und darf keine Sonderzeichen beinhalten!");

bool kurznameIsValid(const QString& sKurzname)
{
    // The length is counted after trimming: " MEIER " counts as 5 and passes, a name of 11 letters
    // fails.
    const QString name = sKurzname.trimmed();
    if (name.isEmpty() || name.size() > 10)
        return false;
    for (QChar c : {QLatin1Char('\''), QLatin1Char('\\'), QLatin1Char('/')})
        if (name.contains(c))
            return false;
    return true;
}

// The typed name is trimmed and upper-cased and the column upper-cased, so "meier " finds "Meier".
// Passing the edited user's own ID as exceptId keeps the user from colliding with their own row.
int otherUserWithKurzname(AdoQuery* qry, const QString& sKurzname, int exceptId)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, {QStringLiteral("SELECT ID FROM ~JYVUSER WHERE UPPER(KURZNAME) = ") +
                         GetSQLStringExact(sKurzname.trimmed().toUpper()),
                     QStringLiteral("AND ID <> ") + GetSQLInt(exceptId)});
    return qry->eof() ? 0 : qry->fieldByName(QStringLiteral("ID")).asInteger();
}

const QString kPersNrTakenWarning = QStringLiteral(
    "Die Personal-Nummer [s] ist schon an \"[s]\" vergeben![LF]Bitte eine andere Nummer angeben.");

QString otherUserWithPersNr(AdoQuery* qry, int iPersNr, int exceptId)
{
    // 0 means no staff number, and many users may store it; without this return they would be
    // reported as holders of each other's number.
    if (iPersNr == 0)
        return {};
    xQueryReset reset(qry);
    OpenQryAdo(qry, {QStringLiteral("SELECT KURZNAME FROM ~JYVUSER WHERE PERSNR = ") + GetSQLInt(iPersNr),
                     QStringLiteral("AND ID <> ") + GetSQLInt(exceptId)});
    return qry->eof() ? QString() : qry->fieldByName(QStringLiteral("KURZNAME")).asString();
}

// toInt() fails on empty text, on letters and on values outside the int range, and each of these
// gives 0, which otherUserWithPersNr() takes as no number. " 17 " gives 17, while "17a" and
// "3000000000" give 0.
int persNrOf(const QString& sPersNr)
{
    bool ok = false;
    const int n = sPersNr.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The second word depends on the first flag: (true, true) gives
// "LagerWechseln;FilialAuftragSperre;", (false, true) gives an empty text.
QString zugriffOf(bool bLagerWechseln, bool bFilialAuftragSperre)
{
    QString s;
    if (bLagerWechseln) {
        s += QStringLiteral("LagerWechseln;");
        if (bFilialAuftragSperre)
            s += QStringLiteral("FilialAuftragSperre;");
    }
    return s;
}

bool zugriffHas(const QString& sZugriff, const QString& sWord)
{
    // A plain substring search, so the word is found anywhere in the text, with or without its
    // semicolon.
    return sZugriff.contains(sWord, Qt::CaseSensitive);
}

// The short name is stored in the same trimmed, upper-case form that otherUserWithKurzname()
// searches for. Other editor values, such as e-mail and limits, are not part of this map.
QVariantMap newUserRow(const UserEditorValues& v, bool withBranch)
{
    QVariantMap row{
        {QStringLiteral("KURZNAME"), v.sKurzname.trimmed().toUpper()},
        {QStringLiteral("VORNAME"), v.sVorname},
        {QStringLiteral("NACHNAME"), v.sNachname},
        {QStringLiteral("PERSNR"), persNrOf(v.sPersNr)},
        {QStringLiteral("AUSGESCHKENNZ"), 0},
        {QStringLiteral("AUFTRINFO_PROFILE_ID"), 0},
        {QStringLiteral("JyvUserGruppe_ID"), 0},
        {QStringLiteral("FreigabeTransportBest"), 0},
    };
    // Without withBranch the key is missing from the map altogether, which differs from storing an
    // empty branch.
    if (withBranch)
        row.insert(QStringLiteral("FILIALE"), v.sFiliale);
    return row;
}

namespace {

// An integer column's value: NULL for an emptied field.
QVariant storedInteger(const std::optional<int>& value)
{
    // The null value keeps the type Int, and a typed 0 stays 0 instead of counting as emptied.
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

// Compares the raw editor values but stores the converted ones: changing "meier" to "Meier" counts
// as a change and writes "MEIER". An edit that changes nothing gives an empty map.
QVariantMap editedUserRow(const UserEditorValues& shown, const UserEditorValues& v, bool withCompanies,
                          int iAuftrInfoProfileId)
{
    QVariantMap row;
    // The value is computed before put() decides whether to store it, so the conversions passed in
    // must stay free of side effects.
    const auto put = [&row](const char* column, bool changed, const QVariant& value) {
        if (changed)
            row.insert(QLatin1String(column), value);
    };
    put("KURZNAME", v.sKurzname != shown.sKurzname, v.sKurzname.trimmed().toUpper());
    put("VORNAME", v.sVorname != shown.sVorname, v.sVorname);
    put("NACHNAME", v.sNachname != shown.sNachname, v.sNachname);
    put("BEARBEITER", v.sBearbeiter != shown.sBearbeiter, v.sBearbeiter);
    put("FILIALE", v.sFiliale != shown.sFiliale, v.sFiliale);
    put("ArtGruppen_FavoritenName", v.sFavoritengruppe != shown.sFavoritengruppe, v.sFavoritengruppe);
    put("MaxKreditLimit", v.iMaxKreditLimit != shown.iMaxKreditLimit, storedInteger(v.iMaxKreditLimit));
    put("MaxRabattLimit", v.iMaxRabattLimit != shown.iMaxRabattLimit, storedInteger(v.iMaxRabattLimit));
    put("EMAIL", v.sEmail != shown.sEmail, v.sEmail);
    // Both flags share one column, so a change of either rewrites it whole. Clearing
    // bLagerWechseln while bFilialAuftragSperre stays set stores an empty text.
    put("ZUGRIFF",
        v.bLagerWechseln != shown.bLagerWechseln || v.bFilialAuftragSperre != shown.bFilialAuftragSperre,
        zugriffOf(v.bLagerWechseln, v.bFilialAuftragSperre));
    put("AUSGESCHKENNZ", v.bGesperrt != shown.bGesperrt, v.bGesperrt ? 1 : 0);
    put("SyncMitZentrale", v.bSyncMitZentrale != shown.bSyncMitZentrale, v.bSyncMitZentrale ? 1 : 0);
    // The texts are compared, not the numbers: "17" changed to "017" writes 17 once more.
    put("PERSNR", v.sPersNr != shown.sPersNr, persNrOf(v.sPersNr));
    put("ZulAuftrNrVon", v.iZulAuftrNrVon != shown.iZulAuftrNrVon, storedInteger(v.iZulAuftrNrVon));
    put("ZulAuftrNrBis", v.iZulAuftrNrBis != shown.iZulAuftrNrBis, storedInteger(v.iZulAuftrNrBis));
    put("ZulRechNrVon", v.iZulRechNrVon != shown.iZulRechNrVon, storedInteger(v.iZulRechNrVon));
    put("ZulRechNrBis", v.iZulRechNrBis != shown.iZulRechNrBis, storedInteger(v.iZulRechNrBis));
    put("FreigabeTransportBest", v.bDarfTranspBestFreigeben != shown.bDarfTranspBestFreigeben,
        v.bDarfTranspBestFreigeben ? 1 : 0);
    put("InfoArtikelAusgebucht", v.bInfoArtikelAusgebucht != shown.bInfoArtikelAusgebucht,
        v.bInfoArtikelAusgebucht ? 1 : 0);
    // The change is judged by the profile's name, but the ID from the caller is stored; while the
    // name is unchanged, that ID is ignored.
    put("AUFTRINFO_PROFILE_ID", v.sAuftrInfoProfil != shown.sAuftrInfoProfil, iAuftrInfoProfileId);
    put("FirmenID", withCompanies && v.iFirmenID != shown.iFirmenID, v.iFirmenID);
    return row;
}

void renameUserRights(AdoQuery* qry, const QString& sOld, const QString& sNew)
{
    xQueryReset reset(qry);
    // Each table takes a statement of its own. Outside a transaction, a failure of the second
    // would leave the access codes under the new name and the application flags under the old one.
    for (const char* table : {"~JYVUSE2", "~jyvuse2_a"})
        ExecQryAdo(
            qry,
            {QStringLiteral("UPDATE %1 SET USERNAME=%2").arg(QLatin1String(table), GetSQLStringExact(sNew)),
             QStringLiteral("where USERNAME=") + GetSQLStringExact(sOld)});
}

bool userStoredExactly(AdoQuery* qry, const QString& sKurzname)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, {QStringLiteral("select KURZNAME from ~JYVUSER where KURZNAME=") +
                     GetSQLStringExact(sKurzname)});
    // A database may treat names differing in case or trailing blanks as equal, depending on its
    // collation. The rows found are therefore compared again here, where every character counts.
    for (; !qry->eof(); qry->next()) {
        if (qry->fieldByName(QStringLiteral("KURZNAME")).asString() == sKurzname)
            return true;
    }
    return false;
}

void copyUserRights(AdoQuery* qry, const QString& sFrom, const QString& sTo)
{
    xQueryReset reset(qry);
    // The rows are copied within the database, with the new name as a literal in place of
    // USERNAME; rows the target already has are not removed first. Both names go into one arg()
    // call, which fills the markers in a single pass, so a "%2" inside the first name is not
    // replaced.
    ExecQryAdo(qry, {QStringLiteral("insert into ~JYVUSE2 (USERNAME,KEYCODE,CODE,CODE2) "),
                     QStringLiteral("select %1,KEYCODE,CODE,CODE2 from ~JYVUSE2 where USERNAME=%2")
                         .arg(GetSQLStringExact(sTo), GetSQLStringExact(sFrom))});
    ExecQryAdo(qry,
               {QStringLiteral("insert into ~JYVUSE2_a (USERNAME,LFDNR,ANWENDUNG,KEYCODE,CODE) "),
                QStringLiteral("select %1,LFDNR,ANWENDUNG,KEYCODE,CODE from ~JYVUSE2_a where USERNAME=%2")
                    .arg(GetSQLStringExact(sTo), GetSQLStringExact(sFrom))});
}

QStringList catalogueObjectKeys(AdoQuery* qry)
{
    xQueryReset reset(qry);
    // "1=1" lets each further condition start with "and". A row whose Bezeichnung is NULL drops
    // out as well, because NOT LIKE on NULL is not true.
    OpenQryAdo(qry, {QStringLiteral("select KEYCODE from ~JYVUSE3"), QStringLiteral("Where 1=1"),
                     QStringLiteral("and KEYCODE not like '0%' and KEYCODE not like '1%'"),
                     QStringLiteral("and Bezeichnung not like '-%'"), QStringLiteral("order by KEYCODE")});
    QStringList keys;
    for (; !qry->eof(); qry->next())
        keys << qry->fieldByName(QStringLiteral("KEYCODE")).asString();
    return keys;
}

namespace {

// Trims only the branch searched for, so the list has to hold trimmed entries, as offeredBranches
// and kept do.
bool containsBranch(const QStringList& branches, const QString& branch)
{
    return branches.contains(branch.trimmed(), Qt::CaseInsensitive);
}

} // namespace

bool Zulaessige_Filialen_Speichern(AdoQuery* qry, int i_JYVUSER_ID, const QString& s_USER_KURZNAME,
                                   const QString& s_Standard_Filiale, const QStringList& filialen,
                                   const QStringList& offered, const QString& strKurzname, const QDate& today,
                                   QString* error)
{
    try {
        xQueryReset reset(qry);
        int id = i_JYVUSER_ID;
        const QString name = s_USER_KURZNAME.trimmed().toUpper();
        // A user without an ID at hand is looked up by short name, ignoring case.
        if (id < 1 && !name.isEmpty()) {
            OpenQryAdo(qry, {QStringLiteral("SELECT ID FROM ~jyvuser "),
                             QStringLiteral("WHERE UPPER(KURZNAME) = ") + GetSQLStringExact(name)});
            id = qry->eof() ? 0 : qry->fieldByName(QStringLiteral("ID")).asInteger();
            CloseQry(qry);
        }
        // When neither ID nor name leads to a user, the call returns true with nothing written and
        // no error text.
        if (id < 1)
            return true;
        QStringList offeredBranches;
        for (const QString& branch : offered)
            offeredBranches << branch.trimmed();
        // Rows of branches the editor did not offer were not shown: they stay.
        QStringList kept;
        OpenQryAdo(qry, {QStringLiteral("SELECT FILIALE FROM ~jyvuserfiliale "),
                         QStringLiteral("WHERE JYVUSER_ID = ") + GetSQLInt(id)});
        for (; !qry->eof(); qry->next()) {
            const QString stored = qry->fieldByName(QStringLiteral("FILIALE")).asString().trimmed();
            if (!containsBranch(offeredBranches, stored))
                kept << stored;
        }
        CloseQry(qry);
        // The reads are finished by now; the delete and the inserts stand or fall together,
        // because a DbError leaves the block before commit().
        DbTransaction tx(qry);
        // "IN ()" with an empty list is not valid SQL, so without offered branches the delete is
        // left out.
        if (!offeredBranches.isEmpty()) {
            QStringList literals;
            for (const QString& branch : offeredBranches)
                literals << GetSQLStringExact(branch.toUpper());
            ExecQryAdo(qry, {QStringLiteral("DELETE FROM ~jyvuserfiliale "),
                             QStringLiteral("WHERE JYVUSER_ID = ") + GetSQLInt(id),
                             QStringLiteral("AND UPPER(FILIALE) IN (") + literals.join(QLatin1Char(',')) +
                                 QLatin1Char(')')});
        }
        // Ticks A and B with home branch C give A, B and C. Without ticks the list stays empty and
        // the home branch is not added either.
        QStringList rows = filialen;
        const QString home = s_Standard_Filiale.trimmed();
        if (!rows.isEmpty() && !home.isEmpty() && !rows.contains(home, Qt::CaseInsensitive))
            rows << home;
        for (const QString& filiale : rows) {
            // A kept row is still in the table, so inserting it again would store the branch
            // twice; this happens when the home branch was not among those offered.
            if (containsBranch(kept, filiale))
                continue;
            ExecQryAdo(qry, {QStringLiteral("INSERT INTO ~jyvuserfiliale "),
                             QStringLiteral("(JYVUSER_ID, FILIALE, ERFDAT, ERFUSER)"),
                             QStringLiteral("VALUES (%1,%2,%3,%4)")
                                 .arg(GetSQLInt(id), GetSQLString(filiale), GetSQLDate(today),
                                      GetSQLString(strKurzname))});
        }
        tx.commit();
        return true;
    } catch (const DbError& e) {
        if (error)
            *error = e.text();
        return false;
    }
}

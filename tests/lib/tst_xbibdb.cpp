// Library helpers that read and write the database, on SQLite and MariaDB.
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBib.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibUser.h"
#include "lib/suite/xDecode.h"
#include "lib/suite/xEingangsRechnungen.h"
#include "lib/suite/xFirmenID.h"
#include "lib/suite/xuArtikel.h"
#include "lib/suite/xuAuftragLager.h"
#include "lib/suite/xuAuftragUniversal.h"
#include "lib/suite/xuPromotips.h"
#include "lib/suite/xuTermine.h"
#include "lib/suite/xuUser.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Login result of xGetUserAnmeldung.
struct Anmeldung
{
    // The defaults are values no test expects from a login: a call that forgets to set the code
    // leaves -1, which is neither 0 (success) nor one of the codes 10, 11 and 1000 checked below.
    bool ok = false;
    int code = -1;
    QString message, langname, vorname, nachname, passwort, filiale, telefon, fax, mail, durchwahl, mobil;
    bool lager = false;
};

// Packs the many output parameters of the login into one struct. Every call starts from a fresh
// one, so a value seen after a refused login was set by that call and is not left over from an
// earlier one.
Anmeldung anmelden(AdoQuery* q, const QString& user, const QString& password)
{
    Anmeldung a;
    a.ok = xGetUserAnmeldung(q, user, password, a.langname, a.vorname, a.nachname, a.passwort, a.filiale,
                             a.telefon, a.fax, a.mail, a.durchwahl, a.mobil, a.lager, a.code, a.message);
    return a;
}

} // namespace

// Each slot ending in _data adds the backend column for the test of the same name, so a body runs
// once per backend row. The bodies drop or rename tables and count whole tables, so they rely on
// connected() handing out a database without rows from the test before.
class TestXBibDb : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void login_data() { testsupport::addBackendColumn(); }
    void login();
    void loginWithoutTable_data() { testsupport::addBackendColumn(); }
    void loginWithoutTable();
    void programVersions_data() { testsupport::addBackendColumn(); }
    void programVersions();
    void userCompany_data() { testsupport::addBackendColumn(); }
    void userCompany();
    void accessCodes_data() { testsupport::addBackendColumn(); }
    void accessCodes();
    void accessCodeReplaceIsAtomic_data() { testsupport::addBackendColumn(); }
    void accessCodeReplaceIsAtomic();
    void companionRightChange_data() { testsupport::addBackendColumn(); }
    void companionRightChange();
    void deleteUser_data() { testsupport::addBackendColumn(); }
    void deleteUser();
    void deleteUserFailureKeepsEverything_data() { testsupport::addBackendColumn(); }
    void deleteUserFailureKeepsEverything();
    void nextAppointmentKind_data() { testsupport::addBackendColumn(); }
    void nextAppointmentKind();
    void transferOrderClerk_data() { testsupport::addBackendColumn(); }
    void transferOrderClerk();
    void userCombo_data() { testsupport::addBackendColumn(); }
    void userCombo();
    void smallLookups_data() { testsupport::addBackendColumn(); }
    void smallLookups();

private:
    // Yields null when no connection could be made; CONNECT_OR_FAIL turns that into a failed test.
    std::unique_ptr<TDM> connected();
    static bool exec(TDM& dm, const QString& sql);
    // Reads the first column of the first row as a number, so it also serves to fetch a single
    // code. -1 stands for a failed statement or no row, while a NULL value reads as 0.
    static int count(TDM& dm, const QString& sql);
    // Shared by all tests of the run; the directory and the ini in it go away with the test
    // object.
    QTemporaryDir m_dir;
};

std::unique_ptr<TDM> TestXBibDb::connected()
{
    // QFETCH finds the column only while a test function with that data is running, so connected()
    // can't be called from a test without its _data slot.
    QFETCH(QString, backend);
    return testsupport::connectDataModule(backend, m_dir.filePath("QUORAN.ini")).dm;
}

bool TestXBibDb::exec(TDM& dm, const QString& sql)
{
    // A query of its own on the same connection leaves qry1 alone. The tests check whether the
    // library closed qry1 and emptied its SQL, which would mean nothing if the helpers used it
    // too.
    QSqlQuery q(dm.ADOConnection1->database());
    if (!q.exec(sql)) {
        // The text of the database error is only printed here; it's the QVERIFY around the call
        // that makes the test fail.
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

int TestXBibDb::count(TDM& dm, const QString& sql)
{
    QSqlQuery q(dm.ADOConnection1->database());
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Has to be a macro: QVERIFY2 leaves the function it stands in, so inside a helper it would end
// only the helper and the test would go on with a null pointer. It also declares the variable in
// the test's own scope.
#define CONNECT_OR_FAIL(dm)                                                                                  \
    auto dm = connected();                                                                                   \
    QVERIFY2(dm, "no connection")

void TestXBibDb::login()
{
    CONNECT_OR_FAIL(dm);
    // The table holds the scrambled form, not the plain text. PassVerschl returns an optional that
    // is empty above thirty characters; six characters can be dereferenced without a check.
    const QString stored = *PassVerschl(QStringLiteral("Geheim"));
    QVERIFY(exec(*dm, "insert into jyvuser (KURZNAME,VORNAME,NACHNAME,FILIALE,ZUGRIFF,PASSWORT) values "
                      "('ANNA','Anna','Alt','F1','x;LagerWechseln;y'," +
                          GetSQLString(stored) + ")"));
    // This user has neither a password nor a row in pers, for the last case of the test.
    QVERIFY(exec(
        *dm, "insert into jyvuser (KURZNAME,VORNAME,NACHNAME,FILIALE) values ('OHNE','Otto','Ohne','F2')"));
    QVERIFY(exec(*dm, "insert into pers (KURZZEICHEN,TELEFON,TELEFAX,MAIL,DURCHWAHL,MOBIL) values "
                      "('ANNA','0711','0712','anna@x.de','12','0170')"));
    AdoQuery* q = dm->qry1;

    // A missing password has a code of its own, 11, although the user exists. Unknown users and
    // wrong passwords share code 10.
    Anmeldung a = anmelden(q, "anna", "");
    QCOMPARE(a.ok, false);
    QCOMPARE(a.code, 11);
    QCOMPARE(a.message, QStringLiteral("Benutzername oder Passwort ist nicht angegeben!"));

    // The message repeats the name as typed, in lower case, not in the spelling used for the
    // search.
    a = anmelden(q, "zz", "x");
    QCOMPARE(a.ok, false);
    QCOMPARE(a.code, 10);
    QCOMPARE(a.message, QStringLiteral("Benutzername oder Passwort ist ungültig!\r\nUser=\"zz\""));

    a = anmelden(q, "anna", "falsch");
    QCOMPARE(a.ok, false);
    QCOMPARE(a.code, 10);
    // The row for ANNA was there to be read, but a refused login must not hand out its data.
    QVERIFY(a.vorname.isEmpty());

    // Upper and lower case make no difference, because PassVerschl turns the text into upper case
    // before scrambling. The password handed back is the one typed, neither upper-cased nor
    // scrambled.
    a = anmelden(q, "anna", "geHEIM");
    QCOMPARE(a.ok, true);
    QCOMPARE(a.code, 0);
    QCOMPARE(a.passwort, QStringLiteral("geHEIM"));
    QCOMPARE(a.langname, QStringLiteral("Anna Alt"));
    QCOMPARE(a.filiale, QStringLiteral("F1"));
    // True because LagerWechseln is one of the entries in ZUGRIFF, here in the middle of the
    // semicolon list "x;LagerWechseln;y".
    QCOMPARE(a.lager, true);
    QCOMPARE(QStringList({a.telefon, a.fax, a.mail, a.durchwahl, a.mobil}),
             QStringList({"0711", "0712", "anna@x.de", "12", "0170"}));
    // The caller's query comes back closed and without SQL text, ready for its next use.
    QVERIFY(!q->active());
    QVERIFY(q->SQL().isEmpty());

    // A character outside the code page is not taken for the '?' it would scramble as.
    QVERIFY(exec(*dm, "insert into jyvuser (KURZNAME,VORNAME,NACHNAME,PASSWORT) values ('FRAGE','F','G'," +
                          GetSQLString(*PassVerschl(QStringLiteral("ab?"))) + ")"));
    // Omega has no place in CP1252 and would turn into '?', giving the scrambled form of "AB?". It
    // has to be refused, while the real "AB?" on the next line is accepted.
    QCOMPARE(anmelden(q, "frage", QStringLiteral("ab\u03a9")).code, 10);
    QCOMPARE(anmelden(q, "frage", QStringLiteral("AB?")).code, 0);

    // A stored form padded with blanks still matches; a longer password whose scrambled
    // form only adds a blank at the end does not.
    QVERIFY(exec(*dm, "insert into jyvuser (KURZNAME,PASSWORT) values ('PAD'," +
                          GetSQLString(*PassVerschl(QStringLiteral("Geheim")) + "    ") + ")"));
    QCOMPARE(anmelden(q, "pad", "geheim").code, 0);
    QVERIFY(exec(*dm, "insert into jyvuser (KURZNAME,PASSWORT) values ('ZEHN'," +
                          GetSQLString(*PassVerschl(QStringLiteral("BCDEFGHIJK"))) + ")"));
    // Every byte is shifted by length + position (from 0) + 0x2D. 'A' at length 11 gives
    // 65+11+0+45 = 121, the same as 'B' at length 10 with 66+10+0+45. The last byte 0xDE gives
    // 222+11+10+45 = 288, modulo 256 that is 32, a blank. The two forms therefore differ only in a
    // trailing blank.
    const QString longer = QStringLiteral("ABCDEFGHIJ\u00de");
    QCOMPARE(*PassVerschl(longer), *PassVerschl(QStringLiteral("BCDEFGHIJK")) + QLatin1Char(' '));
    // Cutting trailing blanks off both sides before comparing would let this password in.
    QCOMPARE(anmelden(q, "zehn", longer).code, 10);
    QCOMPARE(anmelden(q, "zehn", "bcdefghijk").code, 0);
    QVERIFY(exec(*dm, "insert into jyvuser (KURZNAME,PASSWORT) values ('LEER','   ')"));
    QCOMPARE(anmelden(q, "leer", "egal").code, 0); // a blank-padded empty password is none

    a = anmelden(q, "ohne", "irgendwas"); // no stored password, no staff row
    QCOMPARE(a.ok, true);
    QCOMPARE(a.langname, QStringLiteral("Otto Ohne"));
    // Without a staff row the contact fields stay empty, and the login still succeeds.
    QCOMPARE(a.telefon, QString());
    QCOMPARE(a.lager, false);
}

void TestXBibDb::loginWithoutTable()
{
    CONNECT_OR_FAIL(dm);
    // Without the table the login statement itself fails. That has to come back as code 1000 and
    // not as an exception, which would leave anmelden() and fail the test.
    QVERIFY(exec(*dm, "drop table jyvuser"));
    const Anmeldung a = anmelden(dm->qry1, "ANNA", "x");
    QCOMPARE(a.ok, false);
    QCOMPARE(a.code, 1000);
    QVERIFY(!dm->qry1->active());
}

void TestXBibDb::programVersions()
{
    CONNECT_OR_FAIL(dm);
    // An empty table counts as 0 versions, not as an error.
    QCOMPARE(GetAnzahlUnterschiedlicherAktuellerProgrammversionen(dm->qry1), 0);
    for (const char* version : {"5.1", "5.2", "5.1"})
        QVERIFY(exec(*dm, QStringLiteral("insert into kennz9 (KENNZ,TEXT3) values ('A','%1')").arg(version)));
    // Three rows but two different values, since 5.1 appears twice.
    QCOMPARE(GetAnzahlUnterschiedlicherAktuellerProgrammversionen(dm->qry1), 2);
    QVERIFY(dm->qry1->SQL().isEmpty());
}

void TestXBibDb::userCompany()
{
    CONNECT_OR_FAIL(dm);
    // MAX has company 12 in the user table and 11 in the staff table, the one conflict in this
    // data. OLD has 2 in both, and NUL has no company and no staff row.
    QVERIFY(exec(*dm, "insert into jyvuser (KURZNAME,FirmenID) values ('MAX',12)"));
    QVERIFY(exec(*dm, "insert into pers (KURZZEICHEN,FirmenID) values ('MAX',11)"));
    QVERIFY(exec(*dm, "insert into jyvuser (KURZNAME,FirmenID) values ('OLD',2)"));
    QVERIFY(exec(*dm, "insert into pers (KURZZEICHEN,FirmenID) values ('OLD',2)"));
    QVERIFY(exec(*dm, "insert into jyvuser (KURZNAME) values ('NUL')"));
    // The warning prints company names instead of numbers, so 11 and 12 need names before the
    // first lookup.
    xSetFirmenName(11, QStringLiteral("Alpha"));
    xSetFirmenName(12, QStringLiteral("Beta"));
    ScopedFakeUi ui;
    // Has to be announced before the call, because the message appears inside xUser_Firma. The
    // text is a part of the much longer warning. Only one message is announced, for MAX in block
    // 10.
    ui->expectMessage(mrOk, QStringLiteral("[Beta] <> Firma (Bearbeiter/Personen/Ressourcen) [Alpha]"),
                      MsgDlgType::Warning);
    // In a conflict the company from the user table wins, and the warning doesn't change the
    // result. The name is found in lower case too.
    QCOMPARE(xUser_Firma(dm->qry1, QStringLiteral("max"), 10), 12);
    // A 2 from the old numbering is moved into block 10 and becomes 12. It happens to both sides,
    // so no warning follows.
    QCOMPARE(xUser_Firma(dm->qry1, QStringLiteral("OLD"), 10), 12);
    // A NULL company counts as 0. In block 0 the result is 0, and in block 10 on the next line it
    // is the block base 10.
    QCOMPARE(xUser_Firma(dm->qry1, QStringLiteral("NUL"), 0), 0);
    QCOMPARE(xUser_Firma(dm->qry1, QStringLiteral("NUL"), 10), 10);
    // Without a company block the answer is -1, and the differing companies of MAX raise no second
    // message.
    QCOMPARE(xUser_Firma(dm->qry1, QStringLiteral("MAX"), kKeinFirmenBlock), -1);
    QVERIFY(!dm->qry1->active());
}

void TestXBibDb::accessCodes()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    QVERIFY(exec(*dm, "insert into jyvuse2 (USERNAME,KEYCODE,CODE) values ('ANNA','FLDADRESSE',3)"));
    QVERIFY(exec(*dm, "insert into jyvuse2 (USERNAME,KEYCODE) values ('ANNA','NULLCODE')"));
    // The key is cut at the dot and compared in upper case, so "fldAdresse.Telefon" finds the row
    // FLDADRESSE.
    QCOMPARE(xGetAccessMode(q, "fldAdresse.Telefon", "ANNA"), 3);
    QVERIFY(q->active()); // stays open
    // Callers have to tell two cases apart: a row whose CODE is NULL reads as 0, while a missing
    // row gives -1.
    QCOMPARE(xGetAccessMode(q, "nullcode", "ANNA"), 0);
    QCOMPARE(xGetAccessMode(q, "fldAdresse", "BERT"), -1);

    // Blanks around key and user are removed and the key is stored in upper case. The second call,
    // with "Men", therefore meets the same row and replaces code 5 by 6 instead of adding a second
    // one.
    xSetAccessMode(q, " men ", 5, " ANNA ", false);
    xSetAccessMode(q, "Men", 6, "ANNA", false);
    QCOMPARE(count(*dm, "select count(*) from jyvuse2 where USERNAME='ANNA' and KEYCODE='MEN' and CODE=6 "
                        "and CODE2 is null"),
             1);
    QCOMPARE(count(*dm, "select count(*) from jyvuse2 where KEYCODE='MEN'"), 1);

    xSetAccessMode(q, "men", 7, "", false); // no user: nothing
    xSetAccessMode(q, "", 7, "ANNA", false);
    // The three rows are FLDADRESSE, NULLCODE and MEN; the two calls without a user or key added
    // nothing.
    QCOMPARE(count(*dm, "select count(*) from jyvuse2"), 3);
    // With true as the last argument the row is removed and none is written, so the next read
    // gives -1 and not the 0 passed here.
    xSetAccessMode(q, "MEN", 0, "ANNA", true);
    QCOMPARE(xGetAccessMode(q, "men", "ANNA"), -1);

    // True only says that the statement ran, not that a row was changed: this function updates and
    // never inserts, unlike xSetAccessMode.
    QVERIFY(xSetUserRecht(q, "BERT", "FLDADRESSE", 9)); // no row: nothing created
    QCOMPARE(count(*dm, "select count(*) from jyvuse2 where USERNAME='BERT'"), 0);
    QVERIFY(xSetUserRecht(q, "ANNA", "FLDADRESSE", 9));
    QCOMPARE(xGetAccessMode(q, "FLDADRESSE", "ANNA"), 9);

    // A short name another program stored with an apostrophe is matched as stored:
    // read, replaced and updated on its own rows, no "O´NEIL" rows appear.
    QVERIFY(exec(*dm, "insert into jyvuse2 (USERNAME,KEYCODE,CODE) values ('O''NEIL','FLDADRESSE',3)"));
    QCOMPARE(xGetAccessMode(q, "fldAdresse", "O'NEIL"), 3);
    xSetAccessMode(q, "men", 2, "O'NEIL", false);
    QVERIFY(xSetUserRecht(q, "O'NEIL", "FLDADRESSE", 4));
    QCOMPARE(count(*dm, "select count(*) from jyvuse2 where USERNAME='O''NEIL' and KEYCODE='MEN' and CODE=2"),
             1);
    QCOMPARE(xGetAccessMode(q, "FLDADRESSE", "O'NEIL"), 4);
    // Any row written under an altered spelling of the name would be counted here.
    QCOMPARE(count(*dm, "select count(*) from jyvuse2 where USERNAME<>'ANNA' and USERNAME<>'O''NEIL'"), 0);
}

// xSetAccessMode replaces a code by a delete followed by an insert. Both have to stand or fall
// together, or a refused insert would cost the user the right held before.
void TestXBibDb::accessCodeReplaceIsAtomic()
{
    CONNECT_OR_FAIL(dm);
    // connected() fetched the backend for itself; the test needs it again because the two
    // databases write a refusing trigger differently.
    QFETCH(QString, backend);
    QVERIFY(exec(*dm, "insert into jyvuse2 (USERNAME,KEYCODE,CODE) values ('ANNA','MEN',3)"));
    // The insert that follows the delete is refused: the old code must survive.
    QVERIFY(exec(*dm, backend == QLatin1String("sqlite")
                          ? "create trigger kein_insert before insert on jyvuse2 "
                            "begin select raise(abort, 'kein insert'); end"
                          : "create trigger kein_insert before insert on jyvuse2 for each row "
                            "signal sqlstate '45000' set message_text = 'kein insert'"));
    QVERIFY_THROWS_EXCEPTION(DbError, xSetAccessMode(dm->qry1, "men", 5, "ANNA", false));
    // Reads the code itself through count(): 3 is the old value, and -1 would mean that the
    // deleted row did not come back.
    QCOMPARE(count(*dm, "select CODE from jyvuse2 where USERNAME='ANNA' and KEYCODE='MEN'"), 3);
    QVERIFY(!dm->qry1->active());
}

void TestXBibDb::companionRightChange()
{
    CONNECT_OR_FAIL(dm);
    // The second to fourth rows each differ from the first in one column only: key, application or
    // user. An update that forgot one of the three conditions would change more than one row.
    for (const char* row : {"'O''B','Quoran-CRM','CRM_KONTAKTE',0", "'O''B','Quoran-CRM','CRM_AUFTRAG',0",
                            "'O''B','JyvantoSync','CRM_KONTAKTE',0", "'ANNA','Quoran-CRM','CRM_KONTAKTE',0"})
        QVERIFY(
            exec(*dm, QStringLiteral("insert into jyvuse2_a (USERNAME,ANWENDUNG,KEYCODE,CODE) values (%1)")
                          .arg(QLatin1String(row))));
    // The name is passed with its plain apostrophe; doubling it for SQL is the callee's job.
    Recht_Aendern(dm->qry1, "O'B", "CRM_KONTAKTE", "Quoran-CRM", 1);
    QCOMPARE(count(*dm, "select count(*) from jyvuse2_a where CODE=1"), 1);
    QCOMPARE(count(*dm, "select CODE from jyvuse2_a where USERNAME='O''B' and ANWENDUNG='Quoran-CRM' "
                        "and KEYCODE='CRM_KONTAKTE'"),
             1);
    Recht_Aendern(dm->qry1, "BERT", "CRM_KONTAKTE", "Quoran-CRM", 1); // no row: nothing created
    QCOMPARE(count(*dm, "select count(*) from jyvuse2_a"), 4);
    QVERIFY(!dm->qry1->active());
}

void TestXBibDb::deleteUser()
{
    // Three users with a row in each of the three tables. BERT is not deleted and shows that the
    // statements are limited to one name.
    CONNECT_OR_FAIL(dm);
    // A short name as read from the list: an apostrophe in it is part of the key.
    for (const char* user : {"ANNA", "BERT", "O''HARA"}) {
        QVERIFY(exec(*dm, QStringLiteral("insert into jyvuser (KURZNAME) values ('%1')").arg(user)));
        QVERIFY(exec(
            *dm,
            QStringLiteral("insert into jyvuse2 (USERNAME,KEYCODE,CODE) values ('%1','A',1)").arg(user)));
        QVERIFY(exec(
            *dm,
            QStringLiteral("insert into jyvuse2_a (USERNAME,KEYCODE,CODE) values ('%1','A',1)").arg(user)));
    }
    xDeleteUser(dm->qry1, "ANNA");
    xDeleteUser(dm->qry1, "O'HARA");
    // Each entry ends with the name of the key column, so "%1='ANNA'" completes the condition for
    // that table.
    for (const char* table :
         {"jyvuser where KURZNAME", "jyvuse2 where USERNAME", "jyvuse2_a where USERNAME"}) {
        QCOMPARE(count(*dm, QStringLiteral("select count(*) from %1='ANNA'").arg(table)), 0);
        QCOMPARE(count(*dm, QStringLiteral("select count(*) from %1='O''HARA'").arg(table)), 0);
        QCOMPARE(count(*dm, QStringLiteral("select count(*) from %1='BERT'").arg(table)), 1);
    }
    QVERIFY(!dm->qry1->active());
}

void TestXBibDb::deleteUserFailureKeepsEverything()
{
    CONNECT_OR_FAIL(dm);
    QVERIFY(exec(*dm, "insert into jyvuser (KURZNAME) values ('ANNA')"));
    QVERIFY(exec(*dm, "insert into jyvuse2 (USERNAME,KEYCODE,CODE) values ('ANNA','A',1)"));
    QVERIFY(exec(*dm, "insert into jyvuse2_a (USERNAME,KEYCODE,CODE) values ('ANNA','A',1)"));
    // The table is renamed, not dropped, so that its row can still be counted afterwards.
    QVERIFY(exec(*dm, "alter table jyvuse2_a rename to jyvuse2_a_weg")); // the second statement fails
    QVERIFY_THROWS_EXCEPTION(DbError, xDeleteUser(dm->qry1, "ANNA"));
    // A delete that had run before the failing statement must have been rolled back; otherwise
    // this count would be 0.
    QCOMPARE(count(*dm, "select count(*) from jyvuse2 where USERNAME='ANNA'"), 1);
    QCOMPARE(count(*dm, "select count(*) from jyvuse2_a_weg where USERNAME='ANNA'"), 1);
    QCOMPARE(count(*dm, "select count(*) from jyvuser where KURZNAME='ANNA'"), 1);
    QVERIFY(!dm->qry1->active());
}

void TestXBibDb::nextAppointmentKind()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    // Starts at -1 so that the 0 expected below must have been set by the call.
    int code = -1;
    QString message;
    QCOMPARE(xGetNextTerminart(q, code, message), QStringLiteral("01"));
    QCOMPARE(code, 0);
    // Stored with two digits, "01" to "07", which makes "08" the next free kind.
    for (int i = 1; i <= 7; ++i)
        QVERIFY(exec(
            *dm, QStringLiteral("insert into jyvparam (PARAMNAME,PARAMVARIANTE) values ('TERMINART','%1')")
                     .arg(i, 2, 10, QLatin1Char('0'))));
    // Belongs to another parameter name. If it were counted, the next value would be 51.
    QVERIFY(exec(*dm, "insert into jyvparam (PARAMNAME,PARAMVARIANTE) values ('TERMINTYP','50')"));
    QCOMPARE(xGetNextTerminart(q, code, message), QStringLiteral("08"));
    // Numeric, not text order: "9" is below "10".
    QVERIFY(exec(*dm, "insert into jyvparam (PARAMNAME,PARAMVARIANTE) values ('TERMINART','9')"));
    QVERIFY(exec(*dm, "insert into jyvparam (PARAMNAME,PARAMVARIANTE) values ('TERMINART','10')"));
    // A value that is no number must not disturb the search: 10 stays the highest and 11 follows.
    QVERIFY(exec(*dm, "insert into jyvparam (PARAMNAME,PARAMVARIANTE) values ('TERMINART','X')"));
    QCOMPARE(xGetNextTerminart(q, code, message), QStringLiteral("11"));
    QVERIFY(exec(*dm, "insert into jyvparam (PARAMNAME,PARAMVARIANTE) values ('TERMINART','99')"));
    // After 99 no two-digit number is left. The result is empty, and the reason is in the code and
    // the message.
    QCOMPARE(xGetNextTerminart(q, code, message), QString());
    QCOMPARE(code, kTerminartenVergeben);
    QVERIFY(!message.isEmpty());

    QVERIFY(exec(*dm, "drop table jyvparam"));
    // When the table can't be read, "01" comes back as in the empty case. Only code 1000 tells the
    // two apart, so a caller has to look at the code before using the text.
    QCOMPARE(xGetNextTerminart(q, code, message), QStringLiteral("01"));
    QCOMPARE(code, 1000);
}

void TestXBibDb::transferOrderClerk()
{
    CONNECT_OR_FAIL(dm);
    ScopedFakeUi ui;
    const QDate today(2026, 3, 5);
    // The dates of the rows are set around this day. With the real clock, which of them counts as
    // past would depend on the day of the run.
    ui->setNow(QDateTime(today, QTime(10, 0)));
    struct Row
    {
        int nr, transfer, status;
        QDate date;
    };
    // Rows 1 and 2 should move: transfer orders dated today or later. Row 3 differs from row 1
    // only in its status 3 and row 5 only in not being a transfer order, while row 4 is dated
    // yesterday.
    const QList<Row> rows{{1, 1, 1, today},
                          {2, 1, 7, today.addDays(3)},
                          {3, 1, 3, today},
                          {4, 1, 2, today.addDays(-1)},
                          {5, 0, 1, today}};
    for (const Row& r : rows)
        QVERIFY(exec(*dm, QStringLiteral("insert into maufko (AUFTRNR,BEARBEITER,IsTransferOrder,STATUSNR,"
                                         "VERANSTVONDAT) values (%1,'ALT',%2,%3,%4)")
                              .arg(r.nr)
                              .arg(r.transfer)
                              .arg(r.status)
                              .arg(GetSQLDate(r.date))));
    // Returns the number of orders moved.
    QCOMPARE(xuSet_TransferAuftr_Bearbeiter(dm->qry1, "NEU"), 2);
    QCOMPARE(count(*dm, "select count(*) from maufko where BEARBEITER='NEU' and AUFTRNR in (1,2)"), 2);
    QCOMPARE(count(*dm, "select count(*) from maufko where BEARBEITER='ALT'"), 3);
    // Orders 3, 4 and 5 are left with ALT, and 5 is the highest. A clerk without orders gets 0.
    QCOMPARE(xLetzte_AuftragsnummerFuerBearbeiter(dm->qry1, "ALT"), 5);
    QCOMPARE(xLetzte_AuftragsnummerFuerBearbeiter(dm->qry1, "KEINER"), 0);
}

void TestXBibDb::userCombo()
{
    CONNECT_OR_FAIL(dm);
    // Inserted out of order, so the sorted list below can't come from the order of the rows.
    for (const char* user : {"CARL", "ANNA", "BERT"})
        QVERIFY(exec(*dm, QStringLiteral("insert into jyvuser (KURZNAME) values ('%1')").arg(user)));
    QVERIFY(exec(*dm, "insert into jyvuser (KURZNAME) values ('')"));
    QComboBox combo;
    combo.addItem("alt");
    // Captures the combo by reference, so each call reads its content at that moment.
    const auto items = [&] {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts << combo.itemText(i);
        return texts;
    };
    // Filling clears the old entry "alt" first. The user with the empty name is listed too, at the
    // end.
    xFillCboUser(dm->qry1, &combo, false);
    QCOMPARE(items(), QStringList({"ANNA", "BERT", "CARL", ""}));
    xFillCboUser(dm->qry1, &combo, true);
    // With true an extra blank entry goes in front. It doesn't replace the user with the empty
    // name, so the blank text appears twice.
    QCOMPARE(items(), QStringList({"", "ANNA", "BERT", "CARL", ""}));
}

void TestXBibDb::smallLookups()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    // The blanks around the text are cut off on reading.
    QVERIFY(exec(*dm, "insert into mart (ARTNR,BEZEICHNUNG) values ('A-1','  Leiter 3m  ')"));
    QCOMPARE(xuGetArtikelBezeichnung(q, "A-1"), QStringLiteral("Leiter 3m"));
    QCOMPARE(xuGetArtikelBezeichnung(q, "fehlt"), QString());
    QVERIFY(q->SQL().isEmpty());

    // The list should take only ABE and ZED. OFF is marked inactive and LKW has another
    // TAETIGKSCHL; ABE has no INAKTIV value, and NULL counts as active.
    QVERIFY(exec(*dm, "insert into pers (KURZZEICHEN,TAETIGKSCHL,INAKTIV) values ('ZED',1,0)"));
    QVERIFY(exec(*dm, "insert into pers (KURZZEICHEN,TAETIGKSCHL) values ('ABE',1)"));
    QVERIFY(exec(*dm, "insert into pers (KURZZEICHEN,TAETIGKSCHL,INAKTIV) values ('OFF',1,1)"));
    QVERIFY(exec(*dm, "insert into pers (KURZZEICHEN,TAETIGKSCHL) values ('LKW',2)"));
    QStringList names{"alt"};
    xuGet_PERS_KURZZEICHEN_Als_TStrings(q, names);
    // The list is replaced, not extended: "alt" is gone, and the names come sorted.
    QCOMPARE(names, QStringList({"ABE", "ZED"}));

    QCOMPARE(xGetEingRechMaxBuchNr(q, true), 0);
    QVERIFY(exec(*dm, "insert into eingangsrech (BUCHNR) values (120)"));
    QVERIFY(exec(
        *dm, "insert into jyvparam (PARAMNAME,PARAMVARIANTE,PARAMINT1) values ('EINGRECH','BUCHNR',5000)"));
    // With false the parameter is ignored and the highest BUCHNR in the table is returned.
    QCOMPARE(xGetEingRechMaxBuchNr(q, false), 120);
    // One less than the stored 5000, so that a caller adding one arrives at 5000.
    QCOMPARE(xGetEingRechMaxBuchNr(q, true), 4999);
    // The start value works only once: reading it with true sets it back to 0, and the next call
    // returns 120 from the table again.
    QCOMPARE(count(*dm, "select PARAMINT1 from jyvparam where PARAMNAME='EINGRECH'"), 0);
    QCOMPARE(xGetEingRechMaxBuchNr(q, true), 120);

    QVERIFY(exec(*dm, "insert into promotips (ModulName) values ('DispoGrafik')"));
    QVERIFY(exec(*dm, "insert into promotips (ModulName) values ('Andere')"));
    xuDeletePromoTip_ModulName(q, "DispoGrafik");
    QCOMPARE(count(*dm, "select count(*) from promotips"), 1);
}

// The Q_OBJECT class is defined in this .cpp and not in a header, so its moc output has to be
// included here.
QNADMIN_TEST_MAIN(TestXBibDb)
#include "tst_xbibdb.moc"

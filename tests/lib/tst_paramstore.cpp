// Parameter store on JYVPARAM and JYVPARAMTEXT, on SQLite and MariaDB.
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

// Runs the parameter readers and writers against the tables ~JYVPARAM and ~JYVPARAMTEXT and checks
// results, stored rows, error codes and the state in which the query is left. For each data row
// init() connects a data module to the backend named there and cleanup() drops it, so tests may
// close the connection and may count on empty tables. The functions under test work mostly on
// qry1, while count() and column() look at the table through qry2 and leave the state of qry1
// alone. Closing the connection is the usual way to provoke a failing read.
class TestParamStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // Adds one row per backend, so the same test body runs on each of them. init() needs this
    // column, so a new test without it cannot connect.
    void readersFindKeysInAnyCase_data() { testsupport::addBackendColumn(); }
    void readersFindKeysInAnyCase();
    void readersReportingForms_data() { testsupport::addBackendColumn(); }
    void readersReportingForms();
    void checkParam_data() { testsupport::addBackendColumn(); }
    void checkParam();
    void deleteParam_data() { testsupport::addBackendColumn(); }
    void deleteParam();
    void writeParams_data() { testsupport::addBackendColumn(); }
    void writeParams();
    void switchPattern_data() { testsupport::addBackendColumn(); }
    void switchPattern();
    void writeParamsFailingUpdateLeavesNoRow_data() { testsupport::addBackendColumn(); }
    void writeParamsFailingUpdateLeavesNoRow();
    void int1UpsertByExistence_data() { testsupport::addBackendColumn(); }
    void int1UpsertByExistence();
    void refusedWritesAreReported_data() { testsupport::addBackendColumn(); }
    void refusedWritesAreReported();
    void keyWithApostropheRoundTrips_data() { testsupport::addBackendColumn(); }
    void keyWithApostropheRoundTrips();
    void floats_data() { testsupport::addBackendColumn(); }
    void floats();
    void allParamFields_data() { testsupport::addBackendColumn(); }
    void allParamFields();
    void textUpserts_data() { testsupport::addBackendColumn(); }
    void textUpserts();
    void setParamInt1ExactKeys_data() { testsupport::addBackendColumn(); }
    void setParamInt1ExactKeys();
    void fullParamText_data() { testsupport::addBackendColumn(); }
    void fullParamText();
    void writeOnly_data() { testsupport::addBackendColumn(); }
    void writeOnly();
    void longTexts_data() { testsupport::addBackendColumn(); }
    void longTexts();
    void formularTitel_data() { testsupport::addBackendColumn(); }
    void formularTitel();
    // Defined below because it needs the columns "call" and "state" besides the backend.
    void queryStateAfterCall_data();
    void queryStateAfterCall();
    void refusedStatementLine_data() { testsupport::addBackendColumn(); }
    void refusedStatementLine();
    void failedExistenceReadWritesNothing_data() { testsupport::addBackendColumn(); }
    void failedExistenceReadWritesNothing();

private:
    // Reached through m_dm, so the pointer must not be kept beyond cleanup().
    AdoQuery* q() { return m_dm->qry1; }
    // Seeds through qry1 with plain SQL, past the parameter functions, so keys and texts are
    // stored just as written.
    void exec(const QString& sql) { testsupport::seedRows(q(), {sql}); }
    int count(const QString& where);
    QString column(const QString& column, const QString& where);

    std::unique_ptr<TDM> m_dm;
};

void TestParamStore::init()
{
    // QtTest calls init() before each data row, which is why the current row can be fetched here.
    QFETCH(QString, backend);
    m_dm = testsupport::connectDataModule(backend).dm;
    // When this check fails, QtTest does not run the test body, so the tests use m_dm without
    // checking it.
    QVERIFY(m_dm);
}

void TestParamStore::cleanup()
{
    // Also discards connections that a test has closed, so the next row starts with a new data
    // module.
    m_dm.reset();
}

// Takes the bare condition without the word "where"; an empty string counts all rows. column() in
// contrast expects the complete clause.
int TestParamStore::count(const QString& where)
{
    return testsupport::countRows(m_dm->qry2, "~JYVPARAM", where);
}

QString TestParamStore::column(const QString& col, const QString& where)
{
    AdoQuery* q2 = m_dm->qry2;
    OpenQryAdo(q2, {"select " + col + " from ~JYVPARAM " + where});
    const QString v = q2->isEmpty() ? QString("<none>") : q2->fieldByName(col).asString();
    CloseQry(q2);
    return v;
}

void TestParamStore::readersFindKeysInAnyCase()
{
    // The keys are stored in upper case and looked up below in mixed case. The blanks around the
    // path check that the text comes back trimmed.
    exec("INSERT INTO ~JYVPARAM "
         "(PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,PARAMTEXT3,PARAMTEXT4,PARAMTEXT5,"
         "PARAMINT1,PARAMINT2,PARAMINT3,PARAMINT4) VALUES ('DOKUMENTE','PFAD','  /srv/dok  "
         "','t2','t3','t4','t5',1,2,3,4)");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('LEER','1')");

    QCOMPARE(GetParamText1(q(), "Dokumente", "pfad", "X"), QString("/srv/dok"));
    QCOMPARE(GetParamText2(q(), "dokumente", "Pfad", "X"), QString("t2"));
    QCOMPARE(GetParamText3(q(), "Dokumente", "pfad", "X"), QString("t3"));
    QCOMPARE(GetParamText4(q(), "Dokumente", "pfad", "X"), QString("t4"));
    QCOMPARE(GetParamText5(q(), "Dokumente", "pfad", "X"), QString("t5"));
    QCOMPARE(GetParamInt1(q(), "dokumente", "pfad", -1), 1);
    QCOMPARE(GetParamInt2(q(), "dokumente", "pfad", -1), 2);
    QCOMPARE(GetParamInt3(q(), "dokumente", "pfad", -1), 3);
    QCOMPARE(GetParamInt4(q(), "dokumente", "pfad", -1), 4);

    // The default is returned when the row is missing. The row LEER exists with NULL fields, and
    // there the result is an empty text or 0, not the default.
    QCOMPARE(GetParamText1(q(), "Dokumente", "andere", "X"), QString("X"));
    QCOMPARE(GetParamInt1(q(), "fehlt", "1", -1), -1);
    QCOMPARE(GetParamText1(q(), "leer", "1", "X"), QString());
    QCOMPARE(GetParamInt1(q(), "leer", "1", -1), 0);

    // Every reader leaves the query reset.
    QVERIFY(!q()->active());
    QVERIFY(q()->SQL().isEmpty());
}

void TestParamStore::readersReportingForms()
{
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMINT2) VALUES ('ZAHL','1',5,6)");
    // Start values that a successful call must overwrite; otherwise stale contents could pass for
    // a result.
    int code = -1;
    QString message = "x";
    QCOMPARE(GetParamInt1(q(), "zahl", "1", -1, code, message), 5);
    QCOMPARE(code, 0);
    QVERIFY(message.isEmpty());
    QCOMPARE(GetParamInt2(q(), "zahl", "1", -1, code, message), 6);
    // Variant 2 does not exist, so the default 9 comes back just as in the form without code and
    // message.
    QCOMPARE(GetParamInt3(q(), "zahl", "2", 9, code, message), 9);

    // With the connection closed the reporting form returns the default and sets code 1000. The
    // forms without code and message raise DbError instead, so a caller has to pick the one whose
    // failures it handles.
    m_dm->ADOConnection1->close();
    QCOMPARE(GetParamInt1(q(), "zahl", "1", -1, code, message), -1);
    QCOMPARE(code, 1000);
    QVERIFY(message.startsWith("Fehler bei einer Datenbank-Abfrage!"));
    QVERIFY_THROWS_EXCEPTION(DbError, GetParamText1(q(), "zahl", "1", "X"));
    QVERIFY_THROWS_EXCEPTION(DbError, GetParamInt1(q(), "zahl", "1", -1));
}

void TestParamStore::checkParam()
{
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('SCHALTER','1')");
    QVERIFY(CheckParam(q(), "Schalter", "1"));
    QVERIFY(!CheckParam(q(), "Schalter", "0"));
    int code = -1;
    QString message;
    QVERIFY(CheckParam(q(), "schalter", "1", code, message));
    QCOMPARE(code, 0);
    QVERIFY(!q()->active());
    m_dm->ADOConnection1->close();
    // A failed read gives false just like a missing row; the code is what tells the two apart.
    QVERIFY(!CheckParam(q(), "schalter", "1", code, message));
    QCOMPARE(code, 1000);
}

void TestParamStore::deleteParam()
{
    for (const char* v : {"1", "2", "3"})
        exec(QString("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('WAEHRUNG','%1')").arg(v));
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('ANDERS','3')");
    // Deletes the one variant of this name. The row ANDERS has the same variant and must survive,
    // as the last count shows.
    DeleteParam(q(), "Waehrung", "3");
    QCOMPARE(count("PARAMNAME='WAEHRUNG'"), 2);
    // An empty variant is no search for an empty key: it removes the remaining variants 1 and 2 of
    // the name.
    DeleteParam(q(), "Waehrung", "");
    QCOMPARE(count("PARAMNAME='WAEHRUNG'"), 0);
    QCOMPARE(count("PARAMNAME='ANDERS'"), 1);
}

void TestParamStore::writeParams()
{
    // With no assignments the row is created with its keys alone and the result is still false.
    // False is therefore no sign of an error here; failures are raised as DbError.
    QVERIFY(!ParamWriteParams(q(), "MWST", "STD", ""));
    QCOMPARE(count("PARAMNAME='MWST' and PARAMVARIANTE='STD'"), 1);
    QCOMPARE(column("PARAMINT1", "where PARAMNAME='MWST'"), QString());

    // The last argument is a piece of SQL placed into the statement, so values must be formatted
    // by the GetSQL functions first. GetSQLString replaces the apostrophe by an acute accent,
    // which is what the table then holds.
    QVERIFY(ParamWriteParams(q(), "mwst", "std",
                             "PARAMINT1=" + GetSQLInt(19) + ",PARAMTEXT1=" + GetSQLString("Voll'satz") +
                                 ",PARAMFLOAT1=" + GetSQLFloat(19.5)));
    // The lower-case keys found the existing MWST row, so it was updated and no second one added.
    QCOMPARE(count("PARAMNAME='MWST'"), 1);
    QCOMPARE(column("PARAMINT1", "where PARAMNAME='MWST'"), QString("19"));
    QCOMPARE(column("PARAMTEXT1", "where PARAMNAME='MWST'"), QString::fromUtf8("Voll´satz"));
    QCOMPARE(GetParamFloat1(q(), "MWST", "STD", 0), 19.5);

    // A new row gets its keys upper-cased.
    QVERIFY(ParamWriteParams(q(), "neu", "eins", "PARAMINT1=1"));
    QCOMPARE(column("PARAMNAME", "where PARAMVARIANTE='EINS'"), QString("NEU"));
    QVERIFY(!q()->active());
}

// A switch is on while its row exists.
void TestParamStore::switchPattern()
{
    QVERIFY(!CheckParam(q(), "Schalter", "1"));
    // False although the switch is now on, because no assignments were passed. Whether it is on
    // must be asked with CheckParam.
    QVERIFY(!ParamWriteParams(q(), "Schalter", "1", ""));
    QVERIFY(CheckParam(q(), "schalter", "1"));
    QVERIFY(!ParamWriteParams(q(), "Schalter", "1", "")); // on twice: still one row
    QCOMPARE(count("PARAMNAME='SCHALTER'"), 1);
    // The empty variant switches off all variants of this name at once.
    DeleteParam(q(), "Schalter", "");
    QVERIFY(!CheckParam(q(), "schalter", "1"));
}

void TestParamStore::writeParamsFailingUpdateLeavesNoRow()
{
    // The row KAPUTT does not exist yet, so a refused assignment must also take back the key row.
    // Otherwise a failed write would leave a switch turned on.
    QVERIFY_THROWS_EXCEPTION(DbError, ParamWriteParams(q(), "KAPUTT", "1", "NOSUCHCOLUMN=1"));
    QCOMPARE(count("PARAMNAME='KAPUTT'"), 0);
    // A text too long for its column (60) is refused the same way.
    QVERIFY_THROWS_EXCEPTION(
        DbError, ParamWriteParams(q(), "KAPUTT", "1", "PARAMTEXT2=" + GetSQLString(QString(61, 'x'))));
    QCOMPARE(count("PARAMNAME='KAPUTT'"), 0);
    // The connection is usable afterwards (no transaction left open).
    QVERIFY(!ParamWriteParams(q(), "KAPUTT", "1", ""));
    QCOMPARE(count("PARAMNAME='KAPUTT'"), 1);
}

void TestParamStore::int1UpsertByExistence()
{
    // A negative number and a NULL are the values that a test of PARAMINT1 could mistake for a
    // missing row. Both rows must be updated, not inserted again.
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('NEG','1',-5)");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('NUL','1')");
    QVERIFY(ParamWriteParaInt1Q(q(), "neg", "1", 7));
    QCOMPARE(GetParamInt1(q(), "NEG", "1", -1), 7);
    QVERIFY(ParamWriteParaInt1Q(q(), "nul", "1", 8));
    QCOMPARE(GetParamInt1(q(), "NUL", "1", -1), 8);
    // Here the row is really missing: it is inserted with upper-case keys and the value -3. The
    // next write must then find it in spite of the negative value.
    QVERIFY(ParamWriteParaInt1Q(q(), "neu", "x", -3));
    QCOMPARE(column("PARAMINT1", "where PARAMNAME='NEU' and PARAMVARIANTE='X'"), QString("-3"));
    QVERIFY(ParamWriteParaInt1Q(q(), "neu", "x", -4)); // negative value present: still an update
    QCOMPARE(count("PARAMNAME='NEU'"), 1);
    QCOMPARE(GetParamInt1(q(), "NEU", "X", 0), -4);

    int code = -1;
    QString message;
    QVERIFY(ParamWriteParaInt1Q(q(), "neu", "x", 11, code, message));
    QCOMPARE(code, 0);
    QCOMPARE(GetParamInt1(q(), "NEU", "X", 0), 11);

    // The float upserts decide by existence too (not by PARAMINT1/PARAMINT2).
    QVERIFY(ParamWriteParaFloat1Q(q(), "neg", "1", 2.5));
    // Both float writers hit the row NEG, whose PARAMINT1 is 7 by now, and each sets its own
    // column, so the 2.5 is still there after the 3.25 is written.
    QVERIFY(ParamWriteParaFloat2Q(q(), "neg", "1", 3.25, code, message));
    QCOMPARE(code, 0);
    QCOMPARE(count("PARAMNAME='NEG'"), 1);
    QCOMPARE(GetParamFloat1(q(), "NEG", "1", 0), 2.5);
    QCOMPARE(GetParamFloat2(q(), "NEG", "1", 0), 3.25);
}

void TestParamStore::refusedWritesAreReported()
{
    const QString longName = QString(20, 'N'); // wider than PARAMNAME (15)
    // The key has 20 characters where 15 fit. The plain form does not raise here: it returns false
    // and leaves the reason in lastError().
    QVERIFY(!ParamWriteParaInt1Q(q(), longName, "1", 5));
    QVERIFY(!q()->lastError().isEmpty());
    int code = -1;
    QString message;
    QVERIFY(!ParamWriteParaInt1Q(q(), longName, "1", 5, code, message));
    // Code 6 stands for the refused write, unlike 1000 for a failed read, and the message carries
    // the statement.
    QCOMPARE(code, 6);
    QVERIFY2(message.contains("INSERT INTO ~JYVPARAM") || message.contains("INSERT INTO"),
             qPrintable(message));
    QVERIFY(!ParamWriteParaFloat1Q(q(), longName, "1", 1.5, code, message));
    QCOMPARE(code, 6);
    QCOMPARE(count(""), 0);

    // An over-long text is refused by the database and raised to the caller.
    QVERIFY_THROWS_EXCEPTION(DbError, ParamWriteText1(q(), "TEXT", "1", QString(101, 'x')));
    QCOMPARE(count("PARAMNAME='TEXT'"), 0);
    QVERIFY(ParamWriteText1(q(), "TEXT", "1", QString(100, 'x')));
    QCOMPARE(GetParamText1(q(), "TEXT", "1", ""), QString(100, 'x'));
}

void TestParamStore::keyWithApostropheRoundTrips()
{
    // Apostrophes in name and variant must be treated alike when writing and when searching, or
    // the row could not be found again. The text comes back with an acute accent in place of the
    // apostrophe.
    QVERIFY(ParamWriteText1(q(), "O'X", "v'1", "it's"));
    QVERIFY(CheckParam(q(), "o'x", "V'1"));
    QCOMPARE(GetParamText1(q(), "o'x", "V'1", "d"), QString::fromUtf8("it´s"));
    // Finds the row written above instead of adding one, as the count of 1 further down confirms.
    QVERIFY(ParamWriteParaInt1Q(q(), "O'X", "V'1", 3));
    QCOMPARE(GetParamInt1(q(), "o'x", "v'1", -1), 3);
    QVERIFY(ParamWriteParams(q(), "O'X", "V'1", "PARAMINT2=4"));
    QCOMPARE(GetParamInt2(q(), "O'X", "V'1", -1), 4);
    QCOMPARE(count(""), 1);
    // False because the row exists already, which shows that this writer too finds a key holding
    // an apostrophe.
    QVERIFY(!xParamWriteOnly(q(), "o'x", "v'1", "b"));
    DeleteParam(q(), "o'x", "");
    QCOMPARE(count(""), 0);
    // The exact-key writers too.
    QVERIFY(SetParamInt1(q(), "O'X", "1", 5));
    QCOMPARE(GetParamInt1(q(), "o'x", "1", -1), 5);
    xSetFullParam_Text(q(), "O'X", "1", "t'", "d'");
    QCOMPARE(count(""), 1);
    QCOMPARE(GetParamText1(q(), "o'x", "1", ""), QString::fromUtf8("t´"));
    DeleteParam(q(), "o'x", "");
    // Characters that would end an SQL literal, separate statements or start a comment are stored
    // as ordinary text. The expected result is one row and no DbError.
    QVERIFY(ParamWriteText1(q(), "X');DELETE--", "1", "t')--"));
    QCOMPARE(count(""), 1);
}

void TestParamStore::floats()
{
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMFLOAT1,PARAMFLOAT2) VALUES "
         "('F','1',1.23456,0.1)");
    // 1.23456 comes back rounded to four places, on both backends alike.
    QCOMPARE(GetParamFloat1(q(), "f", "1", -1), 1.2346);
    // Unlike the text and whole-number readers, the float readers leave the query open. A caller
    // has to close it or open it anew.
    QVERIFY(q()->active()); // stays open
    QCOMPARE(GetParamFloat2(q(), "f", "1", -1), 0.1);
    // The value must format to "0.1" again, without digits added by the binary form of the double.
    QCOMPARE(GetSQLFloat(GetParamFloat2(q(), "f", "1", -1)), QString("0.1"));
    // The row is missing at this point and gives the default. After the insert below it exists
    // with a NULL, which reads as 0.0.
    QCOMPARE(GetParamFloat1(q(), "f", "2", -1.5), -1.5);
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('F','2')");
    QCOMPARE(GetParamFloat1(q(), "f", "2", -1.5), 0.0);

    // A 14-digit inventory number survives a read and write-back.
    const double inventory = 12345678901234.0;
    QVERIFY(ParamWriteParaFloat1Q(q(), "INV", "1", inventory));
    const double read = GetParamFloat1(q(), "INV", "1", 0);
    QCOMPARE(read, inventory);
    QVERIFY(ParamWriteParaFloat1Q(q(), "INV", "1", read));
    // Compared as text, so an exponent form or a rounded last digit after the second write would
    // be noticed.
    QCOMPARE(column("PARAMFLOAT1", "where PARAMNAME='INV'"), QString("12345678901234"));
}

void TestParamStore::allParamFields()
{
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('SLOT','1','eins')");
    // A separate query whose row is edited and posted in place. qry1 serves below to check that
    // the changes have reached the table.
    AdoQuery* live = m_dm->qryJyvParamLive;
    // Returns the number of rows found and leaves the query open on the slot, ready for editing.
    QCOMPARE(xGetAllParamFields(live, "slot", "1"), 1);
    QVERIFY(live->active());
    QCOMPARE(xGetFieldAsString(live, "PARAMTEXT1"), QString("eins"));
    // The dataset must be in edit mode before a field is set, and PostQryAdo then writes the row.
    SetEditMode(live);
    live->fieldByName("PARAMTEXT1").setValue("geändert");
    QVERIFY(PostQryAdo(live));
    QCOMPARE(GetParamText1(q(), "SLOT", "1", ""), QString("geändert"));
    // A missing slot is inserted through the same query.
    QCOMPARE(xGetAllParamFields(live, "slot", "2"), 0);
    live->append();
    live->fieldByName("PARAMNAME").setValue("SLOT");
    live->fieldByName("PARAMVARIANTE").setValue("2");
    live->fieldByName("PARAMTEXT1").setValue("zwei");
    QVERIFY(PostQryAdo(live));
    QCOMPARE(GetParamText1(q(), "slot", "2", ""), QString("zwei"));

    int code = -1;
    QString message;
    QCOMPARE(xGetAllParamFields(live, "slot", "1", code, message), 1);
    QCOMPARE(code, 0);
    m_dm->ADOConnection1->close();
    // A failure also returns 0, like a missing slot; here it is code 10 with the statement in the
    // message, not 1000.
    QCOMPARE(xGetAllParamFields(live, "slot", "1", code, message), 0);
    QCOMPARE(code, 10);
    QVERIFY(message.contains("SELECT * FROM ~JYVPARAM"));
}

void TestParamStore::textUpserts()
{
    // The four writes spell the keys differently but fill one row, each its own column. The blanks
    // around "eins" are gone when it is read.
    QVERIFY(ParamWriteText1(q(), "texte", "a", "  eins  "));
    QVERIFY(ParamWriteText2(q(), "TEXTE", "A", "zwei"));
    // MariaDB treats a backslash in a literal as an escape by default, so a path is a good test
    // that it arrives unchanged.
    QVERIFY(ParamWriteText3(q(), "Texte", "a", "C:\\Daten"));
    // The text "5" selects the column PARAMTEXT5.
    QVERIFY(ParamWriteTextN(q(), "texte", "a", "5", "fünf"));
    QCOMPARE(count("PARAMNAME='TEXTE'"), 1);
    QCOMPARE(GetParamText1(q(), "texte", "a", ""), QString("eins"));
    QCOMPARE(GetParamText2(q(), "texte", "a", ""), QString("zwei"));
    QCOMPARE(GetParamText3(q(), "texte", "a", ""), QString("C:\\Daten"));
    QCOMPARE(GetParamText5(q(), "texte", "a", ""), QString("fünf"));
    // A suffix that would turn the single assignment into two raises DbError instead of writing to
    // another column.
    QVERIFY_THROWS_EXCEPTION(DbError, ParamWriteTextN(q(), "texte", "a", "1=1,PARAMTEXT2", "x"));
}

void TestParamStore::setParamInt1ExactKeys()
{
    // Keys are stored in the case given here, while the ParamWrite functions turn them into upper
    // case. The same spelling a second time updates the row.
    QVERIFY(SetParamInt1(q(), "ReportEngine", "Rech", 2));
    QCOMPARE(column("PARAMNAME", "where PARAMVARIANTE='Rech'"), QString("ReportEngine"));
    QCOMPARE(column("PARAMINT1", "where PARAMVARIANTE='Rech'"), QString("2"));
    QVERIFY(SetParamInt1(q(), "ReportEngine", "Rech", 3));
    QCOMPARE(count(""), 1);
    QCOMPARE(column("PARAMINT1", "where PARAMVARIANTE='Rech'"), QString("3"));
    QVERIFY(!q()->active());
    QVERIFY(q()->SQL().isEmpty());

    // A key too long for its column gives false without an exception, and the row count stays at
    // 1.
    QVERIFY(!SetParamInt1(q(), QString(20, 'R'), "1", 1));
    QCOMPARE(count(""), 1);
}

void TestParamStore::fullParamText()
{
    // A new row keeps the case of its keys and takes text and description in one call.
    xSetFullParam_Text(q(), "MixedCase", "Var", "it's text", "Beschreibung");
    QCOMPARE(column("PARAMNAME", "where PARAMVARIANTE='Var'"), QString("MixedCase"));
    QCOMPARE(column("PARAMTEXT1", "where PARAMVARIANTE='Var'"), QString::fromUtf8("it´s text"));
    QCOMPARE(column("BESCHREIBUNG", "where PARAMVARIANTE='Var'"), QString("Beschreibung"));

    // The search ignores case, so the row MixedCase is updated and its keys stay as they were. The
    // empty description leaves the stored one alone, so a description cannot be removed this way.
    xSetFullParam_Text(q(), "MIXEDCASE", "VAR", "neu", "");
    QCOMPARE(count(""), 1);
    QCOMPARE(column("PARAMTEXT1", "where PARAMVARIANTE='Var'"), QString("neu"));
    QCOMPARE(column("BESCHREIBUNG", "where PARAMVARIANTE='Var'"), QString("Beschreibung"));

    // On a new row an empty description leaves the column empty.
    xSetFullParam_Text(q(), "Ohne", "1", "t", "");
    QCOMPARE(column("BESCHREIBUNG", "where PARAMNAME='Ohne'"), QString());
    QVERIFY(!q()->active());
}

void TestParamStore::writeOnly()
{
    // True means that the row was inserted. The second call finds it, returns false and does not
    // touch the description "erste".
    QVERIFY(xParamWriteOnly(q(), "einmal", "1", "erste"));
    QCOMPARE(column("PARAMNAME", "where PARAMVARIANTE='1'"), QString("EINMAL"));
    QVERIFY(!xParamWriteOnly(q(), "EINMAL", "1", "zweite"));
    QCOMPARE(column("BESCHREIBUNG", "where PARAMNAME='EINMAL'"), QString("erste"));
    QCOMPARE(count(""), 1);
    // Key and description are formatted literals.
    QVERIFY(xParamWriteOnly(q(), "o'neu", "1", "it's"));
    QCOMPARE(column("BESCHREIBUNG", "where PARAMNAME<>'EINMAL'"), QString::fromUtf8("it´s"));
    QVERIFY(CheckParam(q(), "O'NEU", "1"));
}

void TestParamStore::longTexts()
{
    // A missing text reads as an empty one, so the caller cannot tell it from a text stored empty.
    QCOMPARE(ReadJyvParamText(q(), "SIGNATUR"), QString());
    // Creates the row with an empty text. The later writes must update this row, which the count
    // of 1 below checks.
    QVERIFY(WriteJyvParamText(q(), "SIGNATUR", ""));
    // Long texts keep their apostrophes and backslashes, as RTF needs both unchanged. The short
    // texts of ~JYVPARAM get an acute accent instead.
    QVERIFY(WriteJyvParamText(q(), "SIGNATUR", "{\\rtf1 it's \\b fett}"));
    QCOMPARE(ReadJyvParamText(q(), "SIGNATUR"), QString("{\\rtf1 it's \\b fett}"));
    QVERIFY(WriteJyvParamText(q(), "SIGNATUR", "  Gruß  "));
    QCOMPARE(ReadJyvParamText(q(), "SIGNATUR"), QString("Gruß"));
    QCOMPARE(GetIntFieldFromSqlSelect(m_dm->qry2, "select count(*) AS N from ~JYVPARAMTEXT", "N"), 1);
    // SIGNATUR is the beginning of SIGNATUR2, so this would fail if keys were matched by their
    // beginning.
    QVERIFY(WriteJyvParamText(q(), "SIGNATUR2", "zwei"));
    QCOMPARE(ReadJyvParamText(q(), "SIGNATUR"), QString("Gruß"));
    QCOMPARE(GetIntFieldFromSqlSelect(m_dm->qry2, "select count(*) AS N from ~JYVPARAMTEXT", "N"), 2);
}

void TestParamStore::formularTitel()
{
    // The table is empty here, so these titles are built in. Numbers without a title, such as 12
    // and -1, give an empty text and no error.
    QCOMPARE(GetFormularTitel(q(), 7, 2, "D"), QString("Werkstatt-Auftrag"));
    QCOMPARE(GetFormularTitel(q(), 0, 1, "D"), QString("Angebot"));
    QCOMPARE(GetFormularTitel(q(), 9, 2, "E"), QString("Storno-Rechnung"));
    QCOMPARE(GetFormularTitel(q(), 12, 2, "D"), QString());
    QCOMPARE(GetFormularTitel(q(), -1, 2, "D"), QString());
    // A row replaces the built-in title for its language. With 2 as the third argument the title
    // comes from PARAMTEXT1, with 1 from PARAMTEXT2.
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2) VALUES "
         "('TITELRECH','E','Invoice','Bill')");
    QCOMPARE(GetFormularTitel(q(), 2, 2, "E"), QString("Invoice"));
    QCOMPARE(GetFormularTitel(q(), 2, 1, "E"), QString("Bill"));
    // There is no row for "D", so the built-in title still applies.
    QCOMPARE(GetFormularTitel(q(), 2, 2, "D"), QString("Rechnung"));
}

// What a caller may expect of the query after a call. Code that goes on using the same query
// depends on it, so a changed state can break callers even when the result stays right.
enum class QueryState
{
    Reset,      // closed, SQL cleared
    Open,       // left open on its row
    LastSqlKept // closed or open, its last statement still in the query
};

void TestParamStore::queryStateAfterCall_data()
{
    // Added by hand because init() fetches "backend" for this test too.
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("state");
    // The names must match the keys of the map in queryStateAfterCall() exactly; at() throws for
    // an unknown one.
    const QList<QPair<const char*, QueryState>> calls = {{"CheckParam", QueryState::Reset},
                                                         {"GetParamText1", QueryState::Reset},
                                                         {"GetParamText2", QueryState::Reset},
                                                         {"GetParamInt1", QueryState::Reset},
                                                         {"GetParamInt1 reporting", QueryState::Reset},
                                                         {"GetParamFloat1", QueryState::Open},
                                                         {"GetParamFloat2", QueryState::Open},
                                                         {"xGetAllParamFields", QueryState::Open},
                                                         {"ParamWriteParams", QueryState::Reset},
                                                         {"DeleteParam", QueryState::LastSqlKept},
                                                         {"ParamWriteParaInt1Q", QueryState::Reset},
                                                         {"ParamWriteParaFloat2Q", QueryState::Reset},
                                                         {"ParamWriteText1", QueryState::Reset},
                                                         {"SetParamInt1", QueryState::Reset},
                                                         {"xSetFullParam_Text", QueryState::Reset},
                                                         {"xParamWriteOnly", QueryState::Reset},
                                                         {"ReadJyvParamText", QueryState::LastSqlKept},
                                                         {"WriteJyvParamText", QueryState::LastSqlKept},
                                                         {"GetFormularTitel", QueryState::Reset}};
    // Combines each backend with each call. The state travels as an int and is cast back in the
    // test.
    for (const QString& backend : testsupport::testBackends()) {
        for (const auto& [call, state] : calls)
            QTest::newRow(qPrintable(backend + " " + call)) << backend << QString(call) << int(state);
    }
}

void TestParamStore::queryStateAfterCall()
{
    QFETCH(QString, call);
    QFETCH(int, state);
    // With this row present the upserts take their update path and the readers find something.
    // xParamWriteOnly is called with variant 2, so that it really inserts.
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMFLOAT1) VALUES ('P','1',1,1.5)");
    // Starts at 0 because calls without a code leave it alone, and the check after the call is the
    // same for all.
    int code = 0;
    QString message;
    const std::map<QString, std::function<void()>> run = {
        {"CheckParam", [&] { CheckParam(q(), "p", "1"); }},
        {"GetParamText1", [&] { GetParamText1(q(), "p", "1", ""); }},
        {"GetParamText2", [&] { GetParamText2(q(), "p", "1", ""); }},
        {"GetParamInt1", [&] { GetParamInt1(q(), "p", "1", 0); }},
        {"GetParamInt1 reporting", [&] { GetParamInt1(q(), "p", "1", 0, code, message); }},
        {"GetParamFloat1", [&] { GetParamFloat1(q(), "p", "1", 0); }},
        {"GetParamFloat2", [&] { GetParamFloat2(q(), "p", "1", 0); }},
        {"xGetAllParamFields", [&] { xGetAllParamFields(q(), "p", "1"); }},
        {"ParamWriteParams", [&] { ParamWriteParams(q(), "p", "1", "PARAMINT2=2"); }},
        {"DeleteParam", [&] { DeleteParam(q(), "p", "1"); }},
        {"ParamWriteParaInt1Q", [&] { ParamWriteParaInt1Q(q(), "p", "1", 2); }},
        {"ParamWriteParaFloat2Q", [&] { ParamWriteParaFloat2Q(q(), "p", "1", 2.5, code, message); }},
        {"ParamWriteText1", [&] { ParamWriteText1(q(), "p", "1", "t"); }},
        {"SetParamInt1", [&] { SetParamInt1(q(), "P", "1", 3); }},
        {"xSetFullParam_Text", [&] { xSetFullParam_Text(q(), "P", "1", "t", "b"); }},
        {"xParamWriteOnly", [&] { xParamWriteOnly(q(), "p", "2", "b"); }},
        {"ReadJyvParamText", [&] { ReadJyvParamText(q(), "P"); }},
        {"WriteJyvParamText", [&] { WriteJyvParamText(q(), "P", "t"); }},
        {"GetFormularTitel", [&] { GetFormularTitel(q(), 1, 2, "D"); }}};
    // Each call starts from a query left open on something else.
    QVERIFY(OpenQryAdo(q(), {"select count(*) AS N from ~JYVPARAMTEXT"}));
    // Only the chosen entry runs; building the map does not call anything.
    run.at(call)();
    QCOMPARE(code, 0);
    switch (QueryState(state)) {
    case QueryState::Reset:
        QVERIFY(!q()->active());
        QVERIFY(q()->SQL().isEmpty());
        break;
    case QueryState::Open:
        QVERIFY(q()->active());
        // Open is not enough: the query must still stand on the row it found.
        QCOMPARE(xGetFieldAsString(q(), "PARAMNAME"), QString("P"));
        break;
    case QueryState::LastSqlKept:
        QVERIFY(q()->SQL().text().contains("PARAM", Qt::CaseInsensitive));
        // The statement left open before the call also contains "PARAM", so the first check alone
        // would pass if the query had not been touched. The missing "count(*)" proves that the
        // call set its own statement.
        QVERIFY(!q()->SQL().text().contains("count(*)"));
        break;
    }
}

// A statement line holding "DROP DATA" is refused by the reporting open (code 1005).
void TestParamStore::refusedStatementLine()
{
    int code = 0;
    QString message;
    // The key becomes part of the statement, so the words in it are enough to trigger the refusal.
    // The result is false, as for a missing row, and only the code shows the difference.
    QVERIFY(!CheckParam(q(), "DROP DATA", "1", code, message));
    QCOMPARE(code, 1005);
    QCOMPARE(GetParamInt1(q(), "DROP DATA", "1", 7, code, message), 7);
    QCOMPARE(code, 1005);
    QCOMPARE(xGetAllParamFields(q(), "DROP DATA", "1", code, message), 0);
    // This function reports 10 for a refused statement as it does for a closed connection; the
    // other calls here pass on 1005.
    QCOMPARE(code, 10);
    QVERIFY(message.contains("SELECT * FROM ~JYVPARAM"));
    // The read that looks for the row is refused already, so the upsert stops before writing and
    // the table stays empty.
    QVERIFY(!ParamWriteParaInt1Q(q(), "DROP DATA", "1", 5, code, message));
    QCOMPARE(code, 1005);
    QCOMPARE(count(""), 0);
}

// The reporting upserts write nothing when the existence read fails.
void TestParamStore::failedExistenceReadWritesNothing()
{
    m_dm->ADOConnection1->close();
    int code = 0;
    QString message;
    QVERIFY(!ParamWriteParaInt1Q(q(), "ZAHL", "1", 5, code, message));
    // The code is that of the failed read, 1000, and not the 6 of a refused write. An upsert that
    // took the failure for a missing row would go on to insert.
    QCOMPARE(code, 1000);
    QVERIFY(message.startsWith("Fehler bei einer Datenbank-Abfrage!"));
    QVERIFY(!ParamWriteParaFloat1Q(q(), "ZAHL", "1", 5.5, code, message));
    QCOMPARE(code, 1000);
    // The plain form raises when the read fails, although it returns false for a refused insert. A
    // caller that checks just the result misses this case.
    QVERIFY_THROWS_EXCEPTION(DbError, ParamWriteParaInt1Q(q(), "ZAHL", "1", 5));
    QVERIFY_THROWS_EXCEPTION(DbError, ParamWriteParams(q(), "ZAHL", "1", "PARAMINT1=5"));
}

// Nothing here uses a widget, so the tests can run without a display.
QNADMIN_TEST_GUILESS_MAIN(TestParamStore)
#include "tst_paramstore.moc"

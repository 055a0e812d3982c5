// The password dialog on SQLite and MariaDB: the checks on leaving each field, the
// checks of OK, what it stores, and passwords the password column cannot keep.
#include "admin/DPassw.h"
#include "admin/PasswordRules.h"
#include "lib/suite/xDecode.h"
#include "tests/admin/AdminDialogFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using testsupport::ScopedFakeUi;

namespace {

const QString kMismatch = QStringLiteral("Unterschiedliche Eingabe!\r\nSie haben sich wahrscheinlich "
                                         "verschrieben.\r\nBitte nochmals versuchen!");

// Types a text over the field's text key by key (characters beyond ASCII are inserted).
void typeInto(QLineEdit* field, const QString& text)
{
    // Selecting everything first lets the first character replace the old text. An empty text
    // types nothing and so leaves the field as it was.
    field->setFocus();
    field->selectAll();
    for (const QChar c : text) {
        // keyClick with a char covers ASCII only. insert() replaces the selection too, so a text
        // that starts with "Ä" also overwrites the old one.
        if (c.unicode() < 128)
            QTest::keyClick(field, char(c.unicode()));
        else
            field->insert(QString(c));
    }
}

// Gives the form in which the column holds a password. Pass the text in capitals: the dialog
// stores a typed "neu" as "NEU", and the comparison is made with that.
QString scrambled(const QString& password)
{
    return *PassVerschl(password);
}

// One row of the password table: what is stored, what is typed where, the warnings
// expected on leaving the old field, on leaving the confirmation and on OK, and the
// password stored in the end (empty: the stored one unchanged).
struct PasswordCase
{
    // Already scrambled. Left unset it is a null QString, which is bound as SQL NULL: a user
    // without a password.
    QString stored;
    bool oldEnabled = true; // false: the copy of a user
    bool passOld = false;   // the old field passed with Tab, nothing typed
    QString old;
    QString neu;
    QString test;
    // The first of the three messages that is set ends the case at that step, so the fields meant
    // for later steps are not used. A case with a message leaves storedAfter empty.
    QString oldMessage;
    QString testMessage;
    QString okMessage;
    QString storedAfter;
};

} // namespace

// QFETCH and addColumn need the type registered. The macro must stand outside any namespace and
// after the complete struct.
Q_DECLARE_METATYPE(PasswordCase)

class TestPasswordDialog : public QObject
{
    Q_OBJECT

    AdminDialogFixture f;

    // ANNA with the stored form given.
    bool seedAnna(const QString& stored)
    {
        QSqlQuery q(f.database());
        // The scrambled form can hold characters that would break a literal, so it is bound. The
        // fixed ID 5 is the one the later queries read.
        q.prepare(QStringLiteral("INSERT INTO JYVUSER (ID, KURZNAME, VORNAME, NACHNAME, PASSWORT) "
                                 "VALUES (5, 'ANNA', 'Anna', 'Alt', ?)"));
        q.addBindValue(stored);
        return q.exec();
    }
    QString storedPassword() const
    {
        // A NULL in the column comes back as the text "NULL", which the comparison for a user
        // without a password relies on.
        const QStringList stored = f.rows(QStringLiteral("SELECT PASSWORT FROM JYVUSER WHERE ID = 5"));
        return stored.value(0);
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(f.connect(backend));
    }
    void cleanup() { f.disconnect(); }

    void passwordChange_data();
    void passwordChange();
    void refusedWriteKeepsThePassword();
    void fieldsAndWidth();
    void helpAndCancelSkipTheChecks();
};

void TestPasswordDialog::passwordChange_data()
{
    QTest::addColumn<PasswordCase>("c");
    // Typed as "alt" and stored as "ALT": the cases rely on the dialog ignoring the case of
    // letters.
    const QString alt = scrambled("ALT");
    const QString wrong = QStringLiteral("Falsches Passwort!");
    const QString notStorable = QStringLiteral(
        "Das Passwort enthält ein Zeichen, das an dieser Stelle nicht gespeichert werden kann.");
    // Designated initializers have to follow the order of the fields in PasswordCase. Blanks are
    // treated differently on the two sides: seven of them behind the stored form do no harm, while
    // a single one behind the typed old password makes it wrong.
    const QList<std::pair<const char*, PasswordCase>> cases{
        {"new and confirmed",
         {.stored = alt, .old = "alt", .neu = "neu", .test = "neu", .storedAfter = "NEU"}},
        {"mismatch", {.stored = alt, .old = "alt", .neu = "neu", .test = "nue", .testMessage = kMismatch}},
        {"same as old, other case",
         {.stored = alt,
          .old = "alt",
          .neu = "ALT",
          .test = "ALT",
          .okMessage = "Sie müssen ein neues Passwort eingeben!"}},
        {"wrong old", {.stored = alt, .old = "alx", .oldMessage = wrong}},
        {"forgotten password: the old field passed with Tab",
         {.stored = alt, .passOld = true, .neu = "neu", .test = "neu", .storedAfter = "NEU"}},
        {"forgotten password, blank-padded stored form",
         {.stored = alt + "       ", .passOld = true, .neu = "neu", .test = "neu", .storedAfter = "NEU"}},
        {"stored form blank-padded",
         {.stored = alt + "       ", .old = "alt", .neu = "neu", .test = "neu", .storedAfter = "NEU"}},
        {"typed old blank-padded", {.stored = alt, .old = "alt ", .oldMessage = wrong}},
        {"no stored password, nothing typed", {.neu = "neu", .test = "neu", .storedAfter = "NEU"}},
        {"old field disabled: the old one again",
         {.stored = alt, .oldEnabled = false, .neu = "alt", .test = "alt", .storedAfter = "ALT"}},
        {"Ä at index 5 of 10 scrambles to NUL",
         {.stored = alt, .old = "alt", .neu = "ABCDEÄGHIJ", .test = "ABCDEÄGHIJ", .okMessage = notStorable}},
        {"Ä alone", {.stored = alt, .old = "alt", .neu = "Ä", .test = "Ä", .storedAfter = "Ä"}},
    };
    for (const auto& [name, c] : cases)
        QTest::newRow(name) << c;
}

void TestPasswordDialog::passwordChange()
{
    QFETCH(PasswordCase, c);
    const QString& stored = c.stored;
    QVERIFY(seedAnna(stored));
    ScopedFakeUi ui;
    // The fixed clock makes the login date checked at the end predictable.
    ui->setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    TDlgPasswort dlg(nullptr, f.dm()->ADOConnection1);
    dlg.setSUser(QStringLiteral("ANNA"));
    // Has to happen before the dialog is shown, because it decides which field gets the focus
    // first.
    dlg.fldPassAlt->setEnabled(c.oldEnabled);
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QCOMPARE(dlg.labKurzname->text(), QStringLiteral("ANNA"));
    // The current password stands in the old field, masked.
    QCOMPARE(dlg.fldPassAlt->text(), stored.isEmpty() ? QString() : QStringLiteral("ALT"));
    QCOMPARE(dlg.fldPassAlt->echoMode(), QLineEdit::Password);
    // OK stays disabled until the confirmation has been left with a matching entry.
    QVERIFY(!dlg.btnOK()->isEnabled());

    // Common end of the refused cases: cancelling gives result 2 and the column still holds the
    // seeded value. OK may be enabled here just in the cases that were refused by OK itself.
    const auto unchangedAndCancel = [&] {
        QVERIFY(!dlg.btnOK()->isEnabled() || !c.okMessage.isEmpty());
        QTest::mouseClick(dlg.btnCancel(), Qt::LeftButton);
        QCOMPARE(dlg.result(), 2);
        QCOMPARE(storedPassword(), stored.isEmpty() ? QStringLiteral("NULL") : stored);
        QVERIFY(ui->verifyAllConsumed());
    };
    // With the old field disabled, or with no stored password, there is nothing to check and the
    // dialog starts in the new field.
    if (c.oldEnabled && !stored.isEmpty()) {
        QCOMPARE(dlg.focusWidget(), dlg.fldPassAlt);
        if (!c.passOld)
            typeInto(dlg.fldPassAlt, c.old);
        if (!c.oldMessage.isEmpty())
            ui->expectMessage(mrOk, c.oldMessage, MsgDlgType::Warning);
        // Leaving the field runs the check, so a warning has to be expected before this key.
        QTest::keyClick(dlg.fldPassAlt, Qt::Key_Tab);
        // A wrong old password is cleared and the focus returns to its field, so the new password
        // cannot be reached and the case ends here.
        if (!c.oldMessage.isEmpty()) {
            QVERIFY(dlg.fldPassAlt->text().isEmpty());
            QCOMPARE(dlg.focusWidget(), dlg.fldPassAlt);
            return unchangedAndCancel();
        }
    }
    // Both ways meet here: after an accepted old password and after a skipped old field the focus
    // is on the new one.
    QCOMPARE(dlg.focusWidget(), dlg.fldPassNeu);
    typeInto(dlg.fldPassNeu, c.neu);
    QTest::keyClick(dlg.fldPassNeu, Qt::Key_Tab);
    QCOMPARE(dlg.focusWidget(), dlg.fldPassTest);
    typeInto(dlg.fldPassTest, c.test);
    if (!c.testMessage.isEmpty())
        ui->expectMessage(mrOk, c.testMessage, MsgDlgType::Warning);
    QTest::keyClick(dlg.fldPassTest, Qt::Key_Tab);
    // A mismatch clears both entries, not just the confirmation, and the user starts again at the
    // new password.
    if (!c.testMessage.isEmpty()) {
        QVERIFY(dlg.fldPassNeu->text().isEmpty());
        QVERIFY(dlg.fldPassTest->text().isEmpty());
        QCOMPARE(dlg.focusWidget(), dlg.fldPassNeu);
        return unchangedAndCancel();
    }
    QVERIFY(dlg.btnOK()->isEnabled());
    QCOMPARE(dlg.focusWidget(), dlg.btnOK());
    if (!c.okMessage.isEmpty())
        ui->expectMessage(mrOk, c.okMessage, MsgDlgType::Warning);
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    // A refusal by OK leaves the dialog open, so it still has to be closed with Cancel.
    if (c.storedAfter.isEmpty()) {
        QVERIFY(dlg.isVisible());
        return unchangedAndCancel();
    }
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(storedPassword(), scrambled(c.storedAfter));
    // A successful change also writes the login date, taken from the fixed clock. Just the start
    // is compared, which leaves the form of the time open.
    QVERIFY(f.rows("SELECT LOGINDATUM FROM JYVUSER WHERE ID = 5").value(0).startsWith("2026-03-05"));
    QVERIFY(ui->verifyAllConsumed());
}

// The scrambled form itself decides: "Ä" (196) turns into 0 where the length plus
// the index is 15, and nowhere else.
void TestPasswordDialog::fieldsAndWidth()
{
    // Ä stands at index 5 of 10 characters: 10 + 5 = 15, so it becomes 0. Alone it gives 1 + 0 = 1
    // and stays storable.
    QVERIFY(scrambled("ABCDEÄGHIJ").contains(QChar(0)));
    QVERIFY(!scrambled("Ä").contains(QChar(0)));
    // An empty reason means the password can be stored. Ten characters pass and the eleventh is
    // refused.
    QVERIFY(!unstorablePasswordReason("ABCDEFGHIJ").size());
    QVERIFY(unstorablePasswordReason("ABCDEFGHIJK").contains("höchstens 10 Zeichen"));
    // ł (322) and ź (378) lie above 255, beyond what one byte can hold.
    QVERIFY(unstorablePasswordReason("łódź").contains("nicht gespeichert"));

    TDlgPasswort dlg(nullptr, f.dm()->ADOConnection1);
    for (QLineEdit* field : {dlg.fldPassAlt, dlg.fldPassNeu, dlg.fldPassTest}) {
        QCOMPARE(field->maxLength(), 10);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
    }
    // The text goes in key by key, so the field's own limit applies: the eleventh character, K, is
    // dropped.
    typeInto(dlg.fldPassNeu, "ABCDEFGHIJK");
    QCOMPARE(dlg.fldPassNeu->text(), QStringLiteral("ABCDEFGHIJ"));
}

// A write the database refuses is shown; the dialog stays open, the old password stays.
void TestPasswordDialog::refusedWriteKeepsThePassword()
{
    const QString alt = scrambled("ALT");
    QVERIFY(seedAnna(alt));
    // The condition 1=1 holds for any row, so each update of the table is refused. ANNA was
    // inserted before, and inserts are not concerned.
    QVERIFY(testsupport::refuseStatement(f.database(), "JYVUSER", testsupport::WriteKind::Update, "1=1"));
    ScopedFakeUi ui;
    TDlgPasswort dlg(nullptr, f.dm()->ADOConnection1);
    dlg.setSUser(QStringLiteral("ANNA"));
    QVERIFY(AdminDialogFixture::showActive(dlg));
    typeInto(dlg.fldPassAlt, "alt");
    QTest::keyClick(dlg.fldPassAlt, Qt::Key_Tab);
    typeInto(dlg.fldPassNeu, "neu");
    QTest::keyClick(dlg.fldPassNeu, Qt::Key_Tab);
    typeInto(dlg.fldPassTest, "neu");
    QTest::keyClick(dlg.fldPassTest, Qt::Key_Tab);
    // Queued just before OK, because the three fields have to pass without any message. A refused
    // write comes as an error, not as a warning like the failed checks.
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    QCOMPARE(storedPassword(), alt);
    QVERIFY(ui->verifyAllConsumed());
}

// Going to Abbrechen or Hilfe checks nothing; the empty new password is refused on
// leaving it for the confirmation.
void TestPasswordDialog::helpAndCancelSkipTheChecks()
{
    QVERIFY(seedAnna(scrambled("ALT")));
    ScopedFakeUi ui;
    TDlgPasswort dlg(nullptr, f.dm()->ADOConnection1);
    dlg.setSUser(QStringLiteral("ANNA"));
    QVERIFY(AdminDialogFixture::showActive(dlg));
    typeInto(dlg.fldPassAlt, "falsch");
    // Opening the manual is the single thing expected. A warning about the wrong old password
    // would be an unexpected message.
    ui->expectOpenUrl(QStringLiteral("QUORAN_Bedienungsanleitung_Passwort_"));
    QTest::mouseClick(dlg.btnHilfe, Qt::LeftButton);
    // A failed check would have emptied the field, so the text still standing there shows that
    // none ran.
    QCOMPARE(dlg.fldPassAlt->text(), QStringLiteral("falsch"));

    dlg.fldPassNeu->setFocus();
    // The new field is empty, and leaving it with Tab has to bring the warning about the length
    // and keep the focus there.
    ui->expectMessage(mrOk, QStringLiteral("Falsche Länge des Passworts!"), MsgDlgType::Warning);
    QTest::keyClick(dlg.fldPassNeu, Qt::Key_Tab);
    QCOMPARE(dlg.focusWidget(), dlg.fldPassNeu);
    // The new password is still empty, yet Cancel closes the dialog with result 2 and no further
    // message.
    QTest::mouseClick(dlg.btnCancel(), Qt::LeftButton);
    QCOMPARE(dlg.result(), 2);
    QVERIFY(ui->verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestPasswordDialog)
#include "tst_passworddialog.moc"

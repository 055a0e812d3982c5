/*
 * Builds the input entries for editing an SMTP account and for sending a test mail. A spec is only
 * data with lambdas attached; database reads and writes happen when those lambdas run. For an
 * account, the prepare step fills in the password unscrambled, the check tests port and password
 * length, and the write hook stores the account row and then the scrambled password row. Both
 * entries take their fields from the same list, and the steps address those fields by position.
 * The test mail entry stores nothing and starts the mail sender with a parameter string.
 */
#include "paramtree/DispatchSmtp.h"

#include "dialogs/DInputPara.h"
#include "lib/db/SqlDialect.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xDecode.h"
#include "lib/suite/xuAuftragLager.h"
#include "lib/suite/xuStarteModule.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "paramtree/DispatchContext.h"
#include "paramtree/DispatchPatterns.h"
#include "paramtree/DispatchValues.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace dispatch {

namespace {

// Argument of the scrambling routines; the hex form does not use it.
constexpr quint8 kScrambleKey = 20;
// Positions in the list made by accountFields, and so in the texts, values and literals of
// InputValues. Reordering the fields without changing these would, for example, store the sender
// as the host.
constexpr int kHostField = 0;
constexpr int kPortField = 1;
constexpr int kSenderField = 2;
constexpr int kPasswordField = 3;

// Accepts ASCII digits only; QChar::isDigit would also take the decimal digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

QString smtpHint(bool ssl)
{
    return (ssl ? QStringLiteral("Geben Sie die SMTP/SSL-Daten an.")
                : QStringLiteral("Geben Sie die SMTP-Daten an.")) +
           QStringLiteral(
               "<br><br>- Speichern Sie die Angaben mit <b>OK</b><br><br>- Mit <b>Abbrechen</b> bleibt der "
               "Parameter, wie er war.");
}

// Members not set here keep the InputField defaults. In particular the field has no key of its
// own, so it belongs to the entry's row.
InputField labelled(const QString& label, const QString& column, ValueKind kind, const QVariant& noRow)
{
    InputField field;
    field.label = label;
    field.column = column;
    field.kind = kind;
    field.noRow = noRow;
    return field;
}

// Host, port, sender and password of an account; the port as the kind given.
QList<InputField> accountFields(const SmtpAccount& account, const QString& portLabel, ValueKind portKind)
{
    InputField password =
        labelled(QStringLiteral("Passwort:"), QStringLiteral("PARAMTEXT1"), ValueKind::Text, {});
    password.password = true;
    // Ties this field to the password row. Without the key, PARAMTEXT1 would mean the account row,
    // where that column holds the host.
    password.key = account.password;
    return {
        labelled(QStringLiteral("Host-Server:"), QStringLiteral("PARAMTEXT1"), ValueKind::Text, QString()),
        labelled(portLabel, QStringLiteral("PARAMINT1"), portKind, account.defaultPort),
        labelled(account.senderLabel, QStringLiteral("PARAMTEXT2"), ValueKind::Text, QString()), password};
}

// The password offered: the one an older version left in the account row, else the
// password row's, unscrambled.
void prefillPassword(EntryRun& run, const SmtpAccount& account, QDialog& dialog)
{
    auto* dlg = qobject_cast<TDlgInputPara*>(&dialog);
    if (!dlg)
        return;
    const ParamKey accountKey = run.resolve(account.account);
    const ParamKey passwordKey = run.resolve(account.password);
    QString shown;
    if (account.passwordFromText3)
        shown = GetParamText3(run.qry(), accountKey.name, accountKey.variant, QString());
    if (shown.isEmpty())
        shown =
            storedSmtpPassword(GetParamText1(run.qry(), passwordKey.name, passwordKey.variant, QString()));
    // The dialog numbers its inputs from 1 and the field list counts from 0, so the password at
    // position 3 is input 4.
    dlg->input(kPasswordField + 1)->setText(shown);
    // The text shown is unscrambled and so can differ from the stored one; the mark keeps that
    // difference from counting as typed input.
    dlg->input(kPasswordField + 1)->setProperty(kShownAsStored, true);
}

std::optional<InputDelete> deleteButtonOf(const SmtpAccount& account)
{
    if (account.deleteButton == SmtpDeleteButton::Hidden)
        return std::nullopt;
    InputDelete del;
    del.question = QStringLiteral("Wollen Sie diesen Parameter jetzt wirklich löschen? ");
    // Lists the account row alone; the password row is not among the deleted keys.
    del.keys = {account.account};
    // The condition looks at the text currently typed, not at the stored host, and spaces alone
    // count as empty. For Always, onlyWhen stays unset, which means no condition.
    if (account.deleteButton == SmtpDeleteButton::OnlyWithoutHost)
        del.onlyWhen = [](const QStringList& texts) { return texts.value(kHostField).trimmed().isEmpty(); };
    return del;
}

bool checkAccount(const InputValues& values)
{
    // A value that cannot be converted gives 0 and so fails the range test too. 1 and 65535 pass,
    // 0 and 65536 are refused, and the message quotes the text as typed.
    const int port = values.values.value(kPortField).toInt();
    if (port < 1 || port > 65535) {
        uiServices().messageDlg(smtpPortMessage(values.texts.value(kPortField)), MsgDlgType::Error, mbOK);
        return false;
    }
    // Measures the plain text before scrambling: 25 characters pass and become 100 in the hex
    // form, 26 are refused.
    if (values.texts.value(kPasswordField).size() > kSmtpPasswordMaxLength) {
        uiServices().messageDlg(smtpPasswordTooLongMessage(), MsgDlgType::Error, mbOK);
        return false;
    }
    return true;
}

void writeAccount(EntryRun& run, const SmtpAccount& account, const InputValues& values)
{
    // PARAMTEXT3 has to be emptied along with the other columns: prefillPassword can prefer it to
    // the password row, so text left there would be offered instead of the password stored below.
    // The other values are already SQL literals and are appended as they are.
    writeAssignments(run, run.resolve(account.account),
                     {QStringLiteral("PARAMTEXT1=") + values.literals.value(kHostField),
                      QStringLiteral("PARAMINT1=") + values.literals.value(kPortField),
                      QStringLiteral("PARAMTEXT2=") + values.literals.value(kSenderField),
                      QStringLiteral("PARAMTEXT3=") + GetSQLString(QString())});
    // Works on the typed text rather than its literal, because the SQL quoting must be applied to
    // the scrambled result and not become part of the password.
    const QString scrambled = PassVerschl64(values.texts.value(kPasswordField), kScrambleKey);
    writeAssignments(run, run.resolve(account.password),
                     {QStringLiteral("PARAMTEXT1=") + GetSQLString(scrambled)});
    if (account.alsoDeleted) {
        const ParamKey extra = run.resolve(*account.alsoDeleted);
        DeleteParam(run.qry(), extra.name, extra.variant);
    }
}

} // namespace

bool hasHexScrambledForm(const QString& text)
{
    // Empty text needs its own test, since the loop would accept it. The multiple of four keeps
    // pos + 3 inside the text. "12AF" passes, "1A2F" fails at its second character and "12AF3"
    // fails by its length.
    if (text.isEmpty() || text.size() % 4 != 0)
        return false;
    for (int pos = 0; pos < text.size(); pos += 4)
        if (!isDigit(text[pos]) || !isDigit(text[pos + 1]) || !isHexDigit(text[pos + 2]) ||
            !isHexDigit(text[pos + 3]))
            return false;
    return true;
}

QString storedSmtpPassword(const QString& stored)
{
    // Text without the hex form, including empty text, comes back unchanged. The key is the one
    // writeAccount scrambles with.
    return hasHexScrambledForm(stored) ? PassEntschl64(stored, kScrambleKey) : stored;
}

QString smtpPortMessage(const QString& typed)
{
    return QStringLiteral("Ungültiger Port \"%1\": erlaubt sind ganze Zahlen von 1 bis 65535.").arg(typed);
}

QString smtpPasswordTooLongMessage()
{
    return QStringLiteral("Das Passwort darf höchstens %1 Zeichen lang sein.").arg(kSmtpPasswordMaxLength);
}

InputSpec smtpAccountEntry(const SmtpAccount& account)
{
    InputSpec spec;
    spec.prompt = account.prompt;
    spec.hint = smtpHint(account.ssl);
    spec.key = account.account;
    spec.fields = accountFields(account, account.portLabel, ValueKind::Int);
    spec.deleteButton = deleteButtonOf(account);
    spec.journal = JournalSpec::none();
    // The lambdas capture the account by value because the spec can outlive the reference passed
    // in.
    spec.prepare = [account](EntryRun& run, QDialog& dialog) {
        // The company is known only from the run, so the label is replaced when the dialog is
        // prepared and not when the spec is built.
        if (account.companyInPrompt) {
            if (auto* dlg = qobject_cast<TDlgInputPara*>(&dialog))
                dlg->labText->setText(account.prompt + QStringLiteral(" (") + run.company().name +
                                      QLatin1Char(')'));
        }
        prefillPassword(run, account, dialog);
    };
    spec.check = [](EntryRun&, const InputValues& values) { return checkAccount(values); };
    spec.writeHook = [account](EntryRun& run, const InputValues& values) {
        writeAccount(run, account, values);
    };
    return spec;
}

// Members not set here keep the SmtpAccount defaults: port 25, a delete button without condition,
// no SSL hint, and PARAMTEXT3 looked at first for the password.
SmtpAccount automaticMailAccount()
{
    SmtpAccount account;
    account.account = {QStringLiteral("AUTOEMAIL"), QStringLiteral("SMTP")};
    account.password = {QStringLiteral("AUTOEMAIL"), QStringLiteral("SMTPPW")};
    account.prompt = QStringLiteral("SMTP-Server-Daten eingeben");
    account.alsoDeleted = ParamKey{QStringLiteral("AUTOEMAIL"), QStringLiteral("SQLSERVER")};
    return account;
}

QString testMailParameters(const QString& userShortName, int orderNumber)
{
    // Text values are put in quotes so that spaces, as in the /CH text, do not split them. Short
    // name AB and order 17 give a string starting with /V=1 /UN="AB" /AN=17, after a leading
    // space.
    const QChar quote = QLatin1Char('"');
    const QString emptyQuoted = QStringLiteral("\"\"");
    return QStringLiteral(" /V=1") + QStringLiteral(" /UN=") + quote + userShortName + quote +
           QStringLiteral(" /AN=") + QString::number(orderNumber) + QStringLiteral(" /LN=0") +
           QStringLiteral(" /RN=0") + QStringLiteral(" /BN=0") + QStringLiteral(" /PN=0") +
           QStringLiteral(" /UP=0") + QStringLiteral(" /AM=") + xUserLocale().toString(0.0) +
           QStringLiteral(" /AR=") + emptyQuoted + QStringLiteral(" /OG=") + emptyQuoted +
           QStringLiteral(" /CH=") + quote + QStringLiteral("Test, nicht beachten!") + quote;
}

bool startTestMail(EntryRun& run)
{
    const ProgramState& state = run.state();
    const int orderNumber = xLetzte_AuftragsnummerFuerBearbeiter(run.qry(), state.strKurzname);
    QString reason;
    if (xuStarte_QnAutoMail(state.strIniFile, state.strAppPath, state.strKurzname, state.strPasswort,
                            testMailParameters(state.strKurzname, orderNumber), &reason))
        return true;
    uiServices().messageDlg(reason, MsgDlgType::Error, mbOK);
    return false;
}

InputSpec testMailEntry(const SmtpAccount& account)
{
    InputSpec spec;
    spec.caption = QStringLiteral("Test-Mail senden");
    spec.prompt = QStringLiteral("Klicken Sie auf OK, um eine SMTP-Mail zu senden");
    spec.hint = QStringLiteral("Geben Sie die SMTP-Daten an.<br>Im Empfänger können mehrere Adressen mit "
                               "<b>\";\"</b> getrennt werden.<br><br>Testen Sie das Senden mit <b>OK</b>");
    spec.key = account.account;
    // Shown only: nothing typed here is checked or stored.
    spec.fields = accountFields(account, QStringLiteral("Port:"), ValueKind::Text);
    // Of these fields only the password has its own key, so only it loses its column; its text
    // comes from prefillPassword instead.
    for (InputField& field : spec.fields)
        field.column = field.key ? QString() : field.column;
    // Appended last so that the password stays at position 3, where prefillPassword expects it.
    spec.fields.append(labelled(QStringLiteral("Empfänger:"), QString(), ValueKind::Text, QString()));
    spec.journal = JournalSpec::none();
    spec.prepare = [account](EntryRun& run, QDialog& dialog) { prefillPassword(run, account, dialog); };
    // The empty hook takes the place of the generic writer, which would otherwise store changed
    // fields in the account row.
    spec.writeHook = [](EntryRun&, const InputValues&) {};
    // The mail is what the entry is for: sent on every OK.
    spec.action = [](EntryRun& run, const InputValues&) { startTestMail(run); };
    return spec;
}

} // namespace dispatch

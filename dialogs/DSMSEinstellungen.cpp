/*
 * Edits the single parameter row that tells how a mail to the SMS gateway is put together. The
 * constructor reads the row into m_asRead and fills the controls from it; save checks the entries
 * and hands both the new settings and m_asRead to storeSmsSettings. That comparison decides what
 * is written: nothing, an UPDATE of the changed columns, or a whole new row. m_asRead therefore
 * has to stay as it was read until the save is through.
 */
#include "dialogs/DSMSEinstellungen.h"

#include "dialogs/RadioGroup.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kSmsParamName = QStringLiteral("SMS_KENNUNG");
constexpr int kSmsKeyWidth = 100;
constexpr int kRecipientKeyWidth = 60;

const QString kSameTarget = QStringLiteral(
    "Möglicherweise liegt bei Ihren Einstellungen ein Fehler vor:\r\n\r\n"
    "Laut Ihrer Auswahl sollte die [Empfänger Kennung] genau in den gleichen Bereich wie [SMS Kennung] "
    "geschrieben werden…\r\n"
    "Das bedeutet, dass der eindeutige SMS-Schlüssel direkt in den SMS-Text eingefügt werden sollte?!\r\n\r\n"
    "Soll der Speichervorgang abgebrochen werden?\r\n");

// A NULL or non-numeric value fails toInt and gives the fallback, so a damaged column does not
// stop the dialog from opening.
int intOr(AdoQuery* query, const char* column, int fallback)
{
    bool ok = false;
    const int value = query->fieldByName(QString::fromLatin1(column)).value().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

SmsSettings readSmsSettings(AdoQuery* query)
{
    xQueryReset reset(query);
    OpenQryAdo(query,
               {QStringLiteral("SELECT PARAMTEXT1, PARAMTEXT2, PARAMINT1, PARAMINT2 FROM ~JYVPARAM WHERE "
                               "PARAMNAME = ") +
                GetSQLString(kSmsParamName)});
    // Without a row the defaults of the struct are returned, with keyIn 1 and stored false. In a
    // row that exists, an unreadable PARAMINT2 gives 0 instead.
    SmsSettings settings;
    if (query->isEmpty())
        return settings;
    settings.smsKey = query->fieldByName(QStringLiteral("PARAMTEXT1")).value().toString();
    settings.recipientKey = query->fieldByName(QStringLiteral("PARAMTEXT2")).value().toString();
    settings.messageIn = intOr(query, "PARAMINT1", 0);
    settings.keyIn = intOr(query, "PARAMINT2", 0);
    settings.stored = true;
    return settings;
}

namespace {

// The columns whose values differ from those read, as "COLUMN=value".
QStringList changedColumns(const SmsSettings& s, const SmsSettings& asRead)
{
    // The result is joined with commas into the SET clause, so each entry must be a complete
    // assignment with its value already quoted by GetSQLString or GetSQLInt.
    QStringList columns;
    if (s.smsKey != asRead.smsKey)
        columns.append(QStringLiteral("PARAMTEXT1=") + GetSQLString(s.smsKey));
    if (s.recipientKey != asRead.recipientKey)
        columns.append(QStringLiteral("PARAMTEXT2=") + GetSQLString(s.recipientKey));
    if (s.messageIn != asRead.messageIn)
        columns.append(QStringLiteral("PARAMINT1=") + GetSQLInt(s.messageIn));
    if (s.keyIn != asRead.keyIn)
        columns.append(QStringLiteral("PARAMINT2=") + GetSQLInt(s.keyIn));
    return columns;
}

} // namespace

bool storeSmsSettings(AdoQuery* query, const SmsSettings& s, const SmsSettings& asRead)
{
    const QStringList changed = changedColumns(s, asRead);
    // An empty list may end the call only for a stored row, where the UPDATE would have no SET
    // clause. With no stored row the defaults must still be inserted, even if nothing differs from
    // them.
    if (asRead.stored && changed.isEmpty())
        return false;
    xQueryReset reset(query);
    DbTransaction transaction(query);
    if (asRead.stored) {
        ExecQryAdo(query, {QStringLiteral("UPDATE ~JYVPARAM SET ") + changed.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE PARAMNAME = ") + GetSQLString(kSmsParamName)});
    } else {
        // A row that was added by someone else since the reading is replaced here, so that the
        // INSERT does not leave two rows with the same PARAMNAME.
        ExecQryAdo(query, {QStringLiteral("DELETE FROM ~JYVPARAM ") + QStringLiteral("WHERE PARAMNAME = ") +
                           GetSQLString(kSmsParamName)});
        ExecQryAdo(query, {QStringLiteral("INSERT INTO ~JYVPARAM "),
                           QStringLiteral(
                               "(PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2, PARAMINT1, PARAMINT2)"),
                           QStringLiteral("VALUES(") + GetSQLString(kSmsParamName) + QStringLiteral(", 0, ") +
                               GetSQLString(s.smsKey) + QStringLiteral(", ") + GetSQLString(s.recipientKey) +
                               QStringLiteral(", ") + GetSQLInt(s.messageIn) + QStringLiteral(", ") +
                               GetSQLInt(s.keyIn) + QStringLiteral(")")});
    }
    transaction.commit();
    return true;
}

TDlgSMSEinstellungen::TDlgSMSEinstellungen(QWidget* parent, AdoQuery* query)
    : EditorDialogBase(parent, EditorFamily::SingleRecord, QStringLiteral("DlgSMSEinstellungen")),
      m_query(query)
{
    setWindowTitle(QStringLiteral("Quoran-SMS-Schnittstelle  (Einstellungen)"));
    auto* explanation = makeNamed<QLabel>(
        "labAnleitung",
        QStringLiteral(
            "Die E-Mail an die SMS-Schnittstelle geht an die Mobilnummer des Empfängers, ein @ und die "
            "Empfänger Kennung (die Mail-Domäne der Schnittstelle).<br>"
            "Die SMS Kennung hat die Form <b>#Key#Gold#</b>, gefolgt von der Telefonnummer des Benutzers "
            "und <b>#</b>: Key ist das Konto beim SMS-Anbieter, Gold die Produkt-Route des Anbieters."),
        this);
    explanation->setWordWrap(true);
    contentLayout()->addWidget(explanation);

    Edit_SMSKennung = makeNamed<QLineEdit>("Edit_SMSKennung", this);
    Edit_EmpfaengerKennung = makeNamed<QLineEdit>("Edit_EmpfaengerKennung", this);
    Edit_SMSKennung->setMinimumWidth(360);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("SMS Kennung:"), Edit_SMSKennung);
    form->addRow(QStringLiteral("Empfänger Kennung:"), Edit_EmpfaengerKennung);
    contentLayout()->addLayout(form);

    auto* groups = new QHBoxLayout;
    contentLayout()->addLayout(groups);
    rgSMSNachricht = radioGroup(QStringLiteral("rgSMSNachricht"), QStringLiteral("SMS Nachricht in: "));
    rgSMSKennung = radioGroup(QStringLiteral("rgSMSKennung"), QStringLiteral("SMS Kennung: "));
    // radioGroup returns only the button group; the box to be laid out is reached as the parent of
    // its first button.
    for (QButtonGroup* group : {rgSMSNachricht, rgSMSKennung})
        groups->addWidget(group->buttons().constFirst()->parentWidget());

    // A reference, so that reading fills m_asRead itself, the state save later compares with. If
    // the reading throws, m_asRead keeps its defaults and the controls below show those.
    SmsSettings& settings = m_asRead;
    try {
        settings = readSmsSettings(m_query);
    } catch (const DbError& e) {
        uiServices().messageDlg(
            dbErrorText(QStringLiteral("Die SMS-Einstellungen konnten nicht gelesen werden:"), e),
            MsgDlgType::Warning, mbOK);
        // After a failed reading stored is false although a row may exist; saving in this state
        // would delete that row and insert the values shown.
        markLoadFailed();
    }
    Edit_SMSKennung->setText(settings.smsKey);
    Edit_EmpfaengerKennung->setText(settings.recipientKey);
    checkRadioId(*rgSMSNachricht, settings.messageIn);
    checkRadioId(*rgSMSKennung, settings.keyIn);
    Edit_SMSKennung->setFocus();
}

QButtonGroup* TDlgSMSEinstellungen::radioGroup(const QString& name, const QString& caption)
{
    // The box takes the group's name with another prefix: "rgSMSNachricht" loses its first two
    // letters and becomes "grpSMSNachricht". The buttons append their index instead, as in
    // "rgSMSNachricht0".
    auto* box = makeNamed<QGroupBox>(QStringLiteral("grp") + name.mid(2), caption, this);
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    group->setObjectName(name);
    const QStringList items{QStringLiteral("E-Mail Betreff schreiben"),
                            QStringLiteral("E-Mail Text schreiben")};
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = makeNamed<QRadioButton>(name + QString::number(i), items.at(i), box);
        // The button's id is the value stored in PARAMINT1 or PARAMINT2, 0 for the subject and 1
        // for the text, so the order of the items must not change.
        group->addButton(radio, i);
        column->addWidget(radio);
    }
    return group;
}

bool TDlgSMSEinstellungen::fits(QLineEdit* edit, int width, const QString& label)
{
    // The limit counts UTF-16 units, and a text of exactly the given width still passes. On
    // failure the focus goes to the field at fault.
    if (edit->text().size() <= width)
        return true;
    uiServices().messageDlg(inputTooLongMessage(label, width), MsgDlgType::Error, mbOK);
    edit->setFocus();
    return false;
}

QString TDlgSMSEinstellungen::entered(QLineEdit* edit, const QString& asRead) const
{
    // Trimming an untouched text would make it differ from m_asRead and rewrite the column. A
    // stored "abc " left alone is returned with its blank; typed as "abcd " it becomes "abcd", in
    // the edit as well.
    if (m_asRead.stored && edit->text() == asRead)
        return asRead;
    edit->setText(edit->text().trimmed());
    return edit->text();
}

bool TDlgSMSEinstellungen::save()
{
    SmsSettings settings;
    settings.smsKey = entered(Edit_SMSKennung, m_asRead.smsKey);
    settings.recipientKey = entered(Edit_EmpfaengerKennung, m_asRead.recipientKey);
    // Trimmed again for the test, because entered returns an untouched text as stored, which may
    // consist of blanks only.
    if (settings.recipientKey.trimmed().isEmpty()) {
        uiServices().messageDlg(QStringLiteral("Sie haben keine Empfänger Kennung angegeben..."),
                                MsgDlgType::Error, mbOK);
        Edit_EmpfaengerKennung->setFocus();
        return false;
    }
    if (settings.smsKey.trimmed().isEmpty()) {
        uiServices().messageDlg(QStringLiteral("Sie haben keine SMS Kennung angegeben..."), MsgDlgType::Error,
                                mbOK);
        Edit_SMSKennung->setFocus();
        return false;
    }
    // Only changed texts are measured, so a stored text longer than the limit does not block a
    // change to another setting. The && also keeps fits from showing its message for an unchanged
    // field, and || stops after the first refusal.
    if ((settings.smsKey != m_asRead.smsKey &&
         !fits(Edit_SMSKennung, kSmsKeyWidth, QStringLiteral("SMS Kennung"))) ||
        (settings.recipientKey != m_asRead.recipientKey &&
         !fits(Edit_EmpfaengerKennung, kRecipientKeyWidth, QStringLiteral("Empfänger Kennung"))))
        return false;
    // Equal ids mean that message and key go to the same place, for example both 0, the subject.
    // This is a question and not a refusal: Yes abandons the save and leaves the dialog open, No
    // stores the settings as chosen. With 0 and 1 the question is skipped.
    if (rgSMSNachricht->checkedId() == rgSMSKennung->checkedId() &&
        uiServices().messageDlg(kSameTarget, MsgDlgType::Warning, mbYesNo) == mrYes)
        return false;
    settings.messageIn = rgSMSNachricht->checkedId();
    settings.keyIn = rgSMSKennung->checkedId();
    // The return value is not needed, since unchanged settings count as saved too. A DbError is
    // not caught here and passes on to the caller of save.
    storeSmsSettings(m_query, settings, m_asRead);
    return true;
}

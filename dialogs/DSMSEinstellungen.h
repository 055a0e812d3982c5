#pragma once

#include "dialogs/EditorDialogBase.h"

class AdoQuery;
class QButtonGroup;
class QLineEdit;

// The stored settings of the e-mail-to-SMS gateway (row "SMS_KENNUNG" / "0").
struct SmsSettings
{
    QString smsKey;       // PARAMTEXT1
    QString recipientKey; // PARAMTEXT2
    int messageIn = 0;    // PARAMINT1: 0 the mail's subject, 1 its text
    int keyIn = 1;        // PARAMINT2
    bool stored = false;  // read from a stored row (texts exactly as stored)
};

// Reads the row; the defaults when there is none. Throws DbError.
SmsSettings readSmsSettings(AdoQuery* query);
// Stores what differs from asRead: a stored row gets only the changed columns (a
// text left as read stays exactly as stored), a missing row is inserted whole, in
// one transaction. Returns whether anything was written. Throws DbError.
bool storeSmsSettings(AdoQuery* query, const SmsSettings& settings, const SmsSettings& asRead);

// The keys of the e-mail-to-SMS gateway and where the mail carries message and key.
class TDlgSMSEinstellungen : public EditorDialogBase
{
    Q_OBJECT

public:
    TDlgSMSEinstellungen(QWidget* parent, AdoQuery* query);

    QLineEdit* Edit_SMSKennung;
    QLineEdit* Edit_EmpfaengerKennung;
    QButtonGroup* rgSMSNachricht;
    QButtonGroup* rgSMSKennung;

protected:
    bool save() override;

private:
    QButtonGroup* radioGroup(const QString& name, const QString& caption);
    bool fits(QLineEdit* edit, int width, const QString& label);

    // The edit's text as the user left it: trimmed when typed, as read when untouched.
    QString entered(QLineEdit* edit, const QString& asRead) const;

    AdoQuery* m_query;
    SmsSettings m_asRead;
};

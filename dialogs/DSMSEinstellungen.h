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
};

// Reads the row; the defaults when there is none. Throws DbError.
SmsSettings readSmsSettings(AdoQuery* query);
// Replaces the row (delete, insert) in one transaction. Throws DbError.
void storeSmsSettings(AdoQuery* query, const SmsSettings& settings);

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

    AdoQuery* m_query;
};

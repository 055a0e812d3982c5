#pragma once

// The SMTP account entries (an account row with host, port and sender, and a row
// with the scrambled password) and the test mail through the mail sender.
#include "paramtree/DispatchTypes.h"

#include <optional>

namespace dispatch {

// When the input dialog's "Parameter löschen!" deletes the account row.
enum class SmtpDeleteButton
{
    Hidden,
    Always,
    OnlyWithoutHost, // acts only while the host field is empty
};

// What one SMTP account entry differs in.
struct SmtpAccount
{
    ParamKey account;             // PARAMTEXT1 host, PARAMINT1 port, PARAMTEXT2 sender, PARAMTEXT3 emptied
    ParamKey password;            // PARAMTEXT1 the password in the hex scrambled form
    QString prompt;               // labText
    bool companyInPrompt = false; // labText followed by " (" + company name + ")"
    bool ssl = false;             // the hint names SMTP/SSL
    QString portLabel = QStringLiteral("Port (Standard 25):");
    int defaultPort = 25;
    QString senderLabel = QStringLiteral("Absender:");
    SmtpDeleteButton deleteButton = SmtpDeleteButton::Always;
    // The password an older version kept in PARAMTEXT3 of the account row is offered first.
    bool passwordFromText3 = true;
    // Deleted after the account is stored (the older SQL-server mail setting).
    std::optional<ParamKey> alsoDeleted;
};

// Longest password the password row takes (four characters each in the hex form).
inline constexpr int kSmtpPasswordMaxLength = 25;

// True when the text has the hex scrambled form: groups of four, two digits and
// two hex digits each.
bool hasHexScrambledForm(const QString& text);
// The password shown for a stored one: unscrambled when it has the hex form.
QString storedSmtpPassword(const QString& stored);

// Messages of the checks before writing.
QString smtpPortMessage(const QString& typed);
QString smtpPasswordTooLongMessage();

// The input entry of an SMTP account: prefill, checks of port and password, and the
// account row, the password row and the extra delete written in one transaction. No
// journal row.
InputSpec smtpAccountEntry(const SmtpAccount& account);

// The SMTP account of the automatic e-mails (node 210), whose rows the test mail shows.
SmtpAccount automaticMailAccount();

// Starts the mail sender with a test mail for the logged-in user; a sender that
// cannot be started is reported with its reason. True when it was started.
bool startTestMail(EntryRun& run);
// The parameters the test mail starts the mail sender with.
QString testMailParameters(const QString& userShortName, int orderNumber);

// The input entry that shows an account's data with a recipient field and sends the
// test mail on OK (writes nothing).
InputSpec testMailEntry(const SmtpAccount& account);

} // namespace dispatch

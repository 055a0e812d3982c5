#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class AdoQuery;

// The register of running programs (KENNZ9) and the reminders sent to their users.

// The register, ordered by the Windows user.
QStringList activeUsersStatement();
// Empties the register; the running programs register themselves again.
QStringList resetUserTableStatement();

// The three reminders of the register's context menu.
enum class ReminderKind
{
    CloseQuoran,
    RestartWithUpdate,
    Restart,
};

struct ReminderText
{
    QString command;  // caption of the menu command
    QString question; // "[S]" takes the user
    QString subject;
    QString text;
    QString memo; // lines joined by CR LF
};

// The texts of a reminder sent by the administrator adminKurzname.
ReminderText reminderText(ReminderKind kind, const QString& adminKurzname);

// Writes the reminder as a task for user, due on the given day at "00:01". A repeated
// reminder is written again. Database errors raise DbError.
void sendReminder(AdoQuery* qry, ReminderKind kind, const QString& user, const QString& adminKurzname,
                  const QDate& today);

/*
 * Supplies the statements for the register of running programs and the texts of the reminders, and
 * stores a reminder as a task. reminderText() picks the texts for a kind and lets memo() build the
 * long body; sendReminder() passes the result to InsertWiedervorlage. The functions share no
 * state.
 */
#include "admin/CurrentUsersLogic.h"

#include "lib/suite/xTermineAdo.h"

#include <QDateTime>

namespace {

// Empty list entries become blank lines in the joined text; the last line gets no line break.
QString memo(const QString& first, const QString& second, const QString& adminKurzname)
{
    return QStringList{first,
                       second,
                       QString(),
                       QStringLiteral("With great respect"),
                       QString(),
                       QStringLiteral("Your friendly QUORAN-Admin ") + adminKurzname,
                       QStringLiteral("(I am watching you...)")}
        .join(QStringLiteral("\r\n"));
}

} // namespace

QStringList activeUsersStatement()
{
    return {QStringLiteral("Select * FROM ~KENNZ9 order by KENNZ")};
}

QStringList resetUserTableStatement()
{
    // The condition holds for every row, so the whole table is emptied.
    return {QStringLiteral("DELETE FROM ~KENNZ9 where 1=1")};
}

ReminderText reminderText(ReminderKind kind, const QString& adminKurzname)
{
    // Shared by both restart reminders, which differ in the menu caption and the second memo line.
    const QString restartQuestion =
        QStringLiteral("An [S] eine QUORAN-Erinnerung wg. QUORAN-Neustart schicken?");
    const QString restartSubject = QStringLiteral("Restart QUORAN please");
    const QString restartText =
        QStringLiteral("You are using an old version of QUORAN, restart QUORAN please.");
    const QString oldVersion = QStringLiteral("You are using an old version of QUORAN!");
    switch (kind) {
    case ReminderKind::CloseQuoran:
        return {QStringLiteral("An User Nachricht schicken, QUORAN zu beenden"),
                QStringLiteral("An \"[S]\" eine Erinnerung senden, QUORAN zu schließen?"),
                QStringLiteral("Bitte QUORAN schließen!"),
                QStringLiteral("QUORAN ist derzeit gesperrt, bitte QUORAN schließen!"),
                memo(QStringLiteral(
                         "QUORAN ist derzeit wegen Wartungsarbeiten gesperrt, bitte QUORAN schließen!"),
                     QStringLiteral("Du wirst benachrichtigt, wenn Du QUORAN wieder benutzen darfst."),
                     adminKurzname)};
    case ReminderKind::RestartWithUpdate:
        return {QStringLiteral("An User Nachricht schicken, QUORAN neu zu starten und Update auszuführen"),
                restartQuestion, restartSubject, restartText,
                memo(oldVersion, QStringLiteral("Please restart QUORAN, confirm and run the update."),
                     adminKurzname)};
    // Leaves the switch for the return below it, so the function also returns a text for a value
    // outside the enumeration.
    case ReminderKind::Restart:
        break;
    }
    return {QStringLiteral("An User Nachricht schicken, QUORAN neu zu starten"), restartQuestion,
            restartSubject, restartText,
            memo(oldVersion, QStringLiteral("Please restart QUORAN for the update to take effect."),
                 adminKurzname)};
}

void sendReminder(AdoQuery* qry, ReminderKind kind, const QString& user, const QString& adminKurzname,
                  const QDate& today)
{
    const ReminderText r = reminderText(kind, adminKurzname);
    // The date carries midnight and the time of day goes separately as text. Here text comes
    // before subject, the reverse of their order in ReminderText; both are strings, so a swap
    // would still compile. The caption and the question are not stored.
    InsertWiedervorlage(qry, user, adminKurzname, QDateTime(today, QTime(0, 0)), QStringLiteral("00:01"),
                        r.text, r.subject, QString(), 0, 0, 0, QString(), false, -1, r.memo, QString());
}

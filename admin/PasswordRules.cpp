/*
 * Decides whether a new password can be stored, answering with the message to show or an empty
 * string, and whether a typed old password matches the stored one.
 */
#include "admin/PasswordRules.h"

#include "lib/formats/Cp1252.h"
#include "lib/suite/xDecode.h"

#include <optional>

QString unstorablePasswordReason(const QString& newPassword)
{
    // Exactly 10 characters still pass; a longer password gets the length message even if it also
    // holds an unencodable character.
    if (newPassword.size() > kPasswortBreite)
        return QStringLiteral("Das Passwort darf höchstens %1 Zeichen lang sein.").arg(kPasswortBreite);
    bool encodable = false;
    cp1252::fromUnicode(newPassword, &encodable);
    const std::optional<QString> scrambled = PassVerschl(newPassword);
    if (!encodable || !scrambled || scrambled->contains(QChar(0)))
        return QStringLiteral("Das Passwort enthält ein Zeichen, das an dieser Stelle nicht gespeichert "
                              "werden kann.[LF]Bitte ein anderes Passwort eingeben!");
    return {};
}

bool oldPasswordMatches(const QString& stored, const QString& typed)
{
    if (storedPasswordIsEmpty(stored))
        return typed.isEmpty();
    return storedPasswordMatches(stored, typed);
}

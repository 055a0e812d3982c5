#pragma once

#include <QString>

// Width of JYVUSER.PASSWORT: the short scrambled form has one character per
// character typed, so a password may have at most this many.
inline constexpr int kPasswortBreite = 10;

// Why a new password cannot be stored in JYVUSER.PASSWORT; empty when it can.
// Refused are passwords longer than the column, characters outside the code page
// (they would scramble as '?') and passwords whose scrambled form holds a NUL
// character, which no SQL literal or text column keeps.
QString unstorablePasswordReason(const QString& newPassword);

// Whether the typed old password is the stored one: compared as the login compares
// (case-insensitive, blank padding on the stored side only); a user without a
// stored password has an empty old password.
bool oldPasswordMatches(const QString& stored, const QString& typed);

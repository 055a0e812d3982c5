#pragma once

#include <QString>

#include <optional>

// Reversible scrambling of stored passwords (shared with the suite's other programs,
// which must use the same two constants). Both pairs work on single-byte CP1252 text;
// characters outside the code page are scrambled as '?'.

// Hex form, four characters per password character: two random digits and the
// password byte XOR the fixed mask as two upper-case hex digits. Key is not used.
QString PassVerschl64(const QString& Str, quint8 Key = 0);
QString PassEntschl64(const QString& Str, quint8 Key = 0);

// Short form of the upper-cased text, one character per character. A text longer
// than 30 characters is refused (nullopt), which callers must tell from "".
std::optional<QString> PassVerschl(const QString& Str);
// The upper-cased password back; empty for a text longer than 30 characters.
QString PassEntschl(const QString& Str);

// Longest text the short form takes.
inline constexpr int kPassKurzMaxLaenge = 30;

// Whether a stored short-form password stands for none (empty or blanks only).
bool storedPasswordIsEmpty(QStringView stored);
// Whether a typed password scrambles to the stored short form. A CHAR column may
// have padded the stored form with blanks, never shortened it (a scrambled byte may
// itself be a blank, so the typed form is not trimmed). A character outside the code
// page would scramble as '?' and so never matches.
bool storedPasswordMatches(const QString& stored, const QString& typed);

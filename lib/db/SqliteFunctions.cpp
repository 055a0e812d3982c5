/*
 * Gives an open SQLite connection its own UPPER, registered through the C interface beneath the Qt
 * driver. SQLite then calls unicodeUpper for UPPER(x); it tries the byte-wise upperAscii first and
 * decodes to Unicode only when that meets a byte outside ASCII. The function belongs to the one
 * connection it was registered on, so another connection needs its own call.
 */
#include "lib/db/SqliteFunctions.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace {

// Plain ASCII text (the parameter keys) needs no Unicode tables; false for any other byte.
bool upperAscii(sqlite3_context* context, const char* text, int bytes)
{
    QByteArray out(text, bytes);
    for (char& c : out) {
        // No result has been set at this point, so the caller can start over with the Unicode
        // path.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    sqlite3_result_text(context, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
    return true;
}

void unicodeUpper(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched before its length: this call may convert the value to UTF-8, and
    // sqlite3_value_bytes then counts the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    if (upperAscii(context, text, bytes))
        return;
    const QString in = QString::fromUtf8(text, bytes);
    QString out;
    out.reserve(in.size());
    // Simple (one-to-one) case mapping per code point, as the servers' UPPER does.
    for (const char32_t ch : in.toUcs4()) {
        const char32_t up = QChar::toUpper(ch);
        if (QChar::requiresSurrogates(up)) {
            out.append(QChar(QChar::highSurrogate(up)));
            out.append(QChar(QChar::lowSurrogate(up)));
        } else {
            out.append(QChar(static_cast<char16_t>(up)));
        }
    }
    const QByteArray utf8 = out.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when the function returns.
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

bool registerSqliteUnicodeUpper(const QSqlDatabase& db)
{
    if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE") || !db.driver())
        return false;
    const QVariant handle = db.driver()->handle();
    // The cast below reads the stored pointer without a check, so the type name must match first.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* raw = *static_cast<sqlite3* const*>(handle.constData());
    if (!raw)
        return false;
    const int rc = sqlite3_create_function_v2(raw, "UPPER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              &unicodeUpper, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

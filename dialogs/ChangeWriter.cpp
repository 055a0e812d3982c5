/*
 * Writes single parameter values and skips those that are neither changed nor missing. Each
 * writing method asks due first and sets m_wrote only after its write has succeeded. One object
 * should serve a whole save, because it remembers which rows existed at the start.
 */
#include "dialogs/ChangeWriter.h"

#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibParamAdo.h"

void ChangeWriter::text(const QString& name, const QString& variant, int column, const QString& value,
                        bool changed)
{
    if (!due(name, variant, changed))
        return;
    switch (column) {
    case 1:
        ParamWriteText1(m_qry, name, variant, value);
        break;
    case 2:
        ParamWriteText2(m_qry, name, variant, value);
        break;
    // Every column other than 1 and 2 ends up in the third text.
    default:
        ParamWriteText3(m_qry, name, variant, value);
        break;
    }
    m_wrote = true;
}

void ChangeWriter::int1(const QString& name, const QString& variant, int value, bool changed)
{
    if (!due(name, variant, changed))
        return;
    // This call reports failure by its return value, so it is turned into the exception here.
    if (!SetParamInt1(m_qry, name, variant, value))
        throw DbError(m_qry->lastError());
    m_wrote = true;
}

void ChangeWriter::assign(const QString& name, const QString& variant, const QString& assignments,
                          bool changed)
{
    if (!due(name, variant, changed))
        return;
    ParamWriteParams(m_qry, name, variant, assignments);
    m_wrote = true;
}

bool ChangeWriter::due(const QString& name, const QString& variant, bool changed)
{
    // The line break keeps "A" with "BC" apart from "AB" with "C"; capitals make spellings that
    // differ only in case share one entry.
    const QString key = name.toUpper() + QLatin1Char('\n') + variant.toUpper();
    // The database is asked once per row, before its first write. For a missing row with two
    // unchanged values the remembered "false" lets both be written.
    auto found = m_stored.constFind(key);
    if (found == m_stored.constEnd())
        found = m_stored.insert(key, CheckParam(m_qry, name, variant));
    return changed || !found.value();
}

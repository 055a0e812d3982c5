/*
 * Reads query fields so that a null or closed query, a NULL field and a failed conversion are
 * treated alike, as no value. The xGet functions then return an empty text or 0, which a caller
 * cannot tell from a stored one; the xCheck functions return false instead.
 */
#include "lib/xBibFields.h"

#include "lib/DbError.h"
#include "lib/SqlDialect.h"
#include "lib/xBibQueryAdo.h"

namespace {

// Null when there is no open query. The callers use this outside their try blocks, so an error
// raised while looking up the name passes on to their caller.
AdoField* activeField(AdoQuery* Query, const QString& FeldName)
{
    if (!Query || !Query->active())
        return nullptr;
    return &Query->fieldByName(FeldName);
}

} // namespace

QString xGetFieldAsString(AdoQuery* Query, const QString& FeldName)
{
    AdoField* f = activeField(Query, FeldName);
    if (!f || f->isNull())
        return QString();
    try {
        return f->asString().trimmed();
    } catch (const FieldConversionError&) {
        return QString();
    }
}

int xGetFieldAsInteger(AdoQuery* Query, const QString& FeldName)
{
    AdoField* f = activeField(Query, FeldName);
    if (!f || f->isNull())
        return 0;
    try {
        return f->asInteger();
    } catch (const FieldConversionError&) {
        return 0;
    }
}

double xGetFieldAsFloat(AdoQuery* Query, const QString& FeldName)
{
    AdoField* f = activeField(Query, FeldName);
    if (!f || f->isNull())
        return 0.0;
    try {
        return f->asFloat();
    } catch (const FieldConversionError&) {
        return 0.0;
    }
}

bool xCheckFieldAsString(AdoQuery* DataSet, const QString& FeldName, QString& sErgebnis)
{
    sErgebnis.clear();
    AdoField* f = activeField(DataSet, FeldName);
    if (!f || f->isNull())
        return false;
    try {
        sErgebnis = f->asString().trimmed();
    } catch (const FieldConversionError&) {
        sErgebnis.clear();
        return false;
    }
    // A text of blanks only is trimmed to nothing and counts as no value.
    return !sErgebnis.isEmpty();
}

bool xCheckFieldAsInteger(AdoQuery* DataSet, const QString& FeldName, int& iErgebnis, bool bNullWert)
{
    AdoField* f = activeField(DataSet, FeldName);
    if (f && !f->isNull()) {
        try {
            iErgebnis = f->asInteger();
            return true;
        } catch (const FieldConversionError&) {
        }
    }
    // Without bNullWert iErgebnis keeps what the caller put in, so a default set beforehand
    // survives.
    if (bNullWert)
        iErgebnis = 0;
    return false;
}

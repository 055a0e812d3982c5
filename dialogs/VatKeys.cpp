/*
 * Turns stored VAT keys into grid texts and back, and writes the edits to ~JYVPARAM. loadVatKeys
 * keeps, beside the readable values, the SQL text of each column as read. parseVatKeys compares
 * the edited texts with those vatKeyCells makes from the keys read, and so tells typed cells from
 * untouched ones. saveVatKeys builds on that: a key whose key cell was left alone is updated in
 * its typed columns, the others are inserted after the stored rows not kept are deleted. The field
 * and column lists here follow the order of VatColumn, which is also the index into exactSql.
 */
#include "dialogs/VatKeys.h"

#include "lib/db/DbTransaction.h"
#include "lib/db/ExactSqlValue.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/NumberCell.h"
#include "lib/grid/TypedText.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/ProgramState.h"

#include <algorithm>
#include <map>

namespace {

const QString kMwst = QStringLiteral("Mwst");
const QString kSwitchName = QStringLiteral("BESTFUCALCMWST");
const QString kSwitchVariant = QStringLiteral("SATZ1UND2");
const QString kSwitchDescription = QStringLiteral("Mwst-Berechnung in Bestellfuss dynamisch");

// Nine digits at most keep toInt() within range, as 999999999 still fits an int. The limit to
// ASCII is needed because QChar::isDigit() also accepts the digits of other scripts. An empty
// text, a sign or a letter fails, so "-1" and "STD" are not keys.
bool isWholeNumber(const QString& text)
{
    return !text.isEmpty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

// The variants of the stored rows that the load reads as keys.
QStringList storedKeyVariants(AdoQuery* qry)
{
    OpenQryAdo(
        qry, {QStringLiteral("SELECT PARAMVARIANTE FROM ~JYVPARAM WHERE PARAMNAME=") + GetSQLString(kMwst)});
    // Collected into a list first, because saveVatKeys runs its deletes on this same query while
    // it walks the result.
    QStringList variants;
    for (; !qry->eof(); qry->next()) {
        const QString variant = qry->fieldByName(QStringLiteral("PARAMVARIANTE")).value().toString();
        // Only the test trims; the variant goes into the list as stored, so that the delete can
        // match it exactly, blanks included.
        if (isWholeNumber(variant.trimmed()))
            variants.append(variant);
    }
    qry->close();
    return variants;
}

QString dayNumberText(double dayNumber)
{
    return shortDateText(dateOfDayNumber(dayNumber));
}

// The column of the load's select behind each grid column.
const std::array<const char*, VatColumnCount>& loadedFields()
{
    // Must stay in the order of VatColumn: loadVatKeys appends one SQL text per entry, and that
    // position is how exactSql is looked up later. The last three names are aliases given in
    // vatKeySelect.
    static const std::array<const char*, VatColumnCount> fields{
        "PARAMVARIANTE",       "PARAMTEXT1",          "PARAMFLOAT1",
        "PARAMTEXT2",          "PARAMINT1",           "PARAMINT2",
        "ParamFloat2DatumVon", "ParamFloat3DatumBis", "ParamInt3_AusnahmeStSchl"};
    return fields;
}

// The keys of rows left as shown: a typed key must not take one of them.
std::map<int, int> keysAsRead(const QList<QStringList>& rows, const QList<VatKey>& read)
{
    // Filled before the rows are parsed, so that a key typed in an upper row also collides with an
    // untouched row further down. For two untouched rows with the same number, such as stored "7"
    // and "07", emplace keeps the first.
    std::map<int, int> rowOfKey;
    for (int row = 0; row < rows.size() && row < read.size(); ++row)
        if (rows.at(row) == vatKeyCells(read.at(row)))
            rowOfKey.emplace(read.at(row).key, row);
    return rowOfKey;
}

// The values of the cells left as shown are the ones read, stored again exactly.
void keepVatCellsAsRead(VatKey& vat, const QStringList& cells, const VatKey& before)
{
    // The shown text can hold less than the stored value, for instance a day number with a
    // fraction shown as a plain date. Parsing such a text again would change a cell nobody
    // touched, so the value read is paired with its column here.
    keepCellsAsRead(vat, cells, vatKeyCells(before), before, shownAt(VatKeyColumn, &VatKey::variant),
                    shownAt(VatDescriptionColumn, &VatKey::description),
                    shownAt(VatRateColumn, &VatKey::rate), shownAt(VatAccountColumn, &VatKey::account),
                    shownAt(VatFromColumn, &VatKey::dayFrom), shownAt(VatToColumn, &VatKey::dayTo));
}

// Whether a key is stored under the variant it was read with (its key cell left as shown).
bool keyAsRead(const VatKey& key)
{
    // Both parts are needed: the variant names the row to update, and the SQL text in the key
    // column shows that the key cell was not retyped. value() gives an empty text for a missing
    // index, so a new key with an empty exactSql answers false.
    return !key.variant.isEmpty() && !key.exactSql.value(VatKeyColumn).isEmpty();
}

} // namespace

const char* const kPurchaseStandardQuestion =
    "ACHTUNG: Fehler bei den Standard-Einstellungen der Mwst. für Bestellungen!\r\n\r\n\r\nFEHLER: Der 1. "
    "Mwst.Satz für Bestellungen ist identisch mit dem 2. Mwst.Satz für Bestellungen.\r\nDies führt zu "
    "schweren Fehlern beim Bestellungs-Fuß: Der Betrag wird doppelt berechnet[LF](Aktuell ist der "
    "eingestellte Mwst.Satz für beide [S]).\r\n\r\n\r\nWollen Sie jetzt die Zuordnung der Mwst.-Sätze "
    "korrigieren?\r\n";
const char* const kPurchaseStandardWarning = "WARNUNG: Dieser Vorgang wurde protokolliert.[LF]";

QStringList vatColumnTitles()
{
    return {QStringLiteral("Mwst.Schl."),
            QStringLiteral("Bezeichnung"),
            QStringLiteral("%-Satz"),
            QStringLiteral("Konto"),
            QStringLiteral("Fibu-StSchl."),
            QStringLiteral("Sort"),
            QStringLiteral("Ausnahme Dat.von"),
            QStringLiteral("Ausnahme Dat.bis"),
            QStringLiteral("Ausnahme Mwst.-Schl.")};
}

// These texts are also the yardstick for "left as shown" in parseVatKeys. A grid filled with any
// other format would make untouched cells count as typed.
QStringList vatKeyCells(const VatKey& key)
{
    return {QString::number(key.key),         key.description,
            numberCellText(key.rate),         key.account,
            QString::number(key.taxKey),      QString::number(key.sort),
            dayNumberText(key.dayFrom),       dayNumberText(key.dayTo),
            QString::number(key.exceptionKey)};
}

// Goes through the rows from top to bottom and stops at the first row with a problem, returning
// that problem and no keys. The keys read are matched by row index, so the grid rows must still be
// in the order in which they were loaded; rows beyond the end of read count as new.
VatKeysParsed parseVatKeys(const QList<QStringList>& rows, const QList<VatKey>& read)
{
    const QStringList titles = vatColumnTitles();
    VatKeysParsed parsed;
    std::map<int, int> rowOfKey = keysAsRead(rows, read);
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& cells = rows.at(row);
        const VatKey* before = row < read.size() ? &read.at(row) : nullptr;
        if (before && cells == vatKeyCells(*before)) {
            // The copy carries the variant and all SQL texts from the load, so vatKeyUpdate later
            // finds nothing to set. Skipping the checks lets a stored key above 99 stay in an
            // untouched row.
            VatKey vat = *before;
            vat.unchanged = true;
            parsed.keys.append(vat);
            continue;
        }
        const QString keyText = cells.value(VatKeyColumn).trimmed();
        // Clearing the key cell of a stored row thus deletes it on save: its variant is missing
        // from the keys passed on, so it is not among those kept.
        if (keyText.isEmpty())
            continue; // a row without a key is not stored
        GridRowReader reader(cells, row, titles);
        const NumberCellInput typedKey =
            readNumberCell(keyText, NumberCellSpec{true, 0, kVatKeyRows - 1}, titles.value(VatKeyColumn));
        const std::optional<int> key =
            typedKey.ok ? std::optional<int>(typedKey.value.toInt()) : std::optional<int>();
        if (!key) {
            // Row indexes count from 0 and the message from 1: if 7 is typed in the first row
            // while the untouched tenth row holds key 7, the message names Zeile 10.
            reader.refuse(VatKeyColumn, typedKey.message, false);
        } else if (const auto seen = rowOfKey.find(*key); seen != rowOfKey.end() && seen->second != row) {
            reader.refuse(VatKeyColumn,
                          QStringLiteral("Der Mwst.-Schlüssel %1 steht schon in Zeile %2; jeder Schlüssel "
                                         "darf nur einmal vorkommen.")
                              .arg(*key)
                              .arg(seen->second + 1),
                          false);
        }
        VatKey vat;
        vat.key = key.value_or(0);
        vat.description = reader.text(VatDescriptionColumn, QStringLiteral("PARAMTEXT1"));
        vat.rate = reader.exactDecimal(VatRateColumn);
        vat.account = reader.text(VatAccountColumn, QStringLiteral("PARAMTEXT2"));
        vat.taxKey = reader.integer(VatTaxKeyColumn);
        vat.sort = reader.integer(VatSortColumn);
        vat.dayFrom = reader.dayNumber(VatFromColumn);
        vat.dayTo = reader.dayNumber(VatToColumn);
        vat.exceptionKey = reader.integer(VatExceptionKeyColumn);
        // Has to follow the parsing above, since it puts the values read back over the parsed ones
        // in the untouched cells.
        if (before)
            keepVatCellsAsRead(vat, cells, *before);
        if (reader.problem()) {
            parsed.keys.clear();
            parsed.problem = reader.problem();
            return parsed;
        }
        // Registers the key for the rows below, so the second of two typed duplicates is the one
        // refused.
        rowOfKey.emplace(vat.key, row);
        parsed.keys.append(vat);
    }
    return parsed;
}

QStringList vatKeySelect()
{
    return {
        QStringLiteral(
            "SELECT PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,PARAMFLOAT1,PARAMINT1,PARAMINT2,"),
        QStringLiteral("PARAMFLOAT2 as ParamFloat2DatumVon,PARAMFLOAT3 as ParamFloat3DatumBis,PARAMINT3 as "
                       "ParamInt3_AusnahmeStSchl"),
        QStringLiteral("FROM ~JYVPARAM where PARAMNAME=") + GetSQLString(kMwst),
        QStringLiteral("ORDER BY PARAMINT2,PARAMVARIANTE")};
}

// Also used for a stored row whose key was retyped, for instance from 5 to 6. Its untouched cells
// then still bring their SQL text as read, while the typed ones use the literal made from the
// parsed value.
QStringList vatKeyInsert(const VatKey& key)
{
    const QString comma = QStringLiteral(",");
    return {
        QStringLiteral(
            "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMFLOAT1,PARAMTEXT2,PARAMINT1,"),
        QStringLiteral("PARAMINT2,PARAMFLOAT2,PARAMFLOAT3,PARAMINT3)"),
        QStringLiteral("VALUES(") + GetSQLString(kMwst) + comma,
        columnSql(key.exactSql, VatKeyColumn, GetSQLString(QString::number(key.key))) + comma,
        columnSql(key.exactSql, VatDescriptionColumn, GetSQLString(key.description)) + comma,
        columnSql(key.exactSql, VatRateColumn, exactNumberLiteral(key.rate)) + comma,
        columnSql(key.exactSql, VatAccountColumn, GetSQLString(key.account)) + comma,
        columnSql(key.exactSql, VatTaxKeyColumn, GetSQLInt(key.taxKey)) + comma,
        columnSql(key.exactSql, VatSortColumn, GetSQLInt(key.sort)) + comma,
        columnSql(key.exactSql, VatFromColumn, GetSQLFloat(key.dayFrom)) + comma,
        columnSql(key.exactSql, VatToColumn, GetSQLFloat(key.dayTo)) + comma,
        columnSql(key.exactSql, VatExceptionKeyColumn, GetSQLInt(key.exceptionKey)),
        QStringLiteral(")")};
}

QStringList vatKeyUpdate(const VatKey& key)
{
    if (!keyAsRead(key))
        return {};
    // The first entry is an empty placeholder that keeps the indexes equal to VatColumn; the loop
    // below starts at the description because the key itself is not changed here.
    const std::array<QString, VatColumnCount> typed{QString(),
                                                    GetSQLString(key.description),
                                                    exactNumberLiteral(key.rate),
                                                    GetSQLString(key.account),
                                                    GetSQLInt(key.taxKey),
                                                    GetSQLInt(key.sort),
                                                    GetSQLFloat(key.dayFrom),
                                                    GetSQLFloat(key.dayTo),
                                                    GetSQLInt(key.exceptionKey)};
    static const std::array<const char*, VatColumnCount> columns{
        "PARAMVARIANTE", "PARAMTEXT1",  "PARAMFLOAT1", "PARAMTEXT2", "PARAMINT1",
        "PARAMINT2",     "PARAMFLOAT2", "PARAMFLOAT3", "PARAMINT3"};
    QStringList sets;
    // An empty SQL text marks a typed cell. If only the rate of a key was edited, the single
    // assignment is PARAMFLOAT1, and the other columns of the row are left out of the statement.
    for (int column = VatDescriptionColumn; column < VatColumnCount; ++column)
        if (key.exactSql.value(column).isEmpty())
            sets.append(QString::fromLatin1(columns.at(column)) + QLatin1Char('=') + typed.at(column));
    if (sets.isEmpty())
        return {};
    // The row is found by the variant as stored, not by the number: a row stored as "07" has key
    // 7, and a search for "7" would be a search for a different text.
    return {QStringLiteral("UPDATE ~JYVPARAM SET ") + sets.join(QLatin1Char(',')),
            QStringLiteral("WHERE PARAMNAME=") + GetSQLString(kMwst) + QStringLiteral(" AND PARAMVARIANTE=") +
                GetSQLStringExact(key.variant)};
}

QList<VatKey> loadVatKeys(AdoQuery* qry)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, vatKeySelect());
    QList<VatKey> keys;
    // Rows whose variant is not a plain number are passed over, so they neither appear in the grid
    // nor count as keys to delete.
    for (; !qry->eof(); qry->next()) {
        const QString variant = xGetFieldAsString(qry, QStringLiteral("PARAMVARIANTE"));
        if (!isWholeNumber(variant))
            continue;
        VatKey key;
        key.key = variant.toInt();
        key.description = xGetFieldAsString(qry, QStringLiteral("PARAMTEXT1"));
        key.rate = qry->fieldByName(QStringLiteral("PARAMFLOAT1")).value();
        key.account = xGetFieldAsString(qry, QStringLiteral("PARAMTEXT2"));
        key.taxKey = xGetFieldAsInteger(qry, QStringLiteral("PARAMINT1"));
        key.sort = xGetFieldAsInteger(qry, QStringLiteral("PARAMINT2"));
        key.dayFrom = xGetFieldAsFloat(qry, QStringLiteral("ParamFloat2DatumVon"));
        key.dayTo = xGetFieldAsFloat(qry, QStringLiteral("ParamFloat3DatumBis"));
        key.exceptionKey = xGetFieldAsInteger(qry, QStringLiteral("ParamInt3_AusnahmeStSchl"));
        // The raw field text, kept apart from the number because the update and the list of kept
        // rows in saveVatKeys need the stored spelling.
        key.variant = qry->fieldByName(QStringLiteral("PARAMVARIANTE")).value().toString();
        for (const char* field : loadedFields())
            key.exactSql.append(exactSqlValue(qry->fieldByName(QString::fromLatin1(field)).value()));
        keys.append(key);
    }
    return keys;
}

bool readPurchaseFooterSwitch(AdoQuery* qry)
{
    xQueryReset reset(qry);
    return CheckParam(qry, kSwitchName, kSwitchVariant);
}

void saveVatKeys(AdoQuery* qry, const QList<VatKey>& keys, bool purchaseFooterSwitch, bool switchAsRead,
                 bool writeKeys)
{
    // Declared before the transaction and so destroyed after it: when a statement throws, the
    // rollback comes first.
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    if (purchaseFooterSwitch != switchAsRead) {
        // The old row goes in either case, so switching on leaves one fresh row and switching off
        // leaves none. If the switch is as read, its row is not touched.
        DeleteParam(qry, kSwitchName, kSwitchVariant);
        if (purchaseFooterSwitch)
            xParamWriteOnly(qry, kSwitchName, kSwitchVariant, kSwitchDescription);
    }
    if (writeKeys) {
        // Every key the load reads goes, also one stored as "07" or above 99, except
        // the keys whose key was left as read: their rows stay and get the values typed.
        QStringList kept;
        for (const VatKey& key : keys)
            if (keyAsRead(key))
                kept.append(key.variant);
        // Reads the stored variants afresh within the transaction instead of relying on the
        // earlier load. The deletes must come before the inserts: if key 5 was cleared in one row
        // and typed in another, the old row "5" has to be gone before the new one is stored.
        for (const QString& variant : storedKeyVariants(qry))
            if (!kept.contains(variant))
                ExecQryAdo(qry,
                           {QStringLiteral("DELETE FROM ~JYVPARAM WHERE PARAMNAME=") + GetSQLString(kMwst) +
                            QStringLiteral(" AND PARAMVARIANTE = ") + GetSQLStringExact(variant)});
        for (const VatKey& key : keys) {
            if (!keyAsRead(key))
                ExecQryAdo(qry, vatKeyInsert(key));
            else if (const QStringList update = vatKeyUpdate(key); !update.isEmpty())
                ExecQryAdo(qry, update);
        }
    }
    // The only way to keep the changes; an exception from any statement above skips it, and the
    // transaction's destructor rolls everything back.
    transaction.commit();
}

const std::array<VatStandard, 4>& vatStandards()
{
    // Each entry ties a button and its label to the variant and description written to the
    // database, and by a member pointer to the ProgramState field that holds the key in use. One
    // routine can therefore serve all four by working on an entry.
    static const std::array<VatStandard, 4> standards{{
        {"btnStandardMiete", "labAktuellMiete", "Standard für &MIETE", "STD", "Standard-Mwst.Satz",
         "Wollen Sie diesen Mwst.Satz \"[S]\" jetzt wirklich als Standard für MIETE verwenden?",
         &ProgramState::iStandMwstKennz},
        {"btnStandardVerkauf", "labAktuellVerkauf", "Standard für &VERKAUF", "STDVERK",
         "Standard-Mwst.Satz Verkauf",
         "Wollen Sie diesen Mwst.Satz \"[S]\" jetzt wirklich als Standard für VERKAUF verwenden?",
         &ProgramState::iStandMwstKennzVerk},
        {"btnStandardBest1", "labAktuellBest1", "1. Mwst.Satz für Bestellungen", "STDBEST1",
         "Standard-Mwst.Satz 1 f. Bestellungen",
         "Wollen Sie diesen Mwst.Satz \"[S]\" jetzt wirklich als Standard 1 für Bestellungen verwenden?",
         &ProgramState::iStandMwstKennzBest1},
        {"btnStandardBest2", "labAktuellBest2", "2. Mwst.Satz für Bestellungen", "STDBEST2",
         "Standard-Mwst.Satz 2 f. Bestellungen",
         "Wollen Sie diesen Mwst.Satz \"[S]\" jetzt wirklich als Standard 2 für Bestellungen verwenden?",
         &ProgramState::iStandMwstKennzBest2},
    }};
    return standards;
}

void writeVatStandard(AdoQuery* qry, const VatStandard& standard, int key)
{
    ParamWriteParams(qry, QStringLiteral("MWST"), QString::fromUtf8(standard.variant),
                     QStringLiteral("PARAMINT1=") + GetSQLInt(key) + QStringLiteral(",BESCHREIBUNG=") +
                         GetSQLString(QString::fromUtf8(standard.description)));
}

bool purchaseStandardsConflict(const ProgramState& state)
{
    // Two unset standards, 0 and 0, are no conflict; 3 and 3 are one, 3 and 4 are not.
    return state.iStandMwstKennzBest1 == state.iStandMwstKennzBest2 && state.iStandMwstKennzBest1 != 0;
}

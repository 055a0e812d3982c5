/*
 * Loads and stores the company texts, form languages, report engines and form titles kept as
 * parameters, and supplies the fixed lists behind them. The lists set the order: an entry of
 * Settings belongs to the list entry at the same position. load reads the languages before the
 * titles, because titles are looked up by language code. save takes the edited settings and those
 * first shown, refuses codes that would mix up titles, and hands each value to the writer with a
 * flag telling whether it changed. The last functions describe the form texts and build their
 * query.
 */
#include "dialogs/FormTextSettings.h"

#include "dialogs/ChangeWriter.h"

#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/xBibMessages.h"

#include <stdexcept>

namespace formtexts {

namespace {

const QString kLanguageParam = QStringLiteral("FormSprachen");
const QString kReportParam = QStringLiteral("RptVersion");
const QString kCompanyVariant = QStringLiteral("1");

// Rental is area 2 of GetFormularTitel, sale area 1.
constexpr int kAreaRental = 2;
constexpr int kAreaSale = 1;

QString text(const char* s)
{
    // The tables below hold plain char literals; they are decoded as UTF-8 so that umlauts in
    // captions survive.
    return QString::fromUtf8(s);
}

} // namespace

const QList<CompanyText>& companyTexts()
{
    // Built on the first call and then reused. Settings::company follows this order, so inserting
    // a row shifts the index of those after it in load and save alike.
    static const QList<CompanyText> texts{
        {"FirmaName1", "Firmenname &1:", true, ""},
        {"FirmaName2", "Firmenname &2:", false, ""},
        {"FirmaName3", "Firmenname &3:", false, ""},
        {"FirmaStr", "&Strasse:", true, ""},
        {"FirmaPLZ", "&PLZ/Ort", true, ""},
        {"FirmaOrt", "", true, ""},
        {"FirmaLand", "Land:", true, ""},
        {"FirmaTel", "&Telefon:", false, ""},
        {"FirmaFax", "Telefa&x:", false, ""},
        {"FirmaEMail", "&E-Mail:", false, ""},
        {"FirmaInternet", "&Internet:", false, ""},
        {"FirmaAbszeile", "Absenderzeile:", false, ""},
        {"FirmaFuss1", "F&usstext 1:", false, ""},
        {"FirmaFuss2", "Fusstext 2:", false, ""},
        {"FirmaFuss3", "Fusstext 3:", false, ""},
        {"FirmaFuss4", "Fusstext 4:", false, ""},
        {"FirmaFuss5", "Fusstext 5:", false, ""},
        {"FirmaFuss6", "Fusstext 6:", false, ""},
        {"FirmaFuss7", "Fusstext 7:", false, ""},
        {"FirmaFuss8", "Fusstext 8:", false, ""},
        {"FirmaFuss9", "Fusstext 9:", false, ""},
        {"FirmaFuss10", "Fusstext 10:", false, ""},
        {"IDNummer", "UStID/Mwst-Nr:", false, "Umsatzsteuer-ID (EU) bzw. MWST-Nummer (Schweiz)"},
    };
    return texts;
}

const QList<TitleKind>& titleKinds()
{
    // The first number is the kind passed to GetFormularTitel and differs from the position: the
    // third entry has kind 4. Settings::titles is indexed by position, never by kind.
    static const QList<TitleKind> kinds{
        {0, "TitelAng", "Angebot", false},          {1, "TitelAuf", "Auftrag", false},
        {4, "TitelLiefSch", "Lieferschein", false}, {8, "TitelBestA", "Bestell-Anfrage", false},
        {5, "TitelBest", "Bestellung", false},      {2, "TitelRech", "Rechnung", false},
        {3, "TitelGut", "Gutschrift", false},       {9, "TitelStor", "Storno", false},
        {6, "TitelMahn", "Mahnung", false},         {7, "TitelWAuf", "Werkstatt", true},
    };
    return kinds;
}

const QList<ReportKind>& reportKinds()
{
    static const QList<ReportKind> kinds{
        {"ANG", "Angebot:"},
        {"AUF", "Auftrag:"},
        {"LAD", "Lade-/Packliste:"},
        {"LS", "Lieferschein:"},
        {"BESTA", "Bestell-Anfragen:"},
        {"BEST", "Bestellungen:"},
        {"RECH", "Rechnungen:"},
        {"GUT", "Gutschriften:"},
        {"MAHN", "Mahnungen:"},
        {"WRKST", "Werkstatt-Aufträge:"},
        {"FERTAUFTR", "Fertigungs-Auftrag;"},
        {"ARTIKEL", "Artikel-Listen:"},
        {"KONTAKTE", "Kontakte-Listen:"},
        {"SETS", "Set-Listen:"},
        {"AUFTRLIST", "Auftrags-Listen:"},
        {"BESTLIST", "Bestell-Listen:"},
        {"FAKTLIST", "Faktura-Listen:"},
        {"WERKLIST", "Werkstatt-Listen:"},
        {"ALLLIST", "Allgemeine Listen:"},
        {"LAGPROT", "Lagerprotokoll:"},
        {"ARTETI", "Artikel-Etiketten:"},
        {"TYPENSCHILD", "Fertigung Typenschilder:"},
    };
    return kinds;
}

const QStringList& defaultLanguages()
{
    // load takes the entry at slot - 1 as fallback, so there must be one code for each slot.
    static const QStringList codes{"D", "E", "F", "H", "I", "N", "P", "X", "Y"};
    return codes;
}

QString languageVariant(int slot)
{
    // Three slots share one variant: slots 1 to 3 give "1", slot 4 gives 6 / 3 = "2", slot 9 gives
    // 11 / 3 = "3".
    return QString::number((slot + 2) / 3);
}

int languageColumn(int slot)
{
    // The place within the variant, 1 to 3: slot 4 gives 3 % 3 + 1 = 1 and slot 9 gives 8 % 3 + 1
    // = 3.
    return (slot - 1) % 3 + 1;
}

Title loadTitle(AdoQuery* qry, const TitleKind& kind, const QString& language)
{
    Title title;
    title.rental = GetFormularTitel(qry, kind.kind, kAreaRental, language);
    // A one-column kind has no sale title; the field keeps its initial value, and writeTitles
    // skips it too.
    if (!kind.oneColumn)
        title.sale = GetFormularTitel(qry, kind.kind, kAreaSale, language);
    return title;
}

Settings load(AdoQuery* qry)
{
    Settings settings;
    for (const CompanyText& company : companyTexts())
        settings.company.append(GetParamText1(qry, text(company.name), kCompanyVariant, QString()));
    // Slots count from 1 here because the variant and column formulas expect that; the lists are
    // indexed from 0.
    for (int slot = 1; slot <= kLanguageSlots; ++slot) {
        const QString variant = languageVariant(slot);
        const QString fallback = defaultLanguages().at(slot - 1);
        QString code;
        // Each column is a separate text field of the same parameter row, hence the three getters.
        switch (languageColumn(slot)) {
        case 1:
            code = GetParamText1(qry, kLanguageParam, variant, fallback);
            break;
        case 2:
            code = GetParamText2(qry, kLanguageParam, variant, fallback);
            break;
        default:
            code = GetParamText3(qry, kLanguageParam, variant, fallback);
            break;
        }
        // Codes are held in upper case, so a stored "d" is shown, and its titles are looked up, as
        // "D".
        settings.languages.append(code.toUpper());
    }
    for (const ReportKind& report : reportKinds())
        settings.engines.append(GetParamInt1(qry, kReportParam, text(report.code), 0));
    for (const TitleKind& kind : titleKinds()) {
        std::array<Title, kLanguageSlots> titles;
        // Must follow the language loop, as the codes read there are the keys of the titles.
        for (int slot = 0; slot < kLanguageSlots; ++slot)
            titles[slot] = loadTitle(qry, kind, settings.languages.at(slot));
        settings.titles.append(titles);
    }
    return settings;
}

QString languageProblem(const QStringList& languages, int* slot)
{
    for (int i = 0; i < languages.size(); ++i) {
        // The length is measured untrimmed, so surrounding blanks count against the width.
        if (languages.at(i).size() > kLanguageCodeWidth) {
            if (slot)
                *slot = i + 1;
            return inputTooLongMessage(QStringLiteral("Sprachkennzeichen %1").arg(i + 1), kLanguageCodeWidth);
        }
    }
    // The titles of a slot are stored under its code: a code in two slots would
    // store the titles of both in one row.
    for (int i = 0; i < languages.size(); ++i) {
        // Compared trimmed and in upper case, so " d" and "D" count as the same code.
        const QString code = languages.at(i).trimmed().toUpper();
        // Several empty codes are let through here; emptyCodeTitleProblem decides about them by
        // the titles typed.
        if (code.isEmpty())
            continue;
        for (int j = i + 1; j < languages.size(); ++j) {
            if (languages.at(j).trimmed().toUpper() != code)
                continue;
            // Reports the later of the two slots, counted from 1. With "D" in slots 1 and 4 the
            // caller gets 4.
            if (slot)
                *slot = j + 1;
            return QStringLiteral("Das Sprachkennzeichen \"%1\" steht in Sprache %2 und in Sprache %3.\r\n"
                                  "Jedes Sprachkennzeichen darf nur einmal vorkommen, sonst werden die "
                                  "Formular-Titel beider Sprachen unter demselben Kennzeichen gespeichert.")
                .arg(languages.at(j).trimmed())
                .arg(i + 1)
                .arg(j + 1);
        }
    }
    return {};
}

namespace {

bool titlesTyped(const Settings& settings, const Settings& shown, int slot)
{
    // Stops at the shorter of the two lists, so a missing entry counts as unchanged.
    for (int k = 0; k < settings.titles.size() && k < shown.titles.size(); ++k) {
        const Title& title = settings.titles.at(k).at(slot);
        const Title& before = shown.titles.at(k).at(slot);
        if (title.rental != before.rental || title.sale != before.sale)
            return true;
    }
    return false;
}

} // namespace

QString emptyCodeTitleProblem(const Settings& settings, const Settings& shown, int* slot)
{
    QList<int> uncoded;
    for (int i = 0; i < settings.languages.size(); ++i)
        if (settings.languages.at(i).trimmed().isEmpty())
            uncoded.append(i);
    // One slot without a code is unambiguous, since no other slot shares its empty key.
    if (uncoded.size() < 2)
        return {};
    // Uncoded slots with untouched titles are passed over, so leaving several languages unused
    // does not block saving.
    for (const int typed : uncoded) {
        if (!titlesTyped(settings, shown, typed))
            continue;
        // Names another uncoded slot for the message: with slots 3 and 6 uncoded, titles typed in
        // 6 name 3 as the other, and titles typed in 3 name 6.
        const int other = typed == uncoded.first() ? uncoded.at(1) : uncoded.first();
        if (slot)
            *slot = typed + 1;
        return QStringLiteral("Sprache %1 und Sprache %2 haben kein Sprachkennzeichen.\r\n"
                              "Die Formular-Titel von Sprache %1 können so nicht gespeichert werden: sie "
                              "stünden unter demselben leeren Kennzeichen wie die von Sprache %2. Bitte "
                              "tragen Sie zuerst ein Sprachkennzeichen ein.")
            .arg(typed + 1)
            .arg(other + 1);
    }
    return {};
}

namespace {

void writeCompanyTexts(ChangeWriter& writer, const Settings& settings, const Settings& shown)
{
    for (int i = 0; i < companyTexts().size(); ++i) {
        const QString& value = settings.company.at(i);
        // Compared by position, so both Settings must hold an entry for each company text, as load
        // produces them.
        writer.text(text(companyTexts().at(i).name), kCompanyVariant, 1, value, value != shown.company.at(i));
    }
}

void writeLanguages(ChangeWriter& writer, const Settings& settings, const Settings& shown)
{
    for (int slot = 1; slot <= kLanguageSlots; ++slot) {
        const QString& code = settings.languages.at(slot - 1);
        // Uses the same slot formulas as load, so slot 5 goes back to variant 2, column 2, where
        // it was read.
        writer.text(kLanguageParam, languageVariant(slot), languageColumn(slot), code,
                    code != shown.languages.at(slot - 1));
    }
}

void writeEngines(ChangeWriter& writer, const Settings& settings, const Settings& shown)
{
    for (int i = 0; i < reportKinds().size(); ++i) {
        const int engine = settings.engines.at(i);
        writer.int1(kReportParam, text(reportKinds().at(i).code), engine, engine != shown.engines.at(i));
    }
}

// The titles of a slot go under the slot's code: under a changed code both are written.
void writeTitles(ChangeWriter& writer, const Settings& settings, const Settings& shown)
{
    for (int k = 0; k < titleKinds().size(); ++k) {
        const TitleKind& kind = titleKinds().at(k);
        const QString name = text(kind.paramName);
        for (int slot = 0; slot < kLanguageSlots; ++slot) {
            const QString& language = settings.languages.at(slot);
            // If a slot changes from "D" to "K", its titles of every kind are flagged as changed
            // even when their texts are the same, because they have to exist under "K".
            const bool moved = language != shown.languages.at(slot);
            const Title& title = settings.titles.at(k).at(slot);
            const Title& before = shown.titles.at(k).at(slot);
            writer.text(name, language, 1, title.rental, moved || title.rental != before.rental);
            // Column 1 carries the rental title and column 2 the sale title.
            if (!kind.oneColumn)
                writer.text(name, language, 2, title.sale, moved || title.sale != before.sale);
        }
    }
}

} // namespace

bool save(AdoQuery* qry, const Settings& settings, const Settings& shown)
{
    // Both checks run before the transaction starts, so refused input leaves the database
    // untouched. The message travels as UTF-8 in the exception, the encoding in which okAction
    // decodes it.
    if (const QString problem = languageProblem(settings.languages); !problem.isEmpty())
        throw std::invalid_argument(problem.toStdString());
    if (const QString problem = emptyCodeTitleProblem(settings, shown); !problem.isEmpty())
        throw std::invalid_argument(problem.toStdString());
    // One transaction spans all four groups: an exception from any writer skips the commit, so
    // codes are not committed without their titles.
    DbTransaction transaction(qry);
    ChangeWriter writer(qry);
    writeCompanyTexts(writer, settings, shown);
    writeLanguages(writer, settings, shown);
    writeEngines(writer, settings, shown);
    writeTitles(writer, settings, shown);
    transaction.commit();
    return writer.wrote();
}

const QStringList& formNames()
{
    static const QStringList names{"Angebot",
                                   "Auftrag",
                                   "Rechnung",
                                   "Gutschrift",
                                   "Anzahlungsrechnung",
                                   "Bestellung-Anfrage",
                                   "Bestellung-Auftrag",
                                   "Lieferschein"};
    return names;
}

QStringList areaCaptions(int form)
{
    // Forms 6 and 7 are the two order forms in formNames, counted from 1; they concern buying and
    // hiring in, so their areas have other captions.
    if (form == 6 || form == 7)
        return {QStringLiteral("Einkauf"), QStringLiteral("Anmietung"), QStringLiteral("Personal")};
    return {QStringLiteral("Verkauf"), QStringLiteral("Miete"), QStringLiteral("Miet-Verkauf")};
}

int areaCount(int form)
{
    // areaCaptions returns three captions even for this form, so a caller has to limit them by
    // this count.
    return form == kFormLieferschein ? 2 : 3;
}

const QStringList& partNames()
{
    static const QStringList names{"Kopf", "Fuss"};
    return names;
}

const QStringList& formLanguages()
{
    static const QStringList codes{"D", "E", "F"};
    return codes;
}

QStringList formTextSql(int form, int area, int part, const QString& language)
{
    // The pieces have no blanks at their joins, so they must stay separate lines or be joined with
    // whitespace; otherwise "where" and "FormNr=" would run together.
    return {QStringLiteral("select * from ~FormText where"), QStringLiteral("FormNr=") + GetSQLInt(form),
            QStringLiteral("and Bereich=") + GetSQLInt(area), QStringLiteral("and Teil=") + GetSQLInt(part),
            QStringLiteral("and SPRACHE=") + GetSQLString(language)};
}

} // namespace formtexts

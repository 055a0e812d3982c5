#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class AdoQuery;

// What the printed forms take from the installation: the company texts, the nine
// form languages, the document titles per kind and language, the report engine per
// document kind, and the queries of the standard form texts. No widgets.
namespace formtexts {

inline constexpr int kTextWidth = 60;
inline constexpr int kLanguageSlots = 9;
inline constexpr int kLanguageCodeWidth = 15;

// A company text: one JYVPARAM row, variant "1", value in PARAMTEXT1.
struct CompanyText
{
    const char* name;
    const char* caption; // empty: shares the row of the text before
    bool sepa;           // also read by the SEPA payment export
    const char* hint;
};
const QList<CompanyText>& companyTexts();

// A page of document titles: rows "Titel..." / language code, PARAMTEXT1 rental,
// PARAMTEXT2 sale (one title only for the workshop).
struct TitleKind
{
    int kind; // kind number of GetFormularTitel
    const char* paramName;
    const char* page;
    bool oneColumn;
};
// In the order of the dialog's pages.
const QList<TitleKind>& titleKinds();

// The report engine of a document kind: RptVersion / code, PARAMINT1.
struct ReportKind
{
    const char* code;
    const char* caption;
};
const QList<ReportKind>& reportKinds();
inline constexpr const char* kReportEngines[] = {"CrystalReports©", "FastReport©"};

// Default language codes of the slots 1 to 9.
const QStringList& defaultLanguages();
// The row and the text column of a language slot (1 to 9) in FormSprachen.
QString languageVariant(int slot);
int languageColumn(int slot);

// A title in both areas: rental (PARAMTEXT1) and sale (PARAMTEXT2).
struct Title
{
    QString rental;
    QString sale;
};

// The values of the parameter pages, in the orders of the tables above.
struct Settings
{
    QStringList company;                             // one per company text
    QStringList languages;                           // one per slot
    QList<int> engines;                              // one per report kind
    QList<std::array<Title, kLanguageSlots>> titles; // per title kind, per language slot
};

// Loads everything as stored, with the defaults where rows are missing; the
// titles under the language codes loaded. Throws DbError.
Settings load(AdoQuery* qry);
// Titles of a kind under a language code.
Title loadTitle(AdoQuery* qry, const TitleKind& kind, const QString& language);

// Why the codes cannot be stored (a code longer than a parameter variant, a code in
// two slots), or empty; the slot named last is the one to correct.
QString languageProblem(const QStringList& languages, int* slot = nullptr);

// Why typed titles cannot be stored (empty when they can): a title typed in a slot
// without a language code while another slot has none either (both would be stored
// in one row); slot gets the slot typed in (1 to 9).
QString emptyCodeTitleProblem(const Settings& settings, const Settings& shown, int* slot = nullptr);

// Writes the values in one transaction: the company texts, the language codes,
// the report engines, then the titles of every slot under the slot's code. Only
// what differs from shown (the values as the dialog showed them when it opened)
// is written, and what has no row yet; a value left as shown stays stored as it
// is. Returns whether anything was written. Throws DbError (std::invalid_argument
// for a code that is too long); on an error nothing is stored.
bool save(AdoQuery* qry, const Settings& settings, const Settings& shown);

// ---- standard form texts (table FormText) ----

// The forms, counted from 1.
const QStringList& formNames();
inline constexpr int kFormLieferschein = 8;
// The area captions of a form (purchase forms: Einkauf, Anmietung, Personal).
QStringList areaCaptions(int form);
// The number of areas a form offers (Lieferschein: 2).
int areaCount(int form);
const QStringList& partNames();
const QStringList& formLanguages();

// The select of the text of a combination (numbers counted from 1).
QStringList formTextSql(int form, int area, int part, const QString& language);

} // namespace formtexts

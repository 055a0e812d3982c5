/*
 * Describes the KAPITEL parameter rows as a list of three language columns and opens ListEditor on
 * it. The constructor loads the list under titles without language codes and then reads the codes
 * to rename the columns, so an error in that second step costs the titles but not the loaded
 * headings.
 */
#include "dialogs/DUeberschriften.h"

#include "lib/db/DbError.h"
#include "lib/suite/xBibParamAdo.h"

namespace {

const QString kLanguages = QStringLiteral("FormSprachen");
const QString kLanguageVariant = QStringLiteral("1");

} // namespace

QStringList formLanguageCodes(AdoQuery* qry)
{
    // Without a query the result still has three entries, one for each column.
    if (!qry)
        return {QString(), QString(), QString()};
    return {GetParamText1(qry, kLanguages, kLanguageVariant, QString()),
            GetParamText2(qry, kLanguages, kLanguageVariant, QString()),
            GetParamText3(qry, kLanguages, kLanguageVariant, QString())};
}

ListDeclaration headingList(const QStringList& languageCodes)
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("KAPITEL");
    spec.rows = 99;
    // value() yields an empty string for a missing index, so the constructor may pass an empty
    // list.
    spec.columns = {
        {QStringLiteral("Überschriften ") + languageCodes.value(0), QStringLiteral("PARAMTEXT1"), 260},
        {languageCodes.value(1), QStringLiteral("PARAMTEXT2"), 220},
        {languageCodes.value(2), QStringLiteral("PARAMTEXT3"), 220}};
    spec.loadOrder = QStringLiteral("PARAMTEXT1");
    spec.variant = ListVariant::Position;
    return spec;
}

TDlgUeberschriften::TDlgUeberschriften(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgUeberschriften"), qry, headingList({}))
{
    setWindowTitle(QStringLiteral("Überschriften"));
    resize(760, 520);
    loadList();
    try {
        const ListDeclaration titled = headingList(formLanguageCodes(qry));
        for (int c = 0; c < titled.columns.size(); ++c)
            setColumnTitle(c, titled.columns.at(c).title);
    } catch (const DbError& e) {
        setLoadError(dbErrorText(QStringLiteral("Die Sprachen konnten nicht gelesen werden:"), e));
    }
}

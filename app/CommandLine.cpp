/*
 * Turns the start arguments into options by testing each one against two tables: the value
 * switches below and the page switches of the main page table. Matching uses an upper-cased copy,
 * while values are cut from the original text. Later arguments overwrite earlier ones, so the
 * order given matters.
 */
#include "app/CommandLine.h"

#include "app/MainPageTable.h"

namespace {

struct ValueSwitch
{
    const char* name;
    int skip;      // characters before the value
    int maxLength; // value is cut to this
    void (*apply)(CommandLineOptions&, const QString&);
};

const ValueSwitch valueSwitches[] = {
    {"/K=", 3, 255,
     [](CommandLineOptions& o, const QString& v) {
         o.iniFileGiven = true;
         o.iniFile = v + QStringLiteral(".INI");
     }},
    {"/U=", 3, 10,
     [](CommandLineOptions& o, const QString& v) {
         o.userGiven = true;
         o.kurzname = v;
     }},
    {"/P=", 3, 10,
     [](CommandLineOptions& o, const QString& v) {
         o.passwordGiven = true;
         o.passwort = v.isEmpty() ? QStringLiteral(" ") : v;
     }},
    // The switch and the one character after it (as a rule "=") are skipped.
    {"/MANDANT", 9, 30, [](CommandLineOptions& o, const QString& v) { o.mandantKurzname = v; }},
    {"/ID=", 4, 100, [](CommandLineOptions& o, const QString& v) { o.modulId = v; }},
    {"/R=", 3, 20, [](CommandLineOptions& o, const QString& v) { o.release = v; }},
    {"/V=", 3, 20, [](CommandLineOptions& o, const QString& v) { o.version = v; }},
    {"/LNG=", 5, 3, [](CommandLineOptions& o, const QString& v) { o.sprache = v; }},
};

void applyPageSwitch(CommandLineOptions& options, const QString& upper)
{
    for (const MainPageRow& row : mainPageTable()) {
        for (const MainPageSwitch& s : row.switches) {
            // Rows without an argument text are skipped before the pointer is used. The loops do
            // not stop at a match, so of several matching rows the last one sets the start page.
            if (!s.argument || !upper.startsWith(QLatin1String(s.argument)))
                continue;
            options.startPage = QLatin1String(row.name);
            if (s.innerPage) {
                options.innerPageOwner = QLatin1String(row.name);
                options.innerPage = QLatin1String(s.innerPage);
            }
            // Once set, the flag stays set, even when a later switch picks another page.
            options.hideSixTabs = options.hideSixTabs || row.switchShowsAlone;
        }
    }
}

} // namespace

CommandLineOptions parseCommandLine(const QStringList& arguments)
{
    CommandLineOptions options;
    for (const QString& argument : arguments) {
        const QString upper = argument.toUpper();
        for (const ValueSwitch& s : valueSwitches) {
            // "/u=Meier" matches "/U=" through the upper-cased copy, and mid(3, 10) then yields
            // "Meier".
            if (upper.startsWith(QLatin1String(s.name)))
                s.apply(options, argument.mid(s.skip, s.maxLength));
        }
        applyPageSwitch(options, upper);
    }
    return options;
}

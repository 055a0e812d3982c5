#include "app/CommandLine.h"

namespace {

struct ValueSwitch
{
    const char* name;
    int skip;      // characters before the value
    int maxLength; // value is cut to this
    void (*apply)(CommandLineOptions&, const QString&);
};

struct PageSwitch
{
    const char* name;
    StartPage page;
    bool hidesTabs;
    bool logbuch; // an inner page of the journal pager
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

const PageSwitch pageSwitches[] = {
    {"/PAGEPARAMETER", StartPage::Parameter, false, false},
    {"/PAGEZUGRIFF", StartPage::Zugriff, false, false},
    {"/PAGEAKTUSER", StartPage::AktUser, true, false},
    {"/PAGEWEBSERVICE", StartPage::WebService, true, true},
    {"/PAGESCANCOPY", StartPage::ScanCopy, true, true},
    {"/PAGESMTP", StartPage::Smtp, true, true},
};

} // namespace

CommandLineOptions parseCommandLine(const QStringList& arguments)
{
    CommandLineOptions options;
    for (const QString& argument : arguments) {
        const QString upper = argument.toUpper();
        for (const ValueSwitch& s : valueSwitches) {
            if (upper.startsWith(QLatin1String(s.name)))
                s.apply(options, argument.mid(s.skip, s.maxLength));
        }
        for (const PageSwitch& s : pageSwitches) {
            if (upper.startsWith(QLatin1String(s.name))) {
                options.startPage = s.page;
                if (s.logbuch)
                    options.logbuchPage = s.page;
                options.hideSixTabs = options.hideSixTabs || s.hidesTabs;
            }
        }
    }
    return options;
}

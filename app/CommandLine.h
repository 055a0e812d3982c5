#pragma once

#include <QString>
#include <QStringList>

// The start page a caller may ask for on the command line.
enum class StartPage
{
    Menu,       // no page switch
    Parameter,  // /PAGEPARAMETER
    Zugriff,    // /PAGEZUGRIFF
    AktUser,    // /PAGEAKTUSER
    WebService, // /PAGEWEBSERVICE
    ScanCopy,   // /PAGESCANCOPY
    Smtp,       // /PAGESMTP
};

// What the suite's main program hands over on the command line.
struct CommandLineOptions
{
    bool iniFileGiven = false;
    QString iniFile; // /K= value + ".INI"
    bool userGiven = false;
    QString kurzname; // /U=
    bool passwordGiven = false;
    QString passwort;        // /P=; an empty value becomes one blank
    QString mandantKurzname; // /MANDANT
    QString modulId;         // /ID=
    QString release;         // /R=
    QString version;         // /V=
    QString sprache;         // /LNG=
    StartPage startPage = StartPage::Menu;
    // Inner page of the journal pager from the last journal switch (WebService, ScanCopy
    // or Smtp); it stays chosen when a later switch picks another main page.
    StartPage logbuchPage = StartPage::Menu;
    bool hideSixTabs = false; // journal or current-users page alone
};

// Reads the arguments (without the program name) from first to last. A switch
// counts only at the very start of an argument, compared upper-cased; its value
// keeps the argument's own case and is cut to the switch's maximum length.
CommandLineOptions parseCommandLine(const QStringList& arguments);

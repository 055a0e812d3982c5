#pragma once

#include <QString>
#include <QStringList>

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
    // The page of the last page switch (its object name); empty without one.
    QString startPage;
    // The inner page the last switch naming one chose, and the page holding it; it stays
    // chosen when a later switch picks another main page.
    QString innerPageOwner;
    QString innerPage;
    bool hideSixTabs = false; // journal or current-users page alone
};

// Reads the arguments (without the program name) from first to last. A switch
// counts only at the very start of an argument, compared upper-cased; its value
// keeps the argument's own case and is cut to the switch's maximum length. The page
// switches are those of the main page table.
CommandLineOptions parseCommandLine(const QStringList& arguments);

#pragma once

#include <QString>
#include <QStringList>

// What the user list of the access page is filtered and sorted by.
struct UserListFilter
{
    QString search;                  // prefix of short, last or first name; "*" is a wildcard
    int iFirmenID = -1;              // company number of the company filter; -1: filter off
    int iGruppeAuswahl = 0;          // group ID; 0: every group
    bool bOhneAusgeschiedene = true; // leave out users who left
    QString sJyvuserSort;            // sort column; empty: KURZNAME
};

// The user list's SELECT ("~" markers, one line a clause). The search text enters the
// LIKE patterns formatted; a company number whose last digit is 0 (all companies of a
// block) filters nothing; users whose departure flag is NULL count as active.
QStringList userListStatement(const UserListFilter& filter);

#pragma once

#include <QString>
#include <QStringList>

class AdoQuery;

// The coupling rules of the companion applications' rights: switching one flag of a user
// switches dependent flags, so that the combination stays one the companion program can use.
struct CouplingRule
{
    QString anwendung;
    QStringList postedKeys; // the rule applies when one of these was posted; empty: any key
    int postedCode = 0;     // ... with this value
    QStringList targets;    // keys set; empty: every right of the user in the application
    int targetCode = 0;
};

// Every rule, grouped by application, each group in the order it is applied.
const QList<CouplingRule>& couplingRules();

// Applies the rules of the application after the flag s_KEYCODE of s_KURZNAME was posted
// with i_CODE: each rule that tests that key and value sets its targets, through
// Recht_Aendern or one statement for all rights. Statements run even when a flag has the
// value already. The number of rules applied; database errors raise DbError.
int applyCouplingRules(AdoQuery* qry1, const QString& s_ANWENDUNG, const QString& s_KURZNAME,
                       const QString& s_KEYCODE, int i_CODE);

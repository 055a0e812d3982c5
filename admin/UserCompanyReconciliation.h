#pragma once

#include <QString>

class AdoQuery;

// The company of a user's staff row (PERS) set against the company chosen for the
// user. The staff company S is the number of the staff row with the user's short
// name (-1 without one); I is the chosen item of the company box (item 0 stands
// for no company, item n for the block's company n).
struct CompanyReconciliation
{
    enum class Step
    {
        Nothing,
        OfferStaffCompany, // no company chosen, the staff row has one: offer item
        WriteStaffCompany, // the staff row gets firmenId
    };
    Step step = Step::Nothing;
    int item = 0;
    int firmenId = -1;
};

// What to do for staff company S, chosen item I and the installation's block.
// Only the blocks 0, 10 and 20 write.
CompanyReconciliation reconcileCompany(int staffCompany, int chosenItem, int firmenBlock);

// FirmenID of the staff row with this short name; -1 when there is none. Database
// errors pass to the caller; the query is reset.
int staffCompany(AdoQuery* query, const QString& shortName);
// The question of OfferStaffCompany.
QString takeStaffCompanyQuestion(const QString& shortName, int staffCompany, int firmenBlock);
// Gives the staff row of the short name the company. Database errors pass.
void writeStaffCompany(AdoQuery* query, const QString& shortName, int firmenId);

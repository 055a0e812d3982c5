/*
 * Keeps the rights of a user consistent when one of them is changed, by a table of rules for four
 * applications. A rule names the posted keys and code that trigger it and the target rights with
 * the code they receive. applyCouplingRules walks the joined table once, in order, and writes the
 * targets of each matching rule to the database. Only the posted right is matched, not the rights
 * changed as a consequence, so a rule has to list its targets in full.
 */
#include "admin/CompanionRightRules.h"

#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/CompanionRightCatalogue.h"
#include "lib/suite/xBibUser.h"

namespace {

// Both lists are empty and differ only in their place in a rule: empty posted keys match any key
// in ruleApplies, and empty targets make applyCouplingRules update all rights of the application.
const QStringList kAny;
const QStringList kAll;

// Several rules can match one change. Posting TERMIN_MANAGER_AUFTRAG with 0 matches four: its own
// rule, the two rules with longer key lists and the last one. TERMIN_MANAGER_ALLE and
// TERMIN_MANAGER_DELETE_ALL are then set to 0 twice, which gives the same result as once.
QList<CouplingRule> terminRules()
{
    const QString a = kAnwendungTermin;
    const QString admin = QStringLiteral("TERMIN_MANAGER_ADMINISTRATOR");
    const QString base = QStringLiteral("TERMIN_MANAGER");
    const QString auftrag = QStringLiteral("TERMIN_MANAGER_AUFTRAG");
    const QString kalender = QStringLiteral("TERMIN_MANAGER_KALENDAR_ANSICHT");
    const QString alle = QStringLiteral("TERMIN_MANAGER_ALLE");
    const QString deleteOwn = QStringLiteral("TERMIN_MANAGER_DELETE");
    const QString deleteAll = QStringLiteral("TERMIN_MANAGER_DELETE_ALL");
    const QString optionen = QStringLiteral("TERMIN_MANAGER_OPTIONEN");
    const QString planung = QStringLiteral("TERMIN_MANAGER_OPTIONEN_PLANUNG");
    const QString personen = QStringLiteral("TERMIN_MANAGER_PERSONEN");
    const QString ressourcen = QStringLiteral("TERMIN_MANAGER_RESSOURCEN");
    const QString frei = QStringLiteral("TERMIN_MANAGER_FREIE_MITARBEITER");
    const QString gruppen = QStringLiteral("TERMIN_MANAGER_GRUPPEN");
    const QString lager = QStringLiteral("TERMIN_MANAGER_LAGER_WERKSTATT");
    const QString quali = QStringLiteral("TERMIN_MANAGER_QUALIFIKATIONEN");
    return {
        {a, {admin}, 1, kAll, 1},
        {a, {base}, 0, kAll, 0},
        {a, {auftrag}, 0, {kalender, alle, deleteAll}, 0},
        {a, {kalender}, 1, {auftrag}, 1},
        {a, {kalender}, 0, {auftrag, alle}, 0},
        {a, {personen, ressourcen, frei, auftrag}, 0, {deleteAll}, 0},
        {a, {personen, ressourcen, frei, auftrag, lager, gruppen, quali}, 0, {alle}, 0},
        {a, {planung}, 1, {optionen}, 1},
        {a, {optionen}, 0, {planung}, 0},
        {a, {alle}, 1, {personen, ressourcen, frei, auftrag, gruppen, lager, quali, kalender}, 1},
        {a, {deleteAll}, 1, {personen, ressourcen, frei, auftrag, deleteOwn}, 1},
        {a, {deleteOwn}, 0, {deleteAll}, 0},
        {a, kAny, 1, {base}, 1},
        {a, kAny, 0, {admin}, 0},
    };
}

// Posting CRM_BEMERKUNGEN_DELETE with 1 also grants CRM_BEMERKUNGEN and then CRM_KONTAKTE. Posting
// CRM_BEMERKUNGEN with 0 takes away the delete right and CRM_ADMINISTRATOR.
QList<CouplingRule> crmRules()
{
    const QString a = kAnwendungCrm;
    const QString admin = QStringLiteral("CRM_ADMINISTRATOR");
    const QString base = QStringLiteral("CRM_KONTAKTE");
    const QString bemerkungen = QStringLiteral("CRM_BEMERKUNGEN");
    const QString bemerkungenDelete = QStringLiteral("CRM_BEMERKUNGEN_DELETE");
    const QString kategorie = QStringLiteral("CRM_KATEGORIE");
    const QString kategorieDelete = QStringLiteral("CRM_KATEGORIE_DELETE");
    return {
        {a, {admin}, 1, kAll, 1},
        {a, {base}, 0, kAll, 0},
        {a, {bemerkungen}, 0, {bemerkungenDelete}, 0},
        {a, {bemerkungenDelete}, 1, {bemerkungen}, 1},
        {a, {kategorie}, 0, {kategorieDelete}, 0},
        {a, {kategorieDelete}, 1, {kategorie}, 1},
        {a, kAny, 1, {base}, 1},
        {a, kAny, 0, {admin}, 0},
    };
}

QList<CouplingRule> transportRules()
{
    const QString a = kAnwendungTransporte;
    const QString admin = QStringLiteral("TRANS_ADMINISTRATOR");
    const QString base = QStringLiteral("TRANS_TRANSPORTE");
    // Own-branch rights and their branch-wide partners.
    const QString pairs[][2] = {
        {QStringLiteral("TRANS_AUSGEBEN_EINBUCHEN"), QStringLiteral("TRANS_MULTI_AUSGEBEN_EINBUCHEN")},
        {QStringLiteral("TRANS_MANUELL_TEILEN"), QStringLiteral("TRANS_MULTI_MANUELL_TEILEN")},
        {QStringLiteral("TRANS_POSITIONEN_AENDERN"), QStringLiteral("TRANS_MULTI_POSITIONEN_AENDERN")},
        {QStringLiteral("TRANS_TRANSPORT_ANLEGEN_AENDERN"),
         QStringLiteral("TRANS_MULTI_TRANSPORT_ANLEGEN_AENDERN")},
    };
    QList<CouplingRule> rules{{a, {admin}, 1, kAll, 1}, {a, {base}, 0, kAll, 0}};
    // Granting the branch-wide right, pair[1], grants the own-branch right as well; granting only
    // the own-branch right leaves its partner alone.
    for (const auto& pair : pairs)
        rules.append({a, {pair[1]}, 1, {pair[0]}, 1});
    // The opposite direction: without TRANS_MANUELL_TEILEN, TRANS_MULTI_MANUELL_TEILEN is
    // withdrawn too. With four pairs the table has 2 + 4 + 4 + 2 = 12 rules.
    for (const auto& pair : pairs)
        rules.append({a, {pair[0]}, 0, {pair[1]}, 0});
    rules.append({a, kAny, 1, {base}, 1});
    rules.append({a, kAny, 0, {admin}, 0});
    return rules;
}

// Withdrawing any one of the three appointment rights withdraws OUTLOOK_TERMINE_ALL, and granting
// that one grants all three. Granting the three one by one does not set it. The task rights work
// the same way.
QList<CouplingRule> syncRules()
{
    const QString a = kAnwendungJyvantoSync;
    const QString admin = QStringLiteral("OUTLOOK_ADMINISTRATOR");
    const QString base = QStringLiteral("OUTLOOK_QUORAN");
    const QStringList termine{QStringLiteral("OUTLOOK_TERMINE_FUER_MICH"),
                              QStringLiteral("OUTLOOK_TERMINE_VON_MIR"),
                              QStringLiteral("OUTLOOK_TERMINE_DUMMY")};
    const QStringList aufgaben{QStringLiteral("OUTLOOK_AUFGABEN_FUER_MICH"),
                               QStringLiteral("OUTLOOK_AUFGABEN_VON_MIR"),
                               QStringLiteral("OUTLOOK_AUFGABEN_DUMMY")};
    const QString termineAll = QStringLiteral("OUTLOOK_TERMINE_ALL");
    const QString aufgabenAll = QStringLiteral("OUTLOOK_AUFGABEN_ALL");
    const QString kontakte = QStringLiteral("OUTLOOK_KONTAKTE");
    const QString kontakteBeide = QStringLiteral("OUTLOOK_KONTAKTE_QUORAN");
    return {
        {a, {admin}, 1, kAll, 1},
        {a, {base}, 0, kAll, 0},
        {a, termine, 0, {termineAll}, 0},
        {a, {termineAll}, 1, termine, 1},
        {a, aufgaben, 0, {aufgabenAll}, 0},
        {a, {aufgabenAll}, 1, aufgaben, 1},
        {a, {kontakte}, 0, {kontakteBeide}, 0},
        {a, {kontakteBeide}, 1, {kontakte}, 1},
        // "Any other than" the target itself: setting the posted flag to its own value
        // changes nothing, so these are rules over any key.
        {a, kAny, 1, {base}, 1},
        {a, kAny, 0, {admin}, 0},
    };
}

// The code must match exactly. The tables use only 0 and 1 as posted codes, so any other value
// triggers no rule. Keys are compared with their case.
bool ruleApplies(const CouplingRule& rule, const QString& anwendung, const QString& key, int code)
{
    return rule.anwendung == anwendung && rule.postedCode == code &&
           (rule.postedKeys.isEmpty() || rule.postedKeys.contains(key));
}

void setAllRights(AdoQuery* qry1, const QString& anwendung, const QString& user, int code)
{
    xQueryReset reset(qry1);
    // One statement sets all existing rows of the user in this application, including the posted
    // right; rows that do not exist are not created.
    ExecQryAdo(qry1, {QStringLiteral("UPDATE ~jyvuse2_a "), QStringLiteral("SET CODE = ") + GetSQLInt(code),
                      QStringLiteral("WHERE USERNAME  = ") + GetSQLStringExact(user),
                      QStringLiteral("  AND ANWENDUNG = ") + GetSQLStringExact(anwendung)});
}

} // namespace

const QList<CouplingRule>& couplingRules()
{
    // Built once at the first call, so the returned reference stays valid for later callers. Rules
    // of different applications cannot mix, because ruleApplies compares the application first.
    static const QList<CouplingRule> rules = terminRules() + crmRules() + transportRules() + syncRules();
    return rules;
}

int applyCouplingRules(AdoQuery* qry1, const QString& s_ANWENDUNG, const QString& s_KURZNAME,
                       const QString& s_KEYCODE, int i_CODE)
{
    // Counts matching rules, not changed rights. Posting TERMIN_MANAGER_ADMINISTRATOR with 1 gives
    // 2: the rule for all rights and the one that grants TERMIN_MANAGER.
    int applied = 0;
    for (const CouplingRule& rule : couplingRules()) {
        if (!ruleApplies(rule, s_ANWENDUNG, s_KEYCODE, i_CODE))
            continue;
        ++applied;
        // Must be checked before the loop over the targets, which would do nothing for an empty
        // list.
        if (rule.targets.isEmpty()) {
            setAllRights(qry1, s_ANWENDUNG, s_KURZNAME, rule.targetCode);
            continue;
        }
        for (const QString& target : rule.targets)
            Recht_Aendern(qry1, s_KURZNAME, target, s_ANWENDUNG, rule.targetCode);
    }
    return applied;
}

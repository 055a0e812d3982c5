/*
 * Keeps the companion rights in a constant table and hands them out as Qt value objects in
 * catalogue order, per application, or in translation order. The first query turns the table into
 * one vector that lives until the program ends; the two other queries read that vector and return
 * copies of its entries. The translation order comes from a second constant list, which holds only
 * key codes and is joined to the vector by key. A new right therefore needs both a row in kRights
 * and an entry in kTranslationOrder, otherwise the length check stops the build.
 */
#include "lib/suite/CompanionRightCatalogue.h"

#include <QHash>
#include <iterator>

namespace {

// One right in plain C types, so that the whole table can be constexpr and no QString of a row is
// built before the first query. The pointers refer to string literals, so nothing has to be freed.
// toRight makes the Qt form from it.
struct RightRow
{
    // One of the four constants below. companionRightsOf compares it as a whole text, so a row
    // with a differently written name would drop out of its application's list.
    const char* anwendung;
    // Number within one application, not a key over the whole table: 5 occurs in all four groups.
    // The steps are uneven (70, 75, 76, 78, 80 in the appointment manager), so it cannot serve as
    // an index. Rows must be written in ascending order within their group, because nothing sorts
    // them later.
    int lfdnr;
    // Must be unique over all four applications, since the translation order finds a row by this
    // text alone. kTranslationOrder has to repeat it letter for letter, unusual spellings such as
    // CRM_EINGANGSRECHNUGEN included.
    const char* keycode;
    // Needed in every row, because it also stands in for the English text where the next field is
    // nullptr.
    const char* german;
    const char* english; // nullptr: the English table keeps the German text
};

// These four texts equal the kAnwendung constants of the header character for character. They are
// repeated as plain literals because a constexpr table cannot hold a QString. Change both places
// together: with a difference, companionRightsOf would return an empty list for the header's
// constant.
constexpr const char* kTermin = "Termin-Manager";
constexpr const char* kCrm = "Quoran-CRM";
constexpr const char* kTransporte = "Quoran-Transporte";
constexpr const char* kSync = "JyvantoSync";

// clang-format off
constexpr RightRow kRights[] = {
    {kTermin, 5, "TERMIN_MANAGER",
     "<br><b>Anwender sieht im DaduduZudevez nur die eigenen Termine (für mich / von mir).<br><br>"
     "ACHTUNG: Ohne dieses Recht kann ein Benutzer mit dem DaduduZudevez NICHT arbeiten!</b>",
     nullptr},
    {kTermin, 10, "TERMIN_MANAGER_AUFGABEN",
     "<br>Anwender sieht im DaduduZudevez die Seite \"Aufgaben\".", nullptr},
    {kTermin, 15, "TERMIN_MANAGER_PERSONEN",
     "<br>Anwender sieht im DaduduZudevez den Bereich \"Personen\".", nullptr},
    {kTermin, 20, "TERMIN_MANAGER_RESSOURCEN",
     "<br>Anwender sieht im DaduduZudevez den Bereich \"Ressourcen\".", nullptr},
    {kTermin, 25, "TERMIN_MANAGER_FREIE_MITARBEITER",
     "<br>Anwender sieht im DaduduZudevez den Bereich \"Freie Mitarbeiter\".", nullptr},
    {kTermin, 30, "TERMIN_MANAGER_AUFTRAG",
     "<br>Anwender sieht im DaduduZudevez den Bereich \"Auftrag\".<br>"
     "Wird dieses Recht entzogen, entfällt auch die Kalender-Ansicht der Aufträge.",
     nullptr},
    {kTermin, 35, "TERMIN_MANAGER_GRUPPEN",
     "<br>Anwender sieht im DaduduZudevez den Bereich \"Gruppen\".", nullptr},
    {kTermin, 40, "TERMIN_MANAGER_LAGER_WERKSTATT",
     "<br>Anwender sieht im DaduduZudevez den Bereich \"Lager/Werkstatt\".", nullptr},
    {kTermin, 45, "TERMIN_MANAGER_QUALIFIKATIONEN",
     "<br>Anwender sieht im DaduduZudevez den Bereich \"Qualifikationen\".", nullptr},
    {kTermin, 50, "TERMIN_MANAGER_ALLE",
     "<br>Anwender sieht im DaduduZudevez den Bereich \"Alle\".<br>"
     "Dafür braucht er auch die Rechte für die Bereiche Auftrag, Personen, Ressourcen, "
     "Freie Mitarbeiter, Lager/Werkstatt und Qualifikationen.",
     nullptr},
    {kTermin, 55, "TERMIN_MANAGER_DELETE",
     "<br>Anwender kann im DaduduZudevez eigene Termine und Aufgaben anlegen, ändern und löschen.",
     nullptr},
    {kTermin, 60, "TERMIN_MANAGER_DELETE_ALL",
     "<br>Anwender kann im DaduduZudevez ALLE Termine und Aufgaben anlegen, ändern und löschen.",
     nullptr},
    {kTermin, 65, "TERMIN_MANAGER_KALENDAR_ANSICHT",
     "<br>Anwender sieht im DaduduZudevez die Kalender-Ansicht der Aufträge.<br>"
     "Wird dieses Recht entzogen, entfällt auch der Bereich \"Auftrag\".",
     nullptr},
    {kTermin, 70, "TERMIN_MANAGER_DISPO_ANSICHT",
     "<br>Anwender sieht im DaduduZudevez die Dispo-Ansicht.", nullptr},
    {kTermin, 75, "TERMIN_MANAGER_PLANUNGSBEREICH",
     "<br>Anwender sieht im DaduduZudevez die Seite \"Planung\".", nullptr},
    {kTermin, 76, "TERMIN_MANAGER_OPTIONEN",
     "<br>Anwender darf im DaduduZudevez die Optionen ändern.", nullptr},
    {kTermin, 78, "TERMIN_MANAGER_OPTIONEN_PLANUNG",
     "<br>Anwender darf im DaduduZudevez die globalen Optionen der Seite \"Planung\" ändern.", nullptr},
    {kTermin, 80, "TERMIN_MANAGER_ADMINISTRATOR",
     "<br><b>Administrator: Hat im Programm DaduduZudevez ALLE Rechte.</b><br><br>", nullptr},

    {kCrm, 5, "CRM_KONTAKTE",
     "<br><b>Anwender kann in Quoran-CRM Kontakte und Ansprechpartner nur sehen.<br><br>"
     "ACHTUNG: Ohne dieses Recht kann ein Benutzer mit dem CRM-Programm NICHT arbeiten!</b>",
     "<br><b>User can only see contacts and contact persons in Quoran-CRM.<br><br>"
     "ATTENTION: Without this right, a user CANNOT work with the CRM program!</b>"},
    {kCrm, 10, "CRM_KONTAKTE_EDIT",
     "<br>Anwender kann Kontakte ändern, aber nicht anlegen oder löschen.<br>"
     "Ansprechpartner kann er anlegen und ändern.",
     "<br>User can change contacts, but cannot create or delete them.<br>"
     "Contact persons can be created and changed."},
    {kCrm, 15, "CRM_KONTAKTE_DELETE",
     "<br>Anwender kann Ansprechpartner anlegen, ändern und löschen.<br>"
     "Kontakte selbst werden nur im Hauptprogramm angelegt und gelöscht.",
     "<br>User can create, change and delete contact persons.<br>"
     "Contacts themselves are created and deleted in the main program only."},
    {kCrm, 20, "CRM_BESTELLUNGEN",
     "<br>Anwender sieht die Bestellungen.",
     "<br>User can see purchase orders."},
    {kCrm, 25, "CRM_AUFTRAG",
     "<br>Anwender sieht Angebote und Aufträge.",
     "<br>User can see quotations and orders."},
    {kCrm, 30, "CRM_FAKTURA",
     "<br>Anwender sieht die Rechnungen und Mahnungen des Kunden.",
     "<br>User can see the invoices and dunning letters of the customer."},
    {kCrm, 35, "CRM_EINGANGSRECHNUGEN",
     "<br>Anwender sieht die Eingangsrechnungen.",
     "<br>User can see incoming invoices."},
    {kCrm, 40, "CRM_KUNDENDATEN",
     "<br>Anwender sieht Kunden- und Lieferantendaten, kann sie aber nicht ändern.",
     "<br>User can see customer and supplier data, but cannot change them."},
    {kCrm, 45, "CRM_KUNDENDATEN_DELETE",
     "<br>Anwender kann Kunden- und Lieferantendaten anlegen, ändern und löschen.",
     "<br>User can create, change and delete customer and supplier data."},
    {kCrm, 47, "CRM_BEMERKUNGEN",
     "<br>Anwender kann Aufgaben und Bemerkungen anderer Benutzer ändern.",
     "<br>User can change the tasks and remarks of other users."},
    {kCrm, 50, "CRM_BEMERKUNGEN_DELETE",
     "<br>Anwender kann Aufgaben und Bemerkungen anderer Benutzer löschen.<br><br>"
     "<b>ACHTUNG: Dieses Recht wird nicht empfohlen!</b>",
     "<br>User can delete the tasks and remarks of other users.<br><br>"
     "<b>ATTENTION: This right is not recommended!</b>"},
    {kCrm, 55, "CRM_NACHRICHTEN_ANDERER_USER",
     "<br>Anwender sieht und ändert im Nachrichten-Center die Aufgaben und Bemerkungen anderer Benutzer.",
     "<br>User can see and change the tasks and remarks of other users in the message centre."},
    {kCrm, 60, "CRM_NACHRICHTEN_FILIALE",
     "<br>Anwender sieht und ändert im Nachrichten-Center die Aufgaben und Bemerkungen "
     "von Benutzern anderer Filialen (Multi-Filiale).",
     "<br>User can see and change the tasks and remarks of users of other branches "
     "in the message centre (multi-branch)."},
    {kCrm, 63, "CRM_KATEGORIE",
     "<br>Anwender kann Kategorien in Aufgaben und Bemerkungen anderer Benutzer ändern oder entfernen.",
     "<br>User can change or remove categories in the tasks and remarks of other users."},
    {kCrm, 65, "CRM_KATEGORIE_DELETE",
     "<br>Anwender kann jede Kategorie löschen.<br><br>"
     "<b>ACHTUNG: Dieses Recht wird nicht empfohlen!</b>",
     "<br>User can delete any category.<br><br>"
     "<b>ATTENTION: This right is not recommended!</b>"},
    {kCrm, 70, "CRM_GELDVERKEHR",
     "<br>Anwender kann Bankverbindungen nur sehen.",
     "<br>User can only see bank details."},
    {kCrm, 75, "CRM_GELDVERKEHR_DELETE",
     "<br>Anwender kann Bankverbindungen anlegen, ändern und löschen.",
     "<br>User can create, change and delete bank details."},
    {kCrm, 80, "CRM_KUNDENSTATISTIK",
     "<br>Anwender sieht alle Umsätze des Kunden (zehn Jahre).", nullptr},
    {kCrm, 85, "CRM_KUNDENSTATISTIK_ALL",
     "<br>Anwender sieht alle Umsätze des Kunden (zehn Jahre) und darf das Kreditlimit des Kunden ändern.",
     nullptr},
    {kCrm, 90, "CRM_ADMINISTRATOR",
     "<br><br><b>ADMINISTRATOR: Hat in dem Programm \"Quoran-CRM\" ALLE Zugriffsrechte!!!</b>", nullptr},

    {kTransporte, 5, "TRANS_TRANSPORTE",
     "<br><b>Anwender kann Quoran-Transporte (Modul \"MultiLager\") nur sehen.<br><br>"
     "ACHTUNG: Ohne dieses Recht kann ein Benutzer mit dem Transport-Programm NICHT arbeiten!</b>",
     "<br><b>User can only see QUORAN transports (\"MultiLager\" module).<br><br>"
     "ATTENTION: Without this right, a user CANNOT work with the transport program!</b>"},
    {kTransporte, 10, "TRANS_AUSGEBEN_EINBUCHEN",
     "<br>Anwender kann Transportaufträge ausgeben und einbuchen (nur eigene Filiale).",
     "<br>User can issue and book in transport orders (own branch only)."},
    {kTransporte, 15, "TRANS_MANUELL_TEILEN",
     "<br>Anwender kann Transportaufträge beim Ausgeben oder Einbuchen manuell teilen (nur eigene Filiale).",
     "<br>User can split transport orders by hand when issuing or booking in (own branch only)."},
    {kTransporte, 20, "TRANS_POSITIONEN_AENDERN",
     "<br>Anwender kann Transportpositionen anlegen, ändern und löschen (nur eigene Filiale).",
     "<br>User can create, change and delete transport positions (own branch only)."},
    {kTransporte, 25, "TRANS_TRANSPORT_ANLEGEN_AENDERN",
     "<br>Anwender kann Transportaufträge anlegen, ändern und löschen (nur eigene Filiale).",
     "<br>User can create, change and delete transport orders (own branch only)."},
    {kTransporte, 30, "TRANS_MULTI_AUSGEBEN_EINBUCHEN",
     "<br>Anwender kann Transportaufträge in allen Filialen ausgeben und einbuchen.",
     "<br>User can issue and book in transport orders in all branches."},
    {kTransporte, 35, "TRANS_MULTI_MANUELL_TEILEN",
     "<br>Anwender kann Transportaufträge beim Ausgeben oder Einbuchen in allen Filialen manuell teilen.",
     "<br>User can split transport orders by hand when issuing or booking in, in all branches."},
    {kTransporte, 40, "TRANS_MULTI_POSITIONEN_AENDERN",
     "<br>Anwender kann Transportpositionen in allen Filialen anlegen, ändern und löschen.",
     "<br>User can create, change and delete transport positions in all branches."},
    {kTransporte, 45, "TRANS_MULTI_TRANSPORT_ANLEGEN_AENDERN",
     "<br>Anwender kann Transportaufträge in allen Filialen anlegen, ändern und löschen.",
     "<br>User can create, change and delete transport orders in all branches."},
    {kTransporte, 50, "TRANS_ADMINISTRATOR",
     "<br><b>Administrator: Hat im Programm Quoran-Transporte ALLE Rechte.</b>",
     "<br><b>Administrator: Has ALL rights in the Quoran-Transporte program.</b>"},

    {kSync, 5, "OUTLOOK_QUORAN",
     "<br><b>Anwender darf JyvantoSync benutzen.<br><br>"
     "ACHTUNG: Ohne dieses Recht kann ein Benutzer mit JyvantoSync NICHT arbeiten!</b>",
     "<br><b>User may use JyvantoSync.<br><br>"
     "ATTENTION: Without this right, a user CANNOT work with JyvantoSync!</b>"},
    {kSync, 10, "OUTLOOK_TERMINE_FUER_MICH",
     "<br>JyvantoSync gleicht die Termine für den Anwender mit Outlook ab (auch das Löschen).",
     "<br>JyvantoSync synchronises the appointments meant for the user with Outlook (deleting included)."},
    {kSync, 15, "OUTLOOK_TERMINE_VON_MIR",
     "<br>JyvantoSync gleicht die Termine mit Outlook ab, die der Anwender für andere Personen angelegt hat.",
     "<br>JyvantoSync synchronises the appointments the user created for other persons with Outlook."},
    {kSync, 20, "OUTLOOK_TERMINE_DUMMY",
     "<br>JyvantoSync gleicht Termine ohne zugeordnete Person oder Ressource mit Outlook ab.",
     "<br>JyvantoSync synchronises appointments without an assigned person or resource with Outlook."},
    {kSync, 25, "OUTLOOK_TERMINE_ALL",
     "<br>JyvantoSync gleicht ALLE Termine mit Outlook ab.", nullptr},
    {kSync, 30, "OUTLOOK_AUFGABEN_FUER_MICH",
     "<br>JyvantoSync gleicht die Aufgaben für den Anwender mit Outlook ab (auch das Löschen).", nullptr},
    {kSync, 35, "OUTLOOK_AUFGABEN_VON_MIR",
     "<br>JyvantoSync gleicht die Aufgaben mit Outlook ab, die der Anwender für andere Personen angelegt hat.",
     nullptr},
    {kSync, 40, "OUTLOOK_AUFGABEN_DUMMY",
     "<br>JyvantoSync gleicht Aufgaben ohne zugeordnete Person oder Ressource mit Outlook ab.", nullptr},
    {kSync, 45, "OUTLOOK_AUFGABEN_ALL",
     "<br>JyvantoSync gleicht ALLE Aufgaben mit Outlook ab.", nullptr},
    {kSync, 50, "OUTLOOK_KONTAKTE",
     "<br>JyvantoSync überträgt Kontakte in eine Richtung: von Quoran nach Outlook.", nullptr},
    {kSync, 55, "OUTLOOK_KONTAKTE_QUORAN",
     "<br>JyvantoSync gleicht Kontakte in beide Richtungen ab; Kontakte in Quoran werden dabei nicht gelöscht.",
     nullptr},
    {kSync, 60, "OUTLOOK_AUFTRAG",
     "<br>JyvantoSync gleicht die Termine von Aufträgen mit Outlook ab; der Anwender sieht damit die Aufträge.",
     nullptr},
    {kSync, 65, "OUTLOOK_ADMINISTRATOR",
     "<br><b>Administrator: Hat in JyvantoSync ALLE Rechte.</b><br>"
     "Nur ein Administrator legt die globalen Abgleich-Richtlinien des Programms fest.",
     nullptr},
};

// Order of the description tables: transports, the first sync rights, CRM, the
// remaining sync rights, appointment manager.
constexpr const char* kTranslationOrder[] = {
    "TRANS_TRANSPORTE", "TRANS_AUSGEBEN_EINBUCHEN", "TRANS_MANUELL_TEILEN",
    "TRANS_POSITIONEN_AENDERN", "TRANS_TRANSPORT_ANLEGEN_AENDERN", "TRANS_MULTI_AUSGEBEN_EINBUCHEN",
    "TRANS_MULTI_MANUELL_TEILEN", "TRANS_MULTI_POSITIONEN_AENDERN",
    "TRANS_MULTI_TRANSPORT_ANLEGEN_AENDERN", "TRANS_ADMINISTRATOR",

    "OUTLOOK_QUORAN", "OUTLOOK_TERMINE_FUER_MICH", "OUTLOOK_TERMINE_VON_MIR", "OUTLOOK_TERMINE_DUMMY",

    "CRM_KONTAKTE", "CRM_KONTAKTE_EDIT", "CRM_KONTAKTE_DELETE", "CRM_BESTELLUNGEN", "CRM_AUFTRAG",
    "CRM_FAKTURA", "CRM_EINGANGSRECHNUGEN", "CRM_KUNDENDATEN", "CRM_KUNDENDATEN_DELETE",
    "CRM_BEMERKUNGEN", "CRM_BEMERKUNGEN_DELETE", "CRM_NACHRICHTEN_ANDERER_USER",
    "CRM_NACHRICHTEN_FILIALE", "CRM_KATEGORIE", "CRM_KATEGORIE_DELETE", "CRM_GELDVERKEHR",
    "CRM_GELDVERKEHR_DELETE", "CRM_KUNDENSTATISTIK", "CRM_KUNDENSTATISTIK_ALL", "CRM_ADMINISTRATOR",

    "OUTLOOK_TERMINE_ALL", "OUTLOOK_AUFGABEN_FUER_MICH", "OUTLOOK_AUFGABEN_VON_MIR",
    "OUTLOOK_AUFGABEN_DUMMY", "OUTLOOK_AUFGABEN_ALL", "OUTLOOK_KONTAKTE", "OUTLOOK_KONTAKTE_QUORAN",
    "OUTLOOK_AUFTRAG", "OUTLOOK_ADMINISTRATOR",

    "TERMIN_MANAGER", "TERMIN_MANAGER_AUFGABEN", "TERMIN_MANAGER_PERSONEN", "TERMIN_MANAGER_RESSOURCEN",
    "TERMIN_MANAGER_FREIE_MITARBEITER", "TERMIN_MANAGER_AUFTRAG", "TERMIN_MANAGER_GRUPPEN",
    "TERMIN_MANAGER_LAGER_WERKSTATT", "TERMIN_MANAGER_QUALIFIKATIONEN", "TERMIN_MANAGER_ALLE",
    "TERMIN_MANAGER_DELETE", "TERMIN_MANAGER_DELETE_ALL", "TERMIN_MANAGER_KALENDAR_ANSICHT",
    "TERMIN_MANAGER_DISPO_ANSICHT", "TERMIN_MANAGER_PLANUNGSBEREICH", "TERMIN_MANAGER_OPTIONEN",
    "TERMIN_MANAGER_OPTIONEN_PLANUNG", "TERMIN_MANAGER_ADMINISTRATOR",
};
// clang-format on

static_assert(std::size(kTranslationOrder) == std::size(kRights));

// Converts one table row into the public form and fills the gap of a missing English text, so
// users of CompanionRight never have to test for it. CRM_KONTAKTE keeps its own English text,
// while TERMIN_MANAGER has nullptr there and gets its German text in both fields.
CompanionRight toRight(const RightRow& row)
{
    // Decoded once and used for both languages where needed; the two QStrings then share their
    // data. The texts hold umlauts as UTF-8 ("ändern"), which a Latin-1 decoding would turn into
    // two wrong characters each.
    const QString german = QString::fromUtf8(row.german);
    // The values are assigned by position, so their order has to follow the members of
    // CompanionRight: application, number, key code, German, English. The three texts with the
    // same type next to each other could be swapped without a compiler error.
    return {QString::fromUtf8(row.anwendung), row.lfdnr, QString::fromUtf8(row.keycode), german,
            row.english ? QString::fromUtf8(row.english) : german};
}

} // namespace

// Gives a reference to the one shared vector, so calling it again costs no copy. The reference and
// the addresses of the entries stay valid until the program ends, which
// companionRightsInTranslationOrder uses when it stores pointers to them.
const QVector<CompanionRight>& companionRights()
{
    // A local static is filled at the first call, and C++ guarantees that this happens once even
    // when several threads arrive together. The lambda is needed so that the vector can be const
    // and still be built in a loop.
    static const QVector<CompanionRight> rights = [] {
        QVector<CompanionRight> all;
        // The final size is known, 61 rows at present, so the vector does not have to grow and
        // move its entries while it is filled.
        all.reserve(int(std::size(kRights)));
        // Keeps the table order, which gives the order promised in the header: 18 rows of the
        // appointment manager, 20 of the CRM, 10 of the transports and 13 of the sync program.
        // Moving a row in kRights changes what callers see.
        for (const RightRow& row : kRights)
            all.append(toRight(row));
        return all;
    }();
    // No caller can change the entries through this const reference; whoever wants a different
    // list has to copy it first.
    return rights;
}

// Filters the shared vector by application name. The rows come out in ascending number order only
// because each group is written that way in kRights. For "Quoran-Transporte" the result has 10
// entries, numbered 5 to 50.
QVector<CompanionRight> companionRightsOf(const QString& anwendung)
{
    QVector<CompanionRight> result;
    // The comparison is exact and case-sensitive: "Quoran-CRM" matches 20 rows, "quoran-crm" none.
    // The loop does not stop at the end of a group, so the result would be complete even if an
    // application's rows were not next to each other.
    for (const CompanionRight& right : companionRights())
        if (right.anwendung == anwendung)
            result.append(right);
    // An empty vector is the normal answer for an unknown name; no error is raised, so a caller
    // has to check for it if the difference matters.
    return result;
}

// Returns the same rights as companionRights, arranged by kTranslationOrder. It first indexes the
// vector by key code and then walks the key list, so each key costs one hash lookup rather than a
// search through all rows. The index is rebuilt at each call.
QVector<CompanionRight> companionRightsInTranslationOrder()
{
    // Holds pointers instead of copies, which is allowed because the entries belong to the static
    // vector and outlive this function.
    QHash<QString, const CompanionRight*> byKey;
    // The loop variable must stay a reference: with a copy, the stored address would point to a
    // temporary that is gone after each step. A second row with the same key code would replace
    // the first one here, and the first would be missing from the result.
    for (const CompanionRight& right : companionRights())
        byKey.insert(right.keycode, &right);
    QVector<CompanionRight> result;
    // One entry is appended per key, so the length of the key list is also the length of the
    // result.
    result.reserve(int(std::size(kTranslationOrder)));
    // Every key must exist in kRights, because value() gives a null pointer for an unknown one and
    // the result is dereferenced at once. The static_assert compares only the lengths of the two
    // lists, so the spelling has to be kept equal by hand. Latin-1 decoding is enough here, as the
    // keys are pure ASCII and so equal their UTF-8 form.
    for (const char* key : kTranslationOrder)
        result.append(*byKey.value(QString::fromLatin1(key)));
    // The entries are copies, independent of the shared vector. Example of the new order:
    // "TRANS_TRANSPORTE" is row 39 of kRights and comes first here, while "CRM_KONTAKTE", row 19
    // there, comes fifteenth, after ten transport and four sync rights.
    return result;
}

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the user editor shows and hands back: the user page fills it from the user
// row before showing the editor and writes the user row, the permitted branches and
// the rights from it after OK.
struct UserEditorValues
{
    int i_JYVUSER_ID = 0; // the user's ID; 0 for a user not yet saved

    // "Person, Rechte"
    QString sPersNr; // digits only; empty for none
    QString sKurzname;
    QString sVorname;
    QString sNachname;
    QString sEmail;
    QString sBearbeiter;      // staff short name when it differs from the login name
    QString sAuftrInfoProfil; // PROFIL_NAME of the order-info profile; empty for none
    QString sFavoritengruppe; // article-group favourite set
    bool bGesperrt = false;
    std::optional<int> iMaxRabattLimit = 0; // none: empty (NULL)
    std::optional<int> iMaxKreditLimit = 0;
    bool bNurEigeneAuftraegeSehen = false;
    bool bNurEigeneRechnungenSehen = false;
    int iFirmenID = -1; // company number; only in installations with companies
    bool bDarfTranspBestFreigeben = false;
    bool bInfoArtikelAusgebucht = false;

    // "MultiLager und Mandanten"
    QString sFiliale; // home branch ("Standard-Lager")
    bool bLagerWechseln = false;
    bool bFilialAuftragSperre = false;
    bool bSyncMitZentrale = false;
    QStringList slZulaessigeFilialen; // ticked branches (given back only)
    QStringList slAngeboteneFilialen; // every branch the check list offers (given back only)

    // "Nummernkreise": 0 and 0 mean no restriction; none: empty (NULL)
    std::optional<int> iZulAuftrNrVon = 0;
    std::optional<int> iZulAuftrNrBis = 0;
    std::optional<int> iZulRechNrVon = 0;
    std::optional<int> iZulRechNrBis = 0;
};

#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <array>

class AdoQuery;

// A switch of the digital archiving: on when its row (name, "1") exists.
struct ArchiveSwitch
{
    const char* control; // check box
    const char* caption;
    const char* name; // PARAMNAME
};

inline constexpr std::array<ArchiveSwitch, 7> kArchiveSwitches{{
    {"chkDigiDokArch", "Ja", "DIGIDOKARCH"},
    {"chkDigiDokArchDruck", "Drucken", "DRUCK"},
    {"chkDigiDokArchVorschau", "Vorschau (nicht empfohlen!)", "VORSCHAU"},
    {"chkDigiDokArchEMail", "E-Mail über das Programm", "EMAIL"},
    {"chkDigiDokArchFax", "Fax (nur bei E-Mail-Fax über Exchange o.ä.)", "FAX"},
    {"chkDigiDokVorschauFragen", "Beim Drucken aus der Vorschau fragen, ob archiviert werden soll",
     "DIGIDOKARCH_VOR"},
    {"chkDigiDokReportsNicht", "Standard-Reports des allgemeinen Druckdialogs nicht archivieren",
     "DIGIDOKARCH_RPT"},
}};

// Branch of the archive printer row without multi-branch mode.
inline const QString kStandardBranch = QStringLiteral("STANDARD");

// The settings of the digital archiving and of the ELO transfer for incoming invoices.
struct DigiDokArchSettings
{
    std::array<bool, kArchiveSwitches.size()> switches{}; // in the order of kArchiveSwitches
    QList<QPair<QString, QString>> printers;              // branch, archive printer
    QString eloServer;
    QString eloDatabase;
    bool eloUseUser = false;
    QString eloUser;
    QString eloPassword;

    bool archiving() const { return switches[0]; }
};

// Reads the settings; the printer rows are the branches in multi-branch mode,
// else the one row "STANDARD". Database errors raise DbError.
DigiDokArchSettings readDigiDokArchSettings(AdoQuery* qry, bool multiBranch);

// Whether archiving is stored as on.
bool digiDokArchStoredOn(AdoQuery* qry);

// The refusal of the first changed input longer than its column; empty when all fit.
// A value left as shown is not written and so not checked.
QString digiDokArchInputError(const DigiDokArchSettings& settings, const DigiDokArchSettings& shown);

// Stores in one transaction what differs from shown (the settings as the dialog
// showed them): a changed switch written or deleted, a changed printer or ELO value
// written into its row (typed texts trimmed, the password byte for byte); a printer
// or ELO row that is missing is written with what was shown. Rows and values left as
// shown stay as stored, with the columns no dialog shows; rows of branches not in
// the list stay. Database errors raise DbError and leave every row as it was.
void writeDigiDokArchSettings(AdoQuery* qry, const DigiDokArchSettings& settings,
                              const DigiDokArchSettings& shown);

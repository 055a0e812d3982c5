#pragma once

#include "dialogs/DigiDokArchSettings.h"
#include "dialogs/EditorDialogBase.h"

class AdoQuery;
class QAction;
class QCheckBox;
class QLineEdit;
class QTableWidget;
class QTabWidget;

// Settings of the digital document archiving: the switches, the archive printer
// per branch and the connection of the ELO transfer for incoming invoices.
class TDlgDigiDokArchParam : public EditorDialogBase
{
    Q_OBJECT

public:
    TDlgDigiDokArchParam(QWidget* parent, AdoQuery* qry);

    static constexpr int kPrinterRows = 99;

    QTabWidget* pcDigiDokArch;
    QTableWidget* sgrdDrucker;
    QAction* popDruckerAuswaehlen;
    QLineEdit* editEloServer;
    QLineEdit* editEloDatabase;
    QCheckBox* chkEloUseUser;
    QLineEdit* editEloUser;
    QLineEdit* editEloPassword;

    QCheckBox* switchBox(size_t index) const;
    // The platform's printer choice for the selected row of the grid.
    void chooseArchivePrinter();

protected:
    void loadOnShow() override;
    bool save() override;

private:
    QWidget* buildArchivePage();
    QWidget* buildEloPage();
    void showSettings(const DigiDokArchSettings& settings);
    DigiDokArchSettings typedSettings() const;
    QString cellText(int row, int column) const;

    AdoQuery* m_qry;
    DigiDokArchSettings m_shown; // the settings as shown when the dialog opened
};

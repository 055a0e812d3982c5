#pragma once

#include "tools/ArticleMove.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QWidget;
class TDM;

// The wizard "Firmen-Artikel Umzug": notes and inputs, a checklist, then the move of
// one main group's articles (with what depends on them), the workshop articles and
// orders and, when ticked, the rental orders from company 2 to company 1, written into
// a protocol. The inputs are kept in the parameters "ARTUMZUG": read when shown,
// written when the dialog closes (what was changed).
class TDlgFirmenArtikelUmzug : public QDialog
{
    Q_OBJECT

public:
    TDlgFirmenArtikelUmzug(TDM& dm, QWidget* parent = nullptr);

    QStackedWidget* LMDPageControl1 = nullptr;
    QWidget* tsHinweise = nullptr;
    QWidget* tsAngaben = nullptr;
    QWidget* tsStarten = nullptr;
    QLineEdit* editObergruppeUmziehen = nullptr;
    QLineEdit* editObergruppeUmziehenFirmenId1_1 = nullptr;
    QLineEdit* editObergruppeUmziehenFirmenId1_2 = nullptr;
    QCheckBox* chkMietauftrUmziehen = nullptr;
    QCheckBox* chkMietauftrAuchAusgUmziehen = nullptr;
    QPlainTextEdit* MemoProt = nullptr;
    QPushButton* btnZurueck = nullptr;
    QPushButton* btnWeiter = nullptr;
    QPushButton* btnCopyToClipboard = nullptr;
    QPushButton* btnClose = nullptr;

    void btnWeiterClick();
    void btnZurueckClick();
    void btnCopyToClipboardClick();
    void editObergruppeUmziehenDblClick();
    void editObergruppeUmziehenFirmenId1_1DblClick();

    // Runs the move (after the confirmation) and shows its outcome.
    void UmzugStarten();

    // Every way of closing writes the settings first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildNotesPage();
    QWidget* buildStartPage();
    void buildButtons();
    ArticleMoveOptions options() const;
    void loadSettings();
    void saveSettings();

    TDM& m_dm;
    bool m_settingsLoaded = false;
    ArticleMoveOptions m_settingsAsShown; // what the edits showed after the load
    bool m_shownOnce = false;
};

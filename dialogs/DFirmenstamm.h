#pragma once

#include "dialogs/EditorDialogBase.h"
#include "dialogs/FormTextSettings.h"

#include <QList>

#include <array>

class AdoQuery;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTextEdit;
class RichTextActionBar;
class TextRuler;

// "Formulartexte bearbeiten": the company texts, the form languages with the
// document titles, the report engine per document kind (all three written by OK in
// one transaction) and the standard head and foot texts of the forms (FormText,
// stored row by row with "Speichern").
class TDlgFirmenstamm : public EditorDialogBase
{
    Q_OBJECT

public:
    TDlgFirmenstamm(QWidget* parent, AdoQuery* qry);

    // One row of a title page: the language code of the slot and the titles.
    struct TitleRow
    {
        QLineEdit* code = nullptr;
        QLineEdit* rental = nullptr;
        QLineEdit* sale = nullptr; // null on the workshop page
    };

    QTabWidget* pcMain = nullptr;
    QTabWidget* pcTitel = nullptr;
    QScrollArea* sbFirma = nullptr;
    QList<QLineEdit*> companyEdits; // in the order of formtexts::companyTexts()
    std::array<QLineEdit*, formtexts::kLanguageSlots> editSpr{};
    QList<std::array<TitleRow, formtexts::kLanguageSlots>> titleRows; // per title kind
    QList<QComboBox*> engineBoxes; // in the order of formtexts::reportKinds()
    QPushButton* btnAlleFastReport = nullptr;
    QPushButton* btnAlleCrystalReports = nullptr;

    QButtonGroup* bgFormularArt = nullptr;
    QButtonGroup* bgBereich = nullptr;
    QButtonGroup* bgTeil = nullptr;
    QButtonGroup* bgSprache = nullptr;
    QPushButton* btnBearbeiten = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QWidget* panText = nullptr;
    QTextEdit* reStandardText = nullptr;
    RichTextActionBar* tbRichText = nullptr;
    TextRuler* rulText = nullptr;
    AdoQuery* qryFormText = nullptr;

    // Copies the nine language codes into the code column of every title page.
    void MakeSprachkennzeichen();
    // A click in one of the four groups: labels and loads the chosen text.
    void selectStandardText();
    // "Bearbeiten": inserts the missing row of the combination or edits the loaded one.
    void bearbeitenClick();
    // "Speichern": posts a pending text; false (shown) when the database refused it.
    bool speichernClick();
    // Sets every report engine list to the item.
    void setAllEngines(int engine);
    // Whether the dialog stored anything: a standard text, or a value OK wrote
    // because the user changed it (or its row was missing).
    bool storedChanges() const { return m_storedChanges; }

protected:
    bool save() override;
    void discard() override;
    void loadOnShow() override;

private:
    QWidget* buildCompanyPage();
    QWidget* buildCompanyNote();
    QWidget* buildTitlePage();
    QWidget* buildTitleKindPage(const formtexts::TitleKind& kind);
    QWidget* buildLanguageRow();
    QWidget* buildReportPage();
    QWidget* buildStandardTextPage();
    QWidget* buildChoiceGroup(const QString& name, const QString& caption, const QStringList& items,
                              QButtonGroup*& group);
    QWidget* buildTextPanel();
    void focusFirstField(int page);
    void showSettings(const formtexts::Settings& settings);
    formtexts::Settings shownSettings() const;
    void showStandardText(const QString& stored);
    void setTextEditing(bool editing);
    void textChanged();
    bool eventFilter(QObject* watched, QEvent* event) override;

    AdoQuery* m_qry;
    formtexts::Settings m_shown; // the values as shown when the dialog opened
    bool m_storedChanges = false;
    bool m_showingText = false;
    int m_wheelRest = 0; // wheel angle times pixels per notch not yet scrolled
};

#pragma once

#include "dialogs/EditorDialogBase.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The generic input dialog of the parameter tree: a heading, up to five labelled
// inputs with labels behind them, a plain or HTML hint, an optional memo, person
// search on input 2, error-code search, help and "Parameter löschen!" (result 5).
// It reads and writes nothing; the opener does.
class TDlgInputPara : public EditorDialogBase
{
    Q_OBJECT

public:
    explicit TDlgInputPara(QWidget* parent = nullptr);

    QLabel* labText;
    std::array<QLabel*, 5> labels{};    // Label1 .. Label5
    std::array<QLineEdit*, 5> inputs{}; // fldInput1 .. fldInput5
    std::array<QLabel*, 5> behind{};    // Label1_Hinten .. Label5_Hinten
    QLabel* labHinweis;
    QLabel* labHinweisHtml;
    QPlainTextEdit* MemoText;
    QWidget* panPERS2;
    QToolButton* btnPers2Search;
    QToolButton* btnPers2Delete;
    QWidget* panFehlercode;
    QToolButton* btnSuchFehlercode;
    QPushButton* btnHelp;
    QPushButton* btnDeleteParam;

    // Label n and input n, 1-based.
    QLabel* label(int n) const { return labels.at(n - 1); }
    QLineEdit* input(int n) const { return inputs.at(n - 1); }
    QLabel* behindLabel(int n) const { return behind.at(n - 1); }

    // Shows the memo and lets it fill the dialog.
    void showMemo(const QString& text);
    // The memo as it is stored: the text shown by showMemo when the user left it as
    // it was, otherwise the typed lines separated by CR LF.
    QString memoText() const;

    // The layout the dialog gives itself when shown: inputs by their labels, the
    // hint plain or as HTML, the focus on input 1.
    void arrangeControls();

    // Pick lists of the person and error-code searches, installed once they exist.
    // The person picker returns the chosen short names; the error-code picker the
    // code and its text; nullopt when cancelled.
    using PersonPicker = std::function<std::optional<QString>(QWidget* owner)>;
    using ErrorCodePicker = std::function<std::optional<std::pair<QString, QString>>(QWidget* owner)>;
    static void setPersonPicker(PersonPicker picker);
    static void setErrorCodePicker(ErrorCodePicker picker);

    void searchPerson();
    void searchErrorCode();

    // Runs on OK before the dialog closes; false keeps it open with the input (the check
    // shows why and puts the focus on the refused field).
    void setInputCheck(std::function<bool()> check) { m_inputCheck = std::move(check); }

protected:
    void applyMode(bool editMode) override;
    bool save() override { return !m_inputCheck || m_inputCheck(); }

private:
    std::function<bool()> m_inputCheck;
    QString m_shownMemo;
};

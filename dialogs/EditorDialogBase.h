#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class DbError;
class QAbstractItemView;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
struct ProgramState;

// Families of editor dialogs; they differ in their keys and their cancel result.
enum class EditorFamily
{
    SingleRecord, // template editors on one parameter row: F3 saves, Abbrechen gives 3
    Grid,         // grid, list, slot, VAT and currency editors: Abbrechen gives 2
    InputPara,    // the generic input dialog: Esc gives 2, Enter presses OK
    Passive,      // forms the opener fills and reads: OK 1, Abbrechen and Esc 2
};

// Modal results of the editor dialogs.
inline constexpr int kResultSaved = 1;
inline constexpr int kResultCancelled = 2;
inline constexpr int kResultAborted = 3;
inline constexpr int kResultDeleteParam = 5;

// Help pages of the editor dialogs.
inline constexpr const char* kHelpInputPara =
    "QUORAN_Bedienungsanleitung_Programm-Parameter_und_Einstellungen";
inline constexpr const char* kHelpDatev =
    "QUORAN_Zusatzmodul_DATEV-Kontenrahmen_fÃ¼r_Debitoren_und_Kreditoren";
inline constexpr const char* kHelpAusnahmeMwst = "Ausnahme-Mehrwertsteuer";

// First lines of the database errors the editor dialogs show (what could not be done).
inline const QString kValuesUnreadable = QStringLiteral("Die Werte konnten nicht gelesen werden:");
inline const QString kListUnreadable = QStringLiteral("Die Liste konnte nicht gelesen werden:");
inline const QString kValuesNotStored = QStringLiteral("Die Werte wurden nicht gespeichert:");
inline const QString kRowNotDeleted = QStringLiteral("Der Eintrag wurde nicht gelöscht:");

// Base of every editor dialog: the button bar (btnOK, btnCancel on panAppBar),
// the modal results, the keys of its family, edit mode through labBearb,
// placeholder buttons, help, profile settings and the error handling of a save.
class EditorDialogBase : public QDialog
{
    Q_OBJECT

public:
    EditorDialogBase(QWidget* parent, EditorFamily family, const QString& formName);
    ~EditorDialogBase() override;

    EditorFamily family() const { return m_family; }
    QPushButton* btnOK() const { return m_btnOK; }
    QPushButton* btnCancel() const { return m_btnCancel; }
    QLabel* labBearb() const { return m_labBearb; }
    QWidget* panAppBar() const { return m_panAppBar; }

    // Edit mode: the opener made labBearb visible before showing the dialog.
    bool isEditMode() const;

    // OK: saves; closes with 1 when the save succeeded. A database error or any
    // other exception of the save is shown with its text and the dialog stays open.
    void okAction();
    // Abbrechen / Esc: discards and closes with 2 (3 for single-record editors).
    // The one path of btnCancel, the Esc key of every family and reject(); a
    // dialog overrides it where Abbrechen does something else first. After a failed
    // load these ways out close without it (closeUnsaved).
    virtual void cancelAction();
    // The load failed: OK is disabled and nothing is saved.
    bool loadFailed() const { return m_loadFailed; }
    int cancelResult() const;
    // A result of its own for Abbrechen and Esc (the family's otherwise).
    void setCancelResult(int result) { m_cancelResult = result; }

    // Placeholder buttons: template edits (QLineEdit, QTextEdit, QPlainTextEdit)
    // that receive placeholders, and buttons that carry one in their hint.
    void addTemplateEdit(QWidget* edit);
    QToolButton* addPlaceholderButton(QWidget* parent, const QString& objectName, const QString& caption,
                                      const QString& placeholder);
    // Inserts at the caret of the target edit, replacing the selection: the only
    // template edit, else the one with the focus; nothing when none has it.
    void insertPlaceholder(const QString& placeholder);

    // Opens a page of the online manual.
    static void showHelpPage(const QString& title);

    // The program-wide state of the main window (user profile and the fields the
    // dialogs read), set by the main window.
    static void setProgramState(ProgramState* state);
    static ProgramState* programState();

    // Settings in the user profile, section named after the form.
    QString readProfileString(const QString& key, const QString& defaultValue) const;
    int readProfileInteger(const QString& key, int defaultValue) const;
    bool writeProfileString(const QString& key, const QString& value) const;
    bool writeProfileInteger(const QString& key, int value) const;
    // The same in a section of another name.
    QString readProfileString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readProfileInteger(const QString& section, const QString& key, int defaultValue) const;
    bool writeProfileString(const QString& section, const QString& key, const QString& value) const;
    bool writeProfileInteger(const QString& section, const QString& key, int value) const;

    // Placement kept in the user profile, section named after the form: reads
    // DlgLeft, DlgTop, DlgWidth and DlgHeight now (10, 10, 750, 550 when missing) and
    // writes them back when the dialog goes away. The dialog is then shown where it
    // was left instead of the middle of the screen; with setCenterOnOwner it keeps
    // the size and is centred on its owner.
    void setPlacementFromProfile();
    bool placementFromProfile() const { return m_placementFromProfile; }
    // Writes the placement now (also done on destruction).
    void savePlacementToProfile() const;

    // Moves the dialog back onto the screen and shrinks it to fit whenever it becomes
    // active (AfterFormShow with both flags off).
    void setFitOnActivate(bool on) { m_fitOnActivate = on; }
    // Placement when first shown: the middle of the screen, or of the owner window.
    void setCenterOnOwner(bool on) { m_centerOnOwner = on; }
    // The window's system menu and close button; without them the dialog closes
    // through its buttons and Esc only.
    void setSystemMenu(bool on);

    // Grid mode: editable cells in edit mode, whole-row selection without edits otherwise.
    static void applyGridMode(QAbstractItemView* view, bool editMode);

    void reject() override;
    void setVisible(bool visible) override;

protected:
    // Saves; false keeps the dialog open (the dialog has said why). Exceptions
    // (DbError and the others) are caught by okAction.
    virtual bool save() { return true; }
    // Undoes a pending insert or edit before closing on Abbrechen.
    virtual void discard() {}
    // Called once when first shown, with the mode the opener chose.
    virtual void applyMode(bool editMode) { Q_UNUSED(editMode); }
    // Called once when first shown, after applyMode (single-record editors open their row here).
    virtual void loadOnShow() {}

    // The row could not be loaded: warning beep, the error text (its first line says in
    // German what could not be read) in a warning box, and OK disabled so nothing is saved
    // over the stored row. Abbrechen, Esc and the close box still close, writing nothing.
    void setLoadFailed(const QString& errorText);
    // The same for a refused read: heading (what could not be read), then the database's text.
    void setLoadFailed(const QString& heading, const DbError& error);
    // The same for a load whose error has been shown already.
    void markLoadFailed();

    QVBoxLayout* contentLayout() const { return m_content; }
    QHBoxLayout* buttonLayout() const { return m_buttons; }

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Abbrechen, Esc and the close box: cancelAction, or closeUnsaved after a failed load.
    void leave();
    // Discards and closes with the cancel result, writing nothing.
    void closeUnsaved();
    QWidget* targetEdit() const;
    // Makes the dialog as large as its content needs (within the screen).
    void growToContent();

    EditorFamily m_family;
    QWidget* m_panAppBar = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QLabel* m_labBearb = nullptr;
    QVBoxLayout* m_content = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QList<QPointer<QWidget>> m_templateEdits;
    bool m_shownOnce = false;
    bool m_fitOnActivate = false;
    bool m_centerOnOwner = false;
    bool m_placementFromProfile = false;
    int m_cancelResult = 0;
    bool m_loadFailed = false;
};

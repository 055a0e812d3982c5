#pragma once

#include "dialogs/EditorDialogBase.h"
#include "lib/db/DataModul.h"

class AdoQuery;
class EditableGridModel;
class EditableGridView;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The appointment kinds (parameter rows TERMINART) and types (TERMINTYP) on two pages,
// and the switch that gives the job calendar's bars the colour of their kind. Rows are
// stored when posted; closing, by OK or Esc, rewrites the switch.
class TDlgTerminarten : public EditorDialogBase
{
    Q_OBJECT
    Q_PROPERTY(bool b_Nur_Lesen MEMBER b_Nur_Lesen)

public:
    explicit TDlgTerminarten(QWidget* parent = nullptr, TDM* dm = DM);

    // Read-only: no Speichern and Verwerfen, nothing stored (read when shown).
    bool b_Nur_Lesen = false;
    // Field the kinds are sorted by.
    QString sOrderByTerminarten = QStringLiteral("PARAMVARIANTE");

    EditableGridModel* kinds() const { return m_kinds; }
    EditableGridModel* types() const { return m_types; }
    EditableGridView* kindsGrid() const { return m_kindsGrid; }
    EditableGridView* typesGrid() const { return m_typesGrid; }

    // Esc and Abbrechen: rewrites the switch, then discards a pending row.
    void cancelAction() override;

protected:
    bool save() override;
    void discard() override;
    void applyMode(bool editMode) override;
    void loadOnShow() override;

private:
    void buildKindsPage(QWidget* page);
    void buildTypesPage(QWidget* page);
    void buildButtons();
    void MakeSQL();
    bool kindsPageActive() const;
    EditableGridView* activeGrid() const;
    void newRow();
    void deleteRow();
    void resetColours();
    void sortBy(int column);
    void showError(const QString& text) const;

    TDM* m_dm;
    AdoQuery* m_kindsQuery;
    AdoQuery* m_typesQuery;
    AdoQuery* m_lookup;
    EditableGridModel* m_kinds = nullptr;
    EditableGridModel* m_types = nullptr;
    EditableGridView* m_kindsGrid = nullptr;
    EditableGridView* m_typesGrid = nullptr;
    QTabWidget* m_pages = nullptr;
    QLabel* m_hint = nullptr;
    QCheckBox* m_barColour = nullptr;
    QPushButton* m_btnNeu = nullptr;
    QPushButton* m_btnSpeichern = nullptr;
    QPushButton* m_btnVerwerfen = nullptr;
    QPushButton* m_btnLoeschen = nullptr;
    QPushButton* m_btnFarben = nullptr;
    bool m_loaded = false; // the switch was read: closing may rewrite it
};

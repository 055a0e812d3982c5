#pragma once

#include "lib/ui/PageWidget.h"

#include <functional>

class AdoQuery;
class DataSetModel;
class EditableGridModel;
class EditableGridView;
class QItemSelectionModel;
class QLabel;
class QPushButton;
struct CompanionPageSpec;
struct ProgramState;
class TDM;

// The yes/no rights of one companion application for the user chosen on the access page:
// the user's flags as check boxes, the description of the current right, and the side
// buttons that rewrite the catalogue, distribute it to every user and grant or revoke all
// rights of the user. A toggled flag is kept until the row is left, the page is saved,
// rebuilt or given another user, or a side button is used; posting it applies the
// application's coupling rules.
class CompanionRightsPage : public PageWidget
{
    Q_OBJECT

public:
    // application: the application's value in the rights tables ("Termin-Manager", ...).
    CompanionRightsPage(const QString& objectName, const QString& application, ProgramState& state, TDM& dm,
                        QWidget* parent = nullptr);

    const QString& application() const { return m_application; }

    // The short name of the user chosen on the access page (empty: none).
    void setSelectedUser(std::function<QString()> source) { m_selectedUser = std::move(source); }
    // Whether this page is the access page's inner page shown.
    void setIsActivePage(std::function<bool()> test) { m_isActivePage = std::move(test); }

    // The chosen user changed: posts a pending change and, while this is the page shown,
    // shows that user's flags; otherwise the grid is emptied until the page is built again.
    // Errors are shown.
    void MakeSQL_ZusatzProgramme(const QString& kurzname);
    // Posts a pending change (with its coupling rules); false after its error was shown.
    bool postPending();

    EditableGridView* grid() const { return m_grid; }
    EditableGridModel* model() const { return m_model; }
    QLabel* descriptionLabel() const { return m_description; }

    // The side panel and the save button.
    void btnRechteErzeugenClick();
    void btnRechteVerteilenClick();
    void btnAlleRechteZuweisenClick();
    void btnAlleRechteEntfernenClick();
    void btnSpeichernClick();

protected:
    // Builds the page for the chosen user (the page's Ansicht_..._Aktivieren): posts a
    // pending change, shows the user's flags and reads the descriptions again. Database
    // errors raise DbError.
    void openQueries() override;

private:
    void buildGrid();
    QWidget* buildSidePanel();
    void openRightsOf(const QString& kurzname);
    void reloadDescriptions();
    // The description of the current right (the page's ..._Rechte_Info).
    void showDescription();
    void applyRulesOfPostedRow(AdoQuery& row);
    // Posts the pending edit, then runs the action; a database error is shown after
    // the heading (what could not be done).
    void runAfterPost(const std::function<void()>& action, const QString& heading);
    void rebuild();

    QString m_application;
    const CompanionPageSpec& m_spec;
    ProgramState& m_state;
    TDM& m_dm;
    std::function<QString()> m_selectedUser;
    std::function<bool()> m_isActivePage;
    AdoQuery* m_rights = nullptr;
    EditableGridModel* m_model = nullptr;
    EditableGridView* m_grid = nullptr;
    AdoQuery* m_catalogue = nullptr;
    DataSetModel* m_catalogueModel = nullptr;
    QItemSelectionModel* m_catalogueCursor = nullptr;
    QLabel* m_description = nullptr;
    QPushButton* m_btnRechteErzeugen = nullptr;
};

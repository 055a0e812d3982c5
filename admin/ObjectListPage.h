#pragma once

#include "admin/ObjectCatalogue.h"
#include "lib/ui/PageWidget.h"

#include <functional>

class AdoQuery;
class EditableGridModel;
class EditableGridView;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
struct ProgramState;
class TDM;

// The page "Objekt-Liste" (tsQnObjektListe): the catalogue of protectable objects with
// search, sort and filters; new, delete, rename and distribute; the display names
// rewritten in German or English; the catalogue as source lines.
class ObjectListPage : public PageWidget
{
    Q_OBJECT

public:
    ObjectListPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // Rebuilds the list with the page's search, sort and filters; false after showing
    // the error.
    bool MakeSQLJyvUse3_Objekte();
    // Keys of the objects the list shows (a new object not yet saved left out).
    QStringList listedObjectKeys() const;
    // The filter the controls describe.
    ObjectListFilter currentFilter() const;

    EditableGridModel* model() const { return m_model; }
    EditableGridView* grdObjekteImSystem() const { return m_grid; }

    // Short names of the users the user list shows ("Verteilen auf alle User").
    void setListedUsers(std::function<QStringList()> users) { m_listedUsers = std::move(users); }
    // Shows the source lines of the catalogue (the main window's tools memo).
    void setSourceListingHost(std::function<void(const QStringList&)> show)
    {
        m_showSource = std::move(show);
    }
    // Runs a dialog the page opens modally (tests answer it from a script).
    using ModalRunner = std::function<int(QDialog&)>;
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

    void btnNeuesObjektClick();
    void btnSpeichernClick();
    void btnAbbrechenClick();
    void btnObjektLoeschenClick();
    void btnUmbenennenClick();
    void btnVerteilenClick();
    void btnTranslatetObjectsDClick();
    void btnTranslatetObjectsEClick();
    void btnCreateTranslateJyvUse3Click();
    void btnObjektlisteExportClick();

Q_SIGNALS:
    // Objects or their names changed: the object lookup and the current user's rights
    // lists are to be reloaded.
    void objectsChanged();
    // The names were rewritten in German: the companion-rights pages and the
    // transport-logistics matrix are to be rebuilt.
    void translatedToGerman();
    // "Report" and "Designer" of the catalogue: the user page's handlers run them.
    void reportRequested();
    void reportDesignerRequested();

protected:
    // Builds the list the first time the page is shown.
    void openQueries() override;

private:
    void buildSearchBar();
    void buildGrid();
    void buildEdits();
    void buildButtons();
    void showCurrentRow();
    void editField(const QString& fieldName, const QString& text);
    void updateNewObjectButtons();
    void rowWritten(bool wasNew);
    void checkNewRow(AdoQuery& row);
    void translate(ObjectLanguage language);
    QString currentKey() const;
    void showError(const QString& text);
    int runModal(QDialog& dialog);

    ProgramState& m_state;
    TDM& m_dm;
    std::function<QStringList()> m_listedUsers;
    std::function<void(const QStringList&)> m_showSource;
    ModalRunner m_runModal;
    AdoQuery* m_qryUse3;
    EditableGridModel* m_model = nullptr;
    EditableGridView* m_grid = nullptr;
    QComboBox* m_editSuchenObjekte = nullptr;
    QButtonGroup* m_rgrpObjekteOrderBy = nullptr;
    QCheckBox* m_chkObjekteOhneInfoCenterSeiten = nullptr;
    QCheckBox* m_chkObjekteOhneUnbenutzteModule = nullptr;
    QLineEdit* m_dbeObjektBez = nullptr;
    QLineEdit* m_dbeObjektCode = nullptr;
    QPushButton* m_btnSpeichern = nullptr;
    QPushButton* m_btnAbbrechen = nullptr;
    int m_rightsWritten = -1; // codes given by the last new object, -1: none
};

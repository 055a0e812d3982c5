#pragma once

#include "dialogs/EditorDialogBase.h"

#include <QPoint>
#include <QString>

#include <memory>

class AdoQuery;
class LazyQueryModel;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTreeView;
class TDM;

// The standard articles that the suite appends to every production bill of
// materials: an article search on the left (text, article kind, article group from
// the group tree, sort by a column title), the standard list on the right. An
// article goes into the list by "Einfügen" or by dragging it there from the search
// list or its detail panel, and leaves it by "Entfernen" or by dragging it back.
// Each insertion and removal is stored at once; "Fertig!" and Esc close. The search
// settings are kept in the user profile.
class TDlgStandardFertKalkArtikel : public EditorDialogBase
{
    Q_OBJECT

public:
    TDlgStandardFertKalkArtikel(QWidget* parent, TDM* dm);

    // Article kinds of rgrpArtikelart: 0 every kind, 1 rental to 4 work.
    QButtonGroup* rgrpArtikelart() const { return m_kinds; }

    // The article search; positioned on the first article whose number is the
    // given one, else begins with it.
    void MakeSQLVon(const QString& sArtNr = {});
    // The standard list, positioned the same way.
    void MakeSQLListe(const QString& sArtNr = {});

    // Stores the current article of the search list as a standard article.
    void btnEinfuegenClick();
    // Removes the current article of the standard list.
    void btnEntfernenClick();
    // Sets the group path by the node's level and searches again.
    void TreeView1Click(const QModelIndex& index);

    // What a drag started on the widget (the search list's viewport, the detail
    // panel or one of its fields, the standard list's viewport) carries: the current
    // article of that list. Null when it has none.
    std::unique_ptr<QMimeData> dragData(QWidget* source) const;

    QLineEdit* editSearchArtNrVon = nullptr;
    QLabel* labOrderByVon = nullptr;
    QLabel* labOrderByNach = nullptr;
    QLabel* labOberGruppe = nullptr;
    QLabel* labGruppe = nullptr;
    QLabel* labUntGruppe = nullptr;
    QLabel* labAlleArtikel = nullptr; // shown while no group is chosen
    QLabel* linGruppe = nullptr;
    QLabel* linUntGruppe = nullptr;
    QWidget* panGruppen = nullptr;
    QTreeView* TreeView1 = nullptr;
    QTableView* grdVon = nullptr;
    QTableView* grdNach = nullptr;
    LazyQueryModel* qryVon = nullptr;
    LazyQueryModel* qryNach = nullptr;
    QWidget* panArtikelDetail = nullptr;
    QLineEdit* editArtNr = nullptr;
    QLineEdit* editTyp = nullptr;
    QLineEdit* editBezeichnung = nullptr;
    QPushButton* btnEinfuegen = nullptr;
    QPushButton* btnEntfernen = nullptr;

    // Every close writes the search settings to the profile.
    void done(int result) override;

protected:
    void loadOnShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGroupPanel();
    QWidget* buildSearchPanel();
    QWidget* buildDetailPanel(QWidget* parent);
    QWidget* buildStandardPanel();
    QTableView* buildGrid(const QString& name, LazyQueryModel* model, QWidget* parent);
    void setGroupPath(const QString& oberGruppe, const QString& gruppe, const QString& untGruppe);
    void showCurrentArticle();
    void positionStandardOnType();
    void sortBy(QLabel* orderBy, LazyQueryModel* model, int column);
    void insertArticle(const QString& artNr);
    void removeArticle(const QString& artNr);
    bool searchEditKey(QEvent* event);
    bool dragSourceEvent(QWidget* source, QEvent* event);
    bool dropTargetEvent(QWidget* target, QEvent* event);
    bool isDragSource(const QObject* watched) const;
    bool isDropTarget(const QObject* watched) const;
    void writeProfile() const;

    TDM* m_dm;
    AdoQuery* m_qry;
    QButtonGroup* m_kinds;
    QStandardItemModel* m_tree;
    QPoint m_pressedAt;
    QWidget* m_pressedOn = nullptr;
};

#pragma once

#include "dialogs/EditorDialogBase.h"
#include "dialogs/ListDeclaration.h"
#include "lib/db/DataModul.h"

class AdoQuery;
class DataSetModel;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;

// The ten templates of the order-budget assistant on two pages with hidden tabs:
// the list of template names, and the lines of one template beside the cost
// types that can be dragged onto them. "Zurück" stores the lines; OK stores the
// names (and, on the lines page, the lines first). Every cell is checked before
// anything is written; each store runs in one transaction.
class TDlgAuftrBudgetVorl : public EditorDialogBase
{
    Q_OBJECT

public:
    explicit TDlgAuftrBudgetVorl(QWidget* parent = nullptr, TDM* dm = DM);

    // MIME type of a dragged cost type.
    static const QString kCostTypeMime;

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsAuswahl = nullptr;
    QWidget* tsInhalt = nullptr;
    QTableWidget* sgrdVorlagen = nullptr;
    QTableWidget* sgrdInhalt = nullptr;
    QTableView* grdKostenarten = nullptr;
    QPushButton* btnWeiter = nullptr;
    QPushButton* btnZurueck = nullptr;
    QPushButton* btnHilfe = nullptr;
    QLabel* labHinweis = nullptr;

    // The template whose lines the second page shows.
    int currentTemplate() const { return m_template; }

    // "Weiter": the lines of the template in the current row; false (shown) when
    // they cannot be read.
    bool Weiter();
    // "Zurück": stores the lines and shows the list; false (shown) when refused.
    bool Zurueck();

protected:
    void loadOnShow() override;
    bool save() override;

private:
    void buildSelectionPage();
    void buildContentsPage();
    QList<QStringList> lineRows() const;
    QStringList names() const;
    // The lines to store, or false when a cell is refused (shown and selected).
    bool parseLines(QList<ListRecord>& records) const;
    bool checkNames() const;
    void dropCostType(const QModelIndex& at, const QStringList& values);

    TDM* m_dm;
    AdoQuery* m_qry;
    AdoQuery* m_costTypes;
    DataSetModel* m_costTypeModel = nullptr;
    int m_template = 0;
    QString m_loadError;
    QStringList m_namesAsRead;       // the names as shown after the load
    ListAsRead m_linesAsRead;        // the lines of m_template as read, by grid row
    QList<QStringList> m_linesShown; // and as shown
};

#pragma once

#include "dialogs/EditorDialogBase.h"
#include "lib/db/DataModul.h"

class AdoQuery;
class DataSetModel;
class EditableGridModel;
class EditableGridView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

// The commission rates per employee and product group, on two pages with hidden
// tabs: the employees with rates, and one employee's rates beside the product
// groups, both edited in place. A group is assigned by dragging it onto the rates
// or by a double-click; a rate is removed by "Löschen" or by dragging it back.
// Every change is stored at once.
class TDlgProvisionen : public EditorDialogBase
{
    Q_OBJECT

public:
    explicit TDlgProvisionen(QWidget* parent = nullptr, TDM* dm = DM);

    // MIME types of a dragged product group and a dragged rate.
    static const QString kGroupMime;
    static const QString kRateMime;

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsMitarbeiter = nullptr;
    QWidget* tsProvisionen = nullptr;
    QTableView* grdMitarbeiter = nullptr;
    QPushButton* btnNeu = nullptr;
    QPushButton* btnLoeschen = nullptr;
    QPushButton* btnBearbeiten = nullptr;
    QLabel* labKurzzeichen = nullptr;
    EditableGridView* grdProvisionen = nullptr;
    EditableGridView* grdWarengruppen = nullptr;
    QPushButton* btnLoeschenProv = nullptr;
    QPushButton* btnZurueck = nullptr;
    QPushButton* btnHilfe = nullptr;

    EditableGridModel* rates() const { return m_rates; }
    EditableGridModel* groups() const { return m_groups; }
    // The employee whose rates the second page shows.
    QString employee() const { return m_employee; }
    // Short code of the current row of the employee list, as stored (empty: none).
    QString currentEmployee() const;

    void Neu();
    void LoeschenMitarbeiter();
    void Bearbeiten();
    // Assigns the product group in that row of the group list.
    void InsertProvision(int groupRow);
    // Removes the rate with that ID after the question.
    void removeRate(int id);

protected:
    void loadOnShow() override;
    bool save() override;
    void discard() override;

private:
    void buildEmployeePage();
    void buildRatesPage();
    EditableGridView* makeGrid(const char* name, EditableGridModel* model, const QList<int>& widths);
    // Reads the employees again; the list on that employee (else the first).
    void MakeSQL_MITARBEITER(const QString& code);
    void MakeSQL_MITARBEITER_PROVISIONEN();
    bool postBoth();
    void showError(const QString& text) const;

    TDM* m_dm;
    AdoQuery* m_qry;
    AdoQuery* m_employees;
    AdoQuery* m_rateRows;
    AdoQuery* m_groupRows;
    DataSetModel* m_employeeModel = nullptr;
    EditableGridModel* m_rates = nullptr;
    EditableGridModel* m_groups = nullptr;
    QString m_employee;
    QString m_loadError;
};

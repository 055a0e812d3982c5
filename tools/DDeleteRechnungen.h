#pragma once

#include "tools/DeletedRecords.h"

#include <QDialog>
#include <QStringList>

#include <array>

class JournalGrid;
class QComboBox;
class QLineEdit;
class QTabWidget;
class TDM;

// The deleted invoices, deleted and archived orders, deleted articles and the orders
// set to "Auftr" without an availability check, read-only, one tab each. Every list
// is read when the dialog is made; the two order filters read their list again.
// Grid layouts are kept in the user profile.
class TDlgDeleteRechnungen : public QDialog
{
    Q_OBJECT

public:
    TDlgDeleteRechnungen(TDM& dm, const QString& userProfile, QWidget* parent = nullptr);

    QTabWidget* PageControlGeloeschteObjekte = nullptr;
    JournalGrid* grid(DeletedList list) const { return m_lists.at(int(list)).grid; }

    // Each reads its tab's list again (the order lists with their filter); a refused
    // filter or a database error is shown and the list is left empty.
    void MakeGoeleschteRechnungen();
    void MakeGoeleschteAuftraege();
    void MakeArchivierteAuftraege();
    void MakeGoeleschteArtikel();
    void MakeStatusAuftrOhneDispoCheck();

    void btnRefreshClick();
    void btnRefreshOhneDispoCheckClick();

    // BtnAbbruch and Esc: closes with Cancel.
    void reject() override;
    // Stores the layouts the user changed, then closes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct ListTab
    {
        const DeletedListSpec* spec = nullptr;
        JournalGrid* grid = nullptr;
        QLineEdit* number = nullptr;
        QComboBox* year = nullptr;
    };

    void buildToolBar();
    QWidget* buildTab(ListTab& tab);
    void buildFilterBar(ListTab& tab, QWidget* page);
    // Reads the list with the filter; false with the database's text when it cannot.
    bool readList(const ListTab& tab, const DeletedOrderFilter& filter, QString& error);
    // Reads the list with the filter typed on its tab; a refused filter reads nothing.
    // Errors are shown.
    void refreshList(DeletedList list);

    TDM& m_dm;
    QString m_userProfile;
    std::array<ListTab, 5> m_lists;
    // Errors of the first reads, shown when the dialog is shown.
    QStringList m_openErrors;
};

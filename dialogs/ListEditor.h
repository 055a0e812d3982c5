#pragma once

#include "dialogs/EditorDialogBase.h"
#include "dialogs/ListDeclaration.h"

class AdoQuery;
class QTableWidget;

// An editor of one declared list (ListDeclaration) on a string grid `sgrd`: a title
// row, the declared number of data rows, Tab between cells, the cell editor open
// on the current cell. The dialogs declare their list, set their caption and
// call loadList() in their constructor (or later, when the opener sets the list
// first). The rows as read are kept: OK with the grid as shown (and nothing else
// changed) writes nothing, and a rewrite stores every cell left as shown exactly
// as read. OK checks every typed cell before anything is written (the first
// refused cell is named and selected, nothing changes), shows the texts that are
// cut, then rewrites the list in one transaction; a database error is shown and the
// dialog stays open with what was typed. A double-click on a cell saves and
// closes unless switched off. A list that could not be loaded is reported once
// the dialog is shown, and OK is disabled so the stored list is not replaced.
class ListEditor : public EditorDialogBase
{
    Q_OBJECT

public:
    ListEditor(QWidget* parent, const QString& formName, AdoQuery* qry, ListDeclaration spec);

    QTableWidget* sgrd() const { return m_grid; }
    const ListDeclaration& spec() const { return m_spec; }
    AdoQuery* qry() const { return m_qry; }

    // The texts of every data row, as typed.
    QList<QStringList> gridRows() const;
    // Whether the list could be read.
    bool loaded() const { return m_loadError.isEmpty(); }

    void setDoubleClickSaves(bool on) { m_doubleClickSaves = on; }

protected:
    // Reads the list into the grid (rows below the stored ones emptied, presets
    // and row labels set). A database error is kept and shown by loadOnShow.
    void loadList();
    // For dialogs whose list is named or titled by the opener.
    ListDeclaration& mutableSpec() { return m_spec; }
    // A further read of the dialog failed: shown like a failed load, OK disabled.
    void setLoadError(const QString& text)
    {
        if (m_loadError.isEmpty())
            m_loadError = text;
    }
    void setColumnTitle(int column, const QString& title);

    void loadOnShow() override;
    bool save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Written inside the save's transaction before the list (switch rows).
    virtual void writeBeforeList(AdoQuery* qry) { Q_UNUSED(qry); }
    // Whether the user changed what writeBeforeList writes.
    virtual bool changedBesideList() const { return false; }
    // Whether the grid still shows what was loaded.
    bool gridAsLoaded() const { return gridRows() == m_shownRows; }

private:
    void resetRows();
    void reportLongCell(int row, int column);

    AdoQuery* m_qry;
    ListDeclaration m_spec;
    QTableWidget* m_grid = nullptr;
    QString m_loadError;
    // The stored rows as read, by grid row, and the grid's texts after the load.
    ListAsRead m_asRead;
    QList<QStringList> m_shownRows;
    bool m_doubleClickSaves = true;
};

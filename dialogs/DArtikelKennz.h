#pragma once

#include "dialogs/EditorDialogBase.h"

#include <QList>
#include <QString>
#include <QStringList>

class AdoQuery;
class EditableGridModel;
class EditableGridView;
class QLineEdit;
class TDM;

// Writes the names of the five article flags (ArtKennz / "1" to "5") in one
// transaction: those that differ from the names shown, and those whose row is
// missing; a name left as shown stays stored as it is. DbError when a write is
// refused.
void writeArticleFlagNames(AdoQuery* qry, const QStringList& names, const QStringList& shown);

// Names of the five article flags and the values each flag may take (tables
// KENNZ1 to KENNZ5). Every close saves; there is no cancel.
class TDlgArtikelKennz : public EditorDialogBase
{
    Q_OBJECT

public:
    static constexpr int kFlags = 5;

    TDlgArtikelKennz(QWidget* parent, TDM* dm);

    // Flag n from 1 to 5.
    QLineEdit* nameEdit(int n) const { return m_panels.at(n - 1).name; }
    EditableGridView* valueGrid(int n) const { return m_panels.at(n - 1).grid; }
    EditableGridModel* valueModel(int n) const { return m_panels.at(n - 1).model; }

    // Esc, reject() and the close box save like OK; after a failed load they close
    // without writing.
    void cancelAction() override;

protected:
    void loadOnShow() override;
    bool save() override;

private:
    struct Panel
    {
        QLineEdit* name = nullptr;
        AdoQuery* query = nullptr;
        EditableGridModel* model = nullptr;
        EditableGridView* grid = nullptr;
        QString storedValue; // KENNZEICHEN of the current row as stored
    };
    QWidget* buildPanel(int n);
    void refuseDuplicate(int n, AdoQuery& row, bool isNew);

    TDM* m_dm;
    AdoQuery* m_qry;
    QList<Panel> m_panels;
    QStringList m_namesShown; // the names as the load showed them
};

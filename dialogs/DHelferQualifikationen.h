#pragma once

#include "dialogs/GridTableDialog.h"
#include "lib/db/DataModul.h"

#include <QList>
#include <QString>
#include <QVariant>

class QPushButton;

// One qualification row as it was when the dialog was shown, every value as read
// (a NULL stays NULL, texts keep their blanks).
struct HelferSnapshotRow
{
    QString variant;
    QVariant flag;
    QVariant stamp;
    QVariant action;
};

// Writes every snapshot row back exactly as read, all or none (throws DbError).
void restoreHelferSnapshot(AdoQuery* query, const QList<HelferSnapshotRow>& rows);
// Stamp of a change: date, " um ", time, " / ", the user.
QString helferStamp(const QDateTime& when, const QString& user);

// The Helfer flag (0 to 10) of each qualification, with change stamp and action per
// row. Rows are stored when posted; the way back writes the rows of the opening.
class TDlgHelferQualifikationen : public GridTableDialog
{
    Q_OBJECT
    Q_PROPERTY(bool b_Nur_Lesen MEMBER b_Nur_Lesen)

public:
    explicit TDlgHelferQualifikationen(QWidget* parent = nullptr, TDM* dm = DM);

    // Read-only: nothing can be changed, OK discards a pending change.
    bool b_Nur_Lesen = false;
    bool dataChanged() const { return b_Daten_Wurden_Veraendert; }
    const QList<HelferSnapshotRow>& snapshot() const { return StringList; }

    // Abbrechen and Esc: the way back when rows were posted, then Cancel.
    void cancelAction() override;

protected:
    bool save() override;
    void applyMode(bool editMode) override;
    void loadOnShow() override;

private:
    void discardAll();
    // Asks and writes the snapshot back; true when it was written.
    bool wayBack();
    void reload();

    QList<HelferSnapshotRow> StringList;
    bool b_Daten_Wurden_Veraendert = false;
    QPushButton* m_btnSpeichern = nullptr;
    QPushButton* m_btnVerwerfen = nullptr;
};

#pragma once

#include "dialogs/PickListDialog.h"

#include <QItemSelection>
#include <QList>

class QPushButton;

// Pick list of the users (JYVUSER) with their group; departed users are never
// listed, the members of iJyvUserGruppe_ID (above 0) are left out. Rows are marked
// with Ctrl and Shift; OK gives sAuswahl, the marked short names as SQL literals
// joined by "," in marking order (the current row's when none is marked), and
// sAuswahlEiner, the current row's short name.
class TDlgSuchJyvUser : public PickListDialog
{
    Q_OBJECT
    Q_PROPERTY(int iJyvUserGruppe_ID READ iJyvUserGruppe_ID WRITE setIJyvUserGruppe_ID)
    Q_PROPERTY(QString sAuswahl READ sAuswahl)
    Q_PROPERTY(QString sAuswahlEiner READ sAuswahlEiner)
    Q_PROPERTY(QString sStartKurzname READ sStartKurzname WRITE setSStartKurzname)

public:
    TDlgSuchJyvUser(QWidget* parent, DbConnection* connection);

    QPushButton* btnAlle;
    QPushButton* btnKeine;

    int iJyvUserGruppe_ID() const { return m_groupId; }
    void setIJyvUserGruppe_ID(int id) { m_groupId = id; }
    QString sAuswahl() const { return m_sAuswahl; }
    QString sAuswahlEiner() const { return m_sAuswahlEiner; }
    // The user the list opens on (marked and current); when the list does not hold
    // that user, no row is current and OK waits for a choice. Empty: the first row.
    QString sStartKurzname() const { return m_startShortName; }
    void setSStartKurzname(const QString& shortName) { m_startShortName = shortName; }

    // Short names of the marked rows in marking order.
    QStringList markedShortNames() const;

    void MakeSQL() override;

protected:
    void loadOnShow() override;
    bool save() override;
    void rowsChanged() override;

private:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    // The group's members; nullopt when they could not be read (shown).
    std::optional<QStringList> groupMembers();
    QString shortNameOfRow(int row) const;
    void enableOk();
    // Makes the start user current once the list is first filled.
    void openOnStartUser();

    AdoQuery* m_members;
    int m_groupId = 0;
    QString m_sAuswahl;
    QString m_sAuswahlEiner;
    QString m_startShortName;
    bool m_startPlaced = false;
    QList<int> m_markOrder; // rows in the order they were marked
};

#pragma once

#include "dialogs/ConsentDepartments.h"
#include "dialogs/EditorDialogBase.h"
#include "lib/db/DataModul.h"

class QTreeWidget;
class QTreeWidgetItem;

// The departments that must approve a Mission-Impossible order, each with its
// users ticked, and the transport department. Nothing is written before OK.
class TDlgMIZustimmungsAbteilungen : public EditorDialogBase
{
    Q_OBJECT
    Q_PROPERTY(int iFirmenID MEMBER iFirmenID)
    Q_PROPERTY(QString sFirmenID MEMBER sFirmenID)

public:
    explicit TDlgMIZustimmungsAbteilungen(QWidget* parent = nullptr, TDM* dm = DM);

    int iFirmenID = 0;
    QString sFirmenID;

    // Image of a node: 1 department, 2 transport department, 3 user.
    static constexpr int kImageRole = Qt::UserRole + 1;
    // The name a department is stored under (empty for a new one).
    static constexpr int kStoredNameRole = Qt::UserRole + 2;

    QTreeWidget* tree() const { return m_tree; }
    // The departments as the tree shows them, in tree order.
    QList<ConsentDepartment> departments() const;

protected:
    bool save() override;
    void loadOnShow() override;

private:
    QTreeWidgetItem* addDepartment(const ConsentDepartment& department);
    void setImage(QTreeWidgetItem* item, int image) const;
    QTreeWidgetItem* selectedDepartment() const;
    void keepUsersAsRead(ConsentDepartment& department) const;
    void newDepartment();
    void deleteDepartment();
    void renameDepartment();
    void makeTransport();

    TDM* m_dm;
    QTreeWidget* m_tree = nullptr;
    QStringList m_users;
    QList<ConsentDepartment> m_asRead;
};

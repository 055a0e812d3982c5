/*
 * Edits the consent departments as a two-level tree: departments at the top, and below each one
 * the active users with a check box. Loading keeps the departments as read in m_asRead; afterwards
 * the buttons change only the tree. On saving, departments() turns the tree back into a list,
 * which is checked and then written together with the list as read. The name a department was
 * stored under travels with its node, so it can still be matched after a rename.
 */
#include "dialogs/DMIZustimmungsAbteilungen.h"

#include "lib/db/DbError.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kNamePrompt = QStringLiteral("Name (max. 15 Zeichen):");

bool warnNoDepartment()
{
    uiServices().messageDlg(QStringLiteral("Abteilung im Baum auswählen!"), MsgDlgType::Warning, mbOK);
    return false;
}

} // namespace

TDlgMIZustimmungsAbteilungen::TDlgMIZustimmungsAbteilungen(QWidget* parent, TDM* dm)
    : EditorDialogBase(parent, EditorFamily::Grid, QStringLiteral("DlgMIZustimmungsAbteilungen")), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Zustimmungs-Abteilungen für Mission-Impossible-Aufträge"));
    auto* body = new QHBoxLayout;
    m_tree = makeNamed<QTreeWidget>("tvAbteilungen", this);
    m_tree->setHeaderHidden(true);
    body->addWidget(m_tree, 1);
    auto* side = new QVBoxLayout;
    const auto add = [&](const char* name, const QString& caption,
                         void (TDlgMIZustimmungsAbteilungen::*action)()) {
        auto* button = makeNamed<QPushButton>(name, caption, this);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one of these.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        side->addWidget(button);
    };
    add("btnNeueAbteilung", QStringLiteral("Neue Abteilung"), &TDlgMIZustimmungsAbteilungen::newDepartment);
    add("btnAbteilungLoeschen", QStringLiteral("Abteilung löschen"),
        &TDlgMIZustimmungsAbteilungen::deleteDepartment);
    add("btnAbteilungUmbenennen", QStringLiteral("Abteilung umbenennen"),
        &TDlgMIZustimmungsAbteilungen::renameDepartment);
    add("btnTransportAbteilung", QStringLiteral("Das ist die Transport-Abteilung!"),
        &TDlgMIZustimmungsAbteilungen::makeTransport);
    side->addStretch(1);
    body->addLayout(side);
    contentLayout()->addLayout(body, 1);
    resize(620, 520);
}

// The image must be 1 to 3, since image - 1 indexes the icons: 2 gives SP_DriveNetIcon. The number
// is also kept in kImageRole, where departments() reads whether a node is the transport
// department.
void TDlgMIZustimmungsAbteilungen::setImage(QTreeWidgetItem* item, int image) const
{
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_DirIcon, QStyle::SP_DriveNetIcon,
                                                   QStyle::SP_FileIcon};
    item->setData(0, kImageRole, image);
    item->setIcon(0, style()->standardIcon(icons[image - 1]));
}

QTreeWidgetItem* TDlgMIZustimmungsAbteilungen::addDepartment(const ConsentDepartment& department)
{
    auto* node = new QTreeWidgetItem(m_tree, {department.name});
    node->setData(0, kStoredNameRole, department.storedName);
    setImage(node, department.transport ? 2 : 1);
    for (const QString& user : m_users) {
        auto* child = new QTreeWidgetItem(node, {user});
        setImage(child, 3);
        child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
        child->setCheckState(0, department.users.contains(user) ? Qt::Checked : Qt::Unchecked);
    }
    return node;
}

void TDlgMIZustimmungsAbteilungen::loadOnShow()
{
    m_tree->clear();
    m_asRead.clear();
    try {
        m_users = activeUserNames(m_dm->qry1);
        bool header = false;
        m_asRead = readConsentDepartments(m_dm->qry1, consentParamName(sFirmenID));
        for (const ConsentDepartment& department : std::as_const(m_asRead)) {
            addDepartment(department);
            header = header || department.name == QLatin1String(kHeaderDepartment);
        }
        // The header department is offered even when it was not among those read. Its stored name
        // stays empty, so it counts as new.
        if (!header)
            addDepartment({QString::fromLatin1(kHeaderDepartment), false, {}, {}});
        m_tree->expandAll();
    } catch (const DbError& e) {
        setLoadFailed(QStringLiteral("Die Zustimmungsabteilungen konnten nicht gelesen werden:"), e);
    }
}

// Users ticked as they were read keep the stored list, with the users the tree
// does not show (no longer active) and as they were written.
void TDlgMIZustimmungsAbteilungen::keepUsersAsRead(ConsentDepartment& department) const
{
    for (const ConsentDepartment& read : m_asRead) {
        // Matching goes by stored name, so a renamed department still finds its entry. A new one
        // has no stored name and keeps the ticks as set.
        if (read.storedName.isEmpty() || read.storedName != department.storedName)
            continue;
        // Both lists follow the order of m_users and can be compared directly. With A and B active
        // and A, X, B read, shown is A, B: if those two are still ticked, A, X, B is kept; if B
        // was unticked, the result is A alone.
        QStringList shown;
        for (const QString& user : m_users)
            if (read.users.contains(user))
                shown.append(user);
        if (shown == department.users)
            department.users = read.users;
        return;
    }
}

QList<ConsentDepartment> TDlgMIZustimmungsAbteilungen::departments() const
{
    QList<ConsentDepartment> result;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* node = m_tree->topLevelItem(i);
        ConsentDepartment department{node->text(0),
                                     node->data(0, kImageRole).toInt() == 2,
                                     {},
                                     node->data(0, kStoredNameRole).toString()};
        for (int c = 0; c < node->childCount(); ++c)
            if (node->child(c)->checkState(0) == Qt::Checked)
                department.users.append(node->child(c)->text(0));
        keepUsersAsRead(department);
        result.append(department);
    }
    return result;
}

// Gives null for a user node, and for a current item that is not selected, because an item can be
// current without being highlighted.
QTreeWidgetItem* TDlgMIZustimmungsAbteilungen::selectedDepartment() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    return item && !item->parent() && item->isSelected() ? item : nullptr;
}

void TDlgMIZustimmungsAbteilungen::newDepartment()
{
    QString name;
    if (!uiServices().inputQuery(QStringLiteral("Neue Abteilung"), kNamePrompt, name))
        return;
    // The name is cut to the allowed width here; whether it is acceptable is asked only in save().
    QTreeWidgetItem* node = addDepartment({name.left(kDepartmentNameWidth), false, {}, {}});
    node->setExpanded(true);
    m_tree->setCurrentItem(node);
}

void TDlgMIZustimmungsAbteilungen::deleteDepartment()
{
    QTreeWidgetItem* node = selectedDepartment();
    if (!node)
        return void(warnNoDepartment());
    // Deleting the item also takes its user nodes out of the tree. The department stays in
    // m_asRead, which save() hands over along with the new list.
    delete node;
}

void TDlgMIZustimmungsAbteilungen::renameDepartment()
{
    QTreeWidgetItem* node = selectedDepartment();
    if (!node)
        return void(warnNoDepartment());
    QString name = node->text(0);
    // Only the visible text changes; kStoredNameRole keeps the old name as the link to the stored
    // entry.
    if (uiServices().inputQuery(QStringLiteral("Abteilung umbenennen"), kNamePrompt, name))
        node->setText(0, name.left(kDepartmentNameWidth));
}

void TDlgMIZustimmungsAbteilungen::makeTransport()
{
    QTreeWidgetItem* node = selectedDepartment();
    if (!node)
        return void(warnNoDepartment());
    // Sets every department anew, so the previous transport department loses its mark and exactly
    // one remains.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        setImage(m_tree->topLevelItem(i), m_tree->topLevelItem(i) == node ? 2 : 1);
}

// The check comes before the write, so a list with a problem leaves the database untouched. A
// DbError from the write is not caught here and reaches the caller.
bool TDlgMIZustimmungsAbteilungen::save()
{
    const QList<ConsentDepartment> list = departments();
    const QString problem = consentDepartmentsProblem(list);
    if (!problem.isEmpty()) {
        uiServices().messageDlg(problem, MsgDlgType::Warning, mbOK);
        return false;
    }
    writeConsentDepartments(m_dm->qry1, consentParamName(sFirmenID), list, m_asRead);
    return true;
}

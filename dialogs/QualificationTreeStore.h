#pragma once

#include <QDate>
#include <QList>
#include <QString>

class AdoQuery;
class QStandardItem;
class QStandardItemModel;

// Who writes and when.
struct QualificationWriter
{
    QString user;
    QDate today;
};

// Stores the tree level by level (depth 0 first) in one transaction: new nodes are
// inserted and take their new ID; of a stored node only what differs from its row
// (depth, sort number, parent, name, remark) is written, with the change stamp, and
// an unchanged node is not written at all (a name or remark equal to the stored
// one but for outer blanks counts as unchanged). On a failure the transaction is rolled back, nodes that got
// an ID in this save are set back to 0 and the DbError passes on.
void saveQualificationTree(AdoQuery* query, QStandardItemModel* model, const QualificationWriter& writer);

// Writes a stored node's text and remark at once, those that differ from the stored
// ones, with the change stamp; nothing when neither differs. Throws DbError.
void updateQualificationNode(AdoQuery* query, int id, const QString& text, const QString& remark,
                             const QualificationWriter& writer);

// IDs of the node and its descendants; nodes without ID are skipped with their branches.
QList<int> branchIds(const QStandardItem* node);
// Staff numbers holding any of the IDs, each in square brackets, joined by ", ".
QString staffHoldingList(AdoQuery* query, const QList<int>& ids);
// Marks the entries held by staff deleted, removes the other entries and the staff
// assignments of the marked ones, in one transaction. Throws DbError.
void deleteQualificationBranch(AdoQuery* query, const QList<int>& ids, const QualificationWriter& writer);

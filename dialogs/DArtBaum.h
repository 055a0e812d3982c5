#pragma once

#include <QObject>
#include <QString>

#include <optional>

class AdoQuery;
class DbConnection;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

// The article groups as a three-level tree (main groups, groups, sub-groups),
// read once at start-up and never shown; pickers copy its nodes into their own
// trees. The level of a node is its image index.
class TDlgArtBaum : public QObject
{
    Q_OBJECT

public:
    enum ImageIndex
    {
        ImageRoot = 2,
        ImageOberGruppe = 17,
        ImageGruppe = 16,
        ImageUntGruppe = 15,
    };
    // Item data role holding the image index.
    static constexpr int ImageIndexRole = Qt::UserRole + 1;

    struct SortColumns
    {
        QString oberGruppen = QStringLiteral("SORTKENNZ");
        QString gruppen = QStringLiteral("SORTKENNZ");
        QString untGruppen = QStringLiteral("SORTKENNZ");
    };

    // Fills the tree at once (as the form did on creation); see fillError().
    TDlgArtBaum(DbConnection* connection, const SortColumns& sort, QObject* parent = nullptr);
    ~TDlgArtBaum() override;

    // Rebuilds the tree from the database. Group names go into the statements as
    // stored; a sort column the table lacks is replaced by SORTKENNZ. On a database
    // error only the root node "*" remains, the error is shown once (a German first
    // line, then the database's text), its text kept and false returned.
    bool TreeView1Fill();
    QString fillError() const { return m_fillError; }
    // The last fill failed: a choice made in a copy of the tree is no choice.
    bool fillFailed() const { return m_fillFailed; }

    QStandardItemModel* TreeView1() const { return m_model; }

    // Copies every node (caption and image index) into a picker's tree model.
    void copyInto(QStandardItemModel* target) const;

    // Expands and selects, in the given tree, the nodes of the main group, group
    // and sub-group; captions compare exactly.
    static void SucheGruppen(QTreeView* TreeBaum, const QString& sOberGruppe, const QString& sGruppe,
                             const QString& sUntGruppe);

    // A group path chosen in a copied tree; empty parts are not chosen.
    struct GroupPath
    {
        QString oberGruppe;
        QString gruppe;
        QString untGruppe;
    };
    // The path a click on the node chooses, by the node's level: the root clears
    // it, a group takes its parent as main group, a sub-group its grandparent and
    // parent. Nothing for a node without a level.
    static std::optional<GroupPath> pathOfNode(const QModelIndex& index);
    // Draws bold every node of a copied tree whose caption begins with "+" or "-".
    static void emphasiseMarkedNodes(QStandardItemModel* tree);

private:
    QString validSortColumn(const QString& table, const QString& requested);
    void addGruppen(QStandardItem* oberNode, const QString& oberGruppe, const SortColumns& sort);
    void addUntGruppen(QStandardItem* gruppeNode, const QString& oberGruppe, const QString& gruppe,
                       const SortColumns& sort);

    AdoQuery* qryArtGrupp;
    AdoQuery* qryAGruppen;
    AdoQuery* qryAGrupp2;
    QStandardItemModel* m_model;
    SortColumns m_sort;
    QString m_fillError;
    bool m_fillFailed = false;
};

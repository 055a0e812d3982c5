#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemView;
class QMimeData;

// Rows dragged from one view onto its partner in the same dialog. The drag data
// carry a private type and the identity of the view they come from, so a view
// takes drops from its partner only: never from another view, dialog or program.

// The drag data of a row of `source`: its values under the private type.
std::unique_ptr<QMimeData> rowDragData(const QAbstractItemView* source, const QString& mimeType,
                                       const QStringList& values);
// The values of drag data made by rowDragData for `partner`; nullopt for any other.
std::optional<QStringList> rowDragValues(const QMimeData* data, const QAbstractItemView* partner,
                                         const QString& mimeType);

// Starts a drag when the left button, pressed on a row of the view, moves far
// enough; `data` gives the drag data of the pressed row (null: no drag).
class RowDragSource : public QObject
{
    Q_OBJECT
public:
    using DataOf = std::function<std::unique_ptr<QMimeData>(const QModelIndex&)>;
    RowDragSource(QAbstractItemView* view, DataOf data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_view;
    DataOf m_data;
    QPersistentModelIndex m_pressed;
    QPoint m_pressPos;
};

// Takes drops of its partner's rows on the view: `drop` gets the index under the
// drop (invalid below the rows) and the dragged values, once the drop event has
// been handled (queued).
class RowDropTarget : public QObject
{
    Q_OBJECT
public:
    using Drop = std::function<void(const QModelIndex& at, const QStringList& values)>;
    RowDropTarget(QAbstractItemView* view, const QAbstractItemView* partner, QString mimeType, Drop drop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_view;
    const QAbstractItemView* m_partner;
    QString m_mimeType;
    Drop m_drop;
};

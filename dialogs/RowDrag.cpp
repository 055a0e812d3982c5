/*
 * Moves row values between two partner views by drag and drop, using event filters on their
 * viewports. The source filter turns a left press and a long enough move into a drag whose data
 * come from its callback. The target filter unpacks the data on each enter, move and drop, and
 * accepts them only if the identity inside is its partner's. rowDragData and rowDragValues have to
 * keep the same field order, identity first.
 */
#include "dialogs/RowDrag.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QIODevice>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// Names the view within this program run.
QByteArray viewIdentity(const QAbstractItemView* view)
{
    // The process ID keeps equal addresses in two running programs apart; the address tells the
    // views of one program apart.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(quintptr(view), 16);
}

} // namespace

std::unique_ptr<QMimeData> rowDragData(const QAbstractItemView* source, const QString& mimeType,
                                       const QStringList& values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << viewIdentity(source) << values;
    auto data = std::make_unique<QMimeData>();
    data->setData(mimeType, bytes);
    return data;
}

std::optional<QStringList> rowDragValues(const QMimeData* data, const QAbstractItemView* partner,
                                         const QString& mimeType)
{
    if (!data || !partner || !data->hasFormat(mimeType))
        return std::nullopt;
    const QByteArray bytes = data->data(mimeType);
    QDataStream in(bytes);
    QByteArray identity;
    QStringList values;
    in >> identity >> values;
    // Cut-off or malformed data set the stream status, so half-read values are not returned.
    if (in.status() != QDataStream::Ok || identity != viewIdentity(partner))
        return std::nullopt;
    return values;
}

RowDragSource::RowDragSource(QAbstractItemView* view, DataOf data)
    : QObject(view), m_view(view), m_data(std::move(data))
{
    // Mouse events of an item view arrive at its viewport, so the filter sits there and not on the
    // view.
    view->viewport()->installEventFilter(this);
}

bool RowDragSource::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->viewport())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A press beside the rows gives an invalid index and thus no drag. The persistent index
        // follows its row if the model changes before the mouse moves.
        m_pressed = mouse->button() == Qt::LeftButton ? QPersistentModelIndex(m_view->indexAt(mouse->pos()))
                                                      : QPersistentModelIndex();
        m_pressPos = mouse->pos();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = QPersistentModelIndex();
    } else if (event->type() == QEvent::MouseMove && m_pressed.isValid()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both axes: with a start distance of 10, a move by 6 and 3 is
        // too short, one by 6 and 4 starts the drag.
        if (!(mouse->buttons() & Qt::LeftButton) ||
            (mouse->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return false;
        const QModelIndex pressed = m_pressed;
        // Cleared before exec, which runs its own event loop and may swallow the button release; a
        // leftover index could start a second drag.
        m_pressed = QPersistentModelIndex();
        std::unique_ptr<QMimeData> data = m_data(pressed);
        if (!data)
            return false;
        auto* drag = new QDrag(m_view);
        // The drag takes ownership of the data, hence the release.
        drag->setMimeData(data.release());
        drag->exec(Qt::CopyAction);
        return true;
    }
    return false;
}

RowDropTarget::RowDropTarget(QAbstractItemView* view, const QAbstractItemView* partner, QString mimeType,
                             Drop drop)
    : QObject(view), m_view(view), m_partner(partner), m_mimeType(std::move(mimeType)),
      m_drop(std::move(drop))
{
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
}

bool RowDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->viewport())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (rowDragValues(drag->mimeData(), m_partner, m_mimeType))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Handled here even when refused, so the view's own drag handling does not answer
        // differently.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<QStringList> values = rowDragValues(drop->mimeData(), m_partner, m_mimeType);
        if (!values) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Run after the drag has ended: the action may ask the person first.
        const QPersistentModelIndex at(m_view->indexAt(drop->position().toPoint()));
        // Queued with this object as context, so the call is dropped if the target is destroyed
        // first. The values are copied because the drop event is gone by then, and the persistent
        // index follows row changes in between.
        QMetaObject::invokeMethod(
            this, [this, at, values = *values] { m_drop(at, values); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}

/*
 * Makes sure that jumping to the end of a lazily read table lands on its real last row, not on the
 * last one read so far. An event filter catches the key, two connections catch the scroll bar, and
 * both ways lead to readAllRows, which finds the lazy model behind the view's proxies. Views over
 * other models keep their usual behaviour.
 */
#include "lib/grid/GridEndReach.h"

#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/LazyQueryModel.h"

#include <QAbstractProxyModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

namespace {

const QString kGridUnreadable = QStringLiteral("Die Tabelle konnte nicht gelesen werden:");

// Reads every row behind the view; false when nothing more could be read.
bool readAllRows(QTableView* view)
{
    LazyQueryModel* model = lazySourceModel(view);
    if (!model || !model->isOpen())
        return false;
    try {
        return model->fetchAll();
    } catch (const DbError& e) {
        showDbError(e, kGridUnreadable);
        return false;
    }
}

// Owned by the view it watches, so m_view stays valid for as long as the filter lives.
class EndKeyFilter : public QObject
{
public:
    explicit EndKeyFilter(QTableView* view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_End && key->modifiers().testFlag(Qt::ControlModifier))
                readAllRows(m_view); // the view then moves to the last row
        }
        // The key is never swallowed: the view handles it after the filter, when the rows are
        // already there.
        return false;
    }

private:
    QTableView* m_view;
};

void scrollToLastRow(QTableView* view)
{
    // The result is ignored on purpose: after a failed or cancelled read the view still scrolls to
    // the last row it has.
    readAllRows(view);
    view->scrollToBottom();
}

} // namespace

LazyQueryModel* lazySourceModel(const QTableView* view)
{
    QAbstractItemModel* model = view ? view->model() : nullptr;
    // Proxies may be stacked; the loop ends at the first model that is none, or at null.
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    return qobject_cast<LazyQueryModel*>(model);
}

// Meant to be called once per view, since each call adds another filter and another pair of
// connections.
void reachEndReadsAllRows(QTableView* view)
{
    view->installEventFilter(new EndKeyFilter(view));
    QScrollBar* bar = view->verticalScrollBar();
    QObject::connect(bar, &QAbstractSlider::actionTriggered, view, [view](int action) {
        if (action == QAbstractSlider::SliderToMaximum)
            scrollToLastRow(view);
    });
    // Dragging reads nothing until the slider is let go: with a maximum of 40, release at 39 does
    // nothing, at 40 it reads.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, view, [view, bar] {
        if (bar->value() == bar->maximum())
            scrollToLastRow(view);
    });
}

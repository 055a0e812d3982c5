#include "tests/support/WidgetDriving.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <optional>

namespace testsupport {

namespace {

bool failed(const QString& why)
{
    QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    return false;
}

// The centre of the row's rectangle on the viewport, or nothing when it is not shown.
std::optional<QPoint> pointOf(QAbstractItemView* view, const QModelIndex& index)
{
    if (!view || !index.isValid())
        return std::nullopt;
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    if (!rect.isValid() || !view->viewport()->rect().contains(rect.center()))
        return std::nullopt;
    return rect.center();
}

void closeModal(QWidget* modal)
{
    if (!modal || !modal->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace

bool selectByKeys(QWidget* edit, int anchor, int position)
{
    if (!edit)
        return failed(QStringLiteral("selectByKeys: no edit"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < anchor; ++i)
        QTest::keyClick(edit, Qt::Key_Right);
    const Qt::Key key = position > anchor ? Qt::Key_Right : Qt::Key_Left;
    for (int i = 0; i < std::abs(position - anchor); ++i)
        QTest::keyClick(edit, key, Qt::ShiftModifier);
    return true;
}

bool typeIntoBox(QWidget* box, const QString& text)
{
    if (!box || !box->isVisible())
        return failed(QStringLiteral("typeIntoBox: no visible box"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 3, box->height() / 2));
    if (!box->hasFocus())
        return failed(QStringLiteral("typeIntoBox: %1 took no focus").arg(box->objectName()));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    return true;
}

bool clickTab(QTabBar* bar, const QString& text)
{
    if (!bar)
        return failed(QStringLiteral("clickTab: no tab bar"));
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) != text || !bar->isTabVisible(i))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        return true;
    }
    return failed(QStringLiteral("clickTab: no visible tab \"%1\"").arg(text));
}

bool clickIndex(QAbstractItemView* view, const QModelIndex& index)
{
    const auto point = pointOf(view, index);
    if (!point)
        return failed(QStringLiteral("clickIndex: row \"%1\" not shown").arg(index.data().toString()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, *point);
    return true;
}

bool clickCheckBox(QAbstractItemView* view, const QModelIndex& index)
{
    if (!pointOf(view, index))
        return failed(QStringLiteral("clickCheckBox: row %1 not shown").arg(index.row()));
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    return true;
}

bool doubleClickIndex(QAbstractItemView* view, const QModelIndex& index)
{
    const auto point = pointOf(view, index);
    if (!point)
        return failed(QStringLiteral("doubleClickIndex: row \"%1\" not shown").arg(index.data().toString()));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, *point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, *point);
    return true;
}

bool activateLink(QLabel* label, const QString& href)
{
    if (!label)
        return failed(QStringLiteral("activateLink: no label"));
    const QString anchor = QStringLiteral("href=\"%1\"").arg(href);
    if (!label->text().contains(anchor))
        return failed(
            QStringLiteral("activateLink: %1 shows no link to \"%2\"").arg(label->objectName(), href));
    if (!label->isVisible() || !label->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse))
        return failed(QStringLiteral("activateLink: %1 cannot be clicked").arg(label->objectName()));
    Q_EMIT label->linkActivated(href);
    return true;
}

std::shared_ptr<ModalStep> onNextModal(std::function<void(QWidget*)> step)
{
    auto result = std::make_shared<ModalStep>();
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    int attempts = 0;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, result, step, attempts]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++attempts < 500) // about five seconds
            return;
        timer->stop();
        timer->deleteLater();
        if (!modal)
            return;
        result->ran = true;
        const auto close = qScopeGuard([modal] { closeModal(modal); });
        step(modal);
    });
    timer->start();
    return result;
}

} // namespace testsupport

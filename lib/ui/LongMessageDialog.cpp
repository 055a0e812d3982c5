/*
 * Builds a message window of icon, text and optional list, and sizes it once from its content. The
 * constructor creates the widgets from top to bottom and calls fitToScreen() last, because the
 * measuring reads the finished layout and the text and font of the list. The user can still resize
 * the window, but not beyond the maximum set there.
 */
#include "lib/ui/LongMessageDialog.h"

#include "lib/ui/UiServices.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QStyle::StandardPixmap pixmapOf(MsgDlgType type)
{
    // Without a default label, a compiler can warn when a new enumerator has no icon chosen here.
    switch (type) {
    case MsgDlgType::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MsgDlgType::Error:
        return QStyle::SP_MessageBoxCritical;
    case MsgDlgType::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    case MsgDlgType::Information:
    case MsgDlgType::Custom:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// Share of the screen the window may take at most.
constexpr double kScreenShare = 0.8;
// Lines of the list shown without scrolling when the screen has room.
constexpr int kShownLines = 25;

} // namespace

LongMessageDialog::LongMessageDialog(const QString& text, const QString& details, MsgDlgType type,
                                     const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgLongMessage"));
    setWindowTitle(caption.isEmpty() ? defaultCaption(type) : caption);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(pixmapOf(type), nullptr, this).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    auto* message = new QLabel(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")), this);
    message->setObjectName(QStringLiteral("labMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    head->addWidget(icon);
    head->addWidget(message, 1);
    layout->addLayout(head);
    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(QStringLiteral("memoDetails"));
    m_details->setReadOnly(true);
    m_details->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_details->setPlainText(QString(details).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // A hidden widget takes no room in the layout, so a message without details stays compact.
    m_details->setVisible(!details.isEmpty());
    layout->addWidget(m_details, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    fitToScreen();
}

// As wide as the longest line and tall enough for a screenful of lines, within the
// screen's free area; the list scrolls for the rest.
void LongMessageDialog::fitToScreen()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // A free area of 1920 x 1080 leaves 1536 x 864 for the window.
    const QSize room = screen ? screen->availableGeometry().size() * kScreenShare : QSize(800, 600);
    const QFontMetrics metrics(m_details->font());
    int widest = 0;
    const QStringList lines = m_details->toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // Four average characters for borders and margins, plus the scroll bar, so the longest line is
    // not covered when the list scrolls.
    const int frame = 4 * metrics.averageCharWidth() + m_details->verticalScrollBar()->sizeHint().width();
    // split() gives one element even for an empty text, so at least one line is counted.
    const int shownLines = qMin(int(lines.size()), kShownLines);
    // Capped at half the room, or a very long line would force the window wider than its maximum:
    // with 1536 pixels the minimum is 768 at most.
    m_details->setMinimumSize(qMin(widest + frame, room.width() / 2), metrics.lineSpacing() * 3);
    const QSize wanted(widest + frame + 2 * layout()->contentsMargins().left(),
                       sizeHint().height() + metrics.lineSpacing() * shownLines);
    // The second bound is needed because the floor of 400 pixels may exceed a small screen: 200
    // wanted in a room of 320 becomes 200, then 400, then 320.
    resize(wanted.boundedTo(room).expandedTo(QSize(400, 0)).boundedTo(room));
    setMaximumSize(room);
}

/*
 * Shows a prompt and a list of radio buttons from which the user picks one. Items, hints and
 * default are kept as members, and a change to items or hints rebuilds all the buttons, fits the
 * dialog's width and selects the default again. The button group carries the choice: a button's id
 * is its item's index, and result() reads it back. Whether the dialog was confirmed is told only
 * by the return value of exec(), since the selected button stays selected after a cancel.
 */
#include "dialogs/CheckListDialog.h"

#include "dialogs/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 500;
constexpr int kItemHeight = 20;
constexpr int kMargin = 15;
// Room the window frame and the screen's edge take beside the dialog.
constexpr int kScreenEdge = 40;

// The text broken into lines at blanks so that none is wider than width (a word wider
// than that stands alone on its line).
QString wrapped(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The test for an empty line keeps an overlong first word from producing an empty line
        // before it.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop stores a line only when the next word starts a new one, so the last line is still
    // pending here.
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

CheckListDialog::CheckListDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("chkDlg"));
    setWindowTitle(QStringLiteral("Auswahl"));
    setFixedWidth(kDialogWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("labPrompt"));
    m_prompt->setWordWrap(true);
    layout->addWidget(m_prompt);
    // A layout of its own keeps the radio buttons between the prompt and the button row, however
    // often they are rebuilt.
    m_itemLayout = new QVBoxLayout;
    layout->addLayout(m_itemLayout);
    m_group = new QButtonGroup(this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnHelp = buttons->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    m_btnHelp->setObjectName(QStringLiteral("btnHilfe"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The handler is looked up at the click, so it may be set or exchanged after construction;
    // without one the button does nothing.
    connect(m_btnHelp, &QPushButton::clicked, this, [this] {
        if (m_help)
            m_help();
    });
}

// Title and prompt are kept. The default goes back to -1, so items set afterwards start with none
// of them selected by default.
void CheckListDialog::clear()
{
    m_items.clear();
    m_hints.clear();
    m_default = -1;
    rebuild();
}

void CheckListDialog::setCaptionTitle(const QString& caption)
{
    setWindowTitle(caption);
}

void CheckListDialog::setPrompt(const QString& prompt)
{
    m_prompt->setText(prompt);
}

QString CheckListDialog::prompt() const
{
    return m_prompt->text();
}

void CheckListDialog::setItems(const QStringList& items)
{
    m_items = items;
    rebuild();
}

// Items and hints may be set in either order, because both calls rebuild the buttons from the
// stored lists.
void CheckListDialog::setHints(const QStringList& hints)
{
    m_hints = hints;
    rebuild();
}

// Takes effect at once and is also remembered for later rebuilds and for exec().
void CheckListDialog::setDefaultValue(int index)
{
    m_default = index;
    setResult(index);
}

// Gives the index of the chosen item, or -1 when none is checked. It hides QDialog::result(), so a
// call through a QDialog pointer returns the dialog code instead.
int CheckListDialog::result() const
{
    return m_group->checkedId();
}

// Hides QDialog::setResult() too; QDialog sets its own code when closing, which therefore leaves
// the radio buttons alone.
void CheckListDialog::setResult(int index)
{
    checkRadioId(*m_group, index);
}

void CheckListDialog::rebuild()
{
    // A copy of the list, since the loop removes buttons from the group while walking through it.
    const QList<QAbstractButton*> old = m_group->buttons();
    for (QAbstractButton* button : old) {
        m_group->removeButton(button);
        // Deleting the widget also takes it out of the layout and out of the dialog.
        delete button;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        auto* radio = new QRadioButton(m_items.at(i), this);
        radio->setObjectName(QStringLiteral("chkItem%1").arg(i));
        radio->setMinimumHeight(kItemHeight);
        // There may be fewer hints than items; the remaining items simply get no tooltip.
        if (i < m_hints.size())
            radio->setToolTip(m_hints.at(i));
        m_group->addButton(radio, i);
        m_itemLayout->addWidget(radio);
    }
    fitItems();
    // Has to come after the buttons exist. A choice the user made before the rebuild is not
    // carried over.
    setResult(m_default);
}

// The dialog keeps its width unless an item needs more: then it widens to show every
// item whole, up to the screen's width, and an item wider still breaks into lines.
void CheckListDialog::fitItems()
{
    const QRect screenRect = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // On a screen 1920 wide this gives 1880, and it never falls below the normal width even on a
    // very narrow screen.
    const int widest = qMax(kDialogWidth, screenRect.width() - kScreenEdge);
    const int frame = 2 * kMargin;
    // Starting from the normal width lets the dialog shrink back when shorter items replace long
    // ones. An item 700 wide needs 730 with both margins.
    int needed = kDialogWidth;
    for (QAbstractButton* radio : m_group->buttons())
        needed = qMax(needed, radio->sizeHint().width() + frame);
    const int width = qMin(needed, widest);
    if (needed > widest) {
        for (QAbstractButton* radio : m_group->buttons()) {
            // What the button needs besides its text, such as the circle and its gap. It must be
            // measured before setText, while the text is still one line.
            const int indicator =
                radio->sizeHint().width() - radio->fontMetrics().horizontalAdvance(radio->text());
            // Items that fit keep their single line; only the wider ones are broken.
            if (radio->sizeHint().width() + frame > width)
                radio->setText(wrapped(radio->text(), radio->fontMetrics(), width - frame - indicator));
        }
    }
    setFixedWidth(width);
}

int CheckListDialog::exec()
{
    // Each showing starts from the default, so a choice made with setResult() beforehand is lost;
    // use setDefaultValue() to preselect an item.
    setResult(m_default);
    return QDialog::exec();
}

/*
 * Builds the common frame of the editor dialogs and carries them from first show to result. The
 * constructor stacks the mode label, the content area and the button bar; the first show applies
 * the mode, settles size and place and then lets the dialog load its data. OK and F3 meet in
 * okAction, while Abbrechen, Esc and the close box meet in leave, and both ways end in done(). A
 * failed load blocks the first way and shortens the second. Profile settings depend on one
 * process-wide state pointer, which must be set first.
 */
#include "dialogs/EditorDialogBase.h"

#include "lib/db/DbError.h"
#include "lib/formats/IniFile.h"
#include "lib/suite/xShowForms.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by all dialogs and not owned here. While it is null, profile reads give their defaults
// and profile writes return false.
ProgramState* g_programState = nullptr;

QString profileFile()
{
    return g_programState ? g_programState->strUserProfile : QString();
}

// Inserts at the caret of a rich or plain text edit; false when there is no edit.
template <class TextEdit> bool insertAtCursor(TextEdit* edit, const QString& text)
{
    if (!edit)
        return false;
    // A read-only edit still yields true: the target was found, it just takes no text.
    if (!edit->isReadOnly()) {
        // textCursor() returns a copy, so the visible caret only moves behind the new text once
        // the copy is set back.
        QTextCursor cursor = edit->textCursor();
        cursor.insertText(text);
        edit->setTextCursor(cursor);
    }
    return true;
}

} // namespace

EditorDialogBase::EditorDialogBase(QWidget* parent, EditorFamily family, const QString& formName)
    : QDialog(parent), m_family(family)
{
    // The object name doubles as the section name in the user profile; renaming the dialog later
    // would cut it off from its stored settings.
    setObjectName(formName);
    setSystemMenu(false);

    auto* outer = new QVBoxLayout(this);
    m_labBearb = new QLabel(this);
    m_labBearb->setObjectName(QStringLiteral("labBearb"));
    // Hidden explicitly, so that showing the dialog does not bring the label up with it;
    // isEditMode reads exactly this state.
    m_labBearb->hide();
    outer->addWidget(m_labBearb);
    m_content = new QVBoxLayout;
    outer->addLayout(m_content, 1);

    m_panAppBar = new QWidget(this);
    m_panAppBar->setObjectName(QStringLiteral("panAppBar"));
    m_buttons = new QHBoxLayout(m_panAppBar);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    m_buttons->addStretch(1);
    m_btnOK = new QPushButton(QStringLiteral("OK"), m_panAppBar);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel = new QPushButton(QStringLiteral("&Abbrechen"), m_panAppBar);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_buttons->addWidget(m_btnOK);
    m_buttons->addWidget(m_btnCancel);
    outer->addWidget(m_panAppBar);

    connect(m_btnOK, &QPushButton::clicked, this, &EditorDialogBase::okAction);
    connect(m_btnCancel, &QPushButton::clicked, this, &EditorDialogBase::leave);

    if (family == EditorFamily::SingleRecord) {
        // Enter has no action of the dialog's own; F3 saves, Esc cancels.
        m_btnOK->setAutoDefault(false);
        m_btnCancel->setAutoDefault(false);
        m_btnOK->setToolTip(QStringLiteral("Fenster schliessen, Eingabe speichern (F3)"));
        m_btnCancel->setToolTip(QStringLiteral("Abbrechen, nicht speichern (ESC)"));
        auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
        f3->setContext(Qt::WindowShortcut);
        connect(f3, &QShortcut::activated, this, &EditorDialogBase::okAction);
    } else {
        // Enter presses OK in these families, unless the focused control uses the key itself.
        m_btnOK->setDefault(true);
        m_btnCancel->setAutoDefault(false);
    }
    // The other families need no shortcut: QDialog turns Esc into reject(), which also ends in
    // leave.
    if (family == EditorFamily::SingleRecord || family == EditorFamily::InputPara) {
        // Key preview: Esc cancels whatever control has the focus.
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        esc->setContext(Qt::WindowShortcut);
        connect(esc, &QShortcut::activated, this, &EditorDialogBase::leave);
    }
}

EditorDialogBase::~EditorDialogBase()
{
    // The derived part is already destroyed here, so only members of this class and its Qt bases
    // may be used for saving.
    if (m_placementFromProfile)
        savePlacementToProfile();
}

void EditorDialogBase::setSystemMenu(bool on)
{
    // CustomizeWindowHint switches off the default decorations, so the menu and the close button
    // appear only when added below.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (on)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // setWindowFlags hides a window that is already visible, so this belongs before the dialog is
    // shown.
    setWindowFlags(flags);
}

bool EditorDialogBase::isEditMode() const
{
    // Asks for the label's own hidden flag instead of isVisible(), which would stay false until
    // the dialog itself is on screen; the mode can thus be read before the first show.
    return !m_labBearb->isHidden();
}

void EditorDialogBase::okAction()
{
    // A disabled button sends no click, but F3 calls this directly, so the button state is checked
    // here. The load flag still holds if a dialog enables the button again.
    if (!m_btnOK->isEnabled() || m_loadFailed)
        return;
    bool saved = false;
    try {
        saved = save();
    } catch (const DbError& e) {
        uiServices().messageDlg(notStoredText(e.text()), MsgDlgType::Error, mbOK);
        return;
    } catch (const std::exception& e) {
        // A conversion or other failure of the save: shown, the dialog stays open.
        uiServices().messageDlg(dbErrorText(QStringLiteral("Die Eingaben konnten nicht gespeichert werden:"),
                                            QString::fromUtf8(e.what())),
                                MsgDlgType::Error, mbOK);
        return;
    }
    if (saved)
        done(kResultSaved);
}

int EditorDialogBase::cancelResult() const
{
    // Zero means that no own result was set. A Grid dialog then gives 2 and a SingleRecord one 3;
    // after setCancelResult(5) either gives 5.
    if (m_cancelResult != 0)
        return m_cancelResult;
    return m_family == EditorFamily::SingleRecord ? kResultAborted : kResultCancelled;
}

void EditorDialogBase::cancelAction()
{
    // The pending edit is undone before done() closes the dialog and hands the result to the
    // opener.
    discard();
    done(cancelResult());
}

void EditorDialogBase::reject()
{
    // QDialog::reject() is not called; done() closes the dialog further down, with the result of
    // the family instead of the fixed Rejected.
    leave();
}

void EditorDialogBase::leave()
{
    // After a failed load the virtual cancelAction is bypassed, so the extra steps of an override
    // do not run on data that never arrived.
    if (m_loadFailed)
        closeUnsaved();
    else
        cancelAction();
}

void EditorDialogBase::closeUnsaved()
{
    discard();
    done(cancelResult());
}

void EditorDialogBase::addTemplateEdit(QWidget* edit)
{
    // Kept as a QPointer, which turns null when the edit is deleted; targetEdit skips such
    // entries.
    m_templateEdits.append(edit);
}

QToolButton* EditorDialogBase::addPlaceholderButton(QWidget* parent, const QString& objectName,
                                                    const QString& caption, const QString& placeholder)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(placeholder);
    // Without focus of its own, a clicked button leaves the caret's edit as the focus widget,
    // which targetEdit relies on.
    button->setFocusPolicy(Qt::NoFocus);
    // The hint is read at the click, so changing the tooltip later also changes the inserted text.
    connect(button, &QToolButton::clicked, this, [this, button] { insertPlaceholder(button->toolTip()); });
    return button;
}

QWidget* EditorDialogBase::targetEdit() const
{
    QList<QWidget*> edits;
    for (const QPointer<QWidget>& edit : m_templateEdits)
        if (edit)
            edits.append(edit);
    // A single edit is the target even when the focus is elsewhere, for example on a button.
    if (edits.size() == 1)
        return edits.first();
    QWidget* focus = focusWidget();
    // Focus on a child widget inside an edit counts as focus on that edit.
    for (QWidget* edit : edits)
        if (focus && (focus == edit || edit->isAncestorOf(focus)))
            return edit;
    return nullptr;
}

void EditorDialogBase::insertPlaceholder(const QString& placeholder)
{
    // With no target, each cast below yields null and nothing is inserted.
    QWidget* target = targetEdit();
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
        if (!line->isReadOnly())
            line->insert(placeholder);
    } else if (!insertAtCursor(qobject_cast<QTextEdit*>(target), placeholder)) {
        insertAtCursor(qobject_cast<QPlainTextEdit*>(target), placeholder);
    }
}

void EditorDialogBase::showHelpPage(const QString& title)
{
    xShowJyvantoWiki(title);
}

void EditorDialogBase::setProgramState(ProgramState* state)
{
    g_programState = state;
}

ProgramState* EditorDialogBase::programState()
{
    return g_programState;
}

QString EditorDialogBase::readProfileString(const QString& key, const QString& defaultValue) const
{
    return readProfileString(objectName(), key, defaultValue);
}

int EditorDialogBase::readProfileInteger(const QString& key, int defaultValue) const
{
    return readProfileInteger(objectName(), key, defaultValue);
}

bool EditorDialogBase::writeProfileString(const QString& key, const QString& value) const
{
    return writeProfileString(objectName(), key, value);
}

bool EditorDialogBase::writeProfileInteger(const QString& key, int value) const
{
    return writeProfileInteger(objectName(), key, value);
}

QString EditorDialogBase::readProfileString(const QString& section, const QString& key,
                                            const QString& defaultValue) const
{
    // With no state set or no profile path, the caller gets its default without a file being
    // opened.
    if (profileFile().isEmpty())
        return defaultValue;
    const IniFile ini(profileFile());
    return ini.ReadString(section, key, defaultValue);
}

int EditorDialogBase::readProfileInteger(const QString& section, const QString& key, int defaultValue) const
{
    if (profileFile().isEmpty())
        return defaultValue;
    const IniFile ini(profileFile());
    return ini.ReadInteger(section, key, defaultValue);
}

bool EditorDialogBase::writeProfileString(const QString& section, const QString& key,
                                          const QString& value) const
{
    if (profileFile().isEmpty())
        return false;
    IniFile ini(profileFile());
    return ini.WriteString(section, key, value);
}

bool EditorDialogBase::writeProfileInteger(const QString& section, const QString& key, int value) const
{
    if (profileFile().isEmpty())
        return false;
    IniFile ini(profileFile());
    return ini.WriteInteger(section, key, value);
}

void EditorDialogBase::setPlacementFromProfile()
{
    // Two later steps depend on this flag: the first show does not centre on the screen, and the
    // destructor writes the placement back.
    m_placementFromProfile = true;
    // move() and x()/y() include the window frame, resize() and width()/height() leave it out, so
    // saved values fit when read again.
    move(readProfileInteger(QStringLiteral("DlgLeft"), 10), readProfileInteger(QStringLiteral("DlgTop"), 10));
    resize(readProfileInteger(QStringLiteral("DlgWidth"), 750),
           readProfileInteger(QStringLiteral("DlgHeight"), 550));
}

void EditorDialogBase::savePlacementToProfile() const
{
    // The chain stops at the first write that fails; the keys after it keep their earlier values.
    const bool written = writeProfileInteger(QStringLiteral("DlgLeft"), x()) &&
                         writeProfileInteger(QStringLiteral("DlgTop"), y()) &&
                         writeProfileInteger(QStringLiteral("DlgWidth"), width()) &&
                         writeProfileInteger(QStringLiteral("DlgHeight"), height());
    // Having no profile at all is a normal case and gives no warning.
    if (!written && !profileFile().isEmpty())
        qWarning("Fensterposition von %s nicht gespeichert: %s", qPrintable(objectName()),
                 qPrintable(profileFile()));
}

void EditorDialogBase::applyGridMode(QAbstractItemView* view, bool editMode)
{
    if (editMode) {
        view->setEditTriggers(QAbstractItemView::AllEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Tab steps from cell to cell while editing; in the other mode it leaves the grid for the
        // next control.
        view->setTabKeyNavigation(true);
    } else {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setTabKeyNavigation(false);
    }
}

void EditorDialogBase::setLoadFailed(const QString& errorText)
{
    uiServices().beep();
    uiServices().messageDlg(errorText, MsgDlgType::Warning, mbOK);
    markLoadFailed();
}

void EditorDialogBase::setLoadFailed(const QString& heading, const DbError& error)
{
    setLoadFailed(dbErrorText(heading, error));
}

void EditorDialogBase::markLoadFailed()
{
    // Nothing in this class resets the flag, so a dialog whose load failed can only be left
    // unsaved.
    m_loadFailed = true;
    m_btnOK->setEnabled(false);
}

void EditorDialogBase::setVisible(bool visible)
{
    // A dialog that opens maximised gets the screen's size before it appears, so that
    // it is as large where no window manager maximises it.
    if (visible && !m_shownOnce && (windowState() & Qt::WindowMaximized)) {
        if (const QScreen* screen = this->screen())
            setGeometry(screen->availableGeometry());
    }
    QDialog::setVisible(visible);
}

void EditorDialogBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events come again whenever the dialog is shown anew; the steps below belong to the
    // first one.
    if (m_shownOnce)
        return;
    // Set before the virtual calls, so that a show event arriving while they run returns above.
    m_shownOnce = true;
    // The mode may show or hide controls: the size and the place follow what is shown.
    applyMode(isEditMode());
    // Brings the layout up to date with what applyMode showed or hid, since the size hints are
    // read next.
    if (layout())
        layout()->activate();
    // The window state already fixes size and place here, but the load must still run.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        loadOnShow();
        return;
    }
    growToContent();
    // Where it was left (profile), else the middle of its owner or of the screen.
    QRect frame = frameGeometry();
    // The owner wins over a stored position; the stored size stays as the starting size.
    if (m_centerOnOwner && parentWidget()) {
        frame.moveCenter(parentWidget()->window()->frameGeometry().center());
        move(frame.topLeft());
    } else if (!m_placementFromProfile) {
        if (const QScreen* screen = this->screen()) {
            // A frame of 800 x 600 in a free area of 1920 x 1040 at 0, 0 ends up at 560, 220.
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    loadOnShow();
}

void EditorDialogBase::growToContent()
{
    // A layout's minimum ignores that word-wrapped texts need more lines when the
    // dialog is narrower than they would like: the height of the size the content
    // asks for, and the height the texts need at this width.
    QSize want = size().expandedTo(minimumSizeHint());
    want.setHeight(qMax(want.height(), sizeHint().height()));
    if (layout() && layout()->hasHeightForWidth())
        want.setHeight(qMax(want.height(), layout()->totalHeightForWidth(want.width())));
    if (const QScreen* screen = this->screen()) {
        // The window decoration counts against the screen: with 1040 free and 30 for the title
        // bar, the content gets at most 1010.
        const QSize frame = frameGeometry().size() - geometry().size();
        want = want.boundedTo(screen->availableGeometry().size() - frame);
    }
    // Only ever grows: if the screen limit falls below the current size, expandedTo brings the
    // current size back.
    if (want != size())
        resize(want.expandedTo(size()));
}

bool EditorDialogBase::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_fitOnActivate)
        AfterFormShow(this, false, false);
    return QDialog::event(event);
}

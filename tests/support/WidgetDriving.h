#pragma once

#include <QModelIndex>
#include <QString>

#include <functional>
#include <memory>

class QAbstractItemView;
class QLabel;
class QTabBar;
class QWidget;

// Drives widgets as a person would: mouse and keys on the widget that takes them.
// Each returns false, with the running test failed and the reason, when the
// widget or the target cannot be reached; tests check the result (QVERIFY) so that
// a failed step stops the test.
namespace testsupport {

// Clicks the visible tab with this text.
bool clickTab(QTabBar* bar, const QString& text);

// Scrolls the row into view and clicks its rectangle on the view's viewport.
bool clickIndex(QAbstractItemView* view, const QModelIndex& index);
// Clicks the check box of a check-box cell on the view's viewport (the press makes the
// cell current, the release toggles it).
bool clickCheckBox(QAbstractItemView* view, const QModelIndex& index);
// The same with a double-click: the press that selects the row, then the double-click.
bool doubleClickIndex(QAbstractItemView* view, const QModelIndex& index);

// Activates the link with this address of the rich-text label, as a click on it
// does; the label must show a link to that address.
bool activateLink(QLabel* label, const QString& href);

// Selects text by keys, as a person does: Ctrl+Home, Right to `anchor`, then
// Shift+Right or Shift+Left to `position` (a selection made from right to left when
// position < anchor). For a one-line text of a QTextEdit, QPlainTextEdit or QLineEdit.
bool selectByKeys(QWidget* edit, int anchor, int position);

// Clicks into the box (a spin box, an editable combo box, a line edit), selects
// what it shows with Ctrl+A and types the text; nothing more (no Enter).
bool typeIntoBox(QWidget* box, const QString& text);

// Runs `step` on the modal window that the next exec() shows, then closes that
// window if the step left it open, so that a failed check inside the step can never
// leave the test waiting for it. The result tells whether a modal window came.
struct ModalStep
{
    bool ran = false;
};
std::shared_ptr<ModalStep> onNextModal(std::function<void(QWidget*)> step);

} // namespace testsupport

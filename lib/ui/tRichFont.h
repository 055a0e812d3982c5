#pragma once

#include <QFontComboBox>
#include <QSet>
#include <QSpinBox>
#include <QTextListFormat>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QTextEdit;
class QToolButton;

// Formatting of the selection (or the word at the caret) of a rich edit, shared by
// the formatting bars. Each returns whether the text changed.
namespace richformat {

enum class Toggle
{
    Bold,
    Italic,
    Underline,
    StrikeOut,
    SubScript,
    SuperScript,
};

// On for the whole selection when every selected character has it, otherwise off
// for it; without a selection for what is typed next.
bool toggle(QTextEdit* edit, Toggle what);
bool isOn(const QTextCharFormat& format, Toggle what);
// Whether every selected character has the format (without a selection: what is
// typed next has it), whichever way the selection was made.
bool isOn(const QTextEdit* edit, Toggle what);
// The format a bar shows: the first selected character's, or without a selection
// that of what is typed next. (currentCharFormat() is the character before the
// caret, outside a selection made from right to left.)
QTextCharFormat shownFormat(const QTextEdit* edit);
bool setAlignment(QTextEdit* edit, Qt::Alignment alignment);
// The paragraphs of the selection into a list of this style, or out of it when
// they are in one of that style already.
bool toggleList(QTextEdit* edit, QTextListFormat::Style style);
// One step (360 twips) to the right, or back to the left.
bool indent(QTextEdit* edit, int steps);
bool setFontFamily(QTextEdit* edit, const QString& family);
bool setFontPointSize(QTextEdit* edit, int points);
// Family, size and styles of the font (the font dialog's choice).
bool setFont(QTextEdit* edit, const QFont& font);

} // namespace richformat

// The font-size box of a formatting bar: a typed size counts when it is complete
// (Enter, leaving the box, or a step of the arrows or the wheel), never per digit.
// Enter stays in the box: it neither reaches the text nor the dialog's default button.
class FontSizeBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit FontSizeBox(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The font-name box of a formatting bar: a typed name counts when it is complete
// (Enter or leaving the box) and names an installed font; Enter stays in the box.
class FontNameBox : public QFontComboBox
{
    Q_OBJECT

public:
    explicit FontNameBox(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The formatting bar of one rich edit ("pan" + the edit's name), directly above it.
// Buttons carry their number in the property "Tag": 1 save, 2 clear, 10 font name
// and size, 11 bold, 12 italic, 13 underline, 16 strike-out, 17 bullets, 20 left,
// 21 centre, 22 right (any other number: a button that does nothing). The buttons
// show the formatting of the selection (or at the caret).
//
// The bar stands for the edit's row: a change through it marks the row edited
// (edited()); save (1) is enabled while the row is edited and calls the save
// handler, which returns whether the row was stored.
class TRichFontPanel : public QWidget
{
    Q_OBJECT

public:
    TRichFontPanel(QTextEdit* edit, QWidget* parent);

    QTextEdit* wwDBRichEdit() const { return m_edit; }
    // The button of the number, or null.
    QToolButton* button(int number) const;
    QToolButton* spSave = nullptr;
    QFontComboBox* cboFont = nullptr;
    QSpinBox* FontHi = nullptr;

    // Whether the row is edited and not yet stored.
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    void setSaveHandler(std::function<bool()> handler) { m_save = std::move(handler); }

    // Builds the controls of the numbers, replacing those there were.
    void buildButtons(const QSet<int>& numbers);
    // Shows the formatting at the caret (RichEditSelectionChange).
    void showState();

Q_SIGNALS:
    void edited();

private:
    void spClick(int number);
    void fontComboBoxChange();
    void spinEditChange();

    QTextEdit* m_edit;
    bool m_editing = false;
    bool m_showing = false;
    std::function<bool()> m_save;
};

// The button numbers a new bar gets; empty at first use means {10, 11, 12, 13, 17, 20, 21, 22}.
QSet<int>& toolRichButtons();

// Attaches a bar to every QTextEdit of the form whose "Tag" property is not -10, and
// switches off embedded objects in them (a paste or drop never inserts pictures). A
// bar attached before to the same edit is replaced.
void ToolRichInit(QWidget* form);

// Builds the bar's controls for the numbers (ascending) and stores them as toolRichButtons.
void ToolRichButton(TRichFontPanel* panel, const QSet<int>& buttons);

// Keeps pictures and other embedded objects out of the edit's document.
void removeEmbeddedObjects(QTextEdit* edit);

#pragma once

#include <QToolBar>

class QAction;
class QFontComboBox;
class QSpinBox;
class QTextEdit;

// The full formatting tool bar of a rich edit: clipboard, undo and redo, the font
// dialog (through uiServices().chooseFont), bold, italic, underline, sub- and
// superscript, alignment, bullets, numbering, indent and unindent, font name and
// size. The actions are named (actCut ... actUnindent) and show the state at the
// caret; a change of the text through the bar emits edited().
class RichTextActionBar : public QToolBar
{
    Q_OBJECT

public:
    RichTextActionBar(QTextEdit* edit, QWidget* parent);

    QTextEdit* edit() const { return m_edit; }
    // The action of this object name, or null.
    QAction* action(const QString& name) const;
    QFontComboBox* cboFont = nullptr;
    QSpinBox* FontHi = nullptr;

Q_SIGNALS:
    void edited();

private:
    QAction* addNamed(const QString& name, const QString& text, const QString& hint, bool checkable = false);
    void apply(bool changed);
    void chooseFont();
    void showState();

    QTextEdit* m_edit;
    bool m_showing = false;
};

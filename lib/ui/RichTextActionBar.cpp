/*
 * Builds a tool bar that formats a QTextEdit through the richformat helpers and mirrors the format
 * at its caret. A formatting button calls a helper, whose result tells apply() whether the text
 * changed; apply() then emits edited(), refreshes the bar and returns the focus to the edit.
 * Changes of caret, selection or format in the edit run showState(), which copies the state into
 * buttons and boxes. While it does so, m_showing keeps the box handlers from taking the copied
 * values for the user's input.
 */
#include "lib/ui/RichTextActionBar.h"

#include "lib/ui/UiServices.h"
#include "lib/ui/tRichFont.h"

#include <QAction>
#include <QFontComboBox>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

// The bar keeps a plain pointer to the edit and does not own it, so the edit has to live as long
// as the bar is used.
RichTextActionBar::RichTextActionBar(QTextEdit* edit, QWidget* parent) : QToolBar(parent), m_edit(edit)
{
    using richformat::Toggle;
    setObjectName(QStringLiteral("tbRichText"));
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextOnly);

    // The clipboard, undo and redo buttons are wired to the edit's own slots. They bypass apply()
    // and so emit no edited() here.
    connect(addNamed("actCut", QStringLiteral("✂"), QStringLiteral("Ausschneiden")), &QAction::triggered,
            edit, &QTextEdit::cut);
    connect(addNamed("actCopy", QStringLiteral("❐"), QStringLiteral("Kopieren")), &QAction::triggered, edit,
            &QTextEdit::copy);
    connect(addNamed("actPaste", QStringLiteral("↧"), QStringLiteral("Einfügen")), &QAction::triggered, edit,
            &QTextEdit::paste);
    connect(addNamed("actUndo", QStringLiteral("↶"), QStringLiteral("Rückgängig")), &QAction::triggered, edit,
            &QTextEdit::undo);
    connect(addNamed("actRedo", QStringLiteral("↷"), QStringLiteral("Wiederholen")), &QAction::triggered,
            edit, &QTextEdit::redo);
    addSeparator();
    connect(addNamed("actFont", QStringLiteral("A…"), QStringLiteral("Schriftart...")), &QAction::triggered,
            this, &RichTextActionBar::chooseFont);
    // triggered fires when the user clicks, not on setChecked(), so showState() can set the check
    // mark without running the toggle again.
    const auto toggleAction = [this](const char* name, const QString& text, const QString& hint,
                                     Toggle what) {
        connect(addNamed(name, text, hint, true), &QAction::triggered, this,
                [this, what] { apply(richformat::toggle(m_edit, what)); });
    };
    toggleAction("actBold", QStringLiteral("F"), QStringLiteral("Fett"), Toggle::Bold);
    toggleAction("actItalic", QStringLiteral("K"), QStringLiteral("Kursiv"), Toggle::Italic);
    toggleAction("actUnderline", QStringLiteral("U"), QStringLiteral("Unterstrichen"), Toggle::Underline);
    toggleAction("actSubscript", QStringLiteral("x₂"), QStringLiteral("Tiefgestellt"), Toggle::SubScript);
    toggleAction("actSuperscript", QStringLiteral("x²"), QStringLiteral("Hochgestellt"), Toggle::SuperScript);
    addSeparator();
    // Clicking the alignment that is already active unchecks its button at first; the refresh in
    // apply() sets the mark again from the text.
    const auto alignAction = [this](const char* name, const QString& text, const QString& hint,
                                    Qt::Alignment a) {
        connect(addNamed(name, text, hint, true), &QAction::triggered, this,
                [this, a] { apply(richformat::setAlignment(m_edit, a)); });
    };
    alignAction("actAlignLeft", QStringLiteral("⇤"), QStringLiteral("Linksbündig"), Qt::AlignLeft);
    alignAction("actAlignCenter", QStringLiteral("↔"), QStringLiteral("Zentriert"), Qt::AlignHCenter);
    alignAction("actAlignRight", QStringLiteral("⇥"), QStringLiteral("Rechtsbündig"), Qt::AlignRight);
    addSeparator();
    connect(addNamed("actBullets", QStringLiteral("•"), QStringLiteral("Aufzählung"), true),
            &QAction::triggered, this,
            [this] { apply(richformat::toggleList(m_edit, QTextListFormat::ListDisc)); });
    connect(addNamed("actNumbering", QStringLiteral("1."), QStringLiteral("Nummerierung"), true),
            &QAction::triggered, this,
            [this] { apply(richformat::toggleList(m_edit, QTextListFormat::ListDecimal)); });
    connect(addNamed("actIndent", QStringLiteral("→"), QStringLiteral("Einzug vergrößern")),
            &QAction::triggered, this, [this] { apply(richformat::indent(m_edit, 1)); });
    connect(addNamed("actUnindent", QStringLiteral("←"), QStringLiteral("Einzug verkleinern")),
            &QAction::triggered, this, [this] { apply(richformat::indent(m_edit, -1)); });
    addSeparator();
    cboFont = new FontNameBox(this);
    cboFont->setObjectName(QStringLiteral("cboFont"));
    cboFont->setFixedWidth(170);
    addWidget(cboFont);
    FontHi = new FontSizeBox(this);
    FontHi->setObjectName(QStringLiteral("FontHi"));
    FontHi->setFixedWidth(58);
    addWidget(FontHi);
    // The boxes keep the focus: the user may still be typing in them.
    // A choice of the user's (not each completion while a name is typed).
    connect(cboFont, &QComboBox::activated, this, [this] {
        if (!m_showing && richformat::setFontFamily(m_edit, cboFont->currentFont().family()))
            emit edited();
    });
    // valueChanged also fires when showState() sets the number. Without the m_showing test, moving
    // the caret to text of another size would count as a choice and format the text.
    connect(FontHi, &QSpinBox::valueChanged, this, [this](int points) {
        if (!m_showing && richformat::setFontPointSize(m_edit, points))
            emit edited();
    });

    // These connections come after the actions and boxes are made, because showState() uses them
    // without a null check. One step of the caret may raise several of these signals; repeated
    // runs just set the same state again.
    connect(edit, &QTextEdit::currentCharFormatChanged, this, &RichTextActionBar::showState);
    connect(edit, &QTextEdit::cursorPositionChanged, this, &RichTextActionBar::showState);
    connect(edit, &QTextEdit::selectionChanged, this, &RichTextActionBar::showState);
    connect(edit, &QTextEdit::undoAvailable, action("actUndo"), &QAction::setEnabled);
    connect(edit, &QTextEdit::redoAvailable, action("actRedo"), &QAction::setEnabled);
    // The two signals above report changes only, so the buttons start disabled until one arrives.
    action("actUndo")->setEnabled(false);
    action("actRedo")->setEnabled(false);
    showState();
}

QAction* RichTextActionBar::action(const QString& name) const
{
    // addNamed() creates its actions as direct children of the bar, so the search need not descend
    // into the boxes.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

QAction* RichTextActionBar::addNamed(const QString& name, const QString& text, const QString& hint,
                                     bool checkable)
{
    QAction* act = addAction(text);
    act->setObjectName(name);
    act->setToolTip(hint);
    act->setCheckable(checkable);
    return act;
}

void RichTextActionBar::apply(bool changed)
{
    if (changed)
        emit edited();
    // Needed even when nothing changed: the click has already flipped a checkable button, and this
    // brings its mark back in line with the text.
    showState();
    // Typing can go on in the edit at once, without another click into it.
    m_edit->setFocus();
}

void RichTextActionBar::chooseFont()
{
    // The dialog starts from the format shown at the caret. A cancelled dialog returns no font,
    // and then text, bar and focus are left alone.
    const QFont current = richformat::shownFormat(m_edit).font();
    const std::optional<QFont> font = uiServices().chooseFont(current, QStringLiteral("Schriftart"));
    if (font)
        apply(richformat::setFont(m_edit, *font));
}

void RichTextActionBar::showState()
{
    using richformat::Toggle;
    // Stays set until the last box is filled, since setting the boxes below can raise the same
    // signals as the user's input.
    m_showing = true;
    const QTextCharFormat format = richformat::shownFormat(m_edit);
    action("actBold")->setChecked(richformat::isOn(m_edit, Toggle::Bold));
    action("actItalic")->setChecked(richformat::isOn(m_edit, Toggle::Italic));
    action("actUnderline")->setChecked(richformat::isOn(m_edit, Toggle::Underline));
    action("actSubscript")->setChecked(richformat::isOn(m_edit, Toggle::SubScript));
    action("actSuperscript")->setChecked(richformat::isOn(m_edit, Toggle::SuperScript));
    const Qt::Alignment align = m_edit->alignment() & Qt::AlignHorizontal_Mask;
    // Left is also marked when no horizontal flag is set. Justified text has no button here and
    // marks none of the three.
    action("actAlignLeft")->setChecked(!(align & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)));
    action("actAlignCenter")->setChecked(bool(align & Qt::AlignHCenter));
    action("actAlignRight")->setChecked(bool(align & Qt::AlignRight));
    // Outside a list currentList() is null and both marks go off; a list of another style, such as
    // circles, marks neither.
    const QTextList* list = m_edit->textCursor().currentList();
    action("actBullets")->setChecked(list && list->format().style() == QTextListFormat::ListDisc);
    action("actNumbering")->setChecked(list && list->format().style() == QTextListFormat::ListDecimal);
    // Text without a font family of its own is drawn in the document's default font, so that name
    // is shown.
    const QStringList families = format.fontFamilies().toStringList();
    cboFont->setCurrentFont(
        QFont(families.isEmpty() ? m_edit->document()->defaultFont().family() : families.first()));
    // A size of 0 means that the format sets none; the default font's size then stands in.
    const double points =
        format.fontPointSize() > 0 ? format.fontPointSize() : m_edit->document()->defaultFont().pointSizeF();
    // The box takes whole points: 10.5 is passed on as 11. The text keeps its 10.5, as m_showing
    // blocks the way back.
    FontHi->setValue(qRound(points));
    m_showing = false;
}

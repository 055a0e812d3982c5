/*
 * Binds input controls to columns of declared database rows and writes back only what was changed.
 * Rows are declared first, then loadOnShow opens them, fills the controls and remembers in each
 * row's shown list what the controls give back. save compares the controls with that list twice,
 * once to check lengths and once to write, and posts all rows in one transaction. Closing the
 * queries leaves the declarations and the shown values in place, so a refused save can be repeated
 * with the typed input.
 */
#include "dialogs/SingleRowEditor.h"

#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/FieldText.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/formats/RtfCodec.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

// Drops whatever is neither letter, digit nor underscore: "<NAME_1>" becomes "btnNAME_1".
// Placeholders that differ only in dropped characters get the same name.
QString buttonName(const QString& placeholder)
{
    QString name = QStringLiteral("btn");
    for (const QChar c : placeholder)
        if (c.isLetterOrNumber() || c == QLatin1Char('_'))
            name.append(c);
    return name;
}

} // namespace

QString placeholderHowTo()
{
    return QStringLiteral(
        "Klicken Sie zuerst in das Eingabefeld an die Stelle, an der der Platzhalter stehen "
        "soll, und dann auf den Platzhalter.");
}

// Gives nullptr as long as DM is not set.
DbConnection* programConnection()
{
    return DM ? DM->ADOConnection1 : nullptr;
}

SingleRowEditor::SingleRowEditor(QWidget* parent, const QString& formName, DbConnection* connection)
    : EditorDialogBase(parent, EditorFamily::SingleRecord, formName), m_connection(connection)
{}

SingleRowEditor::~SingleRowEditor() = default;

// Reads a control in the form its column stores: text, RTF for a rich text column, or 1 and 0 for
// a check box. A control of another type gives an invalid value.
QVariant SingleRowEditor::controlValue(const QWidget* control, bool richText)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return storedLines(plain->toPlainText());
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return richText ? rtf::write(*rich->document()) : storedLines(rich->toPlainText());
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? 1 : 0;
    return {};
}

// Counterpart of controlValue; both need the same richText setting for a column, or RTF source
// would appear as plain text. Any number other than 0 checks a box.
void SingleRowEditor::showValue(QWidget* control, const QVariant& value, bool richText)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(value.toString());
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(shownLines(value.toString()));
    else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        if (richText)
            rtf::read(value.toString(), *rich->document());
        else
            rich->setPlainText(shownLines(value.toString()));
    } else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setChecked(value.toInt() != 0);
}

// Rows are opened and posted in the order of these calls.
void SingleRowEditor::declareRow(const RowDeclaration& row)
{
    Row entry;
    entry.declaration = row;
    entry.query = createRowQuery(this, m_connection, row);
    m_rows.push_back(std::move(entry));
}

// Fills the grid row by row: with perRow 3, the button at index 4 lands in row 1, column 1, both
// counted from 0. perRow must be above 0 because it divides. The bar is not placed in a layout
// here.
QWidget* SingleRowEditor::placeholderBar(const QList<Placeholder>& placeholders, int perRow)
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("panPlatzhalter"));
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < placeholders.size(); ++i) {
        const Placeholder& p = placeholders.at(i);
        QToolButton* button = addPlaceholderButton(bar, buttonName(p.text), p.caption, p.text);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(button, i / perRow, i % perRow);
    }
    return bar;
}

QLabel* SingleRowEditor::addInstructions(const QString& html)
{
    auto* label = new QLabel(html, this);
    label->setObjectName(QStringLiteral("labAnleitung"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    contentLayout()->addWidget(label);
    return label;
}

// Finds the control by its object name, so it must exist before the rows are shown. A missing one
// raises DbError, which loadOnShow reports as a failed load.
QWidget* SingleRowEditor::boundControl(const ColumnBinding& binding) const
{
    auto* control = findChild<QWidget*>(binding.widget);
    if (!control)
        throw DbError(QStringLiteral("%1: Eingabefeld %2 fehlt").arg(objectName(), binding.widget));
    return control;
}

void SingleRowEditor::showRow(Row& row)
{
    // Filled in step with the bindings, so index i means the same column in both. If a control
    // fails midway the list stays shorter, which postRow takes as never shown.
    row.shown.clear();
    for (const ColumnBinding& binding : row.declaration.bindings) {
        QWidget* control = boundControl(binding);
        showValue(control, row.query->fieldByName(binding.column).value(), binding.richText);
        // Read back from the control, not copied from the field, since showing can alter a value.
        // A stored 5 checks a box that reads back as 1; compared with 1 it is unchanged, and the 5
        // stays in the table.
        row.shown.append(controlValue(control, binding.richText));
    }
}

void SingleRowEditor::loadOnShow()
{
    // Held until the function ends, so it also covers the closing of the rows after a failure.
    std::vector<std::unique_ptr<xControlsDisabled>> quiet;
    for (Row& row : m_rows)
        quiet.push_back(std::make_unique<xControlsDisabled>(row.query));
    const Row* current = nullptr;
    try {
        // All rows are opened before the first is shown, so a failed open leaves the controls
        // unfilled.
        for (Row& row : m_rows) {
            current = &row;
            openDeclaredRow(row.query, row.declaration);
        }
        for (Row& row : m_rows)
            showRow(row);
    } catch (const DbError& e) {
        const QString prefix = current ? current->declaration.openErrorPrefix : QString();
        closeRows();
        const QString text = dbErrorText(kValuesUnreadable, e);
        setLoadFailed(prefix.isEmpty() ? text : prefix + QStringLiteral("\r\n") + text);
    }
}

bool SingleRowEditor::inputsFit()
{
    for (const Row& row : m_rows) {
        const QList<ColumnBinding>& bindings = row.declaration.bindings;
        for (int i = 0; i < bindings.size(); ++i) {
            const ColumnBinding& binding = bindings.at(i);
            QWidget* control = boundControl(binding);
            const QVariant value = controlValue(control, binding.richText);
            // A stored value left as shown is not written: only typed input is held to its column.
            if (value == row.shown.value(i))
                continue;
            // Only text is measured, and a width of 0 or less sets no limit. With width 10, 11
            // characters are refused. For rich text the RTF source counts, not just the visible
            // letters.
            if (binding.width > 0 && value.typeId() == QMetaType::QString &&
                value.toString().size() > binding.width) {
                uiServices().messageDlg(inputTooLongMessage(binding.label, binding.width), MsgDlgType::Error,
                                        mbOK);
                control->setFocus();
                return false;
            }
        }
    }
    return true;
}

// Writes the columns whose control was changed into the row and posts it. After
// an earlier refused save the row is opened afresh first.
void SingleRowEditor::postRow(Row& row)
{
    // A row never shown holds nothing the user typed: its stored values stay.
    if (row.shown.size() != row.declaration.bindings.size())
        return;
    // The shown values still date from the first load, so only the user's changes go into the
    // freshly read row.
    if (!row.query->editing())
        openDeclaredRow(row.query, row.declaration);
    const QList<ColumnBinding>& bindings = row.declaration.bindings;
    for (int i = 0; i < bindings.size(); ++i) {
        const QVariant value = controlValue(boundControl(bindings.at(i)), bindings.at(i).richText);
        if (value != row.shown.value(i))
            row.query->fieldByName(bindings.at(i).column).setValue(value);
    }
    // Posted even if no column was set.
    row.query->post();
}

bool SingleRowEditor::save()
{
    // Checked before the transaction starts, so refused input leaves the rows open and the table
    // untouched.
    if (!inputsFit())
        return false;
    {
        DbTransaction transaction(m_connection);
        try {
            for (Row& row : m_rows)
                postRow(row);
            transaction.commit();
        } catch (const DbError&) {
            // Undoes rows already posted, so the declared rows are stored together or not at all.
            // The error then goes on to the caller.
            transaction.rollback();
            closeRows(); // the query rows no longer match the table
            throw;
        }
    }
    closeRows();
    return true;
}

void SingleRowEditor::discard()
{
    closeRows();
}

void SingleRowEditor::closeRows()
{
    for (Row& row : m_rows)
        CloseQry(row.query);
}

#pragma once

#include "dialogs/DeclaredRow.h"
#include "dialogs/EditorDialogBase.h"
#include "dialogs/EditorFactory.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

class AdoQuery;
class DbConnection;
class QLabel;
class QWidget;

// A placeholder button: its caption and the text it inserts.
struct Placeholder
{
    QString caption;
    QString text;
};

// How to use the placeholder buttons, for the instructions of a template editor.
QString placeholderHowTo();

// The program's connection (that of the data module), or none.
DbConnection* programConnection();

// Registers an editor class once per declared row set, under its className, on the
// program's connection.
template <class Editor, class Spec> void registerRowEditors(EditorFactory& factory, const QList<Spec>& specs)
{
    for (const Spec& spec : specs)
        factory.add(spec.className, [&spec](QWidget* owner) {
            return std::make_unique<Editor>(owner, programConnection(), spec);
        });
}

// Single-record editor on declared rows: each row is opened when the dialog is
// shown (edited when it exists, appended with its keys and defaults when not),
// its bound controls show the columns, and OK posts every row in one
// transaction. Only the columns whose control was changed are written, with
// bound values (text stored as typed). A refused post rolls every row back,
// shows the error and keeps the dialog open with the input; Abbrechen and Esc
// cancel and close the rows.
class SingleRowEditor : public EditorDialogBase
{
    Q_OBJECT

public:
    SingleRowEditor(QWidget* parent, const QString& formName, DbConnection* connection);
    ~SingleRowEditor() override;

    int rowCount() const { return int(m_rows.size()); }
    AdoQuery* rowQuery(int index) const { return m_rows.at(index).query; }

    // Value of a bound control as it is posted: text of an edit, text of a memo with
    // CR LF between its lines, 1 or 0 of a check box; with richText a QTextEdit's
    // document as RTF.
    static QVariant controlValue(const QWidget* control, bool richText = false);
    // Shows a stored value (a memo's lines separated by CR LF, LF or CR); with
    // richText a QTextEdit reads RTF (or plain text).
    static void showValue(QWidget* control, const QVariant& value, bool richText = false);

protected:
    // Declares a row; the controls it binds must be children of the dialog by the
    // time the dialog is shown.
    void declareRow(const RowDeclaration& row);

    // A row of placeholder buttons (named "btn" and the placeholder's letters)
    // inserting into the template edits.
    QWidget* placeholderBar(const QList<Placeholder>& placeholders, int perRow = 4);
    // The rich-text instructions above the edits (labAnleitung).
    QLabel* addInstructions(const QString& html);

    void loadOnShow() override;
    bool save() override;
    void discard() override;

private:
    struct Row
    {
        RowDeclaration declaration;
        AdoQuery* query = nullptr;
        QList<QVariant> shown; // value of each bound control as loaded
    };

    QWidget* boundControl(const ColumnBinding& binding) const;
    void showRow(Row& row);
    // The first changed input that is longer than its column: shows why and focuses it.
    bool inputsFit();
    void postRow(Row& row);
    void closeRows();

    DbConnection* m_connection;
    std::vector<Row> m_rows;
};

#pragma once

#include "dialogs/SingleRowEditor.h"

#include <QList>
#include <QString>

class EditorFactory;
class QTabWidget;

// One row of a file-name editor: file-name template in PARAMTEXT1 and e-mail
// subject template in PARAMTEXT2 of "DOKUMENTE" / variant, on a tab sheet of
// its own when the editor has several.
struct FileNamePage
{
    QString title; // tab caption ("" for an editor with one row)
    QString sheet; // object name of the tab sheet
    QString variant;
    QString suffix; // of the query and the two edits ("_E")
};

struct FileNameEditorSpec
{
    QString className;
    QString caption;
    QList<FileNamePage> pages;
    QList<Placeholder> placeholders;
};

// TDlgEingDatNameAuftrDok and TDlgEingDatNameBestellDok.
const QList<FileNameEditorSpec>& fileNameEditorSpecs();

void registerFileNameEditors(EditorFactory& factory);

// File-name and subject templates of one or several document kinds; the
// placeholder buttons insert into the edit that has the focus, which starts in
// the first file-name edit.
class FileNameTemplateEditor : public SingleRowEditor
{
    Q_OBJECT

public:
    FileNameTemplateEditor(QWidget* parent, DbConnection* connection, const FileNameEditorSpec& spec);

    QTabWidget* pages = nullptr; // only with several rows
};

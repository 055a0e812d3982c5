#pragma once

#include "dialogs/SingleRowEditor.h"

#include <QList>
#include <QString>

class EditorFactory;
class QLabel;
class QLineEdit;

// One document-folder editor: the sub-folder template of a kind of document,
// row "DOKUMENTE" / variant, PARAMTEXT1.
struct FolderEditorSpec
{
    QString className; // "TDlgEingDokOrdner"
    QString caption;
    QString variant;
    QList<Placeholder> placeholders;
    QString example;        // example template shown in the instructions ("" for none)
    QString newRowTemplate; // PARAMTEXT1 of a new row
    QString openErrorPrefix;
};

// The ten folder editors.
const QList<FolderEditorSpec>& folderEditorSpecs();

// Registers every folder editor under its class name.
void registerFolderEditors(EditorFactory& factory);

// A folder editor built from its spec: the base folder in front of the template edit.
class FolderTemplateEditor : public SingleRowEditor
{
    Q_OBJECT

public:
    FolderTemplateEditor(QWidget* parent, DbConnection* connection, const FolderEditorSpec& spec);

    QLabel* labBasisordner;
    QLineEdit* editOrdner;
};

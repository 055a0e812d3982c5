#pragma once

#include <QString>

class QWidget;

// The file and folder pickers of the program: Qt's own dialog (the same on every desktop),
// showing sizes and dates in the program's German formats and column titles whole.
enum class FilePickKind
{
    Open,   // an existing file
    Save,   // a file name to write, existing or new (overwriting is confirmed)
    Folder, // an existing folder
};

struct FilePickRequest
{
    FilePickKind kind = FilePickKind::Open;
    QString caption;
    // A folder, or a file whose folder is shown and whose name is proposed.
    QString start;
    // Name filters as Qt writes them ("Excel (*.xlsx);;Alle Dateien (*)"); not for folders.
    QString filter;
};

// Shows the picker modally over `parent`; the chosen path, or empty when cancelled.
QString pickFile(QWidget* parent, const FilePickRequest& request);

#pragma once

#include "dialogs/ListEditor.h"

// The activity keys of the time recording (table ZEITTAETSCHL): an integer key,\n// unique, and its
// description.
class TDlgZeitTaetigkeiten : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgZeitTaetigkeiten(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration activityKeyList();

#pragma once

#include "dialogs/ListEditor.h"

// The owners of articles, at most 20 characters each: a longer one is reported\n// when its cell is entered
// and on save, and stored cut.
class TDlgEigentuemer : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgEigentuemer(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration ownerList();

#pragma once

#include "dialogs/ListEditor.h"

// The zones of the operating areas, at most 20 characters each (a longer one stops\n// the save). A
// double-click does not save here.
class TDlgZonen_Einsatzgebiete : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgZonen_Einsatzgebiete(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration zoneList();

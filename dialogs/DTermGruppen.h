#pragma once

#include "dialogs/ListEditor.h"

// The appointment groups of the appointment manager.
class TDlgTermGruppen : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgTermGruppen(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration appointmentGroupList();

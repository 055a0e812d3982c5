#pragma once

#include "dialogs/ListEditor.h"

// The qualifications of the appointment manager. A qualification still in the list\n// keeps the Helfer flag,
// stamp and last action of its stored row.
class TDlgTermQualifikationen : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgTermQualifikationen(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration qualificationList();

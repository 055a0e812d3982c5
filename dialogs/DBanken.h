#pragma once

#include "dialogs/ListEditor.h"

// The banks: short name (the variant, unique ignoring case), name, BIC and IBAN.
class TDlgBanken : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgBanken(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration bankList();

#pragma once

#include "dialogs/ListEditor.h"

// The captions of the order material: a sort number (empty gives 0) and the\n// caption, which decides
// whether the row is stored.
class TDlgEingabeParamAuftragMaterial : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgEingabeParamAuftragMaterial(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration orderMaterialList();

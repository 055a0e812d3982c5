#pragma once

#include "dialogs/ListEditor.h"

// The captions of the three additional info fields of single articles, for rental
// (rows 1 to 3) and for sale (rows 4 to 6): six fixed rows beside their standard
// texts; an empty caption is stored as its preset.
class TDlgEingabeParamArtikle_ZusInfo : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgEingabeParamArtikle_ZusInfo(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration articleInfoCaptionList();

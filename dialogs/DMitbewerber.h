/*
 * Offers the competitor dialog and the list declaration it is built from.
 */
#pragma once

#include "dialogs/ListEditor.h"

// The competitors.
class TDlgMitbewerber : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgMitbewerber(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration competitorList();

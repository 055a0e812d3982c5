/*
 * Declares the editor for cancellation reasons and the list declaration it passes to ListEditor.
 */
#pragma once

#include "dialogs/ListEditor.h"

// The reasons for cancelled orders.
class TDlgAuftrAbsageGruende : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgAuftrAbsageGruende(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration cancellationReasonList();

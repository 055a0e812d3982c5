#pragma once

#include "dialogs/ListEditor.h"

// The chapter headings in the three form languages; the column titles name the
// languages ("FormSprachen"/"1").
class TDlgUeberschriften : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgUeberschriften(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

// The language codes 1 to 3 of the forms ("FormSprachen"/"1", PARAMTEXT1 to
// PARAMTEXT3; empty when not set). DbError on a database error.
QStringList formLanguageCodes(AdoQuery* qry);

ListDeclaration headingList(const QStringList& languageCodes);

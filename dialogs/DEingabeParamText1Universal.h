#pragma once

#include "dialogs/ListEditor.h"

// A one-column list whose parameter name and caption the opener sets before
// showing (sParamName; the column is titled with the caption). Loaded on show.
class TDlgEingabeParamText1Universal : public ListEditor
{
    Q_OBJECT
    Q_PROPERTY(QString sParamName MEMBER sParamName)

public:
    explicit TDlgEingabeParamText1Universal(QWidget* parent = nullptr, AdoQuery* qry = nullptr);

    QString sParamName;

protected:
    void loadOnShow() override;
};

ListDeclaration universalText1List(const QString& paramName, const QString& title);

#pragma once

#include "dialogs/SingleRowEditor.h"

class QLabel;
class QPushButton;
class QTextEdit;

// The description of a parameter: the JYVPARAMTEXT row named as the parameter the
// opener puts into labParamName, as rich text with the formatting bar.
class TDlgEingParamText : public SingleRowEditor
{
    Q_OBJECT

public:
    TDlgEingParamText(QWidget* parent, DbConnection* connection);

    QLabel* labParamName;
    QTextEdit* wwDBRichEdit1;
    QPushButton* btnEditor;

    // "&Editor...": the text in a large window of its own ("Text eingeben"); OK
    // there takes it over.
    void openEditorWindow();

protected:
    void loadOnShow() override;

private:
    void saveAndClose();
};

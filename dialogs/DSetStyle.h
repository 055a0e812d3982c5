#pragma once

#include "dialogs/EditorDialogBase.h"

class QLabel;
class QListWidget;

// Choice of the program's visual style: the styles the platform offers, sorted; a
// click applies a style to the whole program at once (cancelling does not undo
// it) and a preview shows sample controls in it. OK gives 1, Abbrechen 3; the
// opener takes labOptionenAppStyle after OK.
class TDlgSetStyle : public EditorDialogBase
{
    Q_OBJECT

public:
    explicit TDlgSetStyle(QWidget* parent = nullptr);

    QListWidget* lboxStylesAuswahl;
    // The name of the style applied last; a name set before showing is applied then.
    QLabel* labOptionenAppStyle;
    QWidget* panVorschau;

    // Applies the style of that name and writes the active style's name into
    // labOptionenAppStyle.
    void chooseStyle(const QString& name);

protected:
    void loadOnShow() override;

private:
    QWidget* createPreview();
    void selectActiveStyle();
};

#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// Choice of the program's visual style ("Style"): the styles the platform offers; a
// click applies a style at once (cancelling does not undo it); OK gives 1, cancel 3.
class StyleChooserDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StyleChooserDialog(QWidget* owner);

    QListWidget* lboxStylesAuswahl = nullptr;
    // The name of the style applied last.
    QLabel* labOptionenAppStyle = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

    // Applies the style of the list entry and writes its name into labOptionenAppStyle.
    void chooseStyle(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
};

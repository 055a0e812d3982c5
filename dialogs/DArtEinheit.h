#pragma once

#include "dialogs/ListEditor.h"

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// The article units in the three form languages. Beside the list: filling it
// from the units of the articles, the hour unit of the job calendar (written at
// once) and the replacement of a unit in every article (panErsetzen, written at
// once; the grid stays as it is).
class TDlgArtEinheit : public ListEditor
{
    Q_OBJECT

public:
    explicit TDlgArtEinheit(QWidget* parent = nullptr, AdoQuery* qry = nullptr);

    QPushButton* btnNeuAusArtikeln = nullptr;
    QPushButton* btnStundenEinheit = nullptr;
    QAction* actErsetzen = nullptr;
    QWidget* panErsetzen = nullptr;
    QLineEdit* EditErsetzenNeu = nullptr;
    QListWidget* lbxEinheiten = nullptr;
    QPushButton* btnErsetzen = nullptr;
    QPushButton* btnErsetzenAbbrechen = nullptr;

    void newFromArticles();
    void chooseHourUnit();
    void openReplacePanel();
    void replaceUnit();

private:
    QWidget* buildReplacePanel();
};

ListDeclaration articleUnitList(const QStringList& languageCodes);

extern const char* const kNoLanguagesWarning;

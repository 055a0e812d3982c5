#pragma once

#include "dialogs/EditorDialogBase.h"

#include <QHash>
#include <QList>
#include <QString>

class AdoQuery;
class EditableGridModel;
class EditableGridView;
class QAbstractButton;
class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDM;

// Names and values of the twenty flags of addresses (iTabellenWahl 1) or of contact
// persons (2), kept in ADRKENNZ. A renamed or deleted value is followed into the
// flags stored in ADR or ADRANSPR after a question.
class TDlgKennzeichenOptionen : public EditorDialogBase
{
    Q_OBJECT
    Q_PROPERTY(int iTabellenWahl MEMBER iTabellenWahl)

public:
    explicit TDlgKennzeichenOptionen(QWidget* parent, TDM* dm);
    ~TDlgKennzeichenOptionen() override;

    // 1 addresses, 2 contact persons; set by the opener before the dialog is shown.
    int iTabellenWahl = 1;

    // FUER_KENNZ of the values shown (1..20, or 101..120 for contact persons).
    int flagNumber() const { return m_intFuerKennz; }
    EditableGridModel* model() const { return m_model; }
    EditableGridView* grid() const { return m_grid; }

    void cancelAction() override;

    // Whether the message on the name's length is still to be shown in this run.
    static bool bShowMassage;

protected:
    void loadOnShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFlagButtons();
    void buildNamePanel();
    void buildValueGrid();
    void buildButtonBar();
    void buildKeys();

    // Captions of the flag buttons from the name rows; false when they cannot be read.
    bool writeButtonCaptions();
    // Shows the values of flag n (1..20); false (shown) when the pending edit or the
    // read was refused.
    bool chooseFlag(int flag);
    void flagButtonClicked(int flag);
    void spinChanged(int value);
    void showHeading();
    void updateButtons();

    void newValue();
    void editValue();
    void saveValue();
    void discardValue();
    void deleteValue();
    void checkBeforePost(AdoQuery& row);
    void followRenamedValue();
    void takeStoredNames();

    void showNamePanel();
    void nameEdited(const QString& text);
    void saveName();

    void showError(const QString& text) const;

    TDM* m_dm;
    AdoQuery* m_qryKennzeichen;
    AdoQuery* m_qryKennzeichenBereich;
    AdoQuery* m_qryHelfer;
    EditableGridModel* m_model = nullptr;
    EditableGridView* m_grid = nullptr;

    QButtonGroup* m_flagButtons = nullptr;
    QSpinBox* m_spinFlag = nullptr;
    QLabel* m_labUeberschrift = nullptr;
    QFrame* m_panName = nullptr;
    QLineEdit* m_editName = nullptr;

    QPushButton* m_btnNeu = nullptr;
    QPushButton* m_btnBearbeiten = nullptr;
    QPushButton* m_btnSpeichern = nullptr;
    QPushButton* m_btnVerwerfen = nullptr;
    QPushButton* m_btnLoeschen = nullptr;
    QList<QPair<QAction*, QPushButton*>> m_menuActions;

    int m_flag = 1;
    int m_intFuerKennz = 1;
    bool m_settingSpin = false;
    // Short names of the stored values by ID, to follow a renamed value.
    QHash<int, QString> m_storedNames;
};

#pragma once

#include "dialogs/PickListDialog.h"

#include <QList>
#include <QVector>

#include <optional>

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// Pick list of one or several persons and resources (PERS). Space marks rows; OK
// gives the marked short names in marking order, or the current row's. Inactive
// persons are shown grey and cannot be chosen. Esc gives 3.
class TDlgAuswahlPersonen : public PickListDialog
{
    Q_OBJECT

public:
    TDlgAuswahlPersonen(QWidget* parent, DbConnection* connection);

    QGroupBox* rgrpResArt;
    QGroupBox* grpBisherVerwendet;
    QPlainTextEdit* labeditBisher; // an earlier choice, marked on show
    QPushButton* btnAlle;
    QPushButton* btnKeine;
    QPushButton* btnAnzeigeAktualisieren;
    QLineEdit* editKurznamenSelected; // the result after OK

    int resourceKind() const;
    void setResourceKind(int kind);

    // Marks or unmarks the current row.
    void toggleCurrentMark();
    void markAll();
    void markNone();
    // Short names of the marked rows in marking order.
    QStringList markedShortNames() const;

    void MakeSQL() override;

    void reject() override;
    void done(int result) override;

protected:
    void loadOnShow() override;
    bool save() override;
    bool formKeyPress(QKeyEvent* event) override;
    QVariant rowData(int row, int column, int role) const override;
    void rowsChanged() override;

private:
    struct Mark
    {
        QString shortName;
        bool inactive = false;
    };
    int markOf(const QString& shortName) const;
    void mark(int row);

    QButtonGroup* m_kinds = nullptr;
    QList<Mark> m_marks;
    QVector<QString> m_rowNames;
    QVector<bool> m_rowInactive;
};

// The person search of the input dialogs: the list with the caption "Person
// auswählen:", persons only and the filter fixed. The chosen short names after OK,
// nullopt when cancelled.
std::optional<QString> pickPersonShortNames(QWidget* owner, DbConnection* connection);

#pragma once

#include "dialogs/AppointmentSettings.h"
#include "dialogs/GridTableDialog.h"
#include "lib/DataModul.h"

class QLabel;
class QPushButton;

// The rules by which the order entry enters appointments of a new order: one vdiv row
// of kind AUFTRAG_TERMIN_OPTIONEN each, grouped by shipping kind. A rule is stored when
// it is posted, after the checks of its shipping kind and reference date.
class TDlgAuftrTermine : public GridTableDialog
{
    Q_OBJECT

public:
    explicit TDlgAuftrTermine(QWidget* parent = nullptr, TDM* dm = DM);

    // The row being posted is a new one, and the number it was given (0: none).
    bool b_State_INSERT = false;
    int i_IDENTIFIKATION_KENNZ_01_INSERT = 0;
    // Outcome of opening the rules.
    int iErrorCode = 0;
    QString sErrorMessage;

    const RulePickLists& pickLists() const { return m_lists; }

protected:
    void loadOnShow() override;
    bool save() override;
    void discard() override;

private:
    void MakeAuswahlComboBox();
    QList<EditableColumn> ruleColumns() const;
    void MakeAutragsTermineOptionen();
    void fillNewRule(AdoQuery& row);
    void checkShippingKind(AdoQuery& row);
    PostVerdict checkReferenceDate(AdoQuery& row);
    void closeTables();

    AdoQuery* m_lookup;
    RulePickLists m_lists;
    QString m_listsError; // why the pick lists could not be read (empty: they were)
    QPushButton* m_btnHilfe = nullptr;
    QLabel* m_labWiki = nullptr;
};

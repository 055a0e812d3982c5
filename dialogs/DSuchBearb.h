#pragma once

#include "dialogs/PickListDialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;

// Pick list of staff and resources (PERS) with the resource-kind filter; the
// opener reads the chosen row's short name, names and staff number after OK.
class TDlgSuchBearb : public PickListDialog
{
    Q_OBJECT
    Q_PROPERTY(QString qrySearchKURZZEICHEN READ qrySearchKURZZEICHEN)
    Q_PROPERTY(QString qrySearchVORNAME READ qrySearchVORNAME)
    Q_PROPERTY(QString qrySearchNACHNAME READ qrySearchNACHNAME)
    Q_PROPERTY(int qrySearchPERSNR READ qrySearchPERSNR)

public:
    TDlgSuchBearb(QWidget* parent, DbConnection* connection);
    ~TDlgSuchBearb() override;

    QGroupBox* rgrpResArt;
    QCheckBox* chkFreieMitarbeiter;

    // Resource kind chosen in the filter (0 all, 1 persons ... 5 other).
    int resourceKind() const;
    void setResourceKind(int kind);

    QString qrySearchKURZZEICHEN() const;
    QString qrySearchVORNAME() const;
    QString qrySearchNACHNAME() const;
    int qrySearchPERSNR() const;

    void MakeSQL() override;

protected:
    void loadOnShow() override;

private:
    void showFreeStaffChoice();

    QButtonGroup* m_kinds = nullptr;
};

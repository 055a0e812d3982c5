#pragma once

#include "dialogs/ListEditor.h"

class QCheckBox;
class QPushButton;

// The DATEV account ranges per group of initial letters, for debtors or
// creditors: the letters (upper-cased, unique), the last number given and the
// bounds of the range; the switch row says whether the range is used. The
// switch, when changed, is written in the list's transaction.
class TDlgDATEVKontenrahmen : public ListEditor
{
    Q_OBJECT

public:
    QCheckBox* chkVerwenden = nullptr;
    QPushButton* BtnHilfe = nullptr;

protected:
    TDlgDATEVKontenrahmen(QWidget* parent, const QString& formName, AdoQuery* qry, const QString& listName,
                          const QString& switchName, const QString& examples);
    void writeBeforeList(AdoQuery* qry) override;
    bool changedBesideList() const override;

private:
    QString m_switchName;
    bool m_switchAsLoaded = false;
};

class TDlgDATEVKontenrahmenDebitoren : public TDlgDATEVKontenrahmen
{
    Q_OBJECT

public:
    explicit TDlgDATEVKontenrahmenDebitoren(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

class TDlgDATEVKontenrahmenKreditoren : public TDlgDATEVKontenrahmen
{
    Q_OBJECT

public:
    explicit TDlgDATEVKontenrahmenKreditoren(QWidget* parent = nullptr, AdoQuery* qry = nullptr);
};

ListDeclaration datevRangeList(const QString& listName);

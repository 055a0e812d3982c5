#pragma once

#include "lib/db/AdoQuery.h"
#include "lib/db/DbConnection.h"

#include <QObject>

// Data source of a lookup: names the query its controls show.
class AdoDataSource : public QObject
{
    Q_OBJECT
public:
    explicit AdoDataSource(QObject* parent = nullptr) : QObject(parent) {}
    AdoQuery* dataSet() const { return m_dataSet; }
    void setDataSet(AdoQuery* dataSet) { m_dataSet = dataSet; }

private:
    AdoQuery* m_dataSet = nullptr;
};

// The fields of JYVPARAM with their widths, as the editable parameter queries declare them.
QList<FieldDef> jyvParamFieldDefs();

// The data module: the one connection and the shared queries.
class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    // Refreshes the object catalogue lookup; database errors pass to the caller.
    void MakeSQLJyvUse3Lookup();

    DbConnection* ADOConnection1;
    AdoQuery* qry1;
    AdoQuery* qry2;
    AdoQuery* qry3;
    AdoQuery* qry4;
    AdoQuery* qryUpdate;
    AdoQuery* qryJyvParamLive;
    AdoQuery* qryUse3Lookup;
    AdoDataSource* datUse3;
};

// The program's data module (set while one exists).
extern TDM* DM;

/*
 * Builds one connection and a set of shared queries as children of the data module, so Qt deletes
 * them together with it. The constructor prepares SQL, field lists and update keys but opens
 * neither the connection nor a query. Rows reach the lookup when its refresh method runs, which
 * needs an open connection by then. A global pointer gives the rest of the program access to the
 * first module created.
 */
#include "lib/db/DataModul.h"

#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"

TDM* DM = nullptr;

namespace {

AdoQuery* workQuery(TDM* owner, DbConnection* connection, const char* name)
{
    auto* q = new AdoQuery(owner);
    q->setObjectName(QString::fromLatin1(name));
    q->setConnection(connection);
    q->setReadOnly(true);
    q->setCommandTimeout(300);
    return q;
}

} // namespace

QList<FieldDef> jyvParamFieldDefs()
{
    // The list order becomes the field order of the query, so PARAMINT6 and the two later texts
    // stand behind BESCHREIBUNG and not beside their series.
    QList<FieldDef> defs = {
        {"PARAMNAME", FieldKind::String, 15},   {"PARAMVARIANTE", FieldKind::String, 15},
        {"PARAMTEXT1", FieldKind::String, 100}, {"PARAMTEXT2", FieldKind::String, 60},
        {"PARAMTEXT3", FieldKind::String, 60},
    };
    // Appends PARAMINT1 to PARAMINT5; the sixth follows separately below.
    for (int i = 1; i <= 5; ++i)
        defs.append({QStringLiteral("PARAMINT%1").arg(i), FieldKind::Integer, 0});
    for (int i = 1; i <= 5; ++i)
        defs.append({QStringLiteral("PARAMFLOAT%1").arg(i), FieldKind::BCD, 19});
    defs.append({"BESCHREIBUNG", FieldKind::String, 200});
    defs.append({"PARAMINT6", FieldKind::Integer, 0});
    defs.append({"PARAMTEXT4", FieldKind::String, 100});
    defs.append({"PARAMTEXT5", FieldKind::String, 100});
    return defs;
}

TDM::TDM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    ADOConnection1 = new DbConnection(this);
    ADOConnection1->setObjectName(QStringLiteral("ADOConnection1"));
    ADOConnection1->setConnectionTimeout(30);

    qry1 = workQuery(this, ADOConnection1, "qry1");
    qry2 = workQuery(this, ADOConnection1, "qry2");
    qry3 = workQuery(this, ADOConnection1, "qry3");
    qry4 = workQuery(this, ADOConnection1, "qry4");
    qryUpdate = workQuery(this, ADOConnection1, "qryUpdate");

    qryJyvParamLive = workQuery(this, ADOConnection1, "qryJyvParamLive");
    qryJyvParamLive->setReadOnly(false);
    qryJyvParamLive->SQL().add(QStringLiteral("select * from ~JYVPARAM"));
    // The condition matches no row, so opening gives an empty result that still has its fields and
    // can take inserts.
    qryJyvParamLive->SQL().add(QStringLiteral("where 0=1"));
    qryJyvParamLive->setFieldDefs(jyvParamFieldDefs());
    // Posting finds the row by this pair of columns instead of the table's primary key.
    qryJyvParamLive->setUpdateTable(QStringLiteral("JYVPARAM"),
                                    {QStringLiteral("PARAMNAME"), QStringLiteral("PARAMVARIANTE")});

    qryUse3Lookup = workQuery(this, ADOConnection1, "qryUse3Lookup");
    qryUse3Lookup->SQL().add(QStringLiteral("select * from ~JYVUSE3 where 0=1"));
    qryUse3Lookup->setFieldDefs({{"Bezeichnung", FieldKind::String, 250, 80},
                                 {"KeyCode", FieldKind::String, 60, 51},
                                 {"KeyGroup", FieldKind::Integer, 0, 16}});
    datUse3 = new AdoDataSource(this);
    datUse3->setObjectName(QStringLiteral("datUse3"));
    datUse3->setDataSet(qryUse3Lookup);

    // The first module wins: a second one leaves the pointer alone, and its destructor does not
    // clear it either.
    if (!DM)
        DM = this;
}

TDM::~TDM()
{
    if (DM == this)
        DM = nullptr;
}

void TDM::MakeSQLJyvUse3Lookup()
{
    // Declared before the reopening so that it covers all of it and controls do not see the steps
    // in between.
    xControlsDisabled disabled(qryUse3Lookup);
    OpenQryAdo(qryUse3Lookup, {QStringLiteral("select * from ~JYVUSE3 order by KEYCODE")});
}

#include "lib/suite/xBibParamAdo.h"

#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBib.h"
#include "lib/suite/xBibFields.h"

#include <cmath>

namespace {

QString asciiUpperKey(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return r;
}

QStringList keyConditions(const QString& Name, const QString& Variante, bool asciiOnly = false)
{
    const QString name = asciiOnly ? asciiUpperKey(Name) : sqlUpper(Name);
    const QString variant = asciiOnly ? asciiUpperKey(Variante) : sqlUpper(Variante);
    return {QStringLiteral("where UPPER(PARAMNAME)=") + GetSQLString(name),
            QStringLiteral("and UPPER(PARAMVARIANTE)=") + GetSQLString(variant)};
}

QStringList selectParam(const QString& columns, const QString& Name, const QString& Variante,
                        bool asciiOnly = false)
{
    return QStringList{QStringLiteral("SELECT %1 FROM ~JYVPARAM").arg(columns)} +
           keyConditions(Name, Variante, asciiOnly);
}

// The key columns and one value column of the key's row.
QStringList selectColumn(const QString& column, const QString& Name, const QString& Variante)
{
    return selectParam(QStringLiteral("PARAMNAME,PARAMVARIANTE,") + column, Name, Variante);
}

QString reportText(const QString& error, const QString& sql)
{
    return error + QLatin1Char('\n') + sql;
}

// The column of the statement's first row through get, Default without a row; the query is reset.
template <typename T>
T readValue(AdoQuery* qry, const QStringList& statement, const QString& column, const T& Default,
            T (*get)(AdoQuery*, const QString&))
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, statement);
    if (qry->isEmpty())
        return Default;
    return get(qry, column);
}

QString readText(AdoQuery* qry, const QStringList& statement, const QString& column, const QString& Default)
{
    return readValue(qry, statement, column, Default, &xGetFieldAsString);
}

QString readTextColumn(AdoQuery* qry, const QString& column, const QString& Name, const QString& Variante,
                       const QString& Default)
{
    return readText(qry, selectColumn(column, Name, Variante), column, Default);
}

int readInt(AdoQuery* qry, const QString& column, const QString& Name, const QString& Variante, int Default)
{
    return readValue(qry, selectColumn(column, Name, Variante), column, Default, &xGetFieldAsInteger);
}

int readIntReporting(AdoQuery* qry, const QString& column, const QString& Name, const QString& Variante,
                     int Default, int& iErrorCode, QString& sErrorMessage)
{
    xQueryReset reset(qry);
    const QStringList statement = selectColumn(column, Name, Variante);
    try {
        if (!OpenQryAdo(qry, statement, iErrorCode, sErrorMessage))
            return Default;
        if (qry->isEmpty())
            return Default;
        return xGetFieldAsInteger(qry, column);
    } catch (const DbError& e) {
        iErrorCode = 11;
        sErrorMessage = reportText(e.text(), statement.join(QLatin1Char('\n')));
        return 0;
    }
}

// Rund2Preis to 4 places where the value still has room for them in a double.
double roundTo4(double value)
{
    return std::fabs(value) < 9.0e11 ? Rund2Preis(value, 4) : value;
}

double readFloat(AdoQuery* qry, const QString& column, const QString& Name, const QString& Variante,
                 double Default)
{
    OpenQryAdo(qry, selectColumn(column, Name, Variante));
    if (qry->isEmpty())
        return Default;
    return roundTo4(xGetFieldAsFloat(qry, column));
}

// Whether the key's row exists, through the reporting open: a failed open leaves
// its code (1000, 1005), any other error gives failCode. The query is reset.
bool rowExists(AdoQuery* qry, const QString& Name, const QString& Variante, int failCode, int& iErrorCode,
               QString& sErrorMessage)
{
    xQueryReset reset(qry);
    const QStringList statement = selectParam(QStringLiteral("PARAMNAME,PARAMVARIANTE"), Name, Variante);
    try {
        if (!OpenQryAdo(qry, statement, iErrorCode, sErrorMessage))
            return false;
        return iErrorCode == 0 && !qry->isEmpty();
    } catch (const DbError& e) {
        iErrorCode = failCode;
        sErrorMessage = reportText(e.text(), statement.join(QLatin1Char('\n')));
        return false;
    }
}

// Insert or update of one column through the swallowing execute.
struct Upsert
{
    QStringList insert;
    QStringList update;
};

Upsert numberUpsert(const QString& column, const QString& literal, const QString& Name,
                    const QString& Variante)
{
    Upsert u;
    u.insert = {QStringLiteral("INSERT INTO ~JYVPARAM"),
                QStringLiteral("(PARAMNAME,PARAMVARIANTE,%1)").arg(column),
                QStringLiteral("values (") + GetSQLString(sqlUpper(Name)) + QLatin1Char(','),
                GetSQLString(sqlUpper(Variante)) + QLatin1Char(','), literal + QLatin1Char(')')};
    u.update =
        QStringList{QStringLiteral("UPDATE ~JYVPARAM"), QStringLiteral("SET %1=%2").arg(column, literal)} +
        keyConditions(Name, Variante);
    return u;
}

bool runSwallowing(AdoQuery* qry, const QStringList& statement)
{
    CloseQry(qry);
    qry->SQL().setLines(statement);
    return ExecQryAdo(qry);
}

bool upsertNumber(AdoQuery* qry, const QString& column, const QString& literal, const QString& Name,
                  const QString& Variante)
{
    const Upsert u = numberUpsert(column, literal, Name, Variante);
    const bool present = CheckParam(qry, Name, Variante);
    xQueryReset reset(qry);
    return runSwallowing(qry, present ? u.update : u.insert);
}

bool upsertNumberReporting(AdoQuery* qry, const QString& column, const QString& literal, const QString& Name,
                           const QString& Variante, int& iErrorCode, QString& sErrorMessage)
{
    const Upsert u = numberUpsert(column, literal, Name, Variante);
    const bool present = rowExists(qry, Name, Variante, 11, iErrorCode, sErrorMessage);
    if (iErrorCode != 0)
        return false;
    xQueryReset reset(qry);
    const QStringList& statement = present ? u.update : u.insert;
    if (runSwallowing(qry, statement))
        return true;
    iErrorCode = 6;
    sErrorMessage = reportText(qry->lastError(), statement.join(QLatin1Char('\n')));
    return false;
}

struct Titel
{
    const char* name;
    const char* fallback;
};

constexpr Titel kTitel[] = {
    {"TitelAng", "Angebot"},           {"TitelAuf", "Auftrag"},
    {"TitelRech", "Rechnung"},         {"TitelGut", "Gutschrift"},
    {"TitelLiefSch", "Lieferschein"},  {"TitelBest", "Bestellung"},
    {"TitelMahn", "Mahnung"},          {"TitelWAuf", "Werkstatt-Auftrag"},
    {"TitelBestA", "Bestell-Anfrage"}, {"TitelStor", "Storno-Rechnung"},
};

} // namespace

// ---------------------------------------------------------------- existence

bool CheckParam(AdoQuery* qry, const QString& Name, const QString& Variante)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, selectParam(QStringLiteral("PARAMNAME,PARAMVARIANTE"), Name, Variante));
    return !qry->isEmpty();
}

bool CheckParam(AdoQuery* qry, const QString& Name, const QString& Variante, int& iErrorCode,
                QString& sErrorMessage)
{
    return rowExists(qry, Name, Variante, 5, iErrorCode, sErrorMessage);
}

// ---------------------------------------------------------------- readers

QString GetParamText1(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Default)
{
    return readTextColumn(qry, QStringLiteral("PARAMTEXT1"), Name, Variante, Default);
}

QString GetParamText2(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Default)
{
    return readText(qry, selectParam(QStringLiteral("PARAMTEXT2"), Name, Variante, true),
                    QStringLiteral("PARAMTEXT2"), Default);
}

QString GetParamText3(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Default)
{
    return readTextColumn(qry, QStringLiteral("PARAMTEXT3"), Name, Variante, Default);
}

QString GetParamText4(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Default)
{
    return readTextColumn(qry, QStringLiteral("PARAMTEXT4"), Name, Variante, Default);
}

QString GetParamText5(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Default)
{
    return readTextColumn(qry, QStringLiteral("PARAMTEXT5"), Name, Variante, Default);
}

int GetParamInt1(AdoQuery* qry, const QString& Name, const QString& Variante, int Default)
{
    return readInt(qry, QStringLiteral("PARAMINT1"), Name, Variante, Default);
}

int GetParamInt2(AdoQuery* qry, const QString& Name, const QString& Variante, int Default)
{
    return readInt(qry, QStringLiteral("PARAMINT2"), Name, Variante, Default);
}

int GetParamInt3(AdoQuery* qry, const QString& Name, const QString& Variante, int Default)
{
    return readInt(qry, QStringLiteral("PARAMINT3"), Name, Variante, Default);
}

int GetParamInt4(AdoQuery* qry, const QString& Name, const QString& Variante, int Default)
{
    return readInt(qry, QStringLiteral("PARAMINT4"), Name, Variante, Default);
}

int GetParamInt1(AdoQuery* qry, const QString& Name, const QString& Variante, int Default, int& iErrorCode,
                 QString& sErrorMessage)
{
    return readIntReporting(qry, QStringLiteral("PARAMINT1"), Name, Variante, Default, iErrorCode,
                            sErrorMessage);
}

int GetParamInt2(AdoQuery* qry, const QString& Name, const QString& Variante, int Default, int& iErrorCode,
                 QString& sErrorMessage)
{
    return readIntReporting(qry, QStringLiteral("PARAMINT2"), Name, Variante, Default, iErrorCode,
                            sErrorMessage);
}

int GetParamInt3(AdoQuery* qry, const QString& Name, const QString& Variante, int Default, int& iErrorCode,
                 QString& sErrorMessage)
{
    return readIntReporting(qry, QStringLiteral("PARAMINT3"), Name, Variante, Default, iErrorCode,
                            sErrorMessage);
}

double GetParamFloat1(AdoQuery* qry, const QString& Name, const QString& Variante, double Default)
{
    return readFloat(qry, QStringLiteral("PARAMFLOAT1"), Name, Variante, Default);
}

double GetParamFloat2(AdoQuery* qry, const QString& Name, const QString& Variante, double Default)
{
    return readFloat(qry, QStringLiteral("PARAMFLOAT2"), Name, Variante, Default);
}

int xGetAllParamFields(AdoQuery* qry, const QString& Name, const QString& Variante)
{
    OpenQryAdo(qry, selectParam(QStringLiteral("*"), Name, Variante));
    return qry->recordCount();
}

int xGetAllParamFields(AdoQuery* qry, const QString& Name, const QString& Variante, int& iErrorCode,
                       QString& sErrorMessage)
{
    const QStringList statement = selectParam(QStringLiteral("*"), Name, Variante);
    if (OpenQryAdo(qry, statement, iErrorCode, sErrorMessage) && iErrorCode == 0)
        return qry->recordCount();
    iErrorCode = 10;
    sErrorMessage = reportText(sErrorMessage, statement.join(QLatin1Char('\n')));
    return 0;
}

// ---------------------------------------------------------------- writers

bool ParamWriteParams(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& sWerte)
{
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    if (!CheckParam(qry, Name, Variante)) {
        ExecQryAdo(qry, {QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES("),
                         GetSQLString(sqlUpper(Name)) + QLatin1Char(','),
                         GetSQLString(sqlUpper(Variante)) + QLatin1Char(')')});
    }
    bool result = false;
    if (!sWerte.isEmpty()) {
        ExecQryAdo(qry, QStringList{QStringLiteral("UPDATE ~JYVPARAM"), QStringLiteral("SET ") + sWerte} +
                            keyConditions(Name, Variante));
        result = true;
    }
    transaction.commit();
    return result;
}

void DeleteParam(AdoQuery* qry, const QString& Name, const QString& Variante)
{
    QStringList conditions = keyConditions(Name, Variante);
    if (Variante.isEmpty())
        conditions.removeLast();
    ExecQryAdo(qry, QStringList{QStringLiteral("delete FROM ~JYVPARAM")} + conditions);
}

bool ParamWriteParaInt1Q(AdoQuery* qry, const QString& Name, const QString& Variante, int iWert)
{
    return upsertNumber(qry, QStringLiteral("PARAMINT1"), GetSQLInt(iWert), Name, Variante);
}

bool ParamWriteParaInt1Q(AdoQuery* qry, const QString& Name, const QString& Variante, int iWert,
                         int& iErrorCode, QString& sErrorMessage)
{
    return upsertNumberReporting(qry, QStringLiteral("PARAMINT1"), GetSQLInt(iWert), Name, Variante,
                                 iErrorCode, sErrorMessage);
}

bool ParamWriteParaFloat1Q(AdoQuery* qry, const QString& Name, const QString& Variante, double fWert)
{
    return upsertNumber(qry, QStringLiteral("PARAMFLOAT1"), GetSQLFloat(fWert), Name, Variante);
}

bool ParamWriteParaFloat1Q(AdoQuery* qry, const QString& Name, const QString& Variante, double fWert,
                           int& iErrorCode, QString& sErrorMessage)
{
    return upsertNumberReporting(qry, QStringLiteral("PARAMFLOAT1"), GetSQLFloat(fWert), Name, Variante,
                                 iErrorCode, sErrorMessage);
}

bool ParamWriteParaFloat2Q(AdoQuery* qry, const QString& Name, const QString& Variante, double fWert,
                           int& iErrorCode, QString& sErrorMessage)
{
    return upsertNumberReporting(qry, QStringLiteral("PARAMFLOAT2"), GetSQLFloat(fWert), Name, Variante,
                                 iErrorCode, sErrorMessage);
}

bool ParamWriteTextN(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& sTextN,
                     const QString& Text)
{
    static const QStringList columns{"1", "2", "3", "4", "5"};
    if (!columns.contains(sTextN))
        throw DbError(QStringLiteral("Unbekannte Textspalte PARAMTEXT%1").arg(sTextN));
    const QString column = QStringLiteral("PARAMTEXT") + sTextN;
    xQueryReset reset(qry);
    const QString name = GetSQLString(sqlUpper(Name.trimmed()));
    const QString variant = GetSQLString(sqlUpper(Variante.trimmed()));
    if (CheckParam(qry, Name, Variante)) {
        ExecQryAdo(qry,
                   QStringList{QStringLiteral("UPDATE ~JYVPARAM SET %1=%2").arg(column, GetSQLString(Text))} +
                       keyConditions(Name, Variante));
    } else {
        ExecQryAdo(qry,
                   {QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,%1) values (").arg(column),
                    name + QLatin1Char(','), variant + QLatin1Char(','),
                    GetSQLString(Text.trimmed()) + QLatin1Char(')')});
    }
    return true;
}

bool ParamWriteText1(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Text)
{
    return ParamWriteTextN(qry, Name, Variante, QStringLiteral("1"), Text);
}

bool ParamWriteText2(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Text)
{
    return ParamWriteTextN(qry, Name, Variante, QStringLiteral("2"), Text);
}

bool ParamWriteText3(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Text)
{
    return ParamWriteTextN(qry, Name, Variante, QStringLiteral("3"), Text);
}

void xSetFullParam_Text(AdoQuery* Query, const QString& sParamName, const QString& sParamVariante,
                        const QString& sParamText1, const QString& sBeschreibung)
{
    xQueryReset reset(Query);
    const QString name = GetSQLString(asciiUpperKey(sParamName));
    const QString variant = GetSQLString(asciiUpperKey(sParamVariante));
    OpenQryAdo(Query, {QStringLiteral("SELECT PARAMNAME FROM ~JYVPARAM"),
                       QStringLiteral("WHERE UPPER(PARAMNAME) = ") + name,
                       QStringLiteral("AND UPPER(PARAMVARIANTE) = ") + variant});
    const bool withDescription = !sBeschreibung.isEmpty();
    if (Query->isEmpty()) {
        CloseQry(Query);
        QStringList statement{
            QStringLiteral("INSERT INTO ~JYVPARAM"),
            withDescription ? QStringLiteral("(PARAMNAME, PARAMVARIANTE, PARAMTEXT1, BESCHREIBUNG)")
                            : QStringLiteral("(PARAMNAME, PARAMVARIANTE, PARAMTEXT1)"),
            QStringLiteral("VALUES"), QStringLiteral("(") + GetSQLString(sParamName) + QLatin1Char(','),
            GetSQLString(sParamVariante) + QLatin1Char(',')};
        if (withDescription) {
            statement.append(GetSQLString(sParamText1) + QLatin1Char(','));
            statement.append(GetSQLString(sBeschreibung) + QLatin1Char(')'));
        } else {
            statement.append(GetSQLString(sParamText1) + QLatin1Char(')'));
        }
        ExecQryAdo(Query, statement);
        return;
    }
    QStringList statement{QStringLiteral("UPDATE ~JYVPARAM"),
                          QStringLiteral("SET PARAMTEXT1 = ") + GetSQLString(sParamText1)};
    if (withDescription)
        statement.append(QStringLiteral(", BESCHREIBUNG = ") + GetSQLString(sBeschreibung));
    statement.append(QStringLiteral("WHERE UPPER(PARAMNAME) = ") + name);
    statement.append(QStringLiteral("AND UPPER(PARAMVARIANTE) = ") + variant);
    ExecQryAdo(Query, statement);
}

bool xParamWriteOnly(AdoQuery* Query, const QString& Name, const QString& Variante,
                     const QString& sBeschreibung)
{
    xQueryReset reset(Query);
    if (CheckParam(Query, Name, Variante))
        return false;
    ExecQryAdo(Query, {QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,BESCHREIBUNG) VALUES("),
                       GetSQLString(sqlUpper(Name)) + QLatin1Char(','),
                       GetSQLString(sqlUpper(Variante)) + QLatin1Char(','),
                       GetSQLString(sBeschreibung) + QLatin1Char(')')});
    return true;
}

// ---------------------------------------------------------------- long texts

QString ReadJyvParamText(AdoQuery* qry, const QString& sParamName)
{
    OpenQryAdo(qry, {QStringLiteral("select PARAMTEXT from ~JYVPARAMTEXT"),
                     QStringLiteral("where PARAMNAME=") + GetSQLString(sParamName)});
    if (qry->isEmpty())
        return QString();
    return xGetFieldAsString(qry, QStringLiteral("PARAMTEXT"));
}

bool WriteJyvParamText(AdoQuery* qry, const QString& sParamName, const QString& sText)
{
    OpenQryAdo(qry, {QStringLiteral("select PARAMNAME from ~JYVPARAMTEXT"),
                     QStringLiteral("where PARAMNAME=") + GetSQLString(sParamName)});
    if (!qry->isEmpty()) {
        ExecQryAdo(qry, {QStringLiteral("UPDATE ~JYVPARAMTEXT SET PARAMTEXT=") + GetSQLString(sText),
                         QStringLiteral("where PARAMNAME=") + GetSQLString(sParamName)});
    } else {
        ExecQryAdo(qry,
                   {QStringLiteral("insert into ~JYVPARAMTEXT (PARAMNAME,PARAMTEXT) values ("),
                    GetSQLString(sParamName) + QLatin1Char(','), GetSQLString(sText) + QLatin1Char(')')});
    }
    return true;
}

// ---------------------------------------------------------------- titles

QString GetFormularTitel(AdoQuery* qry, int iBelegArt, int iBereich, const QString& sSprache)
{
    if (iBelegArt < 0 || iBelegArt > 9)
        return QString();
    const Titel& t = kTitel[iBelegArt];
    const QString name = QString::fromLatin1(t.name);
    const QString fallback = QString::fromLatin1(t.fallback);
    if (iBereich == 2)
        return GetParamText1(qry, name, sSprache, fallback);
    return GetParamText2(qry, name, sSprache, fallback);
}

NumberCellSpec jyvParamNumberSpec(const QString& column)
{
    if (column.startsWith(QLatin1String("PARAMFLOAT"), Qt::CaseInsensitive))
        return decimalColumnSpec(19, 4);
    return integerColumnSpec();
}

int jyvParamTextWidth(const QString& column)
{
    const QString c = column.toUpper();
    if (c == QLatin1String("PARAMTEXT1") || c == QLatin1String("PARAMTEXT4") ||
        c == QLatin1String("PARAMTEXT5"))
        return 100;
    if (c == QLatin1String("PARAMTEXT2") || c == QLatin1String("PARAMTEXT3"))
        return 60;
    if (c == QLatin1String("BESCHREIBUNG"))
        return 200;
    if (c == QLatin1String("PARAMNAME") || c == QLatin1String("PARAMVARIANTE"))
        return kParamKeyWidth;
    return 0;
}

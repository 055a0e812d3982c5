#include "admin/RightsFile.h"

#include "lib/AdoQuery.h"
#include "lib/DbError.h"
#include "lib/DbTransaction.h"
#include "lib/IniFile.h"
#include "lib/xAdoBib.h"
#include "lib/xBibQueryAdo.h"

#include <QFileInfo>

namespace rightsfile {

namespace {

const QString kFields = QString::fromLatin1(kSection);

QString rightKey(int n)
{
    return QStringLiteral("Right%1").arg(n);
}

QString valueKey(int n)
{
    return QStringLiteral("Value%1").arg(n);
}

} // namespace

QList<AccessRight> readUserRights(AdoQuery* query, const QString& user)
{
    OpenQryAdo(query, {QStringLiteral("SELECT KEYCODE, CODE FROM ~JYVUSE2"),
                       QStringLiteral("WHERE USERNAME = ") + GetSQLStringExact(user),
                       QStringLiteral("ORDER BY KEYCODE")});
    QList<AccessRight> rights;
    for (; !query->eof(); query->next())
        rights.append({query->fieldByName(QStringLiteral("KEYCODE")).asString(),
                       query->fieldByName(QStringLiteral("CODE")).asInteger()});
    query->close();
    return rights;
}

bool writeRightsFile(const QString& fileName, const QList<AccessRight>& rights, QString* errorText)
{
    IniFile ini(fileName);
    if (!ini.isValid()) {
        if (errorText)
            *errorText = ini.lastError();
        return false;
    }
    ini.setAutoSave(false);
    ini.EraseSection(kFields);
    int n = 0;
    for (const AccessRight& right : rights) {
        ++n;
        ini.WriteString(kFields, rightKey(n), right.keyCode);
        ini.WriteInteger(kFields, valueKey(n), right.code);
    }
    ini.WriteInteger(kFields, QStringLiteral("Count"), n);
    if (ini.UpdateFile())
        return true;
    if (errorText)
        *errorText = ini.lastError();
    return false;
}

std::optional<QList<AccessRight>> readRightsFile(const QString& fileName, QString* errorText)
{
    const auto refuse = [&](const QString& why) -> std::optional<QList<AccessRight>> {
        if (errorText)
            *errorText = why;
        return std::nullopt;
    };
    if (!QFileInfo(fileName).isFile())
        return refuse(QStringLiteral("Die Datei ist nicht vorhanden."));
    IniFile ini(fileName);
    if (!ini.isValid())
        return refuse(ini.lastError());
    if (!ini.SectionExists(kFields))
        return refuse(QStringLiteral("Der Abschnitt [Fields] fehlt."));
    bool ok = false;
    const int count = ini.ReadString(kFields, QStringLiteral("Count")).trimmed().toInt(&ok);
    if (!ok || count < 0)
        return refuse(QStringLiteral("\"Count\" ist keine Anzahl von 0 oder mehr."));
    QList<AccessRight> rights;
    rights.reserve(count);
    for (int n = 1; n <= count; ++n)
        rights.append({ini.ReadString(kFields, rightKey(n)), ini.ReadInteger(kFields, valueKey(n), 0)});
    return rights;
}

void replaceUserRights(AdoQuery* query, const QString& user, const QList<AccessRight>& rights)
{
    DbTransaction transaction(query);
    ExecQryAdo(query, {QStringLiteral("delete from ~JYVUSE2 where USERNAME=") + GetSQLStringExact(user)});
    for (const AccessRight& right : rights) {
        try {
            ExecQryAdo(query,
                       {QStringLiteral("insert into ~JYVUSE2 (USERNAME,KeyCode,Code) values (") +
                        GetSQLStringExact(user) + QStringLiteral(",") + GetSQLStringExact(right.keyCode) +
                        QStringLiteral(",") + GetSQLInt(right.code) + QStringLiteral(")")});
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("Fehler beim Einfügen des Zugriffsrechtes:\n\n%1\n\n%2")
                              .arg(e.text(), right.keyCode));
        }
    }
    transaction.commit();
}

} // namespace rightsfile

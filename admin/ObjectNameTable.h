#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The display names of the suite's protectable objects in German and English, as the
// translation buttons of the object list write them.

struct ObjectName
{
    QString keyCode;
    QString bezeichnung;
};

// Every known object with its German name, in the table's order (info-centre pages
// first, named by their key).
QList<ObjectName> germanObjectNames();
// The same objects with their English names, without the obsolete menu keys that only
// the German table holds.
QList<ObjectName> englishObjectNames();
// Objects the suite no longer uses, in the order they are deleted.
const QStringList& obsoleteObjectKeys();

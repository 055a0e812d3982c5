/*
 * The variable is read on each call, so nothing is cached; an empty one counts as unset.
 */
#include "lib/ui/PublicFolder.h"

#include <QDir>
#include <QStandardPaths>

QString publicFolderPath()
{
    const QString configured = qEnvironmentVariable("QUORAN_PUBLIC_DIR");
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

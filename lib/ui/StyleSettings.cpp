/*
 * Stores the chosen widget style and applies it to the running application. These are separate
 * steps: storing changes nothing on screen, and applying stores nothing.
 */
#include "lib/ui/StyleSettings.h"

#include "lib/ui/RegistrySettings.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

QString readStoredStyleName()
{
    return RegistrySettings(QString::fromLatin1(RegistrySettings::kCommonSettingsKey))
        .ReadString(QString::fromLatin1(kStyleValueName));
}

bool storeStyleName(const QString& name)
{
    return RegistrySettings(QString::fromLatin1(RegistrySettings::kCommonSettingsKey))
        .WriteString(QString::fromLatin1(kStyleValueName), name);
}

bool applyStyleName(const QString& name)
{
    // An empty name, as read when nothing was stored, leaves the current style in place.
    if (name.isEmpty() || !QStyleFactory::keys().contains(name, Qt::CaseInsensitive))
        return false;
    return QApplication::setStyle(name) != nullptr;
}

QString activeStyleName()
{
    QStyle* style = QApplication::style();
    if (!style)
        return {};
    const QString name = style->name();
    // The style's own name may differ in case from the factory's key, so the key's spelling is
    // preferred.
    for (const QString& key : QStyleFactory::keys()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    }
    return name;
}

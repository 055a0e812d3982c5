/*
 * Maps registry-style access onto one INI file: the constructor normalises the key path, and
 * single values are addressed by that path joined with the value name. Reads go straight to
 * QSettings. Writes and deletions change it and then pass through flush(), whose result tells the
 * caller whether the file took the change.
 */
#include "lib/ui/RegistrySettings.h"

namespace {

// Slashes at both ends are dropped because valuePath() adds its own separator: "\Software\X\"
// becomes "Software/X".
QString normalisedKey(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

RegistrySettings::RegistrySettings(const QString& keyPath)
    : m_keyPath(normalisedKey(keyPath)), m_settings(QSettings::IniFormat, QSettings::UserScope,
                                                    QStringLiteral("Jyvanto"), QStringLiteral("Registry"))
{}

QString RegistrySettings::filePath()
{
    return RegistrySettings(QString()).m_settings.fileName();
}

QString RegistrySettings::valuePath(const QString& name) const
{
    return m_keyPath + QLatin1Char('/') + name;
}

bool RegistrySettings::KeyExists() const
{
    // Opening a group changes m_settings, hence the mutable member. Without the matching
    // endGroup() later paths would be nested below this key.
    m_settings.beginGroup(m_keyPath);
    // allKeys() looks into sub-keys too, so a key that holds nothing but sub-keys with values
    // exists.
    const bool exists = !m_settings.allKeys().isEmpty();
    m_settings.endGroup();
    return exists;
}

bool RegistrySettings::ValueExists(const QString& name) const
{
    return m_settings.contains(valuePath(name));
}

QString RegistrySettings::ReadString(const QString& name, const QString& defaultValue) const
{
    return m_settings.value(valuePath(name), defaultValue).toString();
}

int RegistrySettings::ReadInteger(const QString& name, int defaultValue) const
{
    // A missing value and a text that is no number both leave ok false and give the default, not
    // 0.
    bool ok = false;
    const int value = m_settings.value(valuePath(name)).toInt(&ok);
    return ok ? value : defaultValue;
}

bool RegistrySettings::ReadBool(const QString& name, bool defaultValue) const
{
    // Any number but 0 counts as true; a stored text "true" is no number and gives the default.
    return ReadInteger(name, defaultValue ? 1 : 0) != 0;
}

QStringList RegistrySettings::GetValueNames() const
{
    m_settings.beginGroup(m_keyPath);
    const QStringList names = m_settings.childKeys();
    m_settings.endGroup();
    return names;
}

bool RegistrySettings::WriteString(const QString& name, const QString& value)
{
    m_settings.setValue(valuePath(name), value);
    return flush();
}

bool RegistrySettings::WriteInteger(const QString& name, int value)
{
    m_settings.setValue(valuePath(name), value);
    return flush();
}

bool RegistrySettings::WriteBool(const QString& name, bool value)
{
    return WriteInteger(name, value ? 1 : 0);
}

bool RegistrySettings::DeleteValue(const QString& name)
{
    m_settings.remove(valuePath(name));
    return flush();
}

bool RegistrySettings::DeleteKey()
{
    m_settings.remove(m_keyPath);
    return flush();
}

bool RegistrySettings::flush()
{
    // sync() writes now; otherwise QSettings would delay the write and status() could not report
    // its failure yet.
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

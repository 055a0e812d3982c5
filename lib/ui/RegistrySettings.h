#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

// Stand-in for the user's part of the Windows registry: one INI file under the user's
// config folder ("<config>/Jyvanto/Registry.ini"); registry key paths keep their names
// ("Software/Jyvanto/Quoran/CommonSettings"). Backslashes in a key path are accepted.
class RegistrySettings
{
public:
    static constexpr const char* kUserSettingsKey = "Software/JYVANTO/UserSettings/QUORAN";
    static constexpr const char* kCommonSettingsKey = "Software/Jyvanto/Quoran/CommonSettings";
    static constexpr const char* kImportUserKey = "Software/JYVANTO/QnAdmin/ImportUser";

    explicit RegistrySettings(const QString& keyPath);

    const QString& keyPath() const { return m_keyPath; }
    static QString filePath();

    bool KeyExists() const;
    bool ValueExists(const QString& name) const;
    QString ReadString(const QString& name, const QString& defaultValue = {}) const;
    int ReadInteger(const QString& name, int defaultValue = 0) const;
    bool ReadBool(const QString& name, bool defaultValue = false) const;
    QStringList GetValueNames() const;

    bool WriteString(const QString& name, const QString& value);
    bool WriteInteger(const QString& name, int value);
    bool WriteBool(const QString& name, bool value);
    bool DeleteValue(const QString& name);
    // Removes the key with its values and sub-keys.
    bool DeleteKey();

private:
    bool flush();
    QString valuePath(const QString& name) const;

    QString m_keyPath;
    mutable QSettings m_settings;
};

/*
 * Keeps a map from class name to creator function; callers register creators first, and create
 * then looks one up and runs it with the owner.
 */
#include "dialogs/EditorFactory.h"

void EditorFactory::add(const QString& className, Creator creator)
{
    // Adding a name again replaces its earlier creator.
    m_creators[className] = std::move(creator);
}

bool EditorFactory::contains(const QString& className) const
{
    return m_creators.find(className) != m_creators.end();
}

void EditorFactory::remove(const QString& className)
{
    m_creators.erase(className);
}

std::unique_ptr<QDialog> EditorFactory::create(const QString& className, QWidget* owner) const
{
    const auto it = m_creators.find(className);
    if (it == m_creators.end())
        return nullptr;
    return it->second(owner);
}

QStringList EditorFactory::classNames() const
{
    QStringList names;
    // The map is sorted, so names come out in key order, not in order of registration.
    for (const auto& [name, creator] : m_creators)
        names.append(name);
    return names;
}

QString notBuiltMessage(const QString& className)
{
    return QStringLiteral("Der Dialog \"%1\" ist in dieser Version noch nicht verfügbar.").arg(className);
}

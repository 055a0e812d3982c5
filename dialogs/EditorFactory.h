#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

// Creates the editor dialogs of the parameter tree by their class name
// ("TDlgMwst"). Each dialog unit registers its class in registerDialogEditors.
class EditorFactory
{
public:
    using Creator = std::function<std::unique_ptr<QDialog>(QWidget* owner)>;

    void add(const QString& className, Creator creator);
    bool contains(const QString& className) const;
    // Takes a class out again, so that its nodes show the notice of a dialog not built.
    void remove(const QString& className);
    // A new dialog of that class, or nullptr when the class is not registered.
    std::unique_ptr<QDialog> create(const QString& className, QWidget* owner) const;
    QStringList classNames() const;

private:
    std::map<QString, Creator> m_creators;
};

// Registers every editor dialog of this folder.
void registerDialogEditors(EditorFactory& factory);

// Notice for a dialog class that is not built yet.
QString notBuiltMessage(const QString& className);

#pragma once

#include <QAnyStringView>

#include <utility>

// Creates a widget (or any object) and gives it its object name; the remaining arguments
// go to its constructor, the parent among them:
//     auto* ok = makeNamed<QPushButton>("btnOK", QStringLiteral("OK"), this);
template <typename T, typename... Args> T* makeNamed(QAnyStringView name, Args&&... args)
{
    auto* object = new T(std::forward<Args>(args)...);
    object->setObjectName(name);
    return object;
}

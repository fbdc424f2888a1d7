#pragma once
// A window's controls are its own; a test reaches them by object name.
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace lumivex::test {

template <class T>
T* Child(const QObject& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("no control %s", name);
    return child;
}

}  // namespace lumivex::test

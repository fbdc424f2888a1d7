#pragma once
// What the filter window's tests share: reaching a control by its object name, and
// screenshots for the documentation.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace lumivex::test {

// The window's controls are its own; a test reaches them by object name.
template <class T>
T* Child(QObject& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("no control %s", name);
    return child;
}

// Saves a screenshot of the widget when LUMIVEX_SCREENSHOT_DIR names a folder.
inline void Shoot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LUMIVEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QVERIFY(w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(name)));
}

}  // namespace lumivex::test

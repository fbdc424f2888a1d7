#pragma once
// The README's pictures come from the window tests: with LUMIVEX_SCREENSHOT_DIR naming a
// folder, Shoot saves the widget there; without it, nothing happens.
#include <QByteArray>
#include <QString>
#include <QTest>
#include <QWidget>

namespace lumivex::test {

inline void Shoot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LUMIVEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QVERIFY(w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(name)));
}

}  // namespace lumivex::test

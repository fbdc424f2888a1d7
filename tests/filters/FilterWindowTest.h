#pragma once
// What the filter window's tests share: a shown window over its own workspace,
// reaching a control by its object name, and screenshots for the documentation.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "ControlByName.h"
#include "DFilterMain.h"
#include "Recorders.h"
#include "Workspace.h"

namespace lumivex::test {

// Saves a screenshot of the widget when LUMIVEX_SCREENSHOT_DIR names a folder.
inline void Shoot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LUMIVEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QVERIFY(w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(name)));
}

// A filter window, shown, with a workspace whose reporter keeps every text.
struct TFilterWindow {
    TWorkspace Ws;
    TRecordingReporter Rep;
    std::unique_ptr<TFormDFilter> Form;

    TFilterWindow() {
        Ws.Reporter = &Rep;
        Form = std::make_unique<TFormDFilter>(Ws);
        Form->show();
    }
};

}  // namespace lumivex::test

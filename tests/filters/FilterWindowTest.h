#pragma once
// What the filter window's tests share: a shown window over its own workspace,
// reaching a control by its object name, and screenshots for the documentation.
#include <QObject>
#include <QString>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "ControlByName.h"
#include "DFilterMain.h"
#include "Recorders.h"
#include "Screenshot.h"
#include "Workspace.h"

namespace lumivex::test {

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

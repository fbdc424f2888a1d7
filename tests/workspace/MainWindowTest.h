#pragma once
// What the main window's tests share: the program's windows over recording
// services, and the gestures on the main image.
#include <QApplication>
#include <QScrollArea>
#include <QtTest>
#include <memory>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "LumivexApp.h"
#include "MainLumivex.h"
#include "MainWindowParts.h"
#include "Recorders.h"
#include "ScriptedDialogs.h"

namespace lumivex::test {

class TMainWindowTest : public QObject {
protected:
    std::unique_ptr<TLumivexWindows> app_;
    TRecordingReporter rep_;
    TScriptedDialogs dlg_;

    TFormLumivex* W() { return app_->FormLumivex; }
    TWorkspace& Ws() { return app_->Workspace; }
    QAction* Action(const char* name) {
        auto* a = W()->findChild<QAction*>(QString::fromLatin1(name));
        if (!a) qFatal("no action %s", name);
        return a;
    }
    // A fresh set of windows, the main window shown at 500 by 400.
    void OpenWindows() {
        rep_.Clear();
        app_ = std::make_unique<TLumivexWindows>(&rep_, &dlg_);
        W()->resize(500, 400);
        W()->show();
        QVERIFY(QTest::qWaitForWindowExposed(W()));
    }
    // The table a picture control shows.
    static TImgTabBGR Shown(TImageControl* image) {
        TImgTabBGR t;
        BitMapToImgTab(image->Picture(), t, nullptr, nullptr);
        return t;
    }
    // Puts a table into the main slot the way a load does.
    void SetMain(const TImgTabBGR& table) {
        Ws().SrcImgTab = table;
        ImgTabToImage(Ws().SrcImgTab, Parts(W()).ImageMain->Picture(), nullptr, nullptr);
        Parts(W()).ImageMain->Changed();
    }
    void Wheel(QScrollArea* box, int delta, QPoint at = QPoint(5, 5), Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QWheelEvent ev(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(box->viewport(), &ev);
    }
    // A drag with the left button over the main image, in the control's own points.
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(Parts(W()).ImageMain, (from + to) / 2);
        QTest::mouseMove(Parts(W()).ImageMain, to);
        QTest::mouseRelease(Parts(W()).ImageMain, Qt::LeftButton, Qt::NoModifier, to);
    }
};

}  // namespace lumivex::test

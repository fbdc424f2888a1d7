#pragma once
// The main window's controls as the tests reach them: by object name, among the
// widgets of that window only (the program's other windows are its children too).
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QtGlobal>
#include <QtTest>

#include "ColorBox.h"
#include "ImageControl.h"
#include "MainLumivex.h"

namespace lumivex::test {

template <class T>
T* MainWindowChild(TFormLumivex* window, const char* name) {
    for (T* w : window->findChildren<T*>(QString::fromLatin1(name)))
        if (w->window() == window) return w;
    qFatal("the main window has no %s", name);
}

struct TMainWindowParts {
    explicit TMainWindowParts(TFormLumivex* w)
        : ImageMain(MainWindowChild<TImageControl>(w, "ImageMain")),
          TargetImage(MainWindowChild<TImageControl>(w, "TargetImage")),
          PageControl1(MainWindowChild<QTabWidget>(w, "PageControl1")),
          ScrollBoxSrcImg(MainWindowChild<QScrollArea>(w, "ScrollBoxSrcImg")),
          ScrollBoxTrgImg(MainWindowChild<QScrollArea>(w, "ScrollBoxTrgImg")),
          ProgressBar1(MainWindowChild<QProgressBar>(w, "ProgressBar1")),
          stxtPointColor(MainWindowChild<QLabel>(w, "stxtPointColor")),
          PanelRotate(MainWindowChild<QWidget>(w, "PanelRotate")),
          EdiAngle(MainWindowChild<QLineEdit>(w, "EdiAngle")),
          sttxtRotationCentre(MainWindowChild<QLabel>(w, "sttxtRotationCentre")),
          ColorBoxRotateFon(MainWindowChild<TColorBox>(w, "ColorBoxRotateFon")) {}
    TImageControl* ImageMain;
    TImageControl* TargetImage;
    QTabWidget* PageControl1;
    QScrollArea* ScrollBoxSrcImg;
    QScrollArea* ScrollBoxTrgImg;
    QProgressBar* ProgressBar1;
    QLabel* stxtPointColor;
    QWidget* PanelRotate;
    QLineEdit* EdiAngle;
    QLabel* sttxtRotationCentre;
    TColorBox* ColorBoxRotateFon;
};

inline TMainWindowParts Parts(TFormLumivex* window) { return TMainWindowParts(window); }

// Lets the window take the picture it reads off its UI thread; false when the load
// has not ended within the time.
inline bool LoadEnded(TFormLumivex* window, int ms = 60000) {
    return QTest::qWaitFor([window] { return !window->Loading(); }, ms);
}

}  // namespace lumivex::test

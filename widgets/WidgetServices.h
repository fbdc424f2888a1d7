#pragma once
// The real implementations of the reporter, progress and file-dialog interfaces.
#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include "Dialogs.h"
#include "Reporter.h"

namespace lumivex {

// Gives a label (or any widget) one colour of its palette: its background (Window,
// with the background filled) or its text (WindowText).
void SetWidgetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);

// Keeps a window, its frame included, within the free area of its screen: its least
// and its present size are bounded by that area and the frame moved inside it. A large
// display scale leaves few device-independent pixels, fewer than a window's usual
// size. Before the window manager has framed the window, a usual frame is assumed.
void FitWindowToScreen(QWidget* window);

class TMessageBoxReporter final : public IReporter {
public:
    explicit TMessageBoxReporter(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Warning(const QString& text) override;
    void Error(const QString& text) override;
    void Information(const QString& text) override;
    bool Question(const QString& text) override;

private:
    QPointer<QWidget> parent_;
};

// Relays positions to a progress bar; repaints only when the shown value moves
// by a visible step, so a per-row report costs nothing on big images.
class TProgressBarSink final : public IProgress {
public:
    explicit TProgressBarSink(QProgressBar* bar) : bar_(bar) {}
    void SetMin(int value) override;
    void SetMax(int value) override;
    void SetPosition(int value) override;
    int Position() const { return pos_; }
    int Max() const { return max_; }
    int Min() const { return min_; }

private:
    void Show(bool force);
    QPointer<QProgressBar> bar_;
    int min_ = 0, max_ = 100, pos_ = 0, shownStep_ = -1;
};

class TQtFileDialogs final : public IFileDialogs {
    Q_DECLARE_TR_FUNCTIONS(TQtFileDialogs)

public:
    explicit TQtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    bool AskOpenFile(TFileRequest& request) override;
    bool AskSaveFile(TFileRequest& request) override;
    TSaveAnswer AskSaveChanges(const QString& text) override;

private:
    bool Run(TFileRequest& request, bool save);
    QPointer<QWidget> parent_;
};

}  // namespace lumivex

// The main window's load of a picture: the file is read and drawn off the UI thread,
// the result taken on it as one undo step. The latest load wins; an earlier one still
// running is dropped when it ends.
#include <QApplication>
#include <QCursor>
#include <QFutureWatcher>
#include <QScrollBar>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <exception>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "ImageDesc.h"
#include "MainLumivex.h"

namespace lumivex {

// What the reader reports on its thread; the window shows it from a timer on its own.
struct TLoadProgressState final : IProgress {
    std::atomic<int> Min{0}, Max{0}, Position{0};
    std::atomic<bool> Changed{false};
    void SetMin(int value) override { Store(Min, value); }
    void SetMax(int value) override { Store(Max, value); }
    void SetPosition(int value) override { Store(Position, value); }

private:
    void Store(std::atomic<int>& field, int value) {
        field = value;
        Changed = true;
    }
};

namespace {

// Interval of the progress bar's refresh while a picture is read.
constexpr int kLoadProgressMs = 40;

// Copied out of the future as it is: the table is shared, never copied.
struct TLoadOutcome {
    std::shared_ptr<TLoadedImage> Loaded;
    QImage Picture;
    std::exception_ptr Failure;
};

class TCollectingReporter final : public IReporter {
public:
    void Warning(const QString& text) override { Add(text); }
    void Error(const QString& text) override { Add(text); }
    void Information(const QString&) override {}
    bool Question(const QString&) override { return false; }
    QString First;

private:
    void Add(const QString& text) {
        if (First.isEmpty()) First = text;
    }
};

TLoadOutcome ReadAndDraw(const QString& fileName, int filterIndex, IProgress* progress) {
    TLoadOutcome out;
    try {
        std::optional<TLoadedImage> read = TLoadSaveImage::ReadFile(fileName, filterIndex, progress);
        if (read) {
            out.Loaded = std::make_shared<TLoadedImage>(std::move(*read));
            TCollectingReporter rep;
            ImgTabToImage(out.Loaded->Table, out.Picture, nullptr, &rep);
            if (!rep.First.isEmpty()) throw TFileError(rep.First);
        }
    } catch (...) {
        out.Loaded.reset();
        out.Failure = std::current_exception();
    }
    return out;
}

}  // namespace

void TFormLumivex::LoadInto(int slot, const QString& fileName) {
    if (!loader_) return;
    panels_[2]->setText(tr(kStatusLoading));
    QString name = fileName;
    int filter = TLoadSaveImage::kFilterAllImages;
    if (name.isEmpty()) {
        if (!loader_->AskOpenFile(TLoadSaveImage::FilterOfFile(SlotImage(slot)), name, filter)) {
            ShowSlot(slot);
            return;
        }
    } else {
        loader_->NoteOpened(name);
    }
    ShowSlot(slot);
    StartLoad(slot, name, filter);
}

void TFormLumivex::StartLoad(int slot, const QString& fileName, int filterIndex) {
    const quint64 generation = ++loadGeneration_;
    if (!loadBusy_) {
        loadBusy_ = true;
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    // At rest until the reader reports its own range (a JPEG reports percentages). Not
    // the bar's busy mode: the style's animation of a busy bar goes on after the bar
    // returns to its minimum, repainting sixty times a second for as long as the
    // program runs; the pointer and the status line say the load is under way.
    progress_.SetMin(0);
    progress_.SetMax(100);
    loadProgress_ = std::make_shared<TLoadProgressState>();
    if (!loadTimer_) {
        loadTimer_ = new QTimer(this);
        loadTimer_->setInterval(kLoadProgressMs);
        connect(loadTimer_, &QTimer::timeout, this, [this] { ShowLoadProgress(); });
    }
    loadTimer_->start();
    // A watcher of its own for each load: it is deleted once its result is taken.
    auto* watcher = new QFutureWatcher<TLoadOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, slot, fileName, generation] {
        TLoadOutcome outcome = watcher->result();
        watcher->deleteLater();
        LoadDone(slot, fileName, generation, outcome.Loaded, outcome.Picture, outcome.Failure);
    });
    watcher->setFuture(QtConcurrent::run(
        [fileName, filterIndex, progress = loadProgress_] { return ReadAndDraw(fileName, filterIndex, progress.get()); }));
}

void TFormLumivex::ShowLoadProgress() {
    const std::shared_ptr<TLoadProgressState> state = loadProgress_;
    if (!state || !state->Changed.exchange(false)) return;
    progress_.SetMin(state->Min);
    progress_.SetMax(state->Max);
    progress_.SetPosition(state->Position);
}

void TFormLumivex::EndLoad() {
    if (loadTimer_) loadTimer_->stop();
    loadProgress_.reset();
    progress_.SetMin(0);
    progress_.SetMax(100);
    progress_.SetPosition(0);
    if (loadBusy_) {
        loadBusy_ = false;
        // The general error handler may have taken every hourglass away meanwhile.
        if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor)
            QApplication::restoreOverrideCursor();
    }
}

void TFormLumivex::LoadDone(int slot, const QString& fileName, quint64 generation, std::shared_ptr<TLoadedImage> loaded,
                            QImage picture, std::exception_ptr failure) {
    if (generation != loadGeneration_) return;  // a later load has taken its place
    // A modal window (a tool window, a message, another open dialog) works on the
    // tables as they are: the picture is taken once it has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kLoadProgressMs, this, [=] { LoadDone(slot, fileName, generation, loaded, picture, failure); });
        return;
    }
    EndLoad();
    RunGuarded([&] {
        // The caption follows whatever happened to the load.
        struct Refresh {
            TFormLumivex* self;
            int slot;
            ~Refresh() { self->ShowSlot(slot); }
        } refresh{this, slot};
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const TRefusedPicture& refusal) {
                if (loader_) loader_->ShowRefusal(refusal);
                return;
            }
        }
        if (!loaded || !loader_) return;
        // The slot's old table goes into the undo step as it is, not copied.
        TImageControl* image = SlotImage(slot);
        TSlotSnapshot before{std::move(SlotTable(slot)), SlotDoc(slot).Desc};
        SlotTable(slot) = std::move(loaded->Table);
        loader_->ShowLoaded(fileName, *loaded, picture, image);
        // A new picture, or the same pixels from another file.
        if (SlotTable(slot) != before.Table || before.Desc.FileName != fileName)
            undo_.Record(tr(kUndoLoad), slot, std::move(before));
        // A new picture starts at 1:1, from its top-left corner.
        SetSlotZoom(slot, 1, QPoint());
        SlotBox(slot)->horizontalScrollBar()->setValue(0);
        SlotBox(slot)->verticalScrollBar()->setValue(0);
        UpdateControls();
    });
    emit LoadFinished();
}

void TFormLumivex::DropLoad() {
    ++loadGeneration_;
    EndLoad();
}

}  // namespace lumivex

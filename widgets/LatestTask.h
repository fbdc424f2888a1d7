#pragma once
// Background work where only the latest request counts. Starting a task, or dropping
// the current one, makes the one before it stale: its result is never handed over and
// its watcher is gone. Each task has a watcher of its own that ends with it, so nothing
// keeps posting notifications once a result is taken or dropped.
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <utility>

namespace lumivex {

template <class T>
class TLatestTask {
public:
    // Done runs on Owner's thread while Owner lives.
    explicit TLatestTask(QObject* owner) : owner_(owner) {}
    ~TLatestTask() { Drop(); }
    TLatestTask(const TLatestTask&) = delete;
    TLatestTask& operator=(const TLatestTask&) = delete;

    // Runs Work on the thread pool. Done gets the finished future unless another Start
    // or a Drop came first; its result (or the failure that escaped Work) is taken
    // from it with takeResult, where the caller guards against that failure.
    template <class Work>
    void Start(Work work, std::function<void(QFuture<T>)> done) {
        Drop();
        auto* watcher = new QFutureWatcher<T>(owner_);
        watcher_ = watcher;
        QObject::connect(watcher, &QFutureWatcherBase::finished, owner_, [this, watcher, done = std::move(done)] {
            if (watcher != watcher_) return;
            watcher_ = nullptr;
            // Emitting now: it goes once this returns; Done may start the next task.
            watcher->deleteLater();
            done(watcher->future());
        });
        watcher->setFuture(QtConcurrent::run(std::move(work)));
    }

    // The running task's result will be wanted by nobody: it finishes unwatched.
    void Drop() {
        if (!watcher_) return;
        delete std::exchange(watcher_, nullptr);
    }

    bool Running() const { return watcher_ != nullptr; }

private:
    QObject* owner_;
    QFutureWatcher<T>* watcher_ = nullptr;
};

}  // namespace lumivex

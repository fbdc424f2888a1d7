#pragma once
// Counts the events of one type that the application delivers to any object while
// the event loop runs for a while: an idle window delivers none of its own.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>

namespace lumivex::test {

class TEventCount : public QObject {
public:
    explicit TEventCount(QEvent::Type type) : type_(type) { QCoreApplication::instance()->installEventFilter(this); }
    ~TEventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count_;
        return false;
    }
    // The events delivered while the loop runs for Ms milliseconds.
    int During(int ms) {
        count_ = 0;
        QTest::qWait(ms);
        return count_;
    }

private:
    QEvent::Type type_;
    int count_ = 0;
};

}  // namespace lumivex::test

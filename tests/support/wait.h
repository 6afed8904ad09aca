// Waiting on a condition with a deadline while the event loop runs: no blind sleeps.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace mxa::test {

template <class Pred>
bool wait_until(Pred&& pred, int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeout_ms) return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for ms milliseconds (to show that something does NOT happen).
inline void pump_for(int ms) {
    wait_until([] { return false; }, ms);
}

}  // namespace mxa::test

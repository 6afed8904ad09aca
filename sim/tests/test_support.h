// Waiting helpers of the simulator's tests: every wait has a deadline, and the event loop
// runs meanwhile so an in-process device gets to answer.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <functional>

namespace mxa::sim::test {

inline bool waitFor(const std::function<bool()>& condition, int deadline_ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > deadline_ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The next line the program prints, trimmed; empty when none came by the deadline.
inline QString readLine(QProcess& p, int deadline_ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!p.canReadLine() && t.elapsed() < deadline_ms) p.waitForReadyRead(static_cast<int>(deadline_ms - t.elapsed()));
    return QString::fromLocal8Bit(p.readLine()).trimmed();
}

}  // namespace mxa::sim::test

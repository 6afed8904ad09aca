#include "platform/timer.h"

namespace mxa {

Timer::Timer(const QString& name, int interval_ms, bool enabled, QObject* parent)
    : QObject(parent), interval_(interval_ms), enabled_(enabled) {
    setObjectName(name);
    // Pacing of the command timer is part of the protocol: no coarse slack.
    qtimer_.setTimerType(Qt::PreciseTimer);
    connect(&qtimer_, &QTimer::timeout, this, [this] {
        if (enabled_ && onTimer) onTimer();
    });
    restart();
}

void Timer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    if (enabled_) restart();
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    restart();
}

void Timer::restart() {
    // QTimer with 0 would fire on every pass of the event loop; ours never fires.
    if (enabled_ && interval_ > 0)
        qtimer_.start(interval_);
    else
        qtimer_.stop();
}

}  // namespace mxa

// A window timer with the semantics the program relies on: an interval in ms, an
// enabled flag, one event per interval on the UI thread; interval 0 never fires.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace mxa {

class Timer : public QObject {
    Q_OBJECT
public:
    Timer(const QString& name, int interval_ms, bool enabled, QObject* parent = nullptr);

    int interval() const { return interval_; }
    // A changed interval restarts the count of a running timer.
    void setInterval(int ms);
    bool isEnabled() const { return enabled_; }
    // Enabling a stopped timer starts a fresh interval; enabling a running one changes nothing.
    void setEnabled(bool on);

    // Whether the underlying timer is counting (enabled with an interval above 0).
    bool isCounting() const { return qtimer_.isActive(); }

    // The Timer event.
    std::function<void()> onTimer;

private:
    void restart();

    QTimer qtimer_;
    int interval_ = 0;
    bool enabled_ = false;
};

}  // namespace mxa

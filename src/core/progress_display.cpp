/*
 * Drives the command area's progress bar and its percentage label. ProgressStart sets the range
 * and shows both, and ProgressStep advances the bar by a count. While the progress timer runs,
 * ProgressTimer_Timer steps once per tick; once the bar is full it hides both and stops the timer.
 */
#include "core/progress_display.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "core/app.h"

namespace mxa {

QString progress_label(int value, int maximum) {
    if (maximum <= 0) return QStringLiteral("100%");
    // Tenths of a per cent, rounded half up, in whole numbers: no binary fraction can
    // tip a value such as 6.25 % either way.
    const long long tenths = (static_cast<long long>(value) * 2000 + maximum) / (2LL * maximum);
    const long long whole = tenths / 10;
    const long long frac = tenths % 10;
    QString text(QLatin1Char(' '));
    if (whole != 0 || frac == 0) text += QString::number(whole);
    if (frac != 0) text += QLatin1Char('.') + QString::number(frac);
    return text + QLatin1Char('%');
}

void ProgressStart(App& app, int16_t maximum, bool timed) {
    auto& f = app.f;
    f.ProgressBar->setMaximum(maximum);
    f.ProgressBar->setValue(1);
    f.ProgressBar->show();
    f.lb_ProgProc->show();
    f.lb_ProgProc->setText(QStringLiteral("0.0%"));
    if (timed) app.t.ProgressTimer.setEnabled(true);
}

void ProgressStep(App& app, int16_t n) {
    auto& f = app.f;
    const int maximum = f.ProgressBar->maximum();
    const int value = f.ProgressBar->value();
    // Strict test: a step landing exactly on the maximum, say 15 + 1 of 16, takes the full branch.
    if (maximum > value + n) {
        f.ProgressBar->setValue(value + n);
        f.lb_ProgProc->setText(progress_label(value + n, maximum));
        f.lb_ProgProc->repaint();
    } else {
        f.lb_ProgProc->setText(QStringLiteral("100%"));
        f.ProgressBar->setValue(maximum);
        if (f.Form1) f.Form1->show();
    }
}

void ProgressTimer_Timer(App& app) {
    app.trap("ProgressTimer_Timer(Form1)", [&] {
        auto& f = app.f;
        if (f.ProgressBar->maximum() > f.ProgressBar->value()) {
            ProgressStep(app, 1);
            return;
        }
        // Reached only once full, so "100%" stays shown for one tick before the bar and the label
        // are hidden.
        f.ProgressBar->setValue(f.ProgressBar->maximum());
        f.ProgressBar->hide();
        f.lb_ProgProc->hide();
        app.t.ProgressTimer.setEnabled(false);
    });
}

}  // namespace mxa

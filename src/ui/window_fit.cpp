/*
 * Sizes top-level windows against their screen. screen_room takes the screen's available area, or
 * 1280 × 1024 when no screen is known, subtracts kFrameAllowance and keeps at least
 * kSmallestWindow. fit_to_screen compares the window's hint to that room and either fixes the
 * window at its hint or bounds it and leaves it resizable. ContentScroll reports its content's
 * full size as its hint, so the window's hint asks for the whole content.
 */
#include "ui/window_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace mxa::ui {

ContentScroll::ContentScroll(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setWidget(content);
}

QSize ContentScroll::sizeHint() const {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    // Example: a content hint of 600×800 with a 700×500 minimum hint and frameWidth() 1 gives
    // 702×802.
    return content->sizeHint().expandedTo(content->minimumSizeHint()) + QSize(frame, frame);
}

QSize screen_room(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1280, 1024);
    return (available - kFrameAllowance).expandedTo(kSmallestWindow);
}

void fit_to_screen(QWidget* window, bool fixed_when_whole) {
    window->ensurePolished();
    if (QLayout* layout = window->layout()) layout->activate();
    const QSize room = screen_room(window);
    const QSize want = window->sizeHint().expandedTo(window->minimumSizeHint());
    const bool whole = want.width() <= room.width() && want.height() <= room.height();
    if (whole && fixed_when_whole) {
        window->setFixedSize(want);
        return;
    }
    // A side that is cut gets a scroll bar, which takes its room from the other side.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    QSize size = want;
    // Example: want 1500×900, room 1264×976 and bar 16. The width is cut, so the height grows to
    // 916, and the result is bounded to 1264×916.
    if (want.width() > room.width()) size.rheight() += bar;
    if (want.height() > room.height()) size.rwidth() += bar;
    size = size.boundedTo(room);
    window->setMinimumSize(window->minimumSizeHint().expandedTo(kSmallestWindow).boundedTo(size));
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(size);
}

}  // namespace mxa::ui

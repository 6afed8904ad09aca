// Windows that fit their screen: a scroll area that asks for its content's whole size, and
// the sizing of a top-level window to the room its screen leaves beside the title bar and
// borders, so every control can be reached on a 1280 × 1024 screen or a smaller one.
#pragma once

#include <QScrollArea>
#include <QSize>

namespace mxa::ui {

// Shows its content whole where the window has the room and scrolls it where it has not:
// its size hint is the content's, its minimum that of a scroll area.
class ContentScroll : public QScrollArea {
public:
    ContentScroll(QWidget* content, QWidget* parent);
    QSize sizeHint() const override;
};

// The allowance for the title bar and borders that the window system adds around a
// window's client area.
inline constexpr QSize kFrameAllowance{16, 48};
// No resizable window is made smaller than this (or than its layout allows), unless its
// whole content is smaller.
inline constexpr QSize kSmallestWindow{400, 300};

// What the client area of window may take on its screen.
QSize screen_room(const QWidget* window);

// Sizes window to its size hint within its screen's room. fixed_when_whole: a window whose
// hint fits keeps that size, fixed; otherwise the window is resizable, from a minimum
// that keeps its layout whole (and at least kSmallestWindow).
void fit_to_screen(QWidget* window, bool fixed_when_whole);

}  // namespace mxa::ui

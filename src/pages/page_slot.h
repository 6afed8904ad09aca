// One configuration page window as the page logic sees it: created on first use (shown
// or filled by a reply), its controls, and discarded when the user closes it. The window
// layer supplies the builder; the page supplies its Form_Load.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "wire/error.h"

namespace mxa {

template <class Controls>
struct PageSlot {
    QPointer<QWidget> window;
    Controls c{};
    // Creates the window hidden, fills c with its controls and wires their events.
    std::function<QWidget*(Controls&)> build;
    // The page's Form_Load: lists and defaults.
    std::function<void(Controls&)> load;

    bool loaded() const { return !window.isNull(); }

    // The page's controls, loading the page (hidden) when it is not loaded.
    Controls& ensure() {
        if (!window) {
            if (!build) throw Error(91, "页面窗口未安装");
            c = Controls{};
            window = build(c);
            if (load) load(c);
        }
        return c;
    }

    // Shows the page modeless and brings it forward.
    void show() {
        ensure();
        window->show();
        window->raise();
        window->activateWindow();
    }

    // Closing discards the controls: the next use loads the page afresh.
    void discard() {
        window = nullptr;
        c = Controls{};
    }
};

}  // namespace mxa

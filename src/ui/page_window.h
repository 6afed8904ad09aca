// The frame of a configuration page window: a modeless secondary window owned by the
// main window, deleted when the user closes it (its page slot forgets it at once), fixed
// in size unless the page says otherwise.
#pragma once

#include <QCloseEvent>
#include <QWidget>
#include <functional>

#include "pages/page_slot.h"
#include "ui/naming.h"

namespace mxa::ui {

class PageWindow : public QWidget {
public:
    PageWindow(QWidget* owner, const QString& name, const QString& caption, bool fixed_size) : QWidget(owner) {
        named(this, name);
        setWindowTitle(caption);
        Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (fixed_size) flags |= Qt::MSWindowsFixedSizeDialogHint;
        setWindowFlags(flags);
        setAttribute(Qt::WA_DeleteOnClose);
        fixed_ = fixed_size;
    }
    // Called once the layout is complete.
    void finish() {
        if (fixed_) setFixedSize(sizeHint());
    }
    std::function<void()> on_close;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (on_close) on_close();
        e->accept();
    }

private:
    bool fixed_ = true;
};

// Puts make, which builds the window and its controls, into the slot as its builder.
template <class Controls, class Make>
void set_page_builder(PageSlot<Controls>& slot, Make make) {
    slot.build = [&slot, make](Controls& c) -> QWidget* {
        PageWindow* w = make(c);
        w->on_close = [&slot] { slot.discard(); };
        w->finish();
        return w;
    };
}

}  // namespace mxa::ui

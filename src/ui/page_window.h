// The frame of a configuration page window: a modeless secondary window owned by the
// main window, deleted when the user closes it (its page slot forgets it at once). It
// opens at the size of its filled page, fixed unless the page says otherwise; a page
// larger than the screen's room scrolls in a window that can be resized.
#pragma once

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "pages/page_slot.h"
#include "ui/naming.h"
#include "ui/window_fit.h"

namespace mxa::ui {

class PageWindow : public QWidget {
public:
    PageWindow(QWidget* owner, const QString& name, const QString& caption, bool fixed_size)
        : QWidget(owner), fixed_(fixed_size) {
        named(this, name);
        setWindowTitle(caption);
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setAttribute(Qt::WA_DeleteOnClose);
        body_ = new QWidget;
        auto* frame = new QVBoxLayout(this);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(new ContentScroll(body_, this));
    }
    // The page's controls are laid out here.
    QWidget* body() const { return body_; }
    std::function<void()> on_close;

protected:
    // Sized when first shown, once the page's load has filled it (its labels among them).
    void showEvent(QShowEvent* e) override {
        if (!fitted_) {
            fit_to_screen(this, fixed_);
            fitted_ = true;
        }
        QWidget::showEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (on_close) on_close();
        e->accept();
    }

private:
    bool fixed_ = true;
    bool fitted_ = false;
    QWidget* body_ = nullptr;
};

// The page's "读取" and "写入" buttons at the top left, each clicking into its routine;
// the row is returned for what the page puts beside them.
template <class App>
QHBoxLayout* read_write_row(QWidget* w, App& app, QPushButton*& read, const QString& read_name, void (*on_read)(App&),
                            QPushButton*& write, const QString& write_name, void (*on_write)(App&)) {
    auto* row = new QHBoxLayout;
    read = named(new QPushButton(QStringLiteral("读取"), w), read_name);
    write = named(new QPushButton(QStringLiteral("写入"), w), write_name);
    row->addWidget(read);
    row->addWidget(write);
    App* a = &app;
    QObject::connect(read, &QPushButton::clicked, w, [a, on_read] { on_read(*a); });
    QObject::connect(write, &QPushButton::clicked, w, [a, on_write] { on_write(*a); });
    return row;
}

// Puts make, which builds the window and its controls, into the slot as its builder.
template <class Controls, class Make>
void set_page_builder(PageSlot<Controls>& slot, Make make) {
    slot.build = [&slot, make](Controls& c) -> QWidget* {
        PageWindow* w = make(c);
        w->on_close = [&slot] { slot.discard(); };
        return w;
    };
}

}  // namespace mxa::ui

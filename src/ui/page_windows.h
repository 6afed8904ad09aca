// The windows of the five configuration pages: each builder creates its page's window
// hidden, owned by the main window, fills the page's controls and wires their events.
#pragma once

#include <memory>

class QWidget;

namespace mxa {

class App;
struct PageBook;
struct CtrlControls;
struct SmControls;
struct ResendControls;
struct SlaveMapControls;
struct RongyuControls;

namespace ui {
class PageWindow;
PageWindow* build_ctrl_window(App& app, QWidget* owner, CtrlControls& c);
PageWindow* build_sm_window(App& app, QWidget* owner, SmControls& c);
PageWindow* build_resend_window(App& app, PageBook& book, QWidget* owner, ResendControls& c);
PageWindow* build_slave_map_window(App& app, QWidget* owner, SlaveMapControls& c);
PageWindow* build_rongyu_window(App& app, PageBook& book, QWidget* owner, RongyuControls& c);
}  // namespace ui

// Installs the pages, puts the window builders into their slots and wires the main
// window's page buttons.
void wire_page_events(App& app, QWidget* form);

}  // namespace mxa

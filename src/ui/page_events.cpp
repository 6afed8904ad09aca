// Wiring of the configuration pages: their window builders and the main window's
// buttons that open them.
#include <QPushButton>

#include "core/app.h"
#include "pages/install.h"
#include "pages/page_book.h"
#include "ui/page_window.h"
#include "ui/page_windows.h"

namespace mxa {

void wire_page_events(App& app, QWidget* form) {
    std::shared_ptr<PageBook> book = install_pages(app);
    App* a = &app;
    PageBook* b = book.get();
    // The windows belong to the main window: they close with it.
    ui::set_page_builder(book->ctrl, [a, form](CtrlControls& c) { return ui::build_ctrl_window(*a, form, c); });
    ui::set_page_builder(book->sm, [a, form](SmControls& c) { return ui::build_sm_window(*a, form, c); });
    ui::set_page_builder(book->resend,
                         [a, b, form](ResendControls& c) { return ui::build_resend_window(*a, *b, form, c); });
    ui::set_page_builder(book->slave, [a, form](SlaveMapControls& c) { return ui::build_slave_map_window(*a, form, c); });
    ui::set_page_builder(book->rongyu,
                         [a, b, form](RongyuControls& c) { return ui::build_rongyu_window(*a, *b, form, c); });

    auto& f = app.f;
    QObject::connect(f.bt_Ctrl, &QPushButton::clicked, form, [a, book] { bt_Ctrl_Click(*a, *book); });
    QObject::connect(f.bt_SM, &QPushButton::clicked, form, [a, book] { bt_SM_Click(*a, *book); });
    QObject::connect(f.bt_Resend, &QPushButton::clicked, form, [a, book] { bt_Resend_Click(*a, *book); });
    QObject::connect(f.bt_Rongyu, &QPushButton::clicked, form, [a, book] { bt_Rongyu_Click(*a, *book); });
}

}  // namespace mxa

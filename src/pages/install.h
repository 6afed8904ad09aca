// Installs the five configuration pages (control information, SM area, forwarding,
// slave forwarding map, redundancy) into the application: their write routines as
// builders of both links and their read and write replies as dispatcher branches.
#pragma once

#include <memory>

namespace mxa {

class App;
struct PageBook;

// The pages' windows are made by the builders the window layer puts into the book.
std::shared_ptr<PageBook> install_pages(App& app);

// The main window's buttons "控制", "SM", "转发", "冗余": read, then show the page.
void bt_Ctrl_Click(App& app, PageBook& book);
void bt_SM_Click(App& app, PageBook& book);
void bt_Resend_Click(App& app, PageBook& book);
void bt_Rongyu_Click(App& app, PageBook& book);

}  // namespace mxa

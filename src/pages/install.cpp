/*
 * Registers the write builders and reply branches of five pages on both links, each page described
 * by one PageRow. All handlers hold the same PageBook through a shared_ptr, which keeps the pages'
 * state alive as long as any handler exists; install_pages also returns that book. For each page,
 * reader adapts a decode function and an apply routine into the single read callback that
 * install_row installs on both links. The bt_*_Click functions queue a page's read first and then
 * show the page.
 */
#include "pages/install.h"

#include "core/app.h"
#include "core/operation_ids.h"
#include "pages/page_book.h"
#include "pages/page_common.h"
#include "wire/net_frame.h"

namespace mxa {

namespace {

// The page operations have the same ids on both links.
static_assert(sop::OpReadCtrl == nop::OpReadCtrl && sop::OpWriteCtrl == nop::OpWriteCtrl);
static_assert(sop::OpReadSm == nop::OpReadSm && sop::OpWriteSm == nop::OpWriteSm);
static_assert(sop::OpReadResend == nop::OpReadResend && sop::OpWriteResend == nop::OpWriteResend);
static_assert(sop::OpReadResendSlave == nop::OpReadResendSlave && sop::OpWriteResendSlave == nop::OpWriteResendSlave);
static_assert(sop::OpReadRongyu == nop::OpReadRongyu && sop::OpWriteRongyu == nop::OpWriteRongyu);

using Book = std::shared_ptr<PageBook>;
using WriteRoutine = bool (*)(App&, PageBook&);

// One page's row: its operations, serial function codes, network objects, texts and
// routines. The long table of the pages lives here and nowhere else.
struct PageRow {
    // A single id serves as the key in both builder tables, which is why the static_asserts above
    // require equal ids on the two links.
    int16_t write_op;
    uint8_t fc_read, fc_write;
    NetKey net_read, net_write;
    const char* read_ok_serial;
    const char* read_ok_net;  // "": none
    const char* write_ok_serial;
    const char* write_ok_net;
    const char* where;  // the read routine, for the error log
    WriteRoutine write;
};

// Installs the write builder and the read and write reply branches on both links. The serial
// builder discards the write routine's result, while the network builder returns it.
void install_row(App& app, const Book& book, const PageRow& row,
                 const std::function<void(App&, PageBook&, wire::ByteView, bool serial)>& on_read) {
    app.serial_builders[row.write_op] = [book, w = row.write](App& a) { w(a, *book); };
    app.net_builders[row.write_op] = [book, w = row.write](App& a) { return w(a, *book); };
    // Serial and network replies carry their payload differently; each branch extracts it and
    // passes the link as a flag, so the success text can be chosen.
    app.serial_branches[row.fc_read] = [book, on_read](App& a, const wire::Bytes& frame) {
        on_read(a, *book, serial_reply_payload(frame), true);
    };
    app.serial_branches[row.fc_write] = [text = row.write_ok_serial](App& a, const wire::Bytes&) {
        page_written(a, QString::fromUtf8(text));
    };
    app.net_branches[row.net_read] = [book, on_read](App& a, const wire::Bytes& d) {
        on_read(a, *book, net_reply_payload(d), false);
    };
    app.net_branches[row.net_write] = [text = row.write_ok_net](App& a, const wire::Bytes&) {
        page_written(a, QString::fromUtf8(text));
    };
}

// The read branch of a page: its success text by the link the reply came on.
template <class Decode, class Apply>
std::function<void(App&, PageBook&, wire::ByteView, bool)> reader(const PageRow& row, Decode decode, Apply apply) {
    // row is captured by value: the PageRow objects are locals of install_pages and are gone once
    // it returns, while this lambda lives on in the tables.
    return [row, decode, apply](App& a, PageBook& book, wire::ByteView payload, bool serial) {
        const char* ok = serial ? row.read_ok_serial : row.read_ok_net;
        // apply also receives the payload, so a page can keep the raw bytes, as the control page
        // does.
        page_read_reply(a, row.where, payload, decode, QString::fromUtf8(ok),
                        [&](const auto& block) { apply(a, book, block, payload); });
    };
}

// Network object numbers. The resend and slave pages share kCommObj and differ only in their sub
// numbers: 4 and 6 for resend, 3 and 5 for slave.
constexpr int32_t kCtrlObj = 11008;
constexpr int32_t kCommObj = 14000;
constexpr int32_t kRongyuObj = 15000;
// The SM page's read and write keys differ in their third field, as the resend rows do.
constexpr int32_t kSmReadOffset = 256;
constexpr int32_t kSmWriteSub = 257;

}  // namespace

std::shared_ptr<PageBook> install_pages(App& app) {
    // Each page's load routine is set before any row is installed, so a branch that opens a page
    // finds its Form_Load ready.
    auto book = std::make_shared<PageBook>();
    book->ctrl.load = Form_Ctrl_Load;
    book->sm.load = Form_SM_Load;
    book->resend.load = Form_Resend_Load;
    book->rongyu.load = Form_Rongyu_Load;

    const PageRow ctrl{sop::OpWriteCtrl, 0x4B, 0x4C, {false, kCtrlObj, 0}, {true, kCtrlObj, 0},
                       "读取控制参数成功", "读取控制参数成功", "写入控制参数成功", "写入控制参数成功",
                       "OnReadCtrl(Form_Ctrl)", WriteCtrl};
    // Only the control page's apply passes the raw payload on, for OnReadCtrl to keep for the next
    // write.
    install_row(app, book, ctrl, reader(ctrl, wire::decode_ctrl_info, [](App& a, PageBook& b, const auto& x, auto raw) {
                    OnReadCtrl(a, b, x, raw);
                }));

    // The network read of the SM page has an empty success text.
    const PageRow sm{sop::OpWriteSm, 0x49, 0x4A, {false, wire::kNetObjSmArea, kSmReadOffset},
                     {true, wire::kNetObjSmArea, kSmWriteSub}, "读取SM区数据成功", "", "写入SM区数据成功",
                     "写SM区信息成功", "OnReadSM(Form_SM)", WriteSM};
    install_row(app, book, sm, reader(sm, wire::decode_sm, [](App& a, PageBook& b, const auto& x, auto) {
                    OnReadSM(a, b, x);
                }));

    const PageRow resend{sop::OpWriteResend, 0x44, 0x45, {false, kCommObj, 4}, {true, kCommObj, 6},
                         "读取转发参数成功", "读取转发信息成功", "写入转发参数成功", "写入转发信息成功",
                         "OnReadResend(Form_Resend)", WriteResend};
    install_row(app, book, resend, reader(resend, wire::decode_resend, [](App& a, PageBook& b, const auto& x, auto) {
                    OnReadResend(a, b, x);
                }));

    const PageRow slave{sop::OpWriteResendSlave, 0x42, 0x43, {false, kCommObj, 3}, {true, kCommObj, 5},
                        "读取从设备转发参数成功", "读取从设备转发信息成功", "写从设备转发参数成功",
                        "写入从设备转发信息成功", "OnReadSlave(Form_Resend_Slave)", WriteSlave};
    install_row(app, book, slave, reader(slave, wire::decode_slave_map, [](App& a, PageBook& b, const auto& x, auto) {
                    OnReadSlave(a, b, x);
                }));

    const PageRow rongyu{sop::OpWriteRongyu, 0x46, 0x47, {false, kRongyuObj, 0}, {true, kRongyuObj, 0},
                         "读取冗余信息成功", "读取冗余信息成功", "写入冗余信息成功", "写入冗余信息成功",
                         "OnReadRongyu(Form_Rongyu)", WriteRongyu};
    install_row(app, book, rongyu, reader(rongyu, wire::decode_rongyu, [](App& a, PageBook& b, const auto& x, auto) {
                    OnReadRongyu(a, b, x);
                }));
    return book;
}

void bt_Ctrl_Click(App& app, PageBook& book) {
    // The read is queued before the page is shown. The read has its own trap, so a failure there
    // does not stop the page from opening.
    bt_readCtrl_Click(app);
    app.trap("bt_Ctrl_Click(Form1)", [&] { book.ctrl.show(); });
}

void bt_SM_Click(App& app, PageBook& book) {
    bt_readSM_Click(app);
    app.trap("bt_SM_Click(Form1)", [&] { book.sm.show(); });
}

void bt_Resend_Click(App& app, PageBook& book) {
    bt_readResend_Click(app);
    app.trap("bt_Resend_Click(Form1)", [&] { book.resend.show(); });
}

void bt_Rongyu_Click(App& app, PageBook& book) {
    bt_readRongyu_Click(app);
    app.trap("bt_Rongyu_Click(Form1)", [&] { book.rongyu.show(); });
}

}  // namespace mxa

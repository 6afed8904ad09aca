/*
 * Fills and reads the forwarding page. Form_Resend_Load fills each slot's lists and zeroes its
 * boxes, OnReadResend shows a decoded ResendBlock (building the page hidden if needed), and
 * WriteResend builds a block back from the controls through page_write as serial function 0x45.
 * Each side's interface list drives apply_interface_rule, which shows either the four octet boxes
 * or the serial-port box. The serial-port number shares the byte of the first octet. The read and
 * write buttons only queue operations for the executor.
 */
#include "pages/resend_page.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/app.h"
#include "core/operation_ids.h"
#include "pages/page_book.h"
#include "pages/page_common.h"
#include "pages/slave_map_page.h"
#include "platform/controls.h"

namespace mxa {

namespace {

QStringList texts_of(const std::vector<const char*>& v) {
    QStringList out;
    for (const char* t : v) out << QString::fromUtf8(t);
    return out;
}

void load_side(ResendSideControls& side) {
    side.cb_protocol->clear();
    add_items(side.cb_protocol, texts_of(resend_protocols()));
    side.cb_protocol->setCurrentIndex(0);
    side.cb_inf->clear();
    add_items(side.cb_inf, texts_of(resend_interfaces()));
    side.cb_inf->setCurrentIndex(0);
    // The rule follows the index just set to 0 (Ethernet), so a fresh slot shows its octet boxes
    // and an enabled port box.
    apply_interface_rule(side);
    for (QLineEdit* b : side.txt_ip) b->setText(QStringLiteral("0"));
    side.txt_serial->setText(QStringLiteral("0"));
    side.txt_port->setText(QStringLiteral("0"));
}

// Lists first, in the order the device's bytes come, then the rule, then the boxes.
void show_side_lists(ResendSideControls& side, const wire::ResendSide& s) {
    set_list_index(side.cb_protocol, s.protocol);
    set_list_index(side.cb_inf, s.interface);
}

void show_side_boxes(ResendSideControls& side, const wire::ResendSide& s) {
    for (size_t i = 0; i < 4; ++i) side.txt_ip[i]->setText(number_text(s.ip[i]));
    side.txt_serial->setText(number_text(s.ip[0]));
    side.txt_port->setText(number_text(s.port));
}

wire::ResendSide side_from(const ResendSideControls& side) {
    wire::ResendSide s;
    s.protocol = list_code(side.cb_protocol);
    s.interface = list_code(side.cb_inf);
    // All four octets are read even when they are hidden, so bad text in a hidden box still
    // refuses the write.
    for (size_t i = 0; i < 4; ++i) s.ip[i] = static_cast<uint8_t>(box_number(side.txt_ip[i], 0, 255));
    // The serial-port number takes the first octet's byte; the hidden octets keep theirs.
    if (s.interface != 0) s.ip[0] = static_cast<uint8_t>(box_number(side.txt_serial, 0, 255));
    s.port = static_cast<uint16_t>(box_number(side.txt_port, 0, 65535));
    return s;
}

}  // namespace

const std::vector<const char*>& resend_protocols() {
    static const std::vector<const char*> v{"串口透明协议", "UDP透明协议", "TCP透明协议", "Modbus TCP",
                                            "Modbus UDP",   "Modbus RTU",  "Modbus ASCII"};
    return v;
}

const std::vector<const char*>& resend_interfaces() {
    static const std::vector<const char*> v{"以太网", "串口0", "串口1", "循环接口"};
    return v;
}

void apply_interface_rule(ResendSideControls& side) {
    const bool ethernet = side.cb_inf->currentIndex() == 0;
    for (QLineEdit* b : side.txt_ip) b->setVisible(ethernet);
    side.txt_port->setEnabled(ethernet);
    side.txt_serial->setVisible(!ethernet);
}

void cb_infS_Click(PageBook& book, size_t k) {
    // A click for a slot beyond the array or on a page that is not loaded is ignored, so a click
    // never builds a window.
    if (book.resend.loaded() && k < wire::kResendMaxEntries) apply_interface_rule(book.resend.c.slot[k].src);
}

void cb_infD_Click(PageBook& book, size_t k) {
    if (book.resend.loaded() && k < wire::kResendMaxEntries) apply_interface_rule(book.resend.c.slot[k].dst);
}

void Form_Resend_Load(ResendControls& c) {
    QStringList counts;
    for (size_t n = 0; n <= wire::kResendMaxEntries; ++n) counts << QString::number(n);
    c.cb_resendCount->clear();
    add_items(c.cb_resendCount, counts);
    // Index -1 leaves the count empty until a read sets it; a write before then makes list_code
    // throw, and page_write refuses the write.
    c.cb_resendCount->setCurrentIndex(-1);
    for (ResendSlotControls& s : c.slot) {
        load_side(s.src);
        load_side(s.dst);
    }
}

void bt_readResend_Click(App& app) {
    app.trap("bt_readResend_Click(Form_Resend)", [&] { push_page_op(app, sop::OpReadResend); });
}

void bt_writeResend_Click(App& app) {
    app.trap("bt_writeResend_Click(Form_Resend)", [&] { push_page_op(app, sop::OpWriteResend); });
}

void bt_resendSlave_Click(App& app, PageBook& book) {
    app.trap("bt_resendSlave_Click(Form_Resend)", [&] {
        bt_readSlave_Click(app);
        book.slave.show();
    });
}

void OnReadResend(App&, PageBook& book, const wire::ResendBlock& block) {
    // A count beyond the slots leaves the whole page as it was.
    if (block.count > wire::kResendMaxEntries)
        throw Error(380, "转发配置数 " + std::to_string(block.count) + " 超出 0..20");
    ResendControls& c = book.resend.ensure();
    // Only the first count slots are rewritten; slots from count up keep whatever they showed
    // before.
    set_list_index(c.cb_resendCount, block.count);
    for (size_t k = 0; k < block.count; ++k) {
        ResendSlotControls& s = c.slot[k];
        const wire::ResendEntry& e = block.entries[k];
        show_side_lists(s.src, e.src);
        show_side_lists(s.dst, e.dst);
        apply_interface_rule(s.src);
        apply_interface_rule(s.dst);
        show_side_boxes(s.src, e.src);
        show_side_boxes(s.dst, e.dst);
    }
}

bool WriteResend(App& app, PageBook& book) {
    return page_write(app, "WriteResend(Form_Resend)", QStringLiteral("转发配置"), 0x45, [&] {
        const ResendControls& c = book.resend.ensure();
        wire::ResendBlock block;
        // For example, a count of 3 reads slots 0..2; entries from 3 up are not set from the page.
        block.count = list_code(c.cb_resendCount);
        for (size_t k = 0; k < block.count; ++k) {
            block.entries[k].src = side_from(c.slot[k].src);
            block.entries[k].dst = side_from(c.slot[k].dst);
        }
        return wire::encode_resend(block);
    });
}

}  // namespace mxa

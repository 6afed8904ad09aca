#include "sim/page_records.h"

#include <algorithm>

namespace mxa::sim {

namespace {

wire::Bytes default_ctrl() {
    wire::CtrlInfoBlock x;
    x.run = 1;
    x.reserved2 = 0x5A;
    x.check_code = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71, 0x82, 0x93};
    x.qaq_mask = {0xFF, 0x00, 0x0F, 0xF0, 0x01, 0x02, 0x04, 0x08};
    x.fbd_count = 128;
    x.dqaq = 1;
    x.delay_time = 5;
    x.wpc = 16;
    x.ps = 32;
    // Two segments of the V area held over a restart (read-only on the page).
    x.vkeep_addr[0] = 0;
    x.vkeep_len[0] = 256;
    x.vkeep_addr[1] = 1024;
    x.vkeep_len[1] = 512;
    x.slave_adq.fill(100);
    x.resend_keep = 30;
    x.resend_fresh = 5;
    x.resend_enabled = 1;
    x.freeze = {0, 1, 0, 0, 4000, 4000, 0, 0, 0, -1};
    x.aq_out = 1;
    x.mode_word = 0x0006 | 0x0100;  // auto-negotiated, full duplex; bit 8 is the device's own
    x.net_times = {3000, 1000, 50, 50};
    x.mapping = {0x21, 0x0F, 0, 0, 0, 0, 0, 0};
    x.zigbee = 0x05 | 0x80;  // route discovery, ignore high channels; bit 7 the device's own
    x.tail = {1000, 3, 1000, 200, 100, 500, 20};
    wire::Bytes b = wire::encode_ctrl_info(x);
    b[40] = 0xA5;  // a reserved byte the device uses
    return b;
}

wire::ResendBlock default_resend() {
    wire::ResendBlock r;
    r.count = 3;
    // Modbus TCP from the network to Modbus RTU on serial port 0.
    r.entries[0] = {{3, 0, {192, 168, 1, 20}, 502}, {5, 1, {1, 0, 0, 0}, 0}};
    // Modbus UDP between two addresses.
    r.entries[1] = {{4, 0, {192, 168, 1, 21}, 40000}, {4, 0, {192, 168, 1, 30}, 40001}};
    // Transparent serial 1 to the loop interface.
    r.entries[2] = {{0, 2, {2, 0, 0, 0}, 0}, {0, 3, {0, 0, 0, 0}, 0}};
    return r;
}

wire::RongyuBlock default_rongyu() {
    wire::RongyuBlock r;
    r.start = 1;
    r.type = 2;  // Ethernet redundancy
    r.role = 1;  // active device
    r.level = 1;
    // The SM words and the first two V segments, the Q/L and M areas are kept in step.
    r.mask0 = ((1u << wire::kRongyuAreas0) - 1) & ~0x0Fu;
    r.mask1 = ((1u << wire::kRongyuAreas1) - 1) & ~0x07u;
    r.slaves[0] = {0x03, 0x00, 3, 500, 1};  // started, active side on COM0
    r.slaves[1] = {0x0B, 0x11, 5, 800, 2};  // both serial sides on COM1
    return r;
}

}  // namespace

PageRecords default_page_records() {
    PageRecords rec;
    rec.ctrl = default_ctrl();
    for (size_t i = 0; i < rec.sm.size(); ++i) rec.sm[i] = static_cast<int32_t>(1000 + 10 * i);
    rec.sm[0] = -1;
    rec.resend = default_resend();
    for (size_t s = 0; s < wire::kSlaveMapSlaves; ++s) {
        rec.slave_map.start[s] = static_cast<uint16_t>(100 * s);
        rec.slave_map.end[s] = static_cast<uint16_t>(100 * s + 99);
    }
    rec.rongyu = default_rongyu();
    return rec;
}

namespace {

// The read reply: the count and all 20 slots.
wire::Bytes resend_read(const wire::ResendBlock& r) {
    wire::ResendBlock all = r;
    all.count = wire::kResendMaxEntries;
    wire::Bytes b = wire::encode_resend(all);
    wire::put_u16le(b, 0, r.count);
    return b;
}

void take_resend(wire::ResendBlock& r, wire::ByteView payload) {
    const wire::ResendBlock w = wire::decode_resend(payload);
    if (w.count > wire::kResendMaxEntries) return;
    r.count = w.count;
    std::copy_n(w.entries.begin(), w.count, r.entries.begin());
}

void take_ctrl(wire::Bytes& ctrl, wire::ByteView payload) {
    if (payload.size() >= wire::kCtrlInfoLength) ctrl.assign(payload.begin(), payload.begin() + wire::kCtrlInfoLength);
}

}  // namespace

std::optional<wire::Bytes> pages_serial_payload(PageRecords& rec, uint8_t fc, wire::ByteView request_payload) {
    switch (fc) {
        case 0x4B: return rec.ctrl;
        case 0x49: return wire::encode_sm(rec.sm);
        case 0x44: return resend_read(rec.resend);
        case 0x42: return wire::encode_slave_map(rec.slave_map);
        case 0x46: return wire::encode_rongyu(rec.rongyu);
        case 0x4C: take_ctrl(rec.ctrl, request_payload); break;
        case 0x4A: rec.sm = wire::decode_sm(request_payload); break;
        case 0x45: take_resend(rec.resend, request_payload); break;
        case 0x43: rec.slave_map = wire::decode_slave_map(request_payload); break;
        case 0x47: rec.rongyu = wire::decode_rongyu(request_payload); break;
        default: return std::nullopt;
    }
    return wire::Bytes{};
}

std::optional<wire::Bytes> pages_net_read(const PageRecords& rec, const NetKey& key) {
    if (key == kCtrlKey) return rec.ctrl;
    if (key == kSmPageKey) return wire::encode_sm(rec.sm);
    if (key == kResendKey) return resend_read(rec.resend);
    if (key == kSlaveMapKey) return wire::encode_slave_map(rec.slave_map);
    if (key == kRongyuKey) return wire::encode_rongyu(rec.rongyu);
    return std::nullopt;
}

void pages_net_write(PageRecords& rec, uint16_t index, uint16_t sub, wire::ByteView payload) {
    if (index == 11008 && sub == 0) take_ctrl(rec.ctrl, payload);
    if (index == 107 && sub == 257) rec.sm = wire::decode_sm(payload);
    if (index == 14000 && sub == 6) take_resend(rec.resend, payload);
    if (index == 14000 && sub == 5) rec.slave_map = wire::decode_slave_map(payload);
    if (index == 15000 && sub == 0) rec.rongyu = wire::decode_rongyu(payload);
}

}  // namespace mxa::sim

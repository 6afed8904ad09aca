/*
 * Lays out the larger configuration pages as fixed byte offsets: control information, the SM area,
 * the forwarding table, the slave forwarding map and the redundancy block. Each page has a decoder
 * and an encoder that mirror each other offset for offset. Fixed-length decoders check the whole
 * block up front, while the forwarding table's length follows its own entry count. Encoders start
 * from a zero-filled buffer, except encode_ctrl_info, which starts from a base record.
 * encode_rongyu clears bits the block does not define.
 */
#include "wire/page_blocks.h"

#include <algorithm>

namespace mxa::wire {

namespace {

template <size_t N>
void get_bytes(ByteView b, size_t off, std::array<uint8_t, N>& out) {
    // The check covers the full span off..off+N-1 before copying, so a short buffer throws instead
    // of being over-read.
    need(b, off, N);
    std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(off), N, out.begin());
}

template <size_t N>
void put_bytes(std::span<uint8_t> b, size_t off, const std::array<uint8_t, N>& in) {
    // The same check guards the write side, so a put can never run past the buffer.
    need(b, off, N);
    std::copy(in.begin(), in.end(), b.begin() + static_cast<std::ptrdiff_t>(off));
}

// These are only start offsets; the counts come from the sizes of the net_times and tail arrays.
constexpr size_t kNetTimesAt = 208;
constexpr size_t kTailAt = 228;

}  // namespace

// ---- Control information ----

CtrlInfoBlock decode_ctrl_info(ByteView p) {
    // One check covers the whole block, so every fixed read below stays in range.
    need(p, 0, kCtrlInfoLength);
    CtrlInfoBlock x;
    x.run = p[0];
    x.sm_saved = p[1];
    x.reserved2 = p[2];
    get_bytes(p, 4, x.check_code);
    get_bytes(p, 16, x.qaq_mask);
    x.fbd_count = get_i32le(p, 24);
    x.run_type = p[28];
    x.dqaq = p[29];
    x.delay_time = get_i16le(p, 30);
    x.wpc = get_i16le(p, 32);
    x.ps = get_i16le(p, 34);
    for (size_t h = 0; h < 10; ++h) {
        x.vkeep_addr[h] = get_i16le(p, 76 + 4 * h);
        // Address h sits at 76+4h and its length at 78+4h, so h = 9 uses bytes 112..115, which end
        // just before slave_adq at 116.
        x.vkeep_len[h] = get_i16le(p, 78 + 4 * h);
    }
    // Sixteen 4-byte values occupy bytes 116..179.
    for (size_t i = 0; i < 16; ++i) x.slave_adq[i] = get_i32le(p, 116 + 4 * i);
    x.resend_keep = get_i16le(p, 180);
    x.resend_fresh = p[182];
    x.resend_enabled = p[183];
    // Ten 16-bit values occupy bytes 184..203, just before aq_out at 204.
    for (size_t i = 0; i < 10; ++i) x.freeze[i] = get_i16le(p, 184 + 2 * i);
    x.aq_out = p[204];
    x.write_fbd = p[205];
    x.mode_word = get_u16le(p, 206);
    for (size_t i = 0; i < x.net_times.size(); ++i) x.net_times[i] = get_i16le(p, kNetTimesAt + 2 * i);
    get_bytes(p, 216, x.mapping);
    x.zigbee = p[224];
    for (size_t i = 0; i < x.tail.size(); ++i) x.tail[i] = get_i16le(p, kTailAt + 2 * i);
    return x;
}

Bytes encode_ctrl_info(const CtrlInfoBlock& x, ByteView base) {
    Bytes b(kCtrlInfoLength, 0);
    // Bytes that no field covers, such as byte 3, bytes 36..75 and bytes 225..227, keep the base
    // record's values. A shorter base leaves the rest zero, and a longer one is cut at
    // kCtrlInfoLength.
    std::copy_n(base.begin(), std::min(base.size(), b.size()), b.begin());
    b[0] = x.run;
    b[1] = x.sm_saved;
    b[2] = x.reserved2;
    put_bytes(b, 4, x.check_code);
    put_bytes(b, 16, x.qaq_mask);
    put_i32le(b, 24, x.fbd_count);
    b[28] = x.run_type;
    b[29] = x.dqaq;
    put_i16le(b, 30, x.delay_time);
    put_i16le(b, 32, x.wpc);
    put_i16le(b, 34, x.ps);
    for (size_t h = 0; h < 10; ++h) {
        put_i16le(b, 76 + 4 * h, x.vkeep_addr[h]);
        put_i16le(b, 78 + 4 * h, x.vkeep_len[h]);
    }
    for (size_t i = 0; i < 16; ++i) put_i32le(b, 116 + 4 * i, x.slave_adq[i]);
    put_i16le(b, 180, x.resend_keep);
    b[182] = x.resend_fresh;
    b[183] = x.resend_enabled;
    for (size_t i = 0; i < 10; ++i) put_i16le(b, 184 + 2 * i, x.freeze[i]);
    b[204] = x.aq_out;
    b[205] = x.write_fbd;
    put_u16le(b, 206, x.mode_word);
    for (size_t i = 0; i < x.net_times.size(); ++i) put_i16le(b, kNetTimesAt + 2 * i, x.net_times[i]);
    put_bytes(b, 216, x.mapping);
    b[224] = x.zigbee;
    for (size_t i = 0; i < x.tail.size(); ++i) put_i16le(b, kTailAt + 2 * i, x.tail[i]);
    return b;
}

// ---- SM area ----

SmBlock decode_sm(ByteView payload) {
    need(payload, 0, kSmLength);
    SmBlock v{};
    // Value i is a signed 32-bit value at 4i.
    for (size_t i = 0; i < kSmValues; ++i) v[i] = get_i32le(payload, 4 * i);
    return v;
}

Bytes encode_sm(const SmBlock& block) {
    Bytes b(kSmLength, 0);
    for (size_t i = 0; i < kSmValues; ++i) put_i32le(b, 4 * i, block[i]);
    return b;
}

// ---- Forwarding table ----

namespace {

// Entry offsets of the source side; the destination side is the same 12 bytes on.
constexpr size_t kDstSide = 12;

// Within a side, protocol is at byte 0 and interface at byte 1; bytes 2..3 are skipped, the IP is
// at 4..7 and the port at 8..9.
ResendSide get_side(ByteView p, size_t at) {
    ResendSide s;
    s.protocol = get_u8(p, at);
    s.interface = get_u8(p, at + 1);
    get_bytes(p, at + 4, s.ip);
    s.port = get_u16le(p, at + 8);
    return s;
}

void put_side(std::span<uint8_t> b, size_t at, const ResendSide& s) {
    put_u8(b, at, s.protocol);
    put_u8(b, at + 1, s.interface);
    put_bytes(b, at + 4, s.ip);
    put_u16le(b, at + 8, s.port);
}

// For example, entry 2 starts at kResendHeaderLength plus twice kResendEntryLength, and
// entry_at(count) is the end of the last entry.
size_t entry_at(size_t k) { return kResendHeaderLength + k * kResendEntryLength; }

}  // namespace

ResendBlock decode_resend(ByteView p) {
    ResendBlock x;
    x.count = get_u16le(p, 0);
    // The returned block still carries the oversized count with no entries filled, so callers must
    // check count before using entries.
    if (x.count > kResendMaxEntries) return x;  // no slots to read: the page refuses the count
    // Every entry the count announces must be there, header included.
    need(p, 0, entry_at(x.count));
    for (size_t k = 0; k < x.count; ++k) {
        x.entries[k].src = get_side(p, entry_at(k));
        x.entries[k].dst = get_side(p, entry_at(k) + kDstSide);
    }
    return x;
}

Bytes encode_resend(const ResendBlock& x) {
    // An oversized count throws error 380 instead of being clipped to the maximum.
    if (x.count > kResendMaxEntries) throw Error(380, "转发配置数 " + std::to_string(x.count) + " 超出 0..20");
    // The length follows the count exactly, so count 0 yields just the header with a zero count.
    Bytes b(entry_at(x.count), 0);
    put_u16le(b, 0, x.count);
    for (size_t k = 0; k < x.count; ++k) {
        put_side(b, entry_at(k), x.entries[k].src);
        put_side(b, entry_at(k) + kDstSide, x.entries[k].dst);
    }
    return b;
}

// ---- Slave forwarding map ----

SlaveMapBlock decode_slave_map(ByteView p) {
    need(p, 0, kSlaveMapLength);
    SlaveMapBlock x;
    for (size_t s = 0; s < kSlaveMapSlaves; ++s) {
        // Slave s uses bytes 4s..4s+1 for start and 4s+2..4s+3 for end.
        x.start[s] = get_u16le(p, 4 * s);
        x.end[s] = get_u16le(p, 4 * s + 2);
    }
    return x;
}

Bytes encode_slave_map(const SlaveMapBlock& x) {
    Bytes b(kSlaveMapLength, 0);
    for (size_t s = 0; s < kSlaveMapSlaves; ++s) {
        put_u16le(b, 4 * s, x.start[s]);
        put_u16le(b, 4 * s + 2, x.end[s]);
    }
    return b;
}

// ---- Redundancy ----

namespace {

constexpr size_t kRongyuSlaveAt = 16;
constexpr size_t kRongyuSlaveLength = 12;
// These masks keep the low kRongyuAreas0 or kRongyuAreas1 bits; for example, an area count of 5
// would give 0x1F.
constexpr uint32_t kMask0Bits = (1u << kRongyuAreas0) - 1;
constexpr uint32_t kMask1Bits = (1u << kRongyuAreas1) - 1;

}  // namespace

RongyuBlock decode_rongyu(ByteView p) {
    need(p, 0, kRongyuLength);
    RongyuBlock x;
    x.start = p[0];
    x.type = p[1];
    x.role = p[2];
    x.level = p[3];
    x.mask0 = get_u32le(p, 4);
    x.mask1 = get_u32le(p, 8);
    for (size_t s = 0; s < kRongyuSlaves; ++s) {
        // Slave s starts at 16+12s; bytes 12..15 and the last four bytes of each slave entry are
        // not read.
        const size_t at = kRongyuSlaveAt + kRongyuSlaveLength * s;
        RongyuSlaveEntry& e = x.slaves[s];
        e.flags = p[at];
        e.ports = p[at + 1];
        e.max_error = get_i16le(p, at + 2);
        e.switch_time = get_i16le(p, at + 4);
        e.address = get_i16le(p, at + 6);
    }
    return x;
}

Bytes encode_rongyu(const RongyuBlock& x) {
    Bytes b(kRongyuLength, 0);
    b[0] = x.start;
    b[1] = x.type;
    b[2] = x.role;
    b[3] = x.level;
    // Area bits above the defined count are cleared on write, although decode_rongyu keeps
    // whatever it read.
    put_u32le(b, 4, x.mask0 & kMask0Bits);
    put_u32le(b, 8, x.mask1 & kMask1Bits);
    for (size_t s = 0; s < kRongyuSlaves; ++s) {
        const size_t at = kRongyuSlaveAt + kRongyuSlaveLength * s;
        const RongyuSlaveEntry& e = x.slaves[s];
        // flags keep only bits 0..4 and ports only bits 0 and 4, so ports 0xFF is written as 0x11.
        b[at] = e.flags & 0x1F;
        b[at + 1] = e.ports & 0x11;
        put_i16le(b, at + 2, e.max_error);
        put_i16le(b, at + 4, e.switch_time);
        put_i16le(b, at + 6, e.address);
    }
    return b;
}

}  // namespace mxa::wire

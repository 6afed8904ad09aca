/*
 * Keeps the device's settings in two copies and updates both on every write from either link. One
 * copy is the serial reply payload under a read function code; the other is the network read
 * payload under a NetKey. Writes decode the incoming payload and encode it again before storing.
 * Readers rebuild a block from the stored bytes after zero-padding them to the block length. The
 * clock is split: date and time go into the clock records, and the weekday goes into the serial
 * clock byte and the SM-area head word, each half written by its own helper. An Error thrown while
 * a write is decoded is caught and reported as false.
 */
#include "sim/settings_records.h"

#include <algorithm>

namespace mxa::sim {

namespace {

constexpr NetKey kMacKey{10003, 16, 0};
constexpr NetKey kAqTypeKey{10003, 17, 0};
constexpr NetKey kAqToDqKey{10003, 19, 0};
constexpr NetKey kClockKey{10003, 5, 0};
constexpr NetKey kSmHeadKey{wire::kNetObjSmArea, 0, 0};
constexpr NetKey kNetGateKey{14000, 5, 0};
constexpr uint8_t kFcReadClock = 0x13;
constexpr uint8_t kFcReadPdtag = 0x15;
constexpr uint8_t kFcReadMac = 0x25;
constexpr uint8_t kFcReadAqType = 0x27;
constexpr uint8_t kFcReadAqToDq = 0x2A;
constexpr uint8_t kFcReadNetGate = 0x4D;

// A record held for both links: the serial read's payload and the network read's.
void store(DeviceState& state, uint8_t fc, const NetKey& key, wire::ByteView bytes) {
    // Both copies get identical bytes, so this helper serves settings whose payload is laid out
    // the same on both links.
    state.reply_payloads[fc].assign(bytes.begin(), bytes.end());
    state.net_read_payloads[key].assign(bytes.begin(), bytes.end());
}

// Returns a copy of the stored payload, or an empty one when nothing is stored, padded with zeros
// to at least length but never cut. A decoder reading length bytes therefore always has them.
wire::Bytes held(const std::map<uint8_t, wire::Bytes>& payloads, uint8_t fc, size_t length) {
    wire::Bytes b = payloads.count(fc) ? payloads.at(fc) : wire::Bytes{};
    b.resize(std::max(b.size(), length), 0);
    return b;
}

wire::Bytes held(const std::map<NetKey, wire::Bytes>& payloads, const NetKey& key, size_t length) {
    wire::Bytes b = payloads.count(key) ? payloads.at(key) : wire::Bytes{};
    b.resize(std::max(b.size(), length), 0);
    return b;
}

// The weekday goes to two places: the 16-bit word in the SM-area head, and byte 7 of the serial
// clock payload, which keeps only the low byte (code -1 becomes 0xFF). Both buffers are first
// grown with zeros, so the writes stay in range and the rest of each record keeps its bytes.
void store_weekday(DeviceState& state, int16_t code) {
    wire::Bytes& sm = state.net_read_payloads[kSmHeadKey];
    sm.resize(std::max(sm.size(), wire::kSmWeekdayOffset + wire::kWeekdayWordLength), 0);
    wire::put_i16le(sm, wire::kSmWeekdayOffset, code);
    wire::Bytes& serial = state.reply_payloads[kFcReadClock];
    serial.resize(std::max(serial.size(), wire::kSerialClockLength), 0);
    serial[7] = static_cast<uint8_t>(code);
}

// The date and time without touching the weekday.
void store_date_time(DeviceState& state, const wire::ClockBlock& clock) {
    // The serial clock also carries the weekday, so the one already held is put back before
    // encoding, leaving it unchanged. The network clock is encoded from the given block as it is.
    wire::ClockBlock serial = clock;
    serial.weekday = clock_of(state).weekday;
    state.reply_payloads[kFcReadClock] = wire::encode_serial_clock(serial);
    state.net_read_payloads[kClockKey] = wire::encode_net_clock(clock);
}

}  // namespace

void store_identity(DeviceState& state, wire::ByteView identity) {
    // Decoding and encoding again brings the identity bytes into the encoded block's layout before
    // they are stored.
    const wire::Bytes id = wire::encode_identity_block(wire::decode_identity_block(identity));
    state.reply_payloads[kFcReadPdtag] = id;
    // The description record is grown to its full length and only its front is overwritten. The
    // bytes after the identity keep their values.
    wire::Bytes& desc = state.net_read_payloads[kDevDescripKey];
    desc.resize(std::max(desc.size(), wire::kDevDescripLength), 0);
    std::copy(id.begin(), id.end(), desc.begin());
}

void store_clock(DeviceState& state, const wire::ClockBlock& clock) {
    // store_date_time keeps the weekday already held; store_weekday then sets the new one in both
    // places.
    store_date_time(state, clock);
    store_weekday(state, clock.weekday);
}

bool settings_serial_write(DeviceState& state, uint8_t fc, wire::ByteView p) {
    // A decode that throws Error, for instance on a payload too short, makes the write report
    // false and leaves the state as it was before that store.
    try {
        switch (fc) {
            case 0x14: store_clock(state, wire::decode_serial_clock(p)); return true;
            case 0x16: store_identity(state, p); return true;
            case 0x24: store(state, kFcReadMac, kMacKey, wire::encode_mac_block(wire::decode_mac_block(p))); return true;
            case 0x26:
                store(state, kFcReadAqType, kAqTypeKey, wire::encode_aq_type_block(wire::decode_aq_type_block(p)));
                return true;
            case 0x29:
                // Only the first payload byte is kept, as the one-byte mask.
                store(state, kFcReadAqToDq, kAqToDqKey, wire::Bytes{wire::get_u8(p, 0)});
                return true;
            // 0x37 and 0x38 copy the whole system record between its live and stored forms; their
            // payload is not read.
            case 0x37: state.stored_sysinfo = state.sysinfo; return true;
            case 0x38: state.sysinfo = state.stored_sysinfo; return true;
            case 0x4E:
                store(state, kFcReadNetGate, kNetGateKey, wire::encode_net_gate_block(wire::decode_net_gate_block(p)));
                return true;
            default: return false;
        }
    } catch (const Error&) {
        return false;
    }
}

// Network writes map onto the same stores. The keys that have a serial write code are forwarded to
// settings_serial_write with that code, so both links share one decoding.
bool settings_net_write(DeviceState& state, uint16_t index, uint16_t sub, wire::ByteView p) {
    try {
        // The network clock write sets date and time only; the weekday arrives separately through
        // the SM-area word (sub 59).
        if (index == 10003 && sub == 9) store_date_time(state, wire::decode_net_clock(p));
        else if (index == 10003 && sub == 19) return settings_serial_write(state, 0x24, p);
        else if (index == 10003 && sub == 20) return settings_serial_write(state, 0x26, p);
        else if (index == 10003 && sub == 21) return settings_serial_write(state, 0x29, p);
        else if (index == 10010 && sub == 1) store_identity(state, p);
        else if (index == wire::kNetObjSmArea && sub == 59) store_weekday(state, wire::get_i16le(p, 0));
        else if (index == 14000 && sub == 7) return settings_serial_write(state, 0x4E, p);
        else return false;
        // Reached by the branches that do not return on their own, all of which succeeded.
        return true;
    } catch (const Error&) {
        return false;
    }
}

wire::IdentityBlock identity_of(const DeviceState& state) {
    // Identity is read back from the network description record, not from the serial 0x15 payload;
    // store_identity fills both.
    return wire::decode_identity_block(held(state.net_read_payloads, kDevDescripKey, wire::kDevDescripLength));
}

wire::MacBlock mac_of(const DeviceState& state) {
    return wire::decode_mac_block(held(state.reply_payloads, kFcReadMac, wire::kMacBlockLength));
}

wire::NetGateBlock gateway_of(const DeviceState& state) {
    return wire::decode_net_gate_block(held(state.reply_payloads, kFcReadNetGate, wire::kNetGateBlockLength));
}

wire::AqTypeBlock aq_types_of(const DeviceState& state) {
    return wire::decode_aq_type_block(held(state.reply_payloads, kFcReadAqType, wire::kAqTypeBlockLength));
}

// held pads to at least one byte, so [0] is in range; with nothing stored the mask reads 0.
uint8_t aq_to_dq_of(const DeviceState& state) { return held(state.reply_payloads, kFcReadAqToDq, 1)[0]; }

wire::ClockBlock clock_of(const DeviceState& state) {
    return wire::decode_serial_clock(held(state.reply_payloads, kFcReadClock, wire::kSerialClockLength));
}

int16_t sm_weekday_of(const DeviceState& state) {
    return wire::decode_sm_weekday(
        held(state.net_read_payloads, kSmHeadKey, wire::kSmWeekdayOffset + wire::kWeekdayWordLength));
}

}  // namespace mxa::sim

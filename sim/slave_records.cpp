/*
 * Serves and stores the slave table for both links. Reads pick a record by slave number, taken
 * from the serial request's first payload byte or derived from the network offset. Writes store a
 * decoded record at the number it carries. Muting comes back through an out flag next to the
 * payload.
 */
#include "sim/slave_records.h"

#include <algorithm>

#include "sim/net_exchanges.h"

namespace mxa::sim {

namespace {

constexpr uint8_t kFcReadSlave = 0x20;

std::optional<wire::Bytes> record_of(const SlaveTableRecord& t, int n, bool& muted) {
    // muted is set from the list before the range check, so a number outside the table can also be
    // muted.
    muted = std::find(t.mute_slaves.begin(), t.mute_slaves.end(), n) != t.mute_slaves.end();
    // The network path subtracts a base from the offset, which can give a negative number.
    if (n < 0 || n >= wire::kSlaveCount) {
        // A number outside the table: a record of zeros, as an empty entry reads.
        return wire::Bytes(wire::kSlaveRecordLength, 0);
    }
    return wire::encode_slave_record(t.slaves[static_cast<size_t>(n)]);
}

}  // namespace

SlaveTableRecord default_slave_table() {
    SlaveTableRecord t;
    // Every entry first gets its own number and type 255; four entries are then overwritten.
    for (uint8_t n = 0; n < wire::kSlaveCount; ++n) t.slaves[n] = {.number = n, .type = 255};
    t.slaves[0] = {.number = 0, .address = 1, .format = 1, .type = 11, .period = 1000, .scan_no = 3};
    t.slaves[1] = {.number = 1, .address = 2, .format = 2, .type = 1, .period = 500, .scan_no = 4};
    t.slaves[2] = {.number = 2, .address = 10, .format = 1, .type = 254, .period = 65535, .scan_no = 1};
    t.slaves[3] = {.number = 3, .address = 7, .format = 1, .type = 300, .period = 200, .scan_no = 3};
    return t;
}

std::optional<wire::Bytes> slave_serial_payload(const SlaveTableRecord& t, uint8_t fc, wire::ByteView request_payload,
                                                bool& muted) {
    // muted is cleared first, so callers see false on each path that returns no payload.
    muted = false;
    if (fc != kFcReadSlave || request_payload.empty()) return std::nullopt;
    return record_of(t, request_payload[0], muted);
}

std::optional<wire::Bytes> slave_net_payload(const SlaveTableRecord& t, const NetKey& key, bool& muted) {
    muted = false;
    if (key.index != 10003 || key.sub != 14) return std::nullopt;
    return record_of(t, key.offset - wire::kSlaveOffsetBase, muted);
}

bool take_slave_record(SlaveTableRecord& t, wire::ByteView payload) {
    if (payload.size() < wire::kSlaveRecordLength) return false;
    const wire::SlaveRecord r = wire::decode_slave_record(payload);
    // The number is logged before the range check. An out-of-range write therefore shows in
    // written while leaving slaves unchanged.
    t.written.push_back(r.number);
    if (r.number >= wire::kSlaveCount) return false;
    t.slaves[r.number] = r;
    return true;
}

}  // namespace mxa::sim

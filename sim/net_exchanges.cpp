/*
 * Holds the fixed table of reads and writes the simulated device answers, built at compile time
 * from small constexpr row helpers. Read rows give the reply length, and write rows give the
 * accepted request lengths. find_net_exchange scans the rows in order and returns the first match,
 * checking the length only for writes. knows_net_item ignores the length, so a caller can tell an
 * unknown item from a write of the wrong size. read_key drops the request offset unless the row
 * selects records by it.
 */
#include "sim/net_exchanges.h"

#include <array>

#include "wire/net_frame.h"

namespace mxa::sim {

// A step of 0 allows exactly request_len bytes. With a step, the forwarding table row (8, step 24,
// max 488) accepts 32, since 32 - 8 = 24, and rejects 40, since 32 is no multiple of 24, and 512,
// since it is over the maximum.
bool NetExchange::accepts(size_t len) const {
    if (request_step == 0) return len == request_len;
    return len >= request_len && len <= request_max && (len - request_len) % request_step == 0;
}

namespace {

constexpr uint16_t kDevice = 10003;
constexpr uint16_t kDevDescrip = 10010;
constexpr uint16_t kSmArea = wire::kNetObjSmArea;
constexpr uint16_t kCtrlInfo = 11008;
constexpr uint16_t kCommCfg = 14000;
constexpr uint16_t kRongyu = 15000;

// The largest payload a write header leaves room for: the total length travels as a
// signed 16-bit value.
constexpr uint16_t kMaxWritePayload = 32767 - 18;

// Request fields stay 0 for reads; that is harmless because lengths are checked only for writes.
constexpr NetExchange read(uint16_t index, uint16_t sub, uint16_t reply_len, const char* name) {
    return NetExchange{.service = wire::kNetSvcRead, .index = index, .sub = sub, .reply_len = reply_len, .name = name};
}

constexpr NetExchange read_record(uint16_t index, uint16_t sub, uint16_t reply_len, const char* name) {
    NetExchange row = read(index, sub, reply_len, name);
    row.by_offset = true;
    return row;
}

// reply_len stays 0, which matches the empty acknowledgement a write gets.
constexpr NetExchange write(uint16_t index, uint16_t sub, uint16_t request_len, const char* name) {
    return NetExchange{.service = wire::kNetSvcWrite, .index = index, .sub = sub, .request_len = request_len, .name = name};
}

constexpr NetExchange write_counted(uint16_t index, uint16_t sub, uint16_t request_len, uint16_t step, uint16_t max,
                                    const char* name) {
    NetExchange row = write(index, sub, request_len, name);
    row.request_step = step;
    row.request_max = max;
    return row;
}

// Index and sub 4 appears twice among the writes (84 and 232 bytes); the scan passes the first row
// when its length fails and matches the second.
constexpr std::array kExchanges{
    // Reads: reply payload lengths as long as the tool's parsers read.
    read(kDevice, 0, 1026, "configuration image chunk"),  // the tool stores bytes 14.. of the datagram
    read(kDevice, 1, 102, "system parameters"),
    read(kDevice, 2, 44, "zero points"),
    read(kDevice, 3, 44, "full-scale points"),
    read(kDevice, 4, 22, "engineering calibration"),
    read(kDevice, 5, 7, "clock"),
    read(kDevice, 8, 44, "raw A/D codes"),
    read(kDevice, 9, 22, "linearised values"),
    read(kDevice, 10, 18, "lamps"),
    read(kDevice, 12, 32, "voltages"),  // no request of the tool; reached by a late reply
    read(kDevice, 13, 24, "AO/DI/DO block"),
    read_record(kDevice, 14, 12, "slave record"),
    read(kDevice, 16, 6, "MAC address"),
    read(kDevice, 17, 8, "AQ types"),
    read(kDevice, 18, 1, "RAM test"),
    read(kDevice, 19, 1, "AQ-to-DQ mask"),
    read(kDevice, 20, 33, "AI alarms"),
    read(kDevice, 21, 16, "internal calibration"),
    read(kDevDescrip, 2, 82, "device description"),
    read_record(kSmArea, 0, 512, "SM area"),  // offset 0 carries the weekday, 256 the SM page
    read(kCtrlInfo, 0, 242, "control information"),
    read(kCommCfg, 1, 34, "Zigbee parameters"),
    read(kCommCfg, 3, 64, "slave forwarding map"),
    read(kCommCfg, 4, 488, "forwarding table"),
    read(kCommCfg, 5, 8, "gateway and subnet mask"),
    read(kRongyu, 0, 208, "redundancy"),

    // Writes: the payload lengths the tool's builders make.
    write(kDevice, 0, 1, "upgrade start"),
    write(kDevice, 1, 2, "upgrade block count"),
    write(kDevice, 2, 512, "upgrade block"),
    write(kDevice, 4, 84, "system parameters (short block)"),
    write(kDevice, 4, 232, "system parameters (extended block)"),
    write(kDevice, 5, 11, "sensor types"),
    write(kDevice, 6, 44, "zero points"),
    write(kDevice, 7, 44, "full-scale points"),
    write(kDevice, 8, 22, "engineering calibration"),
    write(kDevice, 9, 7, "clock"),
    write(kDevice, 10, 16, "AQ engineering calibration"),
    write(kDevice, 11, 1, "self-gain calibration"),
    write(kDevice, 12, 18, "lamps"),
    write(kDevice, 14, 2, "DO mask"),
    write(kDevice, 16, 16, "AO values"),
    write(kDevice, 17, 12, "slave record"),
    write(kDevice, 19, 6, "MAC address"),
    write(kDevice, 20, 8, "AQ types"),
    write(kDevice, 21, 1, "AQ-to-DQ mask"),
    // The tool sends whatever its write buffer last held: any length is taken.
    write_counted(kDevice, 22, 0, 1, kMaxWritePayload, "stop and clear"),
    write(kDevice, 23, 1, "lamp-board check"),
    write(kDevice, 25, 1, "run/stop"),
    write(kDevice, 26, 32, "AI alarm limits"),
    write(kDevice, 27, 16, "internal calibration"),
    write(kDevice, 28, 3, "restore selected parameters"),
    write(kDevDescrip, 1, 82, "device description"),
    write(kSmArea, 59, 2, "weekday"),
    write(kSmArea, 257, 512, "SM area"),
    write(kCtrlInfo, 0, 242, "control information"),
    write(kCommCfg, 1, 42, "Zigbee parameters"),
    write(kCommCfg, 5, 64, "slave forwarding map"),
    write_counted(kCommCfg, 6, 8, 24, 8 + 24 * 20, "forwarding table"),
    write(kCommCfg, 7, 8, "gateway and subnet mask"),
    write(kRongyu, 0, 208, "redundancy"),
};

}  // namespace

std::span<const NetExchange> net_exchanges() { return kExchanges; }

// For a read, payload_len is ignored; nullptr means no row matches the service, index, sub and,
// for a write, the length.
const NetExchange* find_net_exchange(std::span<const NetExchange> table, uint8_t service, uint16_t index, uint16_t sub,
                                     size_t payload_len) {
    for (const NetExchange& row : table)
        if (row.service == service && row.index == index && row.sub == sub &&
            (service != wire::kNetSvcWrite || row.accepts(payload_len)))
            return &row;
    return nullptr;
}

bool knows_net_item(std::span<const NetExchange> table, uint8_t service, uint16_t index, uint16_t sub) {
    // Unlike find_net_exchange, this returns true for a known write item even when no row's length
    // fits.
    for (const NetExchange& row : table)
        if (row.service == service && row.index == index && row.sub == sub) return true;
    return false;
}

NetKey read_key(const NetExchange& row, uint16_t offset) {
    // A read of the SM area with offset 256 keys on offset 256, while a read of the system
    // parameters with offset 256 keys on offset 0.
    return NetKey{row.index, row.sub, row.by_offset ? offset : uint16_t{0}};
}

}  // namespace mxa::sim

/*
 * Holds the constant table of serial exchanges the simulated device answers, and the two lookups
 * over it. accepts decides whether a whole-frame length fits one row: either the row's single
 * request length, or, for a counted row, a base length plus whole steps up to a cap. find_exchange
 * walks the table in order and returns the first row whose function code and length both fit. A
 * code listed in several rows is told apart by length alone, so those rows must not accept the
 * same length.
 */
#include "sim/serial_exchanges.h"

#include <array>

namespace mxa::sim {

// A row with no count position or no step takes exactly request_len. Otherwise, take request_len
// 15, step 24 and max 495: the lengths 15, 39, …, 495 are accepted (n from 0 to 20), while 16
// fails the step test and 519 is over the cap.
bool SerialExchange::accepts(size_t len) const {
    // With request_step 0 the modulo below would divide by zero, so such a row is handled as a
    // fixed length here.
    if (count_at == 0 || request_step == 0) return len == request_len;
    // The subtraction runs only after len >= request_len has held, so the unsigned difference
    // cannot wrap.
    return len >= request_len && len <= request_max && (len - request_len) % request_step == 0;
}

namespace {

// A row with one request length: count_at, request_step and request_max stay zero, so accepts
// compares for equality.
constexpr SerialExchange fixed(uint8_t fc, uint16_t request_len, uint16_t reply_len, const char* name) {
    return SerialExchange{.fc = fc, .request_len = request_len, .reply_len = reply_len, .name = name};
}

// Requests with a count are written with designated initializers, e.g. a write of n
// entries of 24 bytes behind a count at frame offset 3:
// {.fc = ..., .request_len = 15, .reply_len = 7, .count_at = 3, .request_step = 24, .request_max = 495}
constexpr std::array kExchanges{
    fixed(0x01, 7, 111, "system information"),
    fixed(0x02, 7, 51, "zero points"),
    fixed(0x03, 7, 51, "full-scale points"),
    fixed(0x06, 51, 51, "zero points write"),
    fixed(0x07, 51, 51, "full-scale points write"),
    fixed(0x08, 7, 51, "raw A/D codes"),
    fixed(0x09, 7, 29, "linearised values"),
    fixed(0x0D, 7, 31, "AO/DI/DO block"),
    fixed(0x11, 29, 29, "engineering calibration write"),
    fixed(0x12, 7, 29, "engineering calibration"),
    fixed(0x13, 7, 15, "clock"),
    fixed(0x15, 7, 71, "DeviceID and PD_Tag"),
    fixed(0x17, 7, 25, "lamps"),
    fixed(0x25, 7, 13, "MAC address"),
    fixed(0x27, 7, 15, "AQ types"),
    fixed(0x32, 7, 40, "AI alarms"),
    fixed(0x33, 39, 39, "AI alarm limits write"),
    fixed(0x39, 7, 41, "Zigbee parameters"),
    fixed(0x3E, 7, 23, "internal calibration"),
    fixed(0x4D, 7, 15, "gateway and subnet mask"),
    fixed(0x04, 220, 220, "system parameters, extended block"),
    fixed(0x04, 91, 91, "system parameters, short block"),
    fixed(0x05, 18, 18, "sensor types"),
    fixed(0x14, 15, 15, "clock write"),
    fixed(0x16, 71, 71, "DeviceID and PD_Tag write"),
    fixed(0x24, 13, 13, "MAC address write"),
    fixed(0x26, 15, 15, "AQ types write"),
    fixed(0x29, 8, 8, "AQ-to-DQ mask write"),
    fixed(0x2A, 7, 8, "AQ-to-DQ mask"),
    fixed(0x37, 7, 7, "store system parameters"),
    fixed(0x38, 7, 7, "restore stored system parameters"),
    fixed(0x4E, 15, 7, "gateway and subnet mask write"),
    fixed(0x28, 7, 8, "RAM test"),
    fixed(0x2C, 8, 8, "lamp-board check"),
    fixed(0x2D, 7, 7, "upgrade start"),
    fixed(0x2E, 9, 9, "upgrade block count"),
    fixed(0x2F, 519, 7, "upgrade block"),
    fixed(0x20, 9, 19, "slave record"),
    fixed(0x21, 19, 19, "slave record write"),
    fixed(0x4B, 7, 249, "control information"),
    fixed(0x4C, 249, 7, "control information write"),
    fixed(0x49, 7, 519, "SM area"),
    fixed(0x4A, 519, 7, "SM area write"),
    fixed(0x44, 7, 495, "forwarding table"),
    SerialExchange{.fc = 0x45, .request_len = 15, .reply_len = 7, .count_at = 3, .request_step = 24, .request_max = 495,
     .name = "forwarding table write"},
    fixed(0x42, 7, 71, "slave forwarding map"),
    fixed(0x43, 71, 7, "slave forwarding map write"),
    fixed(0x46, 7, 215, "redundancy"),
    fixed(0x47, 215, 7, "redundancy write"),
    fixed(0x0A, 23, 23, "AQ engineering calibration write"),
    fixed(0x0B, 8, 14, "self-calibration"),
    fixed(0x0E, 9, 9, "DO mask write"),
    fixed(0x10, 23, 23, "AO values write"),
    fixed(0x18, 25, 25, "lamps write"),
    fixed(0x2B, 7, 7, "stop and clear"),
    fixed(0x31, 8, 8, "run/stop"),
    fixed(0x34, 7, 7, "restore defaults"),
    fixed(0x38, 10, 7, "restore selected areas"),
    fixed(0x3C, 9, 9, "cold-junction write"),
    fixed(0x3D, 23, 7, "internal calibration write"),
    fixed(0x40, 41, 41, "Zigbee parameters write"),
    fixed(0x41, 7, 9, "Zigbee link test"),
};

}  // namespace

// The span views a constexpr table with static storage, so it stays valid for the whole program.
std::span<const SerialExchange> serial_exchanges() { return kExchanges; }

// A linear scan that returns the first match. It gives nullptr when the code is absent or when
// none of its rows accepts the length. For example, fc 0x04 with 100 bytes matches neither its
// 220-byte row nor its 91-byte row.
const SerialExchange* find_exchange(std::span<const SerialExchange> table, uint8_t fc, size_t request_len) {
    for (const SerialExchange& row : table)
        if (row.fc == fc && row.accepts(request_len)) return &row;
    return nullptr;
}

}  // namespace mxa::sim

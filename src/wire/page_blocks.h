// The device blocks of the five configuration pages: control information, SM area,
// forwarding table, slave forwarding map and redundancy. Each decoder takes the payload
// (serial frame byte 3 on, network datagram byte 12 on) and throws Error::short_buffer
// unless every byte it reads is there, so a short reply is refused before anything is
// applied; each encoder gives the payload of the write.
#pragma once

#include <array>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa::wire {

// ---- Control information (CtrlInfoBlock), 242 bytes ----
inline constexpr size_t kCtrlInfoLength = 242;

struct CtrlInfoBlock {
    uint8_t run = 0;        // 0
    uint8_t sm_saved = 0;   // 1
    uint8_t reserved2 = 0;  // 2, kept and sent back
    std::array<uint8_t, 10> check_code{};  // 4..13
    std::array<uint8_t, 8> qaq_mask{};     // 16..23
    int32_t fbd_count = 0;                 // 24
    uint8_t run_type = 0;                  // 28
    uint8_t dqaq = 0;                      // 29
    int16_t delay_time = 0;                // 30
    int16_t wpc = 0;                       // 32
    int16_t ps = 0;                        // 34
    std::array<int16_t, 10> vkeep_addr{};  // 76 + 4h
    std::array<int16_t, 10> vkeep_len{};   // 78 + 4h
    std::array<int32_t, 16> slave_adq{};   // 116 + 4i
    int16_t resend_keep = 0;               // 180
    uint8_t resend_fresh = 0;              // 182
    uint8_t resend_enabled = 0;            // 183
    std::array<int16_t, 10> freeze{};      // 184 + 2i: Q0, Q1, AQ0..AQ7
    uint8_t aq_out = 0;                    // 204
    uint8_t write_fbd = 0;                 // 205
    uint16_t mode_word = 0;                // 206: bits 0-1 bandwidth, bit 2 full duplex
    std::array<int16_t, 4> net_times{};    // 208..215: error time, read time-out, read and write intervals
    std::array<uint8_t, 8> mapping{};      // 216 + j: slaves 2j (low half) and 2j+1 (high half)
    uint8_t zigbee = 0;                    // 224
    std::array<int16_t, 7> tail{};         // 228..241: frequency split, redundancy timings
    friend bool operator==(const CtrlInfoBlock&, const CtrlInfoBlock&) = default;
};

CtrlInfoBlock decode_ctrl_info(ByteView payload);
// The block laid over base (the 242 bytes of the last read, or empty for zeros): the
// bytes no field names (reserved ranges) keep base's values.
Bytes encode_ctrl_info(const CtrlInfoBlock& block, ByteView base = {});

// ---- SM area (SmBlock): 128 signed 32-bit values, 512 bytes ----
inline constexpr size_t kSmValues = 128;
inline constexpr size_t kSmLength = 4 * kSmValues;
using SmBlock = std::array<int32_t, kSmValues>;
SmBlock decode_sm(ByteView payload);
Bytes encode_sm(const SmBlock& block);

// ---- Forwarding table (ResendBlock) ----
inline constexpr size_t kResendMaxEntries = 20;
inline constexpr size_t kResendHeaderLength = 8;
inline constexpr size_t kResendEntryLength = 24;
// The read reply's block: the header and all 20 slots.
inline constexpr size_t kResendReadLength = kResendHeaderLength + kResendMaxEntries * kResendEntryLength;

struct ResendSide {
    uint8_t protocol = 0;  // 0 "串口透明协议" .. 6 "Modbus ASCII"
    uint8_t interface = 0;  // 0 Ethernet, 1 serial 0, 2 serial 1, 3 loop
    std::array<uint8_t, 4> ip{};  // ip[0] doubles as the serial-port number
    uint16_t port = 0;
    friend bool operator==(const ResendSide&, const ResendSide&) = default;
};
struct ResendEntry {
    ResendSide src;
    ResendSide dst;
    friend bool operator==(const ResendEntry&, const ResendEntry&) = default;
};
struct ResendBlock {
    uint16_t count = 0;
    std::array<ResendEntry, kResendMaxEntries> entries{};  // the first `count` are used
    friend bool operator==(const ResendBlock&, const ResendBlock&) = default;
};
// Throws Error::short_buffer when the payload does not hold the header and all `count`
// entries. A count above 20 comes back as it is, with no entry read.
ResendBlock decode_resend(ByteView payload);
// The write: the header and exactly `count` entries (8 + 24 * count bytes); a count
// above 20 throws Error.
Bytes encode_resend(const ResendBlock& block);

// ---- Slave forwarding map (SlaveMapBlock), 64 bytes ----
inline constexpr size_t kSlaveMapSlaves = 16;
inline constexpr size_t kSlaveMapLength = 4 * kSlaveMapSlaves;
struct SlaveMapBlock {
    std::array<uint16_t, kSlaveMapSlaves> start{};
    std::array<uint16_t, kSlaveMapSlaves> end{};
    friend bool operator==(const SlaveMapBlock&, const SlaveMapBlock&) = default;
};
SlaveMapBlock decode_slave_map(ByteView payload);
Bytes encode_slave_map(const SlaveMapBlock& block);

// ---- Redundancy (RongyuBlock), 208 bytes ----
inline constexpr size_t kRongyuLength = 208;
inline constexpr size_t kRongyuSlaves = 16;
inline constexpr size_t kRongyuAreas0 = 23;  // first backup-area group (mask at 4)
inline constexpr size_t kRongyuAreas1 = 15;  // second group (mask at 8)

struct RongyuSlaveEntry {
    uint8_t flags = 0;  // bit 0 start, 1 active serial, 2 active wireless, 3 backup serial, 4 backup wireless
    uint8_t ports = 0;  // bit 0 active serial on COM1, bit 4 backup serial on COM1
    int16_t max_error = 0;
    int16_t switch_time = 0;
    int16_t address = 0;
    friend bool operator==(const RongyuSlaveEntry&, const RongyuSlaveEntry&) = default;
};
struct RongyuBlock {
    uint8_t start = 0;  // check-box state: 0 unchecked, 1 checked, 2 greyed
    uint8_t type = 0;
    uint8_t role = 0;
    uint8_t level = 0;
    uint32_t mask0 = 0;  // bit i set: area i of the first group NOT kept in step
    uint32_t mask1 = 0;
    std::array<RongyuSlaveEntry, kRongyuSlaves> slaves{};
    friend bool operator==(const RongyuBlock&, const RongyuBlock&) = default;
};
RongyuBlock decode_rongyu(ByteView payload);
// The write; the masks' bits beyond their groups and the reserved bytes go out as 0.
Bytes encode_rongyu(const RongyuBlock& block);

}  // namespace mxa::wire

// The two write forms of the system-parameter record: the short block (84 bytes: the
// record's own settings) and the extended block (213 bytes: the short block's first 52
// bytes, then MAC, sensor types, calibration values, AQ types, alarm limits, DeviceID
// and PD_Tag). Serial: the block follows the function code 0x04; network: the payload
// of the write of 10003/4 (232 bytes for the extended form, zero after the block).
#pragma once

#include <array>
#include <cstdint>

#include "wire/bytes.h"
#include "wire/sysinfo_record.h"

namespace mxa::wire {

inline constexpr size_t kSysInfoBlockLength = 84;
inline constexpr size_t kSysInfoFixBlockLength = 213;
inline constexpr size_t kSysInfoFixPayloadLength = 232;

// What the blocks carry besides the record: the values the window holds.
struct SysInfoWriteExtras {
    // Slave timings of the second serial port (the window's boxes).
    uint8_t port1_sub_err = 0;
    uint16_t port1_sub_intv = 0;
    uint16_t port1_sub_wait = 0;
    // Extended form only.
    std::array<uint8_t, 6> mac{};
    std::array<int16_t, 8> prj{};        // engineering calibration values
    std::array<uint8_t, 8> aq_types{};   // list positions 0..6
    std::array<uint16_t, 8> ai_up{};     // alarm limits, low 16 bits
    std::array<uint16_t, 8> ai_down{};
    std::array<uint8_t, 32> device_id{};
    std::array<uint8_t, 32> pd_tag{};
};

// The short block (84 bytes) or the extended block (213 bytes).
Bytes encode_sysinfo_block(const SysInfoRec& rec, const SysInfoWriteExtras& extras, bool extended);

// What a device reads from a block: the record's fields it carries (the others keep
// their values from previous) and the extras. A block of another length throws.
struct SysInfoBlockContent {
    SysInfoRec rec;
    SysInfoWriteExtras extras;
};
SysInfoBlockContent decode_sysinfo_block(ByteView block, bool extended, const SysInfoRec& previous);

// The firmware version words that take the extended form.
bool extended_sysinfo_form(uint16_t version_word);

}  // namespace mxa::wire

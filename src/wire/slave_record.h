// The 12-byte slave-device record of the device's slave table (slaves 0..15), the same on
// both links and in both directions, and the table of slave device type codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "wire/bytes.h"

namespace mxa::wire {

inline constexpr size_t kSlaveRecordLength = 12;
inline constexpr int kSlaveCount = 16;
// The network offset of slave n's record is kSlaveOffsetBase + n.
inline constexpr uint16_t kSlaveOffsetBase = 256;

struct SlaveRecord {
    uint8_t number = 0;  // slave number 0..15
    uint8_t address = 0;
    uint8_t format = 0;  // 0 none, 1 ModbusRTU, 2 ModbusASCII
    uint16_t type = 0;   // slave device type code
    uint16_t period = 0;  // scan period
    uint8_t scan_no = 0;  // scan function number
    bool operator==(const SlaveRecord&) const = default;
};

// Slave number, the constant 1, two reserved zeros, address, format, type (LE), period
// (LE), scan function number, a reserved zero.
Bytes encode_slave_record(const SlaveRecord& r);
// The first 12 bytes; a shorter record throws Error::short_buffer. Offsets 1..3 and 11
// are not read.
SlaveRecord decode_slave_record(ByteView record);

struct SlaveType {
    const char* text;  // UTF-8, as the type list shows it
    uint16_t code;
};
// The type list in its order ("KVR2000" first, "未配置设备" last).
inline constexpr std::array<SlaveType, 17> kSlaveTypes{{
    {"KVR2000", 1},  {"LNQ4200", 2},  {"ZOT5100", 3},  {"LNQ4100", 4},     {"HSJ5200", 5},    {"LNQ4300", 6},
    {"MXA6500", 7},  {"MXA1500", 8},  {"MXA2500", 9},  {"MXA6700", 10},    {"MXA6300", 11},   {"MXA8000", 12},
    {"UYE8000", 13}, {"LNQ4700", 14}, {"GRT5400", 15}, {"其它设备", 254}, {"未配置设备", 255},
}};

// The list entry of a type code; nothing for a code the table lacks.
std::optional<int> slave_type_entry(uint16_t code);
// The code of a list text, compared exactly; 0 for a text the table lacks.
uint16_t slave_type_code(std::string_view text);

}  // namespace mxa::wire

// The entries of the main window's fixed option lists, in list order (the entry's index is
// the code it stands for, but for the sensor list, whose entries stand for device codes),
// and the rules that pick an entry from a record's bytes. The window fills its lists from
// here and the report looks codes up here, so both always show the same texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace mxa::options {

inline constexpr std::string_view ChnlSensor[] = {"0-20mA", "4-20mA", "-5-5v", "-10-10v"};
inline constexpr std::string_view Combo6[] = {"无校验", "奇校验", "偶校验", "Space校验", "Mark校验"};  // parity
inline constexpr std::string_view Combo7[] = {"8位", "7位"};                                            // data bits
inline constexpr std::string_view Combo8[] = {"1位", "2位"};                                            // stop bits
inline constexpr std::string_view Combo9[] = {"1200bps",   "2400bps",   "4800bps",  "9600bps", "19200bps",
                                              "38400bps",  "57600bps",  "115200bps", "500K bps", "1M bps"};  // baud
inline constexpr std::string_view Combo10[] = {"Debug",    "ModbusRTU", "ModbusASII", "Adam",
                                               "Panasoic", "S7-200",    "OMRON"};  // protocol
inline constexpr std::string_view ComboMS[] = {"从", "主"};                         // port mode: slave, master

// The entry of a code, or the empty text for a code the list has no entry for.
inline std::string_view entry(std::span<const std::string_view> list, long code) {
    return code >= 0 && static_cast<size_t>(code) < list.size() ? list[static_cast<size_t>(code)] : std::string_view();
}

// The device's sensor code of each ChnlSensor entry: the list offers four of the codes the
// device knows.
inline constexpr uint8_t ChnlSensorCodes[] = {0, 2, 1, 21};

// The ChnlSensor entry of a device's sensor code; -1 for a code the list does not offer.
inline long sensor_entry(uint8_t code) {
    for (size_t i = 0; i < std::size(ChnlSensorCodes); ++i)
        if (ChnlSensorCodes[i] == code) return static_cast<long>(i);
    return -1;
}

// The Combo6 entry of a serial port's settings: the parity bits 7..6 of its line byte, but
// "Mark校验" (4) where they say space (3) and bit 4 of its protocol byte is set.
inline long parity_entry(uint8_t line, uint8_t protocol) {
    const long parity = line >> 6;
    return parity == 3 && (protocol & 0x10) ? 4 : parity;
}

}  // namespace mxa::options

// The entries of the main window's fixed option lists, in list order (the entry's index is
// the code it stands for). The window fills its lists from here and the report looks codes
// up here, so both always show the same texts.
#pragma once

#include <cstddef>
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

}  // namespace mxa::options

// The print-zone rule shared by every line the program writes item by item (the error
// log and the configuration-image report): zones of 14 columns, a byte is a column.
#pragma once

#include <cstddef>

namespace mxa::wire {

inline constexpr std::size_t kPrintZoneWidth = 14;

// The column (0-based) at which the next print zone starts after `column`; a position
// that is already a zone start moves on to the following one, so the next item is never
// glued to the one before it.
constexpr std::size_t next_print_zone(std::size_t column) {
    return (column / kPrintZoneWidth + 1) * kPrintZoneWidth;
}

}  // namespace mxa::wire

// The scaling of the analogue outputs by output type (the list index of ComboType2):
// raw output code range and engineering range of each type, shared by the read-back of
// the AO/DI/DO block and the output write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mxa {

struct AoScaling {
    double raw_min;
    double raw_max;
    double eng_min;
    double eng_max;
};

inline constexpr int kAoTypeCount = 7;

// The row of output type t (0 "0-20ma电流输出" .. 6 "-10.8-10.8v电压输出"); nothing
// for any other t (a list without a selection: -1).
std::optional<AoScaling> ao_scaling(int type);

// The row of output type t for a write: as ao_scaling, except that the 0..20 mA type
// spans the whole code range (0..65535), so a value written reads back 1.25 times as large.
std::optional<AoScaling> ao_write_scaling(int type);

// The raw code a write sends for set value `value` on output type `type`: scaled
// linearly, rounded half to even and held to the type's own code range (0..65535, or
// -32768..32767 for types 4..6), as its 16-bit pattern; nothing for a type without a row.
std::optional<uint16_t> ao_write_code(int type, double value);

// Types 4..6 carry signed codes (bipolar ranges); 0..3 unsigned.
bool ao_type_is_signed(int type);

// The read-back value of raw code `raw` for output type `type`: the code read as unsigned
// (signed for types 4..6), scaled linearly, rounded to 4 decimal places (halves to even);
// nothing for a type without a row.
std::optional<double> ao_readback_value(int type, uint16_t raw);

// The value as decimal text without trailing zeros ("10", "2.5", "0.0002", "-10").
std::string ao_value_text(double value);

}  // namespace mxa

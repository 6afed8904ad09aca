#include "calib/ao_scaling.h"

#include <array>
#include <cmath>
#include <charconv>

#include "wire/number_text.h"

namespace mxa {

namespace {

// The 0..20 mA type reaches 20 mA at 0xCCCC, not at the top of the code range.
constexpr std::array<AoScaling, kAoTypeCount> kRows{{
    {0, 52428, 0, 20},
    {0, 65535, 0, 5},
    {0, 65535, 0, 10},
    {0, 65535, 0, 10.8},
    {-32768, 32767, -5, 5},
    {-32768, 32767, -10, 10},
    {-32768, 32767, -10.8, 10.8},
}};

}  // namespace

std::optional<AoScaling> ao_scaling(int type) {
    if (type < 0 || type >= kAoTypeCount) return std::nullopt;
    return kRows[static_cast<size_t>(type)];
}

bool ao_type_is_signed(int type) { return type >= 4 && type <= 6; }

std::optional<double> ao_readback_value(int type, uint16_t raw) {
    const std::optional<AoScaling> s = ao_scaling(type);
    if (!s) return std::nullopt;
    const double n = ao_type_is_signed(type) ? static_cast<double>(static_cast<int16_t>(raw)) : static_cast<double>(raw);
    const double value = s->eng_min + (s->eng_max - s->eng_min) / (s->raw_max - s->raw_min) * (n - s->raw_min);
    return round_half_even(value * 10000.0) / 10000.0;
}

std::string ao_value_text(double value) {
    // to_chars writes the C locale's decimal point whatever locale the program runs in.
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4);
    std::string text = ec == std::errc() ? std::string(buf, end) : std::string("0");
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

}  // namespace mxa

// Numbers read from the texts of the window's boxes, the two ways the program reads
// them: leniently (the number the text starts with) or strictly (the whole text must be
// a number). Both round halves to the even neighbour.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mxa {

// Rounds to the nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double round_half_even(double v);

// The whole text (blanks around it allowed) as a number: sign, digits, a decimal point,
// an exponent. Nothing when the text is not a number.
std::optional<double> parse_number(std::string_view text);
inline bool is_number(std::string_view text) { return parse_number(text).has_value(); }

// The number the text starts with, after leading blanks; 0 when it starts with none.
// Read with a decimal point in every locale.
double leading_number(std::string_view text);
// Whether leading_number finds a number in the text ("- 5" and ". 5" hold none).
bool starts_with_number(std::string_view text);

// leading_number rounded; a value beyond the signed 32-bit range throws Error::overflow.
int32_t read_lenient(std::string_view text);

// The whole text as a number, rounded, within lo..hi: a text that is not a number
// throws Error::type_mismatch, a value outside the range Error::overflow.
int64_t read_strict(std::string_view text, int64_t lo, int64_t hi);

}  // namespace mxa

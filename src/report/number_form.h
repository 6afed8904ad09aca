// The report's number form: a minus sign or one blank, the digits, one blank after them;
// a Single with at most 7 significant digits, no trailing zeros, no zero before the
// decimal point, and the exponent form ("1E+08", "1.234568E+07") for large and small
// magnitudes. Always "." as decimal point, whatever the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mxa::report {

// The number form of an integer held in place: what integer_form gives, without making a
// string (the report writes one for most items).
class IntegerText {
public:
    explicit IntegerText(int64_t v);
    std::string_view view() const { return {buf_, size_}; }

private:
    char buf_[24];  // a sign, 19 digits, a blank
    std::size_t size_;
};

// Byte, Integer and Long values.
std::string integer_form(int64_t v);
// Single values. The exponent form is used when the value, rounded to 7 significant
// digits, is 1E+07 or more or below 1E-04 in magnitude (the general form of 7 digits).
std::string single_form(float v);

// The plain decimal text of v (minus sign when negative, no blanks) left-justified in
// exactly `width` characters: blank-padded on the right, a longer text cut to its first
// `width` characters.
std::string decimal_in(int64_t v, std::size_t width);

}  // namespace mxa::report

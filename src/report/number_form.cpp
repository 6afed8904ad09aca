/*
 * Builds the report's number texts. IntegerText puts the sign position, digits and a trailing
 * blank into a fixed buffer; integer_form and decimal_in both start from it. single_form first
 * rounds a float to seven significant digits in scientific form. The exponent after rounding then
 * picks the exponent form, the leading-point form or the plain form.
 */
#include "report/number_form.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace mxa::report {

IntegerText::IntegerText(int64_t v) {
    buf_[0] = v < 0 ? '-' : ' ';
    // The magnitude of INT64_MIN does not fit in int64_t; uint64_t holds it.
    const uint64_t mag = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    // The last byte is kept free for the blank. INT64_MIN gives '-', 19 digits and ' ', 21 of the
    // 24 bytes.
    char* const end = std::to_chars(buf_ + 1, buf_ + sizeof buf_ - 1, mag).ptr;
    *end = ' ';
    // Counts sign, digits and blank: 42 gives " 42 ", size 4.
    size_ = static_cast<std::size_t>(end + 1 - buf_);
}

std::string integer_form(int64_t v) { return std::string(IntegerText(v).view()); }

std::string single_form(float v) {
    // A record can carry any bit pattern; these have no digits to show.
    if (std::isnan(v)) return " NaN ";
    if (std::isinf(v)) return v < 0 ? "-Inf " : " Inf ";
    // -0 compares equal to 0, so it prints " 0 ", not "-0".
    if (v == 0) return " 0 ";  // also -0

    std::string out(1, v < 0 ? '-' : ' ');
    // Rounded to 7 significant digits first: the exponent after rounding decides the form
    // (9999999.6 becomes 1E+07).
    char buf[32];
    // Six fractional digits give seven significant digits: 1234567.8 becomes "1.234568e+06".
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 6);
    const std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));  // d.dddddde±XX
    const size_t e_pos = sci.find('e');
    std::string digits;
    digits.push_back(sci[0]);
    digits.append(sci.substr(2, e_pos - 2));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exp = 0;
    const char* exp_begin = sci.data() + e_pos + 1;
    if (*exp_begin == '+') ++exp_begin;
    std::from_chars(exp_begin, sci.data() + sci.size(), exp);

    // 12345678 gives digits "1234568" with exp 7, so "1.234568E+07"; 0.00001 gives "1E-05".
    if (exp >= 7 || exp < -4) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('E');
        out.push_back(exp < 0 ? '-' : '+');
        const int mag = std::abs(exp);
        if (mag < 10) out.push_back('0');
        out.append(std::to_string(mag));
    } else if (exp < 0) {
        // 0.05 gives digits "5" with exp -2: one zero after the point, so ".05".
        out.push_back('.');
        out.append(static_cast<size_t>(-exp - 1), '0');
        out.append(digits);
    } else {
        // 1500 gives digits "15" with whole 4, so "1500"; 12.5 gives "125" with whole 2, so
        // "12.5".
        const size_t whole = static_cast<size_t>(exp) + 1;
        if (digits.size() <= whole) {
            out.append(digits);
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out.push_back('.');
            out.append(digits, whole);
        }
    }
    out.push_back(' ');
    return out;
}

std::string decimal_in(int64_t v, std::size_t width) {
    const IntegerText form(v);
    std::string_view digits = form.view();
    // -5 at width 3 gives "-5 "; 12345 at width 3 gives "123".
    digits.remove_suffix(1);                          // the blank after the digits
    if (digits[0] == ' ') digits.remove_prefix(1);    // no sign position
    std::string text(digits.substr(0, width));
    text.resize(width, ' ');
    return text;
}

}  // namespace mxa::report

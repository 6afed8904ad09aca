#include "wire/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "wire/error.h"

namespace mxa {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of s (0: none): [sign] digits [. digits] [e [sign] digits].
size_t number_prefix(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t exp_start = j;
        while (j < s.size() && digit(s[j])) ++j;
        if (j > exp_start) i = j;
    }
    return i;
}

// The C locale's reading whatever locale the program runs in ("13.5" is never 13); a
// value beyond double's range is infinite, as strtod would give it.
double to_double(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large, or too small to be anything but zero: tell them apart by the exponent.
        const size_t e = s.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        v = 0;
    }
    (void)end;
    return negative ? -v : v;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Blanks before the number are passed over; the number ends at the first character
// that cannot continue it (" 1 2 " reads 1, "- 5" holds no number).
std::string_view after_leading_blanks(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    return s;
}

}  // namespace

double round_half_even(double v) { return std::nearbyint(v); }  // the default rounding mode: to even

std::optional<double> parse_number(std::string_view text) {
    const std::string_view s = trim(text);
    const size_t n = number_prefix(s);
    if (n == 0 || n != s.size()) return std::nullopt;
    const double v = to_double(s);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

double leading_number(std::string_view text) {
    const std::string_view s = after_leading_blanks(text);
    const size_t n = number_prefix(s);
    if (n == 0) return 0;
    // Beyond double's range it is infinite, so a range check refuses it ("1e999" is not 0).
    return to_double(s.substr(0, n));
}

bool starts_with_number(std::string_view text) { return number_prefix(after_leading_blanks(text)) > 0; }

int32_t read_lenient(std::string_view text) {
    const double v = round_half_even(leading_number(text));
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) throw Error::overflow();
    return static_cast<int32_t>(v);
}

int64_t read_strict(std::string_view text, int64_t lo, int64_t hi) {
    const auto v = parse_number(text);
    if (!v) throw Error::type_mismatch();
    const double r = round_half_even(*v);
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) throw Error::overflow();
    return static_cast<int64_t>(r);
}

}  // namespace mxa

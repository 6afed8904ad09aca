#include "wire/number_text.h"

#include <cmath>
#include <cstdlib>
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

double to_double(std::string_view s) {
    const std::string copy(s);
    return std::strtod(copy.c_str(), nullptr);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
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
    // Blanks, tabs and line feeds count for nothing anywhere in the text ("1 2" reads 12).
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') packed.push_back(c);
    const std::string_view s(packed);
    const size_t n = number_prefix(s);
    if (n == 0) return 0;
    const double v = to_double(s.substr(0, n));
    return std::isfinite(v) ? v : 0;
}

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

// Arbitrary bytes through the code page converter: the first byte picks the code page
// (iconv's suffixes included, and a stateful one), the rest is both the UTF-8 text to
// encode and the bytes to decode. Nothing is read past the input; decoding gives valid
// UTF-8; ASCII stays itself; every conversion ends in the initial shift state.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/ansi_codepage.h"

namespace {

using mxa::AnsiCodePage;

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool valid_utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned lead = b(i);
        size_t n = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4                                 ? 4
                                                                                                  : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((b(i + k) & 0xC0) != 0x80) return false;
        if (n == 3 && ((lead == 0xE0 && b(i + 1) < 0xA0) || (lead == 0xED && b(i + 1) >= 0xA0))) return false;
        if (n == 4 && ((lead == 0xF0 && b(i + 1) < 0x90) || (lead == 0xF4 && b(i + 1) >= 0x90))) return false;
        i += n;
    }
    return true;
}

bool has_any(std::string_view s, std::string_view bytes) { return s.find_first_of(bytes) != std::string_view::npos; }

// ASCII that every usable code page reads as itself: the printable characters, TAB, CR, LF.
bool plain_ascii(std::string_view s) {
    for (const char c : s)
        if (!((c >= 0x20 && c < 0x7F) || c == '\t' || c == '\r' || c == '\n')) return false;
    return true;
}

size_t count(std::string_view s, std::string_view what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string_view::npos; at = s.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const AnsiCodePage pages[] = {
        AnsiCodePage("CP936"),           AnsiCodePage("CP936//IGNORE"),      AnsiCodePage("CP936//TRANSLIT"),
        AnsiCodePage("ASCII//IGNORE"),   AnsiCodePage("ISO-8859-1//IGNORE"), AnsiCodePage("ISO-2022-JP"),
        AnsiCodePage("ISO-2022-JP//TRANSLIT,IGNORE"), AnsiCodePage("UTF-8//IGNORE"),
    };
    const AnsiCodePage& cp = pages[data[0] % std::size(pages)];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string decoded = cp.decode(input);
    FUZZ_CHECK(valid_utf8(decoded));
    FUZZ_CHECK(count(decoded, "\xEF\xBF\xBD") <= input.size());  // at most one per byte
    if (plain_ascii(input)) FUZZ_CHECK(decoded == input);

    const std::string lossy = cp.encode_lossy(input);
    const std::optional<std::string> strict = cp.encode(input);
    if (strict) FUZZ_CHECK(*strict == lossy);
    bool ascii = true;
    for (const char c : input) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) FUZZ_CHECK(strict && lossy == input);
    // Back in the initial state: an ASCII byte after the text reads as itself (unless the
    // text holds the shift functions themselves, which the code page writes as they are).
    if (!has_any(input, "\x1B\x0E\x0F")) {
        const std::string tail = cp.decode(lossy + "|");
        FUZZ_CHECK(!tail.empty() && tail.back() == '|');
    }
    if (cp.name() == "ASCII//IGNORE") {
        // ASCII kept in order, one "?" in place of each character that is not.
        std::string kept, want;
        for (const char c : lossy) {
            FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
            if (c != '?') kept.push_back(c);
        }
        for (const char c : input)
            if (static_cast<unsigned char>(c) < 0x80 && c != '?') want.push_back(c);
        FUZZ_CHECK(kept == want);
        FUZZ_CHECK(lossy.size() <= input.size());
    }
    if (cp.name() == "UTF-8//IGNORE" && valid_utf8(input)) {
        FUZZ_CHECK(lossy == input);
        FUZZ_CHECK(decoded == input);
    }
    return 0;
}

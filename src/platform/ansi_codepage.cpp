#include "platform/ansi_codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>

namespace mxa {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

class Iconv {
public:
    // Throws CodePageRefused (Unknown, naming `page`) when iconv cannot open the pair.
    Iconv(const std::string& to, const std::string& from, const std::string& page)
        : cd_(iconv_open(to.c_str(), from.c_str())) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw CodePageRefused(CodePageRefused::Reason::Unknown, page);
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts as much of `in` as it can, appending to `out`; false at a sequence it cannot
    // convert or one cut short at the end, which is then left at the front of `in` (never
    // empty after false). The shift state stays where the text before it left it.
    bool run(std::string_view& in, std::string& out) {
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        bool ok = true;
        while (left > 0) {
            char buf[256];
            char* dst = buf;
            size_t room = sizeof buf;
            const size_t r = iconv(cd_, &src, &left, &dst, &room);
            const int error = errno;
            out.append(buf, dst);
            if (r != static_cast<size_t>(-1) || error == E2BIG) continue;
            // Nothing left means iconv skipped the sequence itself: there is none to report.
            ok = left == 0;
            break;
        }
        in.remove_prefix(in.size() - left);
        return ok;
    }

    // Back to the initial shift state, appending the bytes that say so (ESC ( B of
    // ISO-2022-JP; none for a stateless code page).
    void finish(std::string& out) {
        char buf[64];
        char* dst = buf;
        size_t room = sizeof buf;
        iconv(cd_, nullptr, nullptr, &dst, &room);
        out.append(buf, dst);
    }

private:
    iconv_t cd_;
};

bool ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Bytes of the UTF-8 character that `lead` begins, as far as `s` holds its continuation
// bytes; 1 for a stray byte. `s` is not empty.
size_t utf8_length(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    size_t follow = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    size_t n = 1;
    while (follow-- > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Length of the longest well-formed UTF-8 start of `s`: no overlong form, no surrogate,
// nothing above U+10FFFF. glibc's UTF-8 reader takes sequences up to 0x7FFFFFFF, and its
// UTF-8 code page writes them out again.
size_t well_formed(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
        const unsigned lead = at(0);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
        if (n == 0 || n > s.size() - i) break;
        const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (at(1) < low || at(1) > high) break;
        size_t k = 2;
        while (k < n && (at(k) & 0xC0) == 0x80) ++k;
        if (k < n) break;
        i += n;
    }
    return i;
}

// glibc reads a name as "charset//suffixes" ("A/B/suffixes" for the few charsets with a
// slash of their own): what follows the second '/' is iconv's error policy (IGNORE,
// TRANSLIT). The conversions here apply their own, so the descriptors open the charset alone.
std::string charset_of(const std::string& name) {
    const size_t first = name.find('/');
    const size_t second = first == std::string::npos ? first : name.find('/', first + 1);
    return second == std::string::npos ? name : name.substr(0, second + 1);
}

// Every ASCII character in order, and the bytes a reader of the files takes as ASCII
// however the code page shifts: the printable ones, TAB, CR and LF. The other control
// characters (ESC, SO, SI) are the shift functions of a stateful code page when read.
std::string ascii_characters() {
    std::string s;
    for (int c = 0; c < 0x80; ++c) s.push_back(static_cast<char>(c));
    return s;
}
std::string ascii_read_as_itself() {
    std::string s = "\t\r\n";
    for (int c = 0x20; c < 0x7F; ++c) s.push_back(static_cast<char>(c));
    return s;
}

}  // namespace

CodePageRefused::CodePageRefused(Reason reason, const std::string& name)
    : Error(5, "无法使用代码页 " + name + (reason == Reason::NotAscii ? "：ASCII 字符在其中不是原样的单字节" : "")),
      reason_(reason),
      console_text_(reason == Reason::NotAscii ? "code page '" + name + "' does not write ASCII as its own single bytes"
                                               : "unknown code page '" + name + "'") {}

std::string configured_code_page_name() {
    const char* env = std::getenv("MXA4500_CODEPAGE");
    return (env && *env) ? std::string(env) : std::string("CP936");
}

// An unknown or unusable code page fails here, not at the first text.
AnsiCodePage::AnsiCodePage(std::string iconv_name) : name_(std::move(iconv_name)), charset_(charset_of(name_)) {
    const std::string all = ascii_characters();
    std::string written;
    {
        Iconv to_page(charset_, "UTF-8", name_);
        std::string_view in(all);
        if (to_page.run(in, written)) to_page.finish(written);
    }
    const std::string plain = ascii_read_as_itself();
    std::string read;
    {
        Iconv from_page("UTF-8", charset_, name_);
        std::string_view in(plain);
        if (from_page.run(in, read)) from_page.finish(read);
    }
    if (written != all || read != plain) throw CodePageRefused(CodePageRefused::Reason::NotAscii, name_);
}

std::optional<std::string> AnsiCodePage::encode(std::string_view utf8) const {
    if (ascii(utf8)) return std::string(utf8);
    if (well_formed(utf8) != utf8.size()) return std::nullopt;
    Iconv h(charset_, "UTF-8", name_);
    std::string out;
    if (!h.run(utf8, out)) return std::nullopt;
    h.finish(out);
    return out;
}

std::string AnsiCodePage::encode_lossy(std::string_view utf8) const {
    if (ascii(utf8)) return std::string(utf8);
    Iconv h(charset_, "UTF-8", name_);
    std::string out;
    // A character the code page lacks, or broken UTF-8: one "?" for the whole character,
    // written in the initial shift state, then carry on after it.
    const auto question_mark = [&](std::string_view& text) {
        h.finish(out);
        out.push_back('?');
        text.remove_prefix(utf8_length(text));
    };
    while (!utf8.empty()) {
        std::string_view part = utf8.substr(0, well_formed(utf8));
        utf8.remove_prefix(part.size());
        while (!h.run(part, out)) question_mark(part);
        if (!utf8.empty()) question_mark(utf8);
    }
    h.finish(out);
    return out;
}

std::string AnsiCodePage::decode(std::string_view bytes) const {
    Iconv h("UTF-8", charset_, name_);
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    while (!h.run(bytes, out)) {
        // A byte the code page does not know, or a sequence cut short at the end: skip one
        // byte, in the shift state the bytes before it chose.
        out.append(kReplacement);
        bytes.remove_prefix(1);
    }
    h.finish(out);
    // Only a UTF-8 code page passes on what it read as a character beyond U+10FFFF: its
    // bytes, each of which becomes U+FFFD.
    if (well_formed(out) == out.size()) return out;
    std::string checked;
    for (std::string_view rest = out; !rest.empty();) {
        const size_t n = well_formed(rest);
        checked.append(rest.substr(0, n));
        rest.remove_prefix(n);
        if (!rest.empty()) {
            checked.append(kReplacement);
            rest.remove_prefix(1);
        }
    }
    return checked;
}

}  // namespace mxa

#include "platform/ansi_codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>

#include "wire/error.h"

namespace mxa {

namespace {

class Iconv {
public:
    Iconv(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw Error(5, "无法使用代码页 " + (to == "UTF-8" ? from : to));
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts as much of `in` as it can, appending to `out`; false at a sequence it cannot
    // convert (left at the front of `in`) or cut short at the end.
    bool run(std::string_view& in, std::string& out) {
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char buf[256];
        bool ok = true;
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            const size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, dst);
            if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
            ok = false;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            break;
        }
        in.remove_prefix(in.size() - left);
        return ok;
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
// bytes; 1 for a stray byte.
size_t utf8_length(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    size_t follow = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    size_t n = 1;
    while (follow-- > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

std::string configured_code_page_name() {
    const char* env = std::getenv("MXA4500_CODEPAGE");
    return (env && *env) ? std::string(env) : std::string("CP936");
}

AnsiCodePage::AnsiCodePage(std::string iconv_name) : name_(std::move(iconv_name)) {
    Iconv probe(name_, "UTF-8");  // an unknown code page fails here, not at the first text
}

std::optional<std::string> AnsiCodePage::encode(std::string_view utf8) const {
    if (ascii(utf8)) return std::string(utf8);
    Iconv h(name_, "UTF-8");
    std::string out;
    if (!h.run(utf8, out)) return std::nullopt;
    return out;
}

std::string AnsiCodePage::encode_lossy(std::string_view utf8) const {
    if (ascii(utf8)) return std::string(utf8);
    Iconv h(name_, "UTF-8");
    std::string out;
    while (!h.run(utf8, out)) {
        // A character the code page lacks, or broken UTF-8: one "?" for the whole
        // character, then carry on after it.
        out.push_back('?');
        utf8.remove_prefix(utf8_length(utf8));
    }
    return out;
}

std::string AnsiCodePage::decode(std::string_view bytes) const {
    Iconv h("UTF-8", name_);
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    while (!h.run(bytes, out)) {
        // A byte the code page does not know, or a sequence cut short at the end: skip one byte.
        out.append("\xEF\xBF\xBD");
        bytes.remove_prefix(1);
    }
    return out;
}

}  // namespace mxa

#include "report/ansi_text.h"

#include <iconv.h>

#include <cerrno>

#include "wire/error.h"

namespace mxa::report {

namespace {

class Converter {
public:
    explicit Converter(const std::string& to) : cd_(iconv_open(to.c_str(), "UTF-8")) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw Error(5, "无法使用代码页 " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string run(std::string_view in) {
        std::string out;
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char buf[256];
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            const size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, dst);
            if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
            // A character the code page lacks, or broken UTF-8: one "?" for the whole
            // character, then carry on after it.
            out.push_back('?');
            const auto lead = static_cast<unsigned char>(*src);
            size_t follow = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
            ++src, --left;
            while (follow-- > 0 && left > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80) ++src, --left;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

bool ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

AnsiText::AnsiText(std::string code_page) : code_page_(std::move(code_page)) {
    Converter probe(code_page_);  // an unknown code page fails here, not at the first label
}

const std::string& AnsiText::encode(std::string_view utf8) const {
    const auto found = cache_.find(std::string(utf8));
    if (found != cache_.end()) return found->second;
    std::string bytes = ascii(utf8) ? std::string(utf8) : Converter(code_page_).run(utf8);
    return cache_.emplace(std::string(utf8), std::move(bytes)).first->second;
}

}  // namespace mxa::report

// The system ANSI code page without Qt (code page 936 unless configured otherwise): UTF-8
// text to and from its bytes through iconv. The window's CodePage wraps it, and
// mxa4500-report, which links no Qt, uses it directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mxa {

// iconv's name of the configured code page: MXA4500_CODEPAGE when set, else "CP936".
std::string configured_code_page_name();

class AnsiCodePage {
public:
    // Throws Error when iconv does not know the code page.
    explicit AnsiCodePage(std::string iconv_name);

    const std::string& name() const { return name_; }

    // Every character converted; nothing when one cannot be held by the code page.
    std::optional<std::string> encode(std::string_view utf8) const;
    // As encode, with one "?" for each character the code page cannot hold (or broken
    // UTF-8 sequence).
    std::string encode_lossy(std::string_view utf8) const;
    // The bytes as UTF-8; a byte sequence the code page does not know becomes U+FFFD, one
    // per bad byte.
    std::string decode(std::string_view bytes) const;

private:
    std::string name_;
};

}  // namespace mxa

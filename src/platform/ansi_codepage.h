// The system ANSI code page without Qt (code page 936 unless configured otherwise): UTF-8
// text to and from its bytes through iconv. The window's CodePage wraps it, and
// mxa4500-report, which links no Qt, uses it directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wire/error.h"

namespace mxa {

// iconv's name of the configured code page: MXA4500_CODEPAGE when set, else "CP936".
std::string configured_code_page_name();

// A code page the program cannot use; the description names it ("无法使用代码页 X").
class CodePageRefused : public Error {
public:
    enum class Reason {
        Unknown,   // iconv does not know the name
        NotAscii,  // an ASCII character is not its own single byte in it (UTF-16, UTF-7, EBCDIC)
    };
    CodePageRefused(Reason reason, const std::string& name);
    Reason reason() const { return reason_; }
    // The refusal for a program's stderr: "unknown code page 'X'" or "code page 'X' does
    // not write ASCII as its own single bytes".
    std::string console_text() const { return console_text_; }

private:
    Reason reason_;
    std::string console_text_;
};

// Each conversion ends with the code page back in its initial shift state, so a stateful
// code page (ISO-2022-JP) never leaves the ASCII written after its text shifted.
class AnsiCodePage {
public:
    // Throws CodePageRefused when iconv does not know the code page, or when the code page
    // does not write each ASCII character as that same byte and read the printable ones,
    // TAB, CR and LF back as themselves: the files and the error log put ASCII bytes ('|',
    // quotes, spaces, CR LF) around the converted text, and text all in ASCII is taken as
    // it is. iconv's suffixes ("//IGNORE", "//TRANSLIT") are accepted and have no effect:
    // a character the code page lacks always becomes "?".
    explicit AnsiCodePage(std::string iconv_name);

    // The name as it was given, suffixes included.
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
    std::string charset_;  // the name without iconv's suffixes: what the descriptors open
};

}  // namespace mxa

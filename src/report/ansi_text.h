// Labels of the configuration-image report in the system ANSI code page (code page 936
// unless configured otherwise): the std-only code page with a cache, so the printers stay
// free of Qt.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ansi_codepage.h"

namespace mxa::report {

class AnsiText {
public:
    // iconv's name of the code page ("CP936"); throws Error when iconv does not know it or
    // it does not keep ASCII as its own bytes.
    explicit AnsiText(std::string code_page) : cp_(std::move(code_page)) {}

    const AnsiCodePage& code_page() const { return cp_; }

    // The UTF-8 text in the code page; a character the code page cannot hold becomes "?".
    // Text in ASCII is returned as it is given (the code pages hold it unchanged); any
    // other is converted once, as labels repeat on every record, and held here.
    std::string_view encode(std::string_view utf8) const;

private:
    // Looked up by the text as it is given, without a copy of it.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    // The labels are string literals, handed over at the same address each time: a small
    // table by address finds their conversion without hashing the text. The text is still
    // compared, as a buffer can hold another text later.
    struct Recent {
        const char* at = nullptr;
        const std::string* utf8 = nullptr;  // the key in cache_
        std::string_view ansi;
    };
    static constexpr std::size_t kRecent = 64;

    AnsiCodePage cp_;
    mutable std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> cache_;
    mutable std::array<Recent, kRecent> recent_{};
};

}  // namespace mxa::report

// Labels of the configuration-image report in the system ANSI code page (code page 936
// unless configured otherwise): a small std-only iconv wrapper, so the printers stay free
// of Qt.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace mxa::report {

class AnsiText {
public:
    // iconv's name of the code page ("CP936"); throws Error when iconv does not know it.
    explicit AnsiText(std::string code_page);

    const std::string& code_page() const { return code_page_; }

    // The UTF-8 text in the code page; a character the code page cannot hold becomes "?".
    // Labels repeat on every record, so each text is converted once.
    const std::string& encode(std::string_view utf8) const;

private:
    std::string code_page_;
    mutable std::unordered_map<std::string, std::string> cache_;
};

}  // namespace mxa::report

// Text in the system ANSI code page (code page 936 unless configured otherwise): the
// device's text fields, the parameter files and the error log are written in it.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "wire/bytes.h"

namespace mxa {

class CodePage {
public:
    // The default code page, or the one named by the environment variable MXA4500_CODEPAGE.
    static std::string configured_name();

    explicit CodePage(std::string iconv_name = configured_name());

    const std::string& name() const { return name_; }

    // Every character converted; nothing when one cannot be held by the code page.
    std::optional<wire::Bytes> encode(const QString& text) const;
    // As encode, with "?" in place of a character the code page cannot hold.
    wire::Bytes encode_lossy(const QString& text) const;
    // A byte sequence the code page does not know becomes U+FFFD, one per bad byte.
    QString decode(wire::ByteView bytes) const;

    std::string to_ansi_string(const QString& text) const {
        const auto b = encode_lossy(text);
        return std::string(b.begin(), b.end());
    }

private:
    std::string name_;
};

}  // namespace mxa

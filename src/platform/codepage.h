// Text in the system ANSI code page (code page 936 unless configured otherwise): the
// device's text fields, the parameter files and the error log are written in it. The Qt
// face of AnsiCodePage.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/ansi_codepage.h"
#include "wire/bytes.h"

namespace mxa {

class CodePage {
public:
    // The default code page, or the one named by the environment variable MXA4500_CODEPAGE.
    static std::string configured_name() { return configured_code_page_name(); }

    // Throws CodePageRefused (an Error) when iconv does not know the code page or it does
    // not keep ASCII as its own bytes (see AnsiCodePage).
    explicit CodePage(std::string iconv_name = configured_name()) : ansi_(std::move(iconv_name)) {}

    const std::string& name() const { return ansi_.name(); }
    const AnsiCodePage& ansi() const { return ansi_; }

    // Every character converted; nothing when one cannot be held by the code page.
    std::optional<wire::Bytes> encode(const QString& text) const;
    // As encode, with "?" in place of a character the code page cannot hold.
    wire::Bytes encode_lossy(const QString& text) const;
    // A byte sequence the code page does not know becomes U+FFFD, one per bad byte.
    QString decode(wire::ByteView bytes) const;

    std::string to_ansi_string(const QString& text) const { return ansi_.encode_lossy(text.toStdString()); }

private:
    AnsiCodePage ansi_;
};

}  // namespace mxa

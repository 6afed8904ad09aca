/*
 * Converts between QString and the code page through AnsiCodePage: text goes in as UTF-8 from
 * toStdString, and decoded UTF-8 comes back through fromStdString.
 */
#include "platform/codepage.h"

namespace mxa {

namespace {
wire::Bytes bytes_of(const std::string& s) { return wire::Bytes(s.begin(), s.end()); }
}  // namespace

std::optional<wire::Bytes> CodePage::encode(const QString& text) const {
    const std::optional<std::string> b = ansi_.encode(text.toStdString());
    if (!b) return std::nullopt;
    return bytes_of(*b);
}

// Shares to_ansi_string, so each character the code page lacks becomes "?".
wire::Bytes CodePage::encode_lossy(const QString& text) const { return bytes_of(to_ansi_string(text)); }

QString CodePage::decode(wire::ByteView bytes) const {
    return QString::fromStdString(
        ansi_.decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

}  // namespace mxa

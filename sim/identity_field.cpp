#include "sim/identity_field.h"

#include <iconv.h>

#include <cstdlib>

namespace mxa::sim {

std::string identity_codepage() {
    const char* env = std::getenv("MXA4500_CODEPAGE");
    return (env && *env) ? std::string(env) : std::string("CP936");
}

std::optional<IdentityField> identity_field(const QString& text, uint8_t fill, const std::string& codepage) {
    const iconv_t cd = ::iconv_open(codepage.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    QByteArray utf8 = text.toUtf8();
    char* src = utf8.data();
    size_t src_left = static_cast<size_t>(utf8.size());
    // One byte more than the field: a text that fills it exactly converts whole, a longer
    // one stops with E2BIG and is refused.
    char out[sizeof(IdentityField) + 1];
    char* dst = out;
    size_t dst_left = sizeof out;
    const size_t rc = ::iconv(cd, &src, &src_left, &dst, &dst_left);
    ::iconv_close(cd);
    if (rc == static_cast<size_t>(-1) || src_left != 0) return std::nullopt;
    const size_t n = static_cast<size_t>(dst - out);
    if (n > sizeof(IdentityField)) return std::nullopt;
    IdentityField field;
    field.fill(fill);
    std::copy(out, out + n, field.begin());
    return field;
}

}  // namespace mxa::sim

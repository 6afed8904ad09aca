#include "calib/box_number.h"

#include "wire/error.h"
#include "wire/number_text.h"

namespace mxa {

int16_t leading_int16(const QString& text) {
    // Refused is exactly what the lenient reading finds no number in: the check and the
    // reading are one rule, so no text is ever sent as 0 for want of a number.
    const std::string s = text.toStdString();
    if (!starts_with_number(s)) throw Error::type_mismatch();
    const int32_t v = read_lenient(s);
    if (v < -32768 || v > 32767) throw Error::overflow();
    return static_cast<int16_t>(v);
}

}  // namespace mxa

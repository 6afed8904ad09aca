/*
 * Turns a PD_Tag text into the 32 bytes the device stores: encoded through the application's code
 * page, refused with a message if unconvertible, padded with the caller's byte.
 */
#include "params/identity_text.h"

#include "core/app.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "wire/error.h"

namespace mxa {

std::optional<std::array<uint8_t, 32>> pd_tag_bytes(App& app, const QString& text, uint8_t pad) {
    const auto bytes = app.cp.encode(text);
    if (!bytes) {
        // Never written as "?": the device would keep a tag nobody typed.
        app.dialogs.MsgBox(QStringLiteral("PD_Tag中含有无法转换的字符，不能写入！"), MsgButtons::Ok, MsgIcon::Exclamation,
                           app.title);
        return std::nullopt;
    }
    if (bytes->size() > 32) throw Error::short_buffer("PD_Tag of " + std::to_string(bytes->size()) + " bytes");
    std::array<uint8_t, 32> out;
    // Filling first and copying over it leaves each byte past the encoded text as pad; a 32-byte
    // encoding gets none.
    out.fill(pad);
    std::copy(bytes->begin(), bytes->end(), out.begin());
    return out;
}

}  // namespace mxa

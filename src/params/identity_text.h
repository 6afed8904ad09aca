// The PD_Tag as the device stores it: 32 bytes in the ANSI code page, ASCII as one byte
// and every other character with its true code-page length, padded to 32 bytes.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace mxa {

class App;

// The 32 bytes of a PD_Tag padded with pad. A character the code page cannot hold is
// refused with a message (nothing); a text needing more than 32 bytes throws Error.
std::optional<std::array<uint8_t, 32>> pd_tag_bytes(App& app, const QString& text, uint8_t pad);

}  // namespace mxa

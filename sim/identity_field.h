// The device's 32-byte identity texts (DeviceID, PD_Tag) as it stores and announces them:
// bytes in the code page the tool reads them in, the rest of the field filled.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace mxa::sim {

using IdentityField = std::array<uint8_t, 32>;

// The tool's code page: MXA4500_CODEPAGE when set (the tool reads the same variable),
// else CP936.
std::string identity_codepage();

// text in the code page, padded with fill; nothing when a character has no place in the
// code page or the bytes do not fit the field.
std::optional<IdentityField> identity_field(const QString& text, uint8_t fill,
                                            const std::string& codepage = identity_codepage());

}  // namespace mxa::sim

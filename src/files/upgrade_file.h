// The firmware file of an upgrade: read whole and cut into 512-byte blocks, the last one
// padded with 0xFF. Its contents are never examined. Pure C++ (std only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "wire/bytes.h"

namespace mxa {

// The block count travels as a signed 16-bit number: at most 32767 blocks.
inline constexpr size_t kMaxUpgradeBlocks = 32767;
inline constexpr uintmax_t kMaxUpgradeFileBytes = kMaxUpgradeBlocks * 512;  // 16,776,704

// The blocks of a firmware image; nothing for an empty image or one of more than
// kMaxUpgradeBlocks blocks.
std::optional<std::vector<wire::Bytes>> cut_upgrade_blocks(wire::ByteView image);

// Reads the file and cuts it; nothing when it cannot be read, is empty or too long.
// The length is checked before anything is read, so a huge file costs no memory.
std::optional<std::vector<wire::Bytes>> read_upgrade_blocks(const std::filesystem::path& path);

}  // namespace mxa

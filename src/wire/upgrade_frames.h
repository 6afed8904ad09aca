// The firmware upgrade on the wire: the start, block-count and block requests of the
// serial link (function codes 0x2D, 0x2E, 0x2F) and the payloads of the Ethernet link's
// writes to 10003/0, 10003/1 and 10003/2.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa::wire {

inline constexpr size_t kUpgradeBlockSize = 512;
inline constexpr uint8_t kFcUpgradeStart = 0x2D;
inline constexpr uint8_t kFcUpgradeSize = 0x2E;
inline constexpr uint8_t kFcUpgradeBlock = 0x2F;
inline constexpr size_t kUpgradeBlockFrame = kUpgradeBlockSize + 7;  // 519

// Ethernet payloads: the start carries one byte 0, the count n little-endian, a block its
// 512 bytes. A block of another length throws Error::short_buffer.
Bytes upgrade_start_payload();
Bytes upgrade_size_payload(uint16_t block_count);
Bytes upgrade_block_payload(ByteView block);

// Whole serial requests (markers and CRC included): 7, 9 and 519 bytes.
Bytes upgrade_start_frame();
Bytes upgrade_size_frame(uint16_t block_count);
Bytes upgrade_block_frame(ByteView block);

}  // namespace mxa::wire

// The Zigbee parameter block: 34 bytes, the same on both links and for read and write
// (serial frame bytes 3..36; network reply bytes 12..45; a network write carries it in a
// 42-byte payload whose last 8 bytes are zero). Also the serial link-test result.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa::wire {

inline constexpr size_t kZigbeeBlockLength = 34;
inline constexpr size_t kZigbeeNetWriteLength = 42;

// The Zigbee parameter set as the device holds it, in block order.
struct ZigbeeParamBlock {
    uint8_t ZigbeeRole = 0;      // 0 coordinator, 1 router, 2 end device
    uint8_t ZigbeeNetType = 0;   // 0 star, 1..4 chain 1..4, 5 mesh
    uint16_t ZigbeeDeviceNo = 0;
    uint32_t ZigbeeChannelMask = 0;  // bit 11 + i: radio channel 11 + i
    std::array<uint8_t, 8> ZigbeeMac{};
    std::array<uint8_t, 8> ZigbeeExtPanId{};
    uint8_t ZigbeeEnable = 0;
    uint8_t ZigbeeChainAddr = 0;
    uint16_t ZigbeeReadInterval = 0;
    uint16_t ZigbeeWriteInterval = 0;
    uint16_t ZigbeeMaxWait = 0;
    uint16_t ZigbeeSelfCheckTime = 0;

    bool operator==(const ZigbeeParamBlock&) const = default;
};

Bytes encode_zigbee_block(const ZigbeeParamBlock& block);
// The network write payload: the block, then 8 zero bytes.
Bytes encode_zigbee_net_write(const ZigbeeParamBlock& block);
// Reads the first 34 bytes; a shorter payload throws Error::short_buffer before any field
// is taken, so a cut reply never yields a half-filled set.
ZigbeeParamBlock decode_zigbee_block(ByteView payload);

// The serial link test's result: 0 passed, 1 device not online, 2 device not
// communicating, any other value another error. The device sends two bytes; only the
// first, the result, is read, so a payload of that one byte is enough.
inline constexpr size_t kZigbeeTestResultLength = 1;
uint8_t decode_zigbee_test(ByteView payload);

}  // namespace mxa::wire

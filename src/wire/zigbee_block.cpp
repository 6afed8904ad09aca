/*
 * Lays the Zigbee parameter set out at fixed byte offsets, multi-byte numbers little-endian, and
 * reads it back from the same offsets, so encoding then decoding gives an equal struct. The
 * encoder writes every one of the 34 bytes. The network write reuses the block and only pads it,
 * and the link-test decoder takes a single result byte.
 */
#include "wire/zigbee_block.h"

#include <algorithm>

namespace mxa::wire {

namespace {

// The 8-byte MAC fills bytes 8..15 and the extended PAN ID 16..23, so byte 24 follows directly.
constexpr size_t kMacOffset = 8;
constexpr size_t kExtPanOffset = 16;

}  // namespace

Bytes encode_zigbee_block(const ZigbeeParamBlock& b) {
    Bytes out(kZigbeeBlockLength, 0);
    put_u8(out, 0, b.ZigbeeRole);
    put_u8(out, 1, b.ZigbeeNetType);
    put_u16le(out, 2, b.ZigbeeDeviceNo);
    put_u32le(out, 4, b.ZigbeeChannelMask);
    std::copy(b.ZigbeeMac.begin(), b.ZigbeeMac.end(), out.begin() + kMacOffset);
    std::copy(b.ZigbeeExtPanId.begin(), b.ZigbeeExtPanId.end(), out.begin() + kExtPanOffset);
    put_u8(out, 24, b.ZigbeeEnable);
    put_u8(out, 25, b.ZigbeeChainAddr);
    put_u16le(out, 26, b.ZigbeeReadInterval);
    put_u16le(out, 28, b.ZigbeeWriteInterval);
    put_u16le(out, 30, b.ZigbeeMaxWait);
    put_u16le(out, 32, b.ZigbeeSelfCheckTime);
    return out;
}

Bytes encode_zigbee_net_write(const ZigbeeParamBlock& block) {
    Bytes out = encode_zigbee_block(block);
    // Grows 34 bytes to 42; resize fills the 8 new bytes with zero.
    out.resize(kZigbeeNetWriteLength, 0);
    return out;
}

ZigbeeParamBlock decode_zigbee_block(ByteView p) {
    need(p, 0, kZigbeeBlockLength);
    ZigbeeParamBlock b;
    b.ZigbeeRole = get_u8(p, 0);
    b.ZigbeeNetType = get_u8(p, 1);
    b.ZigbeeDeviceNo = get_u16le(p, 2);
    b.ZigbeeChannelMask = get_u32le(p, 4);
    // copy_n does no bounds check; the length check above is what keeps these reads inside the
    // payload.
    std::copy_n(p.begin() + kMacOffset, b.ZigbeeMac.size(), b.ZigbeeMac.begin());
    std::copy_n(p.begin() + kExtPanOffset, b.ZigbeeExtPanId.size(), b.ZigbeeExtPanId.begin());
    b.ZigbeeEnable = get_u8(p, 24);
    b.ZigbeeChainAddr = get_u8(p, 25);
    b.ZigbeeReadInterval = get_u16le(p, 26);
    b.ZigbeeWriteInterval = get_u16le(p, 28);
    b.ZigbeeMaxWait = get_u16le(p, 30);
    b.ZigbeeSelfCheckTime = get_u16le(p, 32);
    return b;
}

uint8_t decode_zigbee_test(ByteView payload) {
    need(payload, 0, kZigbeeTestResultLength);
    return payload[0];
}

}  // namespace mxa::wire

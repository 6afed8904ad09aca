// The Zigbee parameter block: the bytes of a known set, the network write's padding, and
// a cut block refused whole.
#include <gtest/gtest.h>

#include "wire/error.h"
#include "wire/zigbee_block.h"

namespace mxa::wire {
namespace {

// Role 0, type 0, device 4464, channel boxes 0 and 15, MAC box 0 "1", EXP box 7 "AB",
// enabled, chain 5, intervals 50, 100, 1000, 60000.
ZigbeeParamBlock sample() {
    ZigbeeParamBlock z;
    z.ZigbeeDeviceNo = 4464;
    z.ZigbeeChannelMask = (1u << 11) | (1u << 26);
    z.ZigbeeMac = {0x01, 0, 0, 0, 0, 0, 0, 0};
    z.ZigbeeExtPanId = {0, 0, 0, 0, 0, 0, 0, 0xAB};
    z.ZigbeeEnable = 1;
    z.ZigbeeChainAddr = 5;
    z.ZigbeeReadInterval = 50;
    z.ZigbeeWriteInterval = 100;
    z.ZigbeeMaxWait = 1000;
    z.ZigbeeSelfCheckTime = 60000;
    return z;
}

const Bytes kSampleBytes{
    0x00, 0x00,                                      // role, network type
    0x70, 0x11,                                      // device number 4464
    0x00, 0x08, 0x00, 0x04,                          // mask 0x04000800
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // MAC
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAB,  // extended PAN id
    0x01, 0x05,                                      // enable, chain address
    0x32, 0x00, 0x64, 0x00, 0xE8, 0x03, 0x60, 0xEA,  // 50, 100, 1000, 60000
};

TEST(ZigbeeBlock, KnownSetBytesOnBothLinks) {
    EXPECT_EQ(encode_zigbee_block(sample()), kSampleBytes);
    Bytes net = kSampleBytes;
    net.resize(42, 0);
    EXPECT_EQ(encode_zigbee_net_write(sample()), net);
    EXPECT_EQ(decode_zigbee_block(kSampleBytes), sample());
    // A reply longer than the block: only the block is read.
    EXPECT_EQ(decode_zigbee_block(net), sample());
}

TEST(ZigbeeBlock, EveryFieldAtItsOffset) {
    Bytes b(kZigbeeBlockLength);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(0xA0 + i);
    const ZigbeeParamBlock z = decode_zigbee_block(b);
    EXPECT_EQ(z.ZigbeeRole, 0xA0);
    EXPECT_EQ(z.ZigbeeNetType, 0xA1);
    EXPECT_EQ(z.ZigbeeDeviceNo, 0xA3A2);
    EXPECT_EQ(z.ZigbeeChannelMask, 0xA7A6A5A4u);
    EXPECT_EQ(z.ZigbeeMac[0], 0xA8);
    EXPECT_EQ(z.ZigbeeMac[7], 0xAF);
    EXPECT_EQ(z.ZigbeeExtPanId[0], 0xB0);
    EXPECT_EQ(z.ZigbeeExtPanId[7], 0xB7);
    EXPECT_EQ(z.ZigbeeEnable, 0xB8);
    EXPECT_EQ(z.ZigbeeChainAddr, 0xB9);
    EXPECT_EQ(z.ZigbeeReadInterval, 0xBBBA);
    EXPECT_EQ(z.ZigbeeWriteInterval, 0xBDBC);
    EXPECT_EQ(z.ZigbeeMaxWait, 0xBFBE);
    EXPECT_EQ(z.ZigbeeSelfCheckTime, 0xC1C0);
    EXPECT_EQ(encode_zigbee_block(z), b);
}

TEST(ZigbeeBlock, ShortPayloadsAreRefused) {
    EXPECT_THROW(decode_zigbee_block(Bytes(33, 0)), Error);
    EXPECT_THROW(decode_zigbee_block(Bytes{}), Error);
    EXPECT_THROW(decode_zigbee_test(Bytes{0}), Error);
    EXPECT_EQ(decode_zigbee_test(Bytes{7, 0}), 7);
}

}  // namespace
}  // namespace mxa::wire

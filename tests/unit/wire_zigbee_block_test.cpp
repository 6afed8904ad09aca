// The Zigbee parameter block: the bytes of a known set, the network write's padding, and
// a cut block refused whole.
#include <gtest/gtest.h>

#include "support/zigbee_sample.h"
#include "wire/error.h"
#include "wire/zigbee_block.h"

namespace mxa::wire {
namespace {

ZigbeeParamBlock sample() { return test::zigbee_sample(); }
const Bytes& kSampleBytes = test::kZigbeeSampleBytes;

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
    // The test result reads its first byte only.
    EXPECT_THROW(decode_zigbee_test(Bytes{}), Error);
    EXPECT_EQ(decode_zigbee_test(Bytes{7}), 7);
    EXPECT_EQ(decode_zigbee_test(Bytes{7, 0}), 7);
}

}  // namespace
}  // namespace mxa::wire

/*
 * Checks decoding and encoding of fixed-length calibration blocks. These are eight-channel arrays
 * of signed 32-bit, signed 16-bit and float values, a block of raw AO values with address, battery
 * and DI/DO masks, an AI alarm block led by a mask byte, and an AI limits block without one. All
 * fields are little-endian at fixed offsets; reserved bytes are ignored when read and zero when
 * written. Each decoder throws Error for input shorter than its full layout. decode_i16_channels
 * can also be given a shorter required length for the values-only read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "wire/calib_blocks.h"
#include "wire/error.h"

namespace mxa::wire {
namespace {

TEST(CalibBlocks, ChannelValuesAreSignedLittleEndianAtTheirOffsets) {
    // 0xEE marks bytes outside the values, so a decoder that read them would change a result.
    Bytes points(kI32ChannelBlockLength, 0xEE);  // reserved bytes: never read
    for (size_t i = 0; i < 32; ++i) points[i] = static_cast<uint8_t>(i);
    // Channel n sits at bytes 4n to 4n+3, low byte first. Bytes 0..3 give 0x03020100, and the
    // all-0xFF bytes 12..15 give -1.
    points[12] = points[13] = points[14] = points[15] = 0xFF;  // channel 3
    const I32Channels p = decode_i32_channels(points);
    EXPECT_EQ(p[0], 0x03020100);
    EXPECT_EQ(p[3], -1);
    EXPECT_EQ(p[7], 0x1F1E1D1C);

    Bytes linear(kI16ChannelBlockLength, 0xEE);
    for (size_t i = 0; i < 16; ++i) linear[i] = 0;
    // Channel n of the 16-bit block sits at bytes 2n and 2n+1. 00 80 reads as -32768 because the
    // value is signed, and B8 0B is 0x0BB8, which is 3000.
    linear[2] = 0x00, linear[3] = 0x80;  // channel 1
    linear[4] = 0xFF, linear[5] = 0xFF;  // channel 2
    linear[6] = 0xB8, linear[7] = 0x0B;  // channel 3: 3000
    const I16Channels l = decode_i16_channels(linear);
    EXPECT_EQ(l[1], -32768);
    EXPECT_EQ(l[2], -1);
    EXPECT_EQ(l[3], 3000);

    // Writes carry zero in the reserved bytes.
    const Bytes written = encode_i32_channels({100, 200, 12, 14, -7, 0, 0, 2147483647});
    // The eight values fill bytes 0..31, with -7 as F9 FF FF FF. The twelve reserved bytes after
    // them are zero.
    const Bytes expected{100, 0, 0, 0, 200, 0, 0, 0, 12, 0, 0, 0, 14, 0, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,
                         0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(encode_i16_channels({-32768, 32767, 0, 0, 0, 0, 0, 0}),
              (Bytes{0x00, 0x80, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const F32Channels volts{3.3f, -1.5f, 0, 0, 0, 0, 0, 1e7f};
    EXPECT_EQ(decode_f32_channels(encode_f32_channels(volts)), volts);
}

// Bytes 0-1 are unread. Eight unsigned 16-bit AO values start at byte 2, so ao_raw[7] at bytes
// 16-17 stays 0x8000. Then come the hard address at byte 18, the battery at byte 19, the DI mask
// at 20-21 and the DO mask at 22-23.
TEST(CalibBlocks, AoDiDoAndAlarmBlocksRoundTripTheirLayouts) {
    Bytes io(kAoDiDoBlockLength, 0);
    io[0] = io[1] = 0x77;  // not read
    io[2] = 0x66, io[3] = 0x66;
    io[16] = 0x00, io[17] = 0x80;
    io[18] = 255, io[19] = 36;
    io[20] = 0x00, io[21] = 0x80;
    io[22] = 0x01, io[23] = 0x00;
    const AoDiDoBlock block = decode_aodido(io);
    EXPECT_EQ(block.ao_raw[0], 0x6666);
    EXPECT_EQ(block.ao_raw[7], 0x8000);
    EXPECT_EQ(block.hard_addr, 255);
    EXPECT_EQ(block.battery_tenths, 36);
    EXPECT_EQ(block.di_mask, 0x8000);
    EXPECT_EQ(block.do_mask, 0x0001);
    // encode_aodido writes zeros where decode skipped, so the unread bytes are zeroed before
    // comparing.
    io[0] = io[1] = 0;
    EXPECT_EQ(encode_aodido(block), io);

    // Mask 0x05, upper limit of channel 0 = -100.
    Bytes alarm(kAiAlarmBlockLength, 0);
    alarm[0] = 0x05;
    // Upper limits are signed 16-bit values from byte 1, and lower limits follow from byte 17, so
    // down[7] is at bytes 31-32. 9C FF is -100.
    alarm[1] = 0x9C, alarm[2] = 0xFF;
    alarm[31] = 0xE8, alarm[32] = 0x03;  // lower limit of channel 7: 1000
    const AiAlarmBlock a = decode_ai_alarm(alarm);
    EXPECT_EQ(a.mask, 0x05);
    EXPECT_EQ(a.up[0], -100);
    EXPECT_EQ(a.down[7], 1000);
    EXPECT_EQ(encode_ai_alarm(a), alarm);

    // The write block has no mask: channel 0 begins at offset 0.
    AiLimits limits;
    limits.up[0] = 1000;
    limits.down[0] = -50;
    const Bytes w = encode_ai_limits(limits);
    ASSERT_EQ(w.size(), kAiLimitsBlockLength);
    // Unlike the alarm block, the limits block pairs each channel's two limits. up[0] = 1000 sits
    // at bytes 0-1, then down[0] = -50 as CE FF at bytes 2-3.
    EXPECT_EQ(Bytes(w.begin(), w.begin() + 4), (Bytes{0xE8, 0x03, 0xCE, 0xFF}));
    EXPECT_EQ(decode_ai_limits(w), limits);
}

TEST(CalibBlocks, ABlockShorterThanItsLayoutIsRefusedWhole) {
    const std::vector<std::pair<const char*, std::function<void(ByteView)>>> decoders{
        {"points", [](ByteView b) { decode_i32_channels(b); }},
        {"linear", [](ByteView b) { decode_i16_channels(b); }},
        {"volts", [](ByteView b) { decode_f32_channels(b); }},
        {"aodido", [](ByteView b) { decode_aodido(b); }},
        {"alarm", [](ByteView b) { decode_ai_alarm(b); }},
        {"limits", [](ByteView b) { decode_ai_limits(b); }},
    };
    const size_t lengths[] = {kI32ChannelBlockLength, kI16ChannelBlockLength, kF32ChannelBlockLength,
                              kAoDiDoBlockLength,     kAiAlarmBlockLength,    kAiLimitsBlockLength};
    for (size_t k = 0; k < decoders.size(); ++k) {
        SCOPED_TRACE(decoders[k].first);
        const Bytes whole(lengths[k], 0);
        EXPECT_NO_THROW(decoders[k].second(whole));
        // Even one byte short: the reserved tail counts, although it is never read.
        EXPECT_THROW(decoders[k].second(ByteView(whole).first(lengths[k] - 1)), Error);
        EXPECT_THROW(decoders[k].second(ByteView()), Error);
    }
    // The Ethernet read of the engineering calibration values carries the values only.
    EXPECT_NO_THROW(decode_i16_channels(Bytes(kI16ChannelValuesLength, 0), kI16ChannelValuesLength));
    EXPECT_THROW(decode_i16_channels(Bytes(kI16ChannelValuesLength - 1, 0), kI16ChannelValuesLength), Error);
}

}  // namespace
}  // namespace mxa::wire

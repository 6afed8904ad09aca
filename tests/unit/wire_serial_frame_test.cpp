// The serial frame: CRC, request building, the receive checks and the CRC range.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "wire/error.h"
#include "wire/serial_frame.h"

namespace {

using mxa::wire::Bytes;
using mxa::wire::ByteView;
using mxa::wire::FrameCheck;

Bytes ascii(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A reply as the device sends it: fc, payload filled with a pattern, markers and CRC.
Bytes reply(uint8_t fc, size_t length) {
    Bytes payload(length - mxa::wire::kMinFrame);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 37 + 11);
    return mxa::wire::make_frame(fc, payload);
}

TEST(Crc16, KnownValues) {
    struct Case {
        Bytes data;
        uint16_t crc;
    };
    const Case cases[] = {
        {ascii("123456789"), 0x4B37},                // the CRC-16/MODBUS check value
        {{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}, 0xCDC5},
        {{}, 0xFFFF},                                // nothing fed: the start value
        {{0xFF, 0xFF}, 0x0000},                      // the start value's own CRC: residue 0
    };
    for (const auto& c : cases) EXPECT_EQ(mxa::wire::crc16(c.data), c.crc) << ::testing::PrintToString(c.data);
}

TEST(MakeFrame, BuildsRequestsByteForByte) {
    struct Case {
        uint8_t fc;
        Bytes payload;
        Bytes frame;
    };
    const Case cases[] = {
        {0x01, {}, {0x55, 0x55, 0x01, 0x7E, 0x80, 0xAA, 0xAA}},
        {0x37, {}, {0x55, 0x55, 0x37, 0xFE, 0x96, 0xAA, 0xAA}},
        {0x38, {0x55, 0xAA, 0x01}, {0x55, 0x55, 0x38, 0x55, 0xAA, 0x01, 0xA2, 0x34, 0xAA, 0xAA}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fc " << int(c.fc));
        const Bytes frame = mxa::wire::make_frame(c.fc, c.payload);
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(mxa::wire::check_reply(frame), FrameCheck::Ok);
        const ByteView payload = mxa::wire::frame_payload(frame);
        EXPECT_EQ(Bytes(payload.begin(), payload.end()), c.payload);
    }
}

TEST(MakeFrame, LongestFrameCarriesItsCrcLowByteFirst) {
    const Bytes frame = reply(0x3C, mxa::wire::kMaxFrame);
    ASSERT_EQ(frame.size(), 519u);
    const uint16_t crc = mxa::wire::crc16(ByteView(frame).subspan(2, 513));  // bytes 2..514
    EXPECT_EQ(frame[515], crc & 0xFF);
    EXPECT_EQ(frame[516], crc >> 8);
    EXPECT_EQ(frame[517], 0xAA);
    EXPECT_EQ(frame[518], 0xAA);
    EXPECT_EQ(mxa::wire::check_reply(frame), FrameCheck::Ok);
    EXPECT_EQ(mxa::wire::frame_payload(frame).size(), 512u);
}

TEST(MakeFrame, CompleteFrameRefusesBuffersShorterThanARequest) {
    Bytes six(6, 0);
    EXPECT_THROW(mxa::wire::complete_frame(six), mxa::Error);
    EXPECT_EQ(six, Bytes(6, 0));
}

// Every byte the CRC covers (fc, payload, the CRC itself) turns a good reply into
// BadCrc; the four marker bytes are outside the CRC and give BadMarkers.
TEST(CheckReply, EachCorruptedByteIsReportedByTheRightCheck) {
    for (size_t length : {size_t{7}, size_t{10}, size_t{111}, mxa::wire::kMaxFrame}) {
        const Bytes good = reply(0x21, length);
        ASSERT_EQ(mxa::wire::check_reply(good), FrameCheck::Ok) << length;
        for (size_t i = 0; i < length; ++i) {
            Bytes bad = good;
            bad[i] ^= 0x01;
            const bool marker = i < 2 || i >= length - 2;
            EXPECT_EQ(mxa::wire::check_reply(bad), marker ? FrameCheck::BadMarkers : FrameCheck::BadCrc)
                << "length " << length << ", byte " << i;
        }
    }
}

TEST(CheckReply, ShortAndTruncatedReplies) {
    const Bytes good = reply(0x21, 111);
    struct Case {
        Bytes frame;
        FrameCheck expected;
    };
    const Case cases[] = {
        {{}, FrameCheck::TooShort},
        {{0x55}, FrameCheck::TooShort},
        {{0x55, 0x55}, FrameCheck::TooShort},
        {{0x55, 0x55, 0x01}, FrameCheck::BadCrc},
        {Bytes(good.begin(), good.end() - 1), FrameCheck::BadCrc},  // last marker lost
        {Bytes(good.begin() + 1, good.end()), FrameCheck::BadCrc},  // first marker lost
    };
    for (const auto& c : cases)
        EXPECT_EQ(mxa::wire::check_reply(c.frame), c.expected) << ::testing::PrintToString(c.frame);

    // Right CRC, wrong trailer: the markers are checked after the CRC.
    Bytes trailer = good;
    trailer[109] = 0x55;
    trailer[110] = 0x55;
    EXPECT_EQ(mxa::wire::check_reply(trailer), FrameCheck::BadMarkers);
}

TEST(CrcOverFrame, ReceivedFrameWithTwoExtraGivesZero) {
    for (size_t length : {size_t{7}, size_t{10}, size_t{111}, mxa::wire::kMaxFrame}) {
        const Bytes frame = reply(0x05, length);
        EXPECT_EQ(mxa::wire::crc_over_frame(frame, length + 2), 0) << length;
        // Over the frame's own length the range stops before the CRC: the stored value.
        EXPECT_EQ(mxa::wire::crc_over_frame(frame, length), frame[length - 4] | frame[length - 3] << 8) << length;
    }
}

// The range is buf[2 .. frame_len - 5]: a frame_len up to buf.size() + 4 is in range,
// anything past it throws instead of reading beyond the buffer.
TEST(CrcOverFrame, RangePastTheBufferThrows) {
    constexpr size_t kMax = std::numeric_limits<size_t>::max();
    struct Case {
        size_t buf_size;
        size_t frame_len;
        bool throws;
    };
    const Case cases[] = {
        {10, 14, false}, {10, 15, true}, {0, 7, true},   {2, 7, true},   {3, 7, false},
        {0, 6, false},   {10, kMax, true}, {10, kMax - 3, true}, {1, 1000, true},
    };
    for (const auto& c : cases) {
        const Bytes buf(c.buf_size, 0x5A);
        SCOPED_TRACE(::testing::Message() << "buffer " << c.buf_size << ", frame_len " << c.frame_len);
        if (c.throws) {
            EXPECT_THROW(mxa::wire::crc_over_frame(buf, c.frame_len), mxa::Error);
        } else {
            EXPECT_NO_THROW(mxa::wire::crc_over_frame(buf, c.frame_len));
        }
    }
}

TEST(FramePayload, EmptyBelowARequestsLength) {
    for (size_t n = 0; n < mxa::wire::kMinFrame; ++n)
        EXPECT_TRUE(mxa::wire::frame_payload(Bytes(n, 0x55)).empty()) << n;
}

}  // namespace

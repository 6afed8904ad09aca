// The simulated device's AI channel and I/O records: what a write on either link changes
// is what a read on either link returns, and the live values move with each read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "sim/net_replies.h"
#include "sim/serial_replies.h"
#include "wire/calib_blocks.h"
#include "wire/net_frame.h"
#include "wire/serial_frame.h"

namespace mxa::sim {
namespace {

using wire::Bytes;

// Sends a serial frame with this code and payload and returns the reply's payload. An unanswered
// request records a failure and yields empty bytes, so the caller's comparison fails too.
Bytes serial_payload(DeviceState& s, uint8_t fc, const Bytes& payload = {}) {
    const std::optional<Bytes> reply = serial_reply(s, wire::make_frame(fc, payload));
    EXPECT_TRUE(reply);
    return reply ? Bytes(wire::frame_payload(*reply).begin(), wire::frame_payload(*reply).end()) : Bytes{};
}

// Reads index 10003 at this sub-index, offset 0, and drops the 12 bytes before the payload; a
// shorter reply yields empty bytes.
Bytes net_payload(DeviceState& s, uint16_t sub) {
    const std::optional<Bytes> reply = net_reply(s, wire::make_read_request(1, 10003, sub, 0));
    EXPECT_TRUE(reply);
    return reply && reply->size() >= 12 ? Bytes(reply->begin() + 12, reply->end()) : Bytes{};
}

TEST(SimCalib, WritesOnOneLinkAreReadOnTheOther) {
    DeviceState s;
    // The last channel holds the int32 maximum, so the full range passes through both encodings.
    const wire::I32Channels zero{1, -2, 3, -4, 5, -6, 7, 2147483647};
    // A serial write is answered with its own block and kept.
    EXPECT_EQ(serial_payload(s, 0x06, wire::encode_i32_channels(zero)), wire::encode_i32_channels(zero));
    EXPECT_EQ(wire::decode_i32_channels(net_payload(s, 2)), zero);
    EXPECT_EQ(wire::decode_i32_channels(serial_payload(s, 0x02)), zero);

    const wire::I32Channels full{9, 9, 9, 9, 9, 9, 9, -9};
    // A network write is acknowledged with an empty success reply carrying its sequence number.
    EXPECT_EQ(net_reply(s, wire::make_write_request(2, 10003, 7, 0, wire::encode_i32_channels(full))),
              wire::make_reply(wire::kNetSvcWrite, true, 2, {}));
    EXPECT_EQ(wire::decode_i32_channels(serial_payload(s, 0x03)), full);

    const wire::I16Channels prj{-32768, 32767, 0, 1, 2, 3, 4, 5};
    serial_payload(s, 0x11, wire::encode_i16_channels(prj));
    EXPECT_EQ(wire::decode_i16_channels(net_payload(s, 4), wire::kI16ChannelValuesLength), prj);

    wire::AiLimits limits;
    limits.up[0] = 1000;
    limits.down[0] = -50;
    net_reply(s, wire::make_write_request(3, 10003, 26, 0, wire::encode_ai_limits(limits)));
    // The mask is set straight in the state; the serial alarm read must report it next to the
    // limits written over the network.
    s.calib.alarms.mask = 0x05;
    const wire::AiAlarmBlock alarm = wire::decode_ai_alarm(serial_payload(s, 0x32));
    EXPECT_EQ(alarm.mask, 0x05);
    EXPECT_EQ(alarm.up, limits.up);
    EXPECT_EQ(alarm.down, limits.down);
    // One limit is changed and written over serial, then read back over the network at sub 20.
    limits.up[7] = -1;
    serial_payload(s, 0x33, wire::encode_ai_limits(limits));
    EXPECT_EQ(wire::decode_ai_alarm(net_payload(s, 20)).up[7], -1);

    // The I/O record is set in the state and must read the same on both links.
    s.calib.io.di_mask = 0x8001;
    EXPECT_EQ(wire::decode_aodido(serial_payload(s, 0x0D)), s.calib.io);
    EXPECT_EQ(wire::decode_aodido(net_payload(s, 13)), s.calib.io);

    // A test's own bytes for a read still win over the record.
    s.reply_payloads[0x02] = Bytes(44, 0xAB);
    EXPECT_EQ(serial_payload(s, 0x02), Bytes(44, 0xAB));
}

TEST(SimCalib, LiveValuesMoveAroundTheirBaseWithEachRead) {
    DeviceState s;
    std::set<int32_t> raw;
    std::set<int16_t> linear;
    // Eight reads per link. Each value must stay within wobble of its base, and more than two
    // distinct values must appear, which shows they move between reads.
    for (int k = 0; k < 8; ++k) {
        const wire::I32Channels r = wire::decode_i32_channels(serial_payload(s, 0x08));
        const wire::I16Channels l = wire::decode_i16_channels(net_payload(s, 9));
        EXPECT_LE(std::abs(r[0] - s.calib.raw_codes[0]), s.calib.wobble);
        EXPECT_LE(std::abs(l[3] - s.calib.linear[3]), s.calib.wobble);
        raw.insert(r[0]);
        linear.insert(l[3]);
    }
    EXPECT_GT(raw.size(), 2u);
    EXPECT_GT(linear.size(), 2u);

    // With wobble at zero, two reads in a row return the base exactly.
    s.calib.wobble = 0;
    s.calib.linear[1] = 1999;
    EXPECT_EQ(wire::decode_i16_channels(serial_payload(s, 0x09))[1], 1999);
    EXPECT_EQ(wire::decode_i16_channels(serial_payload(s, 0x09))[1], 1999);
}

}  // namespace
}  // namespace mxa::sim

// No Qt objects are used here, so a plain gtest main is enough.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

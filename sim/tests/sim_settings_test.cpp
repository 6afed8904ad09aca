// The simulated device's settings: identity, MAC, gateway, AO types, AQ-to-DQ mask, clock
// with its weekday and the saved parameters. A write on either link is what a read on
// either link returns; the announcement carries the PD_Tag written last.
#include <gtest/gtest.h>

#include "sim/net_replies.h"
#include "sim/serial_replies.h"
#include "sim/settings_records.h"
#include "wire/net_frame.h"
#include "wire/serial_frame.h"

namespace mxa::sim {
namespace {

using wire::Bytes;

// Checks that the simulated device keeps one copy of each setting, so a write on the serial link
// or the network link is read back the same on both. The helpers strip the framing: serial keeps
// the frame payload, net_read drops the 12-byte reply header, and net_write reports only whether
// the reply header is positive. Each test builds its own DeviceState, so nothing carries over
// between tests. Inside a test the calls run in order on that one state, and later checks depend
// on earlier writes.
Bytes serial(DeviceState& s, uint8_t fc, const Bytes& payload = {}) {
    const std::optional<Bytes> reply = serial_reply(s, wire::make_frame(fc, payload));
    EXPECT_TRUE(reply) << int(fc);
    return reply ? Bytes(wire::frame_payload(*reply).begin(), wire::frame_payload(*reply).end()) : Bytes{};
}

// Sends read request id 1 at offset 0. Gives an empty result when there is no reply or the reply
// is shorter than its header, and the failed expectation names index/sub.
Bytes net_read(DeviceState& s, uint16_t index, uint16_t sub) {
    const std::optional<Bytes> reply = net_reply(s, wire::make_read_request(1, index, sub, 0));
    EXPECT_TRUE(reply) << index << "/" << sub;
    return reply && reply->size() >= 12 ? Bytes(reply->begin() + 12, reply->end()) : Bytes{};
}

// Returns false rather than failing the test when there is no reply, so callers decide what a
// missing or negative answer means.
bool net_write(DeviceState& s, uint16_t index, uint16_t sub, const Bytes& payload) {
    const std::optional<Bytes> reply = net_reply(s, wire::make_write_request(2, index, sub, 0, payload));
    return reply && wire::parse_reply_header(*reply).positive;
}

TEST(SimSettings, AWriteOnEitherLinkIsReadOnBoth) {
    DeviceState s;
    struct Case {
        const char* name;
        uint8_t write_fc, read_fc;
        uint16_t index, write_sub, read_sub;
        Bytes first, second;
        size_t echo;  // payload bytes of the serial write's reply
    };
    // Write and read sub-indexes differ per setting. For the MAC, for example, the network writes
    // at 19 and reads at 16.
    const Case cases[] = {
        {"MAC", 0x24, 0x25, 10003, 19, 16, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, 6},
        {"AO types", 0x26, 0x27, 10003, 20, 17, {0, 1, 2, 3, 4, 5, 6, 0}, {6, 6, 6, 6, 1, 1, 1, 1}, 8},
        {"AQ-to-DQ mask", 0x29, 0x2A, 10003, 21, 19, {0x81}, {0x42}, 1},
        {"gateway", 0x4E, 0x4D, 14000, 7, 5, {10, 0, 0, 254, 255, 255, 0, 0}, {192, 168, 9, 1, 255, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The serial write's reply payload is the first `echo` bytes of what was written. The
        // gateway's echo of 0 expects an empty payload.
        EXPECT_EQ(serial(s, c.write_fc, c.first), Bytes(c.first.begin(), c.first.begin() + c.echo));
        EXPECT_EQ(serial(s, c.read_fc), c.first);
        EXPECT_EQ(net_read(s, c.index, c.read_sub), c.first);
        // The second value goes in over the network and must show on both links. The earlier
        // checks cover the serial-to-network direction.
        EXPECT_TRUE(net_write(s, c.index, c.write_sub, c.second));
        EXPECT_EQ(serial(s, c.read_fc), c.second);
        EXPECT_EQ(net_read(s, c.index, c.read_sub), c.second);
    }
}

TEST(SimSettings, TheClockKeepsOneWeekdayForBothLinks) {
    DeviceState s;
    EXPECT_EQ(clock_of(s), (wire::ClockBlock{2024, 6, 15, 12, 0, 0, 6}));
    EXPECT_EQ(sm_weekday_of(s), 6);
    // Seven date-and-time bytes followed by weekday byte 7. The serial write echoes all eight.
    const Bytes serial_clock{0xE8, 0x07, 6, 2, 10, 30, 0, 7};
    EXPECT_EQ(serial(s, 0x14, serial_clock), serial_clock);
    EXPECT_EQ(serial(s, 0x13), serial_clock);
    // The network clock read stops before the weekday. The weekday is read from the SM record at
    // 107/0.
    EXPECT_EQ(net_read(s, 10003, 5), Bytes(serial_clock.begin(), serial_clock.begin() + 7));
    EXPECT_EQ(wire::decode_sm_weekday(net_read(s, 107, 0)), 7);
    // The network writes date and time and the weekday apart.
    EXPECT_TRUE(net_write(s, 10003, 9, {0xE9, 0x07, 1, 1, 0, 0, 1}));
    // A 7-byte network date write leaves the weekday at 7 from the serial write.
    EXPECT_EQ(serial(s, 0x13), (Bytes{0xE9, 0x07, 1, 1, 0, 0, 1, 7}));
    // Weekday 3 written to 107/59 shows as serial byte 7 and in the SM record, so both links share
    // it.
    EXPECT_TRUE(net_write(s, 107, 59, {3, 0}));
    EXPECT_EQ(serial(s, 0x13)[7], 3);
    EXPECT_EQ(wire::decode_sm_weekday(net_read(s, 107, 0)), 3);
    // The SM page at offset 256 is another record.
    const Bytes page = *net_reply(s, wire::make_read_request(1, 107, 0, 256));
    // Offset 256 decodes weekday 0, so the shared weekday lives only in the record at offset 0.
    EXPECT_EQ(wire::decode_sm_weekday(wire::ByteView(page).subspan(12)), 0);
}

TEST(SimSettings, IdentityWritesReachTheDescriptionAndTheAnnouncement) {
    DeviceState s;
    EXPECT_EQ(serial(s, 0x15), wire::encode_identity_block(Bytes{}, Bytes{}));
    wire::Announcement where;
    where.ip = {127, 0, 0, 2};
    where.port = 40000;
    place_on_network(s, where, 2000);
    const Bytes placed = net_read(s, 10010, 2);
    // Bytes past the first 64 of the description are the device's own part, kept to check that a
    // network write leaves them alone.
    const Bytes device_own(placed.begin() + 64, placed.end());

    const Bytes serial_id = wire::encode_identity_block(Bytes{'I', 'D'}, Bytes{0xB2, 0xE2});
    EXPECT_EQ(serial(s, 0x16, serial_id), serial_id);
    EXPECT_EQ(serial(s, 0x15), serial_id);
    const Bytes described = net_read(s, 10010, 2);
    EXPECT_EQ(Bytes(described.begin(), described.begin() + 64), serial_id);
    EXPECT_EQ(announced_identity(s, where).pd_tag, wire::pad_identity_field(Bytes{0xB2, 0xE2}, ' '));

    // The network write takes the identity; what the device says about itself stays its own.
    Bytes record = wire::encode_identity_block(Bytes{'N'}, Bytes{'T'});
    // Only the first 64 bytes of this 82-byte record reach the description and the serial
    // identity. The 0xEE filler shows up nowhere.
    record.resize(82, 0xEE);
    EXPECT_TRUE(net_write(s, 10010, 1, record));
    const Bytes desc = net_read(s, 10010, 2);
    EXPECT_EQ(Bytes(desc.begin(), desc.begin() + 64), Bytes(record.begin(), record.begin() + 64));
    EXPECT_EQ(Bytes(desc.begin() + 64, desc.end()), device_own);
    EXPECT_EQ(serial(s, 0x15), Bytes(record.begin(), record.begin() + 64));
    EXPECT_EQ(announced_identity(s, where).device_id, wire::pad_identity_field(Bytes{'N'}, '0'));
}

TEST(SimSettings, StoreAndRestoreKeepTheSavedParameters) {
    DeviceState s;
    s.sysinfo.rec.Series = 77;
    // 0x37 saves Series 77, and 0x38 restores it over the later 88. Both reply with an empty
    // payload.
    EXPECT_TRUE(serial(s, 0x37).empty());
    s.sysinfo.rec.Series = 88;
    EXPECT_TRUE(serial(s, 0x38).empty());
    EXPECT_EQ(s.sysinfo.rec.Series, 77u);
    EXPECT_EQ(s.stored_sysinfo.rec.Series, 77u);
}

TEST(SimSettings, SlaveRecordsAreReadByNumberAndWrittenOnEitherLink) {
    DeviceState s;
    const auto net_slave = [&](uint16_t n) {
        // Slave n is read at offset 256 + n, so offset 258 below asks for slave 2.
        const std::optional<Bytes> reply = net_reply(s, wire::make_read_request(1, 10003, 14, static_cast<uint16_t>(256 + n)));
        return reply && reply->size() >= 12 ? Bytes(reply->begin() + 12, reply->end()) : Bytes{};
    };
    // Configured, with a type code outside the tool's list, not configured.
    EXPECT_EQ(serial(s, 0x20, {0, 1}), (Bytes{0, 1, 0, 0, 1, 1, 11, 0, 0xE8, 0x03, 3, 0}));
    EXPECT_EQ(net_slave(3), (Bytes{3, 1, 0, 0, 7, 1, 0x2C, 0x01, 200, 0, 3, 0}));
    EXPECT_EQ(serial(s, 0x20, {9, 1}), (Bytes{9, 1, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0}));

    const Bytes row5{5, 1, 0, 0, 5, 1, 11, 0, 0xE8, 0x03, 3, 0};
    EXPECT_EQ(serial(s, 0x21, row5), row5);  // the device echoes a write
    EXPECT_EQ(net_slave(5), row5);
    const Bytes row9{9, 1, 0, 0, 2, 2, 1, 0, 0xFF, 0xFF, 4, 0};
    EXPECT_TRUE(net_write(s, 10003, 17, row9));
    EXPECT_EQ(serial(s, 0x20, {9, 1}), row9);
    // The written list records slave numbers in the order of their writes, whichever link carried
    // them.
    EXPECT_EQ(s.slave_table.written, (std::vector<uint8_t>{5, 9}));

    // A muted slave's read goes unanswered on both links; the others still answer.
    s.slave_table.mute_slaves = {2};
    // Raw calls are used here because the helpers would expect a reply.
    EXPECT_FALSE(serial_reply(s, wire::make_frame(0x20, Bytes{2, 1})));
    EXPECT_FALSE(net_reply(s, wire::make_read_request(2, 10003, 14, 258)));
    EXPECT_EQ(net_slave(5), row5);
}

}  // namespace
}  // namespace mxa::sim

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

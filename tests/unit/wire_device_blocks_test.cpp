// The device-settings blocks: identity block and device description, MAC, gateway, AO
// types, clock blocks with the weekday rule, and the frames they travel in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "wire/clock_block.h"
#include "wire/device_settings.h"
#include "wire/error.h"
#include "wire/identity_block.h"
#include "wire/serial_frame.h"

namespace mxa::wire {
namespace {

// n copies of byte b, used for the fill runs in the expected blocks.
Bytes repeat(size_t n, uint8_t b) { return Bytes(n, b); }

// Concatenates the parts in the order given; an empty list gives an empty buffer.
Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An identity block is 64 bytes: the device ID padded to 32 bytes with ASCII '0' (0x30), then the
// PD tag padded to 32 with blanks (0x20). For a PD tag "AB" that is 32 x 0x30, then 0x41 0x42,
// then 30 x 0x20; a field of exactly 32 bytes gets no fill.
TEST(IdentityBlock, FieldsArePaddedWithZeroDigitsAndBlanks) {
    struct Case {
        const char* name;
        Bytes device_id, pd_tag, expected;
    };
    const Bytes kCeShi{0xB2, 0xE2, 0xCA, 0xD4};  // two double-byte characters in code page 936
    const Case cases[] = {
        {"both empty", {}, {}, join({repeat(32, 0x30), repeat(32, 0x20)})},
        {"PD_Tag AB", {}, {'A', 'B'}, join({repeat(32, 0x30), {0x41, 0x42}, repeat(30, 0x20)})},
        {"double-byte PD_Tag", {'1', '2'}, kCeShi, join({{'1', '2'}, repeat(30, 0x30), kCeShi, repeat(28, 0x20)})},
        {"fields filled exactly", repeat(32, 'D'), repeat(32, 0xB0), join({repeat(32, 'D'), repeat(32, 0xB0)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes block = encode_identity_block(c.device_id, c.pd_tag);
        EXPECT_EQ(block, c.expected);
        // Read back: the fields as they travel, trailing fill included.
        const IdentityBlock back = decode_identity_block(block);
        // Decoding keeps the tag's trailing blanks, so encoding the decoded block must give back
        // the same 64 bytes.
        EXPECT_EQ(Bytes(back.pd_tag.begin(), back.pd_tag.end()), Bytes(c.expected.begin() + 32, c.expected.end()));
        EXPECT_EQ(encode_identity_block(back), block);
    }
    // A field never loses its end silently; a short block is no block.
    EXPECT_THROW(encode_identity_block({}, repeat(33, 'A')), Error);
    EXPECT_THROW(encode_identity_block(repeat(33, 'A'), {}), Error);
    EXPECT_THROW(decode_identity_block(repeat(63, 0x20)), Error);
}

// identity_text stops at the first zero byte, or runs the whole 32 bytes when there is none.
// Padded "TAG" gives 32 bytes, a zero at index 2 leaves "TA", and an all-zero field gives nothing.
TEST(IdentityBlock, TheTextEndsAtTheFirstZeroByte) {
    IdentityField f = pad_identity_field(Bytes{'T', 'A', 'G'}, 0x20);
    EXPECT_EQ(Bytes(identity_text(f).begin(), identity_text(f).end()), join({{'T', 'A', 'G'}, repeat(29, 0x20)}));
    f[2] = 0;
    EXPECT_EQ(Bytes(identity_text(f).begin(), identity_text(f).end()), (Bytes{'T', 'A'}));
    f.fill(0);
    EXPECT_TRUE(identity_text(f).empty());
}

// The 82-byte description is the 64-byte identity block followed by 18 bytes: IP (4), device type,
// state, version (2), announce interval (2), announce version (2), redundancy state and number,
// redundancy port (2), max redundancy and PD-tag conflict. Every two-byte field is little-endian,
// so 0x2105 travels as 05 21 and 0x9C40 as 40 9C.
TEST(DeviceDescription, EveryFieldHasItsPlaceAndAWriteKeepsWhatTheDeviceSaysOfItself) {
    DevDescrip d;
    d.identity = decode_identity_block(encode_identity_block(Bytes{'I', 'D'}, Bytes{'T', 'A', 'G'}));
    d.ip = {127, 0, 0, 2};
    d.device_type = 12;
    d.device_state = 2;
    d.device_version = 0x2105;
    d.announce_interval = 2;
    d.announce_version = 0x0102;
    d.redundancy_state = 1;
    d.redundancy_number = 3;
    d.redundancy_port = 0x9C40;
    d.max_redundancy = 4;
    d.pd_tag_conflict = 1;
    const Bytes record = encode_dev_descrip(d);
    ASSERT_EQ(record.size(), 82u);
    EXPECT_EQ(Bytes(record.begin() + 64, record.end()),
              (Bytes{127, 0, 0, 2, 12, 2, 0x05, 0x21, 2, 0, 0x02, 0x01, 1, 3, 0x40, 0x9C, 4, 1}));
    const DevDescrip back = decode_dev_descrip(record);
    EXPECT_EQ(encode_dev_descrip(back), record);
    EXPECT_EQ(back.redundancy_port, 0x9C40);
    // One byte short of 82 throws.
    EXPECT_THROW(decode_dev_descrip(Bytes(record.begin(), record.end() - 1)), Error);

    // The write: bytes 0..63 new, 64..81 exactly as read.
    const Bytes identity = encode_identity_block(Bytes{'N', 'E', 'W'}, Bytes{'X'});
    // replace_identity puts the new 64 identity bytes in front and copies the 18 state bytes of
    // the record as they were read.
    const Bytes written = replace_identity(record, identity);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 64), identity);
    EXPECT_EQ(Bytes(written.begin() + 64, written.end()), Bytes(record.begin() + 64, record.end()));
    // Over nothing but an 82-byte record.
    EXPECT_THROW(replace_identity(Bytes(81, 0), identity), Error);
    EXPECT_THROW(replace_identity(Bytes(83, 0), identity), Error);
    // The identity argument must also be a full 64-byte block.
    EXPECT_THROW(replace_identity(record, Bytes(63, 0)), Error);
}

// Serial frames are 0x55 0x55, then the function code, the payload, the CRC low byte first, and
// 0xAA 0xAA. A 6-byte MAC payload gives 2 + 1 + 6 + 2 + 2 = 13 bytes.
TEST(DeviceSettings, BlocksAndTheirFrames) {
    // MAC 00-FC-17-05-09-7B (2023-05-09, series 123) in the serial write.
    const MacBlock mac{0x00, 0xFC, 0x17, 0x05, 0x09, 0x7B};
    EXPECT_EQ(encode_mac_block(mac), (Bytes{0x00, 0xFC, 0x17, 0x05, 0x09, 0x7B}));
    const Bytes mac_frame = make_frame(0x24, encode_mac_block(mac));
    EXPECT_EQ(mac_frame.size(), 13u);
    EXPECT_EQ(Bytes(mac_frame.begin(), mac_frame.begin() + 9), (Bytes{0x55, 0x55, 0x24, 0x00, 0xFC, 0x17, 0x05, 0x09, 0x7B}));
    // check_reply accepts a frame built by make_frame, so requests and replies share one layout.
    EXPECT_EQ(check_reply(mac_frame), FrameCheck::Ok);
    // frame_payload returns the bytes between the function code and the CRC, here the six MAC
    // bytes of a 0x25 frame.
    EXPECT_EQ(decode_mac_block(frame_payload(make_frame(0x25, Bytes{0x00, 0x0A, 0xFF, 0x10, 0x01, 0x02}))),
              (MacBlock{0x00, 0x0A, 0xFF, 0x10, 0x01, 0x02}));

    // Gateway 192.168.1.1, mask 255.255.255.0; a read of 10.0.0.254 / 255.255.0.0.
    const NetGateBlock gate{{192, 168, 1, 1}, {255, 255, 255, 0}};
    // Gateway octets come first, then the mask, each in the order it is written.
    EXPECT_EQ(encode_net_gate_block(gate), (Bytes{0xC0, 0xA8, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0x00}));
    const NetGateBlock read = decode_net_gate_block(Bytes{0x0A, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0x00, 0x00});
    EXPECT_EQ(read.gateway, (std::array<uint8_t, 4>{10, 0, 0, 254}));
    EXPECT_EQ(read.mask, (std::array<uint8_t, 4>{255, 255, 0, 0}));

    // AO types 0..6, 0: the write and the read request, byte by byte.
    const AqTypeBlock types{0, 1, 2, 3, 4, 5, 6, 0};
    // Eight one-byte AO type codes make a 2 + 1 + 8 + 2 + 2 = 15-byte frame; the read request
    // carries no payload and is 7 bytes.
    EXPECT_EQ(make_frame(0x26, encode_aq_type_block(types)),
              (Bytes{0x55, 0x55, 0x26, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x00, 0xFF, 0x22, 0xAA, 0xAA}));
    EXPECT_EQ(make_frame(0x27), (Bytes{0x55, 0x55, 0x27, 0xFF, 0x5A, 0xAA, 0xAA}));
    EXPECT_EQ(decode_aq_type_block(encode_aq_type_block(types)), types);
    // Codes 0..6 are list positions as they stand; 7 and 255 fall back to position 0.
    for (auto [code, position] : std::vector<std::pair<uint8_t, int>>{{0, 0}, {6, 6}, {7, 0}, {255, 0}})
        EXPECT_EQ(aq_type_position(code), position) << int(code);
    EXPECT_EQ(aq_to_dq_mask({}), 0);
    // Ones in the first and last places give bits 0 and 7, that is 0x81.
    EXPECT_EQ(aq_to_dq_mask({1, 0, 0, 0, 0, 0, 0, 1}), 0x81);

    // Save and restore in the device: no payload.
    EXPECT_EQ(make_frame(0x37), (Bytes{0x55, 0x55, 0x37, 0xFE, 0x96, 0xAA, 0xAA}));
    EXPECT_EQ(make_frame(0x38), (Bytes{0x55, 0x55, 0x38, 0xBE, 0x92, 0xAA, 0xAA}));
}

// The serial clock is 8 bytes: the year as a little-endian 16-bit value (2024 = 0x07E8, sent as E8
// 07), then month, day, hour, minute, second and weekday. The network clock drops the weekday
// byte, which goes separately as a little-endian word, so a decoded network clock has weekday 0.
TEST(ClockBlock, BothLinksCarryDateAndTimeAndTheWeekdayTravelsItsOwnWay) {
    const ClockBlock c{2024, 6, 2, 10, 30, 0, 7};  // Sunday
    EXPECT_EQ(encode_serial_clock(c), (Bytes{0xE8, 0x07, 0x06, 0x02, 0x0A, 0x1E, 0x00, 0x07}));
    EXPECT_EQ(encode_net_clock(c), (Bytes{0xE8, 0x07, 0x06, 0x02, 0x0A, 0x1E, 0x00}));
    EXPECT_EQ(encode_weekday_word(7), (Bytes{0x07, 0x00}));
    EXPECT_EQ(decode_serial_clock(encode_serial_clock(c)), c);
    ClockBlock no_weekday = c;
    no_weekday.weekday = 0;
    EXPECT_EQ(decode_net_clock(encode_net_clock(c)), no_weekday);
    // The year is signed.
    EXPECT_EQ(decode_serial_clock(Bytes{0xFF, 0xFF, 1, 1, 0, 0, 0, 0}).year, -1);
    // The weekday of the SM-area head: payload bytes 116..117.
    Bytes sm(512, 0);
    sm[116] = 0x03;
    EXPECT_EQ(decode_sm_weekday(sm), 3);
    // Bytes 116..117 are read as a signed little-endian value, so with a high byte of 0xFF the
    // value 0xFF03 comes back as -253.
    sm[117] = 0xFF;
    EXPECT_EQ(decode_sm_weekday(sm), static_cast<int16_t>(0xFF03));

    // Weekday rule: list positions Monday 0 .. Sunday 6; codes one more, 0 for none.
    struct Day {
        int y;
        unsigned m, d;
        int position;
    };
    // The first three cases are the Sunday of the clock example and the Monday and Saturday next
    // to it. The leap day and the earliest year check the calendar arithmetic far from it.
    for (const Day& day : {Day{2024, 6, 2, 6}, Day{2024, 6, 3, 0}, Day{2024, 6, 1, 5}, Day{2000, 2, 29, 1},
                           Day{1900, 1, 1, 0}, Day{2024, 6, 15, 5}})
        EXPECT_EQ(weekday_position(day.y, day.m, day.d), day.position) << day.y << "-" << day.m << "-" << day.d;
    // Sunday's position 6 is code 7, the 07 sent in the serial clock above.
    EXPECT_EQ(weekday_code(6), 7);
    EXPECT_EQ(weekday_code(-1), 0);
}

// Each payload is one byte under what its decoder reads: 6 for the MAC, 8 for the gateway, the AO
// types and the serial clock, 7 for the network clock, 118 for the SM weekday, 64 for the identity
// and 82 for the description.
TEST(DeviceBlocks, ShortPayloadsThrowInsteadOfBeingRead) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"MAC", [] { decode_mac_block(Bytes(5, 0)); }},
        {"gateway", [] { decode_net_gate_block(Bytes(7, 0)); }},
        {"AO types", [] { decode_aq_type_block(Bytes(7, 0)); }},
        {"serial clock", [] { decode_serial_clock(Bytes(7, 0)); }},
        {"network clock", [] { decode_net_clock(Bytes(6, 0)); }},
        {"SM weekday", [] { decode_sm_weekday(Bytes(117, 0)); }},
        {"identity", [] { decode_identity_block(Bytes(63, 0)); }},
        {"description", [] { decode_dev_descrip(Bytes(81, 0)); }},
    };
    for (const auto& [name, decode] : cases) EXPECT_THROW(decode(), Error) << name;
}

}  // namespace
}  // namespace mxa::wire

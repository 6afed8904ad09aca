/*
 * Checks the network datagrams byte for byte. It covers requests with a 16-byte header and how
 * they parse back, reply headers with the payload at kReplyPayloadOffset, and the 91-byte device
 * announcement.
 */
#include <gtest/gtest.h>

#include "wire/error.h"
#include "wire/net_frame.h"

namespace mxa::wire {
namespace {

// Header layout from the first vector, all little-endian: byte 0 is the service (0x0C read, 0x0D
// write), 4..5 the total length, 6..7 the sequence, 10..11 the index, 12..13 the sub-index and
// 14..15 the offset. Index 10003 travels as 13 27.
TEST(NetRequest, ReadAndWriteVectors) {
    // The clock read as the first read after start.
    EXPECT_EQ(make_read_request(1, 10003, 5, 0),
              (Bytes{0x0C, 0, 0, 0, 0x10, 0, 0x01, 0, 0, 0, 0x13, 0x27, 0x05, 0, 0, 0}));
    // A weekday write to the SM area: no reserved word before the payload.
    EXPECT_EQ(make_write_request(7, 107, 59, 0, Bytes{0x03, 0x00}),
              (Bytes{0x0D, 0, 0, 0, 0x12, 0, 0x07, 0, 0, 0, 0x6B, 0, 0x3B, 0, 0, 0, 0x03, 0}));
    // A 7-byte clock payload to 10003/9: 25 bytes.
    const Bytes clock = make_write_request(2, 10003, 9, 0, Bytes(7, 0xEE));
    // Except for index 107, a two-byte zero word comes before the payload: 16 + 2 + 7 = 25 (0x19).
    ASSERT_EQ(clock.size(), 25u);
    EXPECT_EQ(clock[4], 0x19);
    EXPECT_EQ(clock[16], 0);
    EXPECT_EQ(clock[17], 0);
    EXPECT_EQ(clock[18], 0xEE);
    // A 512-byte block: 528 bytes to index 107, 530 to any other index.
    const Bytes sm = make_write_request(3, 107, 257, 0, Bytes(512, 1));
    EXPECT_EQ(sm.size(), 528u);
    EXPECT_EQ(sm[4], 0x10);
    EXPECT_EQ(sm[5], 0x02);
    EXPECT_EQ(sm[16], 1);
    EXPECT_EQ(make_write_request(3, 10003, 2, 0, Bytes(512, 1)).size(), 530u);
    // The total length travels as a signed 16-bit value.
    EXPECT_NO_THROW(make_write_request(1, 10003, 1, 0, Bytes(32767 - 18, 0)));
    // A payload of 32749 bytes gives 16 + 2 + 32749 = 32767, the largest signed 16-bit length; one
    // more byte throws.
    EXPECT_THROW(make_write_request(1, 10003, 1, 0, Bytes(32767 - 17, 0)), Error);
    // Offset field: the slave-record address 256.
    const Bytes slave = make_read_request(9, 10003, 14, 256);
    EXPECT_EQ(slave[14], 0x00);
    EXPECT_EQ(slave[15], 0x01);
}

// Parsing strips the reserved word and returns only the written payload. It rejects a datagram
// whose length field differs from its size, and one shorter than the 16-byte header.
TEST(NetRequest, ParsedAsTheDeviceSeesIt) {
    const auto r = parse_request(make_write_request(7, 10003, 9, 3, Bytes{1, 2, 3}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->service, kNetSvcWrite);
    EXPECT_EQ(r->seq, 7);
    EXPECT_EQ(r->index, 10003);
    EXPECT_EQ(r->sub, 9);
    EXPECT_EQ(r->offset, 3);
    EXPECT_EQ(r->payload, (Bytes{1, 2, 3}));
    Bytes bad_length = make_read_request(1, 10003, 1, 0);
    bad_length[4] = 17;
    EXPECT_FALSE(parse_request(bad_length));
    EXPECT_FALSE(parse_request(Bytes(15, 0x0C)));
}

// A positive reply sets bit 6 of the service byte, so 0x0C becomes 0x4C. With bit 7 set or bit 6
// clear the reply reads as negative. A header needs 8 bytes; 7 throw.
TEST(NetReply, HeaderChecks) {
    const Bytes good = make_reply(kNetSvcRead, true, 0x1234, Bytes{9});
    EXPECT_EQ(good[0], 0x4C);
    const auto h = parse_reply_header(good);
    EXPECT_EQ(h.service, kNetSvcRead);
    EXPECT_TRUE(h.positive);
    EXPECT_EQ(h.seq, 0x1234);
    EXPECT_EQ(good[kReplyPayloadOffset], 9);
    for (uint8_t b0 : {0x8C, 0x0C, 0xCC}) EXPECT_FALSE(parse_reply_header(Bytes{b0, 0, 0, 0, 0, 0, 1, 0}).positive);
    EXPECT_THROW(reply_service(Bytes{}), Error);
    EXPECT_THROW(parse_reply_header(Bytes{0x4C, 0, 0, 0, 0, 0, 1}), Error);
}

// The announcement must be exactly 91 bytes with kind 4 in byte 0. The IP sits at bytes 72..75 and
// the port, little-endian, at 87..88 (40000 = 40 9C).
TEST(Announcement, NinetyOneBytesOfKindFour) {
    Announcement a;
    a.ip = {192, 168, 0, 7};
    a.port = 40000;
    a.device_id[0] = 'D';
    a.pd_tag[31] = ' ';
    const Bytes d = make_announcement(a);
    ASSERT_EQ(d.size(), 91u);
    EXPECT_EQ(d[72], 192);
    EXPECT_EQ(d[87], 0x40);
    EXPECT_EQ(d[88], 0x9C);
    const auto back = parse_announcement(d);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->port, 40000);
    EXPECT_EQ(back->ip, a.ip);
    EXPECT_EQ(back->device_id[0], 'D');
    Bytes kind5 = d;
    kind5[0] = 5;
    Bytes longer = d;
    longer.push_back(0);
    for (const Bytes& bad : {kind5, longer, Bytes(d.begin(), d.end() - 1), Bytes{}}) EXPECT_FALSE(parse_announcement(bad));
}

}  // namespace
}  // namespace mxa::wire

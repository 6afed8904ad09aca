// The blocks of the configuration pages byte for byte: forwarding entries with their
// shared address byte, the slave map, a redundancy entry and its inverted masks, the
// control-information block laid over the last read and its fields from byte 180 at
// their offsets, and every decoder refusing a payload too short for what it reads.
#include <gtest/gtest.h>

#include <functional>

#include "wire/page_blocks.h"

namespace mxa::wire {
namespace {

TEST(PageBlocks, ForwardingWriteCarriesExactlyItsEntries) {
    ResendBlock none;
    EXPECT_EQ(encode_resend(none), Bytes(8, 0));

    // Serial port 1 as the source: the port number 2 sits in the first octet's byte and
    // the hidden octets keep their values.
    ResendBlock one;
    one.count = 1;
    one.entries[0] = {{5, 2, {2, 168, 1, 10}, 0}, {3, 0, {192, 168, 1, 20}, 502}};
    const Bytes expected{1, 0, 0, 0, 0, 0, 0, 0,                     // count, reserved
                         5, 2, 0, 0, 2, 168, 1, 10, 0, 0, 0, 0,      // source
                         3, 0, 0, 0, 192, 168, 1, 20, 0xF6, 0x01, 0, 0};  // destination, port 502
    EXPECT_EQ(encode_resend(one), expected);
    EXPECT_EQ(decode_resend(expected), one);

    ResendBlock full;
    full.count = 20;
    EXPECT_EQ(encode_resend(full).size(), 488u);
    full.count = 21;
    EXPECT_THROW(encode_resend(full), Error);
}

TEST(PageBlocks, ForwardingReadTakesTheCountItsEntriesNeed) {
    Bytes p(8 + 24 * 2, 0);
    p[0] = 2;
    put_u16le(p, 8 + 24 + 20, 0x9C40);  // destination port of entry 1
    EXPECT_EQ(decode_resend(p).entries[1].dst.port, 40000);
    p[0] = 3;  // a third entry the payload does not hold
    EXPECT_THROW(decode_resend(p), Error);
    // A count beyond the slots comes back as it is, with no entry read.
    p[0] = 21;
    const ResendBlock over = decode_resend(p);
    EXPECT_EQ(over.count, 21);
    EXPECT_EQ(over.entries[0], ResendEntry{});
}

TEST(PageBlocks, SlaveMapVector) {
    SlaveMapBlock m;
    m.start[0] = 0xFFFF;
    m.end[0] = 1;
    m.start[15] = 0x1234;
    m.end[15] = 0xABCD;
    const Bytes b = encode_slave_map(m);
    ASSERT_EQ(b.size(), 64u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{0xFF, 0xFF, 1, 0}));
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{0x34, 0x12, 0xCD, 0xAB}));
    EXPECT_EQ(decode_slave_map(b), m);
}

TEST(PageBlocks, RedundancyEntryAndMasks) {
    RongyuBlock r;
    r.start = 2;
    r.type = 1;
    r.role = 2;
    r.level = 3;
    r.mask0 = 0xFFFFFFFF;  // bits beyond the 23 areas go out as zero
    r.mask1 = 0xFFFFFFFF;  // and beyond the 15
    r.slaves[0] = {0x0F, 0x01, -1, 40, 7};
    const Bytes b = encode_rongyu(r);
    ASSERT_EQ(b.size(), 208u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 16),
              (Bytes{2, 1, 2, 3, 0xFF, 0xFF, 0x7F, 0, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(b.begin() + 16, b.begin() + 28), (Bytes{0x0F, 0x01, 0xFF, 0xFF, 40, 0, 7, 0, 0, 0, 0, 0}));
    const RongyuBlock back = decode_rongyu(b);
    EXPECT_EQ(back.slaves[0], r.slaves[0]);
    EXPECT_EQ(back.mask0, 0x7FFFFFu);
    EXPECT_EQ(back.mask1, 0x7FFFu);
}

TEST(PageBlocks, SmValuesAreSignedLittleEndian) {
    SmBlock sm{};
    sm[0] = -1;
    sm[127] = 0x01020304;
    const Bytes b = encode_sm(sm);
    ASSERT_EQ(b.size(), 512u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(decode_sm(b), sm);
}

TEST(PageBlocks, ControlInformationKeepsWhatNoFieldNames) {
    Bytes base(kCtrlInfoLength, 0);
    for (size_t i = 0; i < base.size(); ++i) base[i] = static_cast<uint8_t>(i * 7 + 3);
    const CtrlInfoBlock x = decode_ctrl_info(base);
    EXPECT_EQ(encode_ctrl_info(x, base), base);
    // Without a base the unnamed bytes are zero.
    const Bytes bare = encode_ctrl_info(x);
    EXPECT_EQ(bare[3], 0);
    EXPECT_EQ(bare[14], 0);
    EXPECT_EQ(bare[40], 0);
    EXPECT_EQ(bare[226], 0);
    EXPECT_EQ(bare[2], base[2]);

    CtrlInfoBlock y = x;
    y.mode_word = 0x0006;
    y.fbd_count = -2;
    y.tail[6] = -1;
    const Bytes b = encode_ctrl_info(y, base);
    EXPECT_EQ(Bytes(b.begin() + 206, b.begin() + 208), (Bytes{0x06, 0x00}));
    EXPECT_EQ(Bytes(b.begin() + 24, b.begin() + 28), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(b.begin() + 240, b.end()), (Bytes{0xFF, 0xFF}));
}

// The fields from payload byte 180 on, each at its own offset, written out by hand.
TEST(PageBlocks, ControlInformationFromByte180Vector) {
    CtrlInfoBlock x;
    x.resend_keep = -2;
    x.resend_fresh = 200;
    x.resend_enabled = 1;
    x.freeze = {1, -1, 0x1234, 3, 4, 5, 6, 7, 8, -32768};
    x.aq_out = 1;
    x.write_fbd = 2;
    x.mode_word = 0x0106;
    x.net_times = {100, 0x0200, 300, -3};
    x.mapping = {0x21, 0x00, 0xFF, 0x12, 0x34, 0x56, 0x78, 0x9A};
    x.zigbee = 0x1F;
    x.tail = {5000, 3, 1000, 50, 20, 0x7FFF, -1};
    const Bytes tail{
        0xFE, 0xFF,                                            // 180 forwarding buffer keep time
        0xC8,                                                  // 182 forwarding refresh time
        0x01,                                                  // 183 forwarding buffer enable
        0x01, 0x00, 0xFF, 0xFF, 0x34, 0x12, 0x03, 0x00, 0x04, 0x00,  // 184 freeze Q0, Q1, AQ0..AQ2
        0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00, 0x00, 0x80,  // 194 freeze AQ3..AQ7
        0x01,                                                  // 204 AQ output compatibility
        0x02,                                                  // 205 Ethernet write-instruction mode
        0x06, 0x01,                                            // 206 Ethernet mode word
        0x64, 0x00, 0x00, 0x02, 0x2C, 0x01, 0xFD, 0xFF,        // 208 error time, read time-out, read, write intervals
        0x21, 0x00, 0xFF, 0x12, 0x34, 0x56, 0x78, 0x9A,        // 216 resource mapping, slaves 0..15
        0x1F,                                                  // 224 Zigbee options
        0x00, 0x00, 0x00,                                      // 225 reserved
        0x88, 0x13, 0x03, 0x00, 0xE8, 0x03, 0x32, 0x00,        // 228 split frequency, max errors, clock sync, data sync
        0x14, 0x00, 0xFF, 0x7F, 0xFF, 0xFF,                    // 236 data send, fault check, instruction interval
    };
    ASSERT_EQ(tail.size(), kCtrlInfoLength - 180);
    Bytes whole(180, 0);
    whole.insert(whole.end(), tail.begin(), tail.end());
    EXPECT_EQ(encode_ctrl_info(x), whole);
    EXPECT_EQ(decode_ctrl_info(whole), x);
}

TEST(PageBlocks, ShortPayloadsAreRefused) {
    const std::vector<std::pair<size_t, std::function<void(ByteView)>>> decoders{
        {kCtrlInfoLength, [](ByteView p) { decode_ctrl_info(p); }},
        {kSmLength, [](ByteView p) { decode_sm(p); }},
        {kSlaveMapLength, [](ByteView p) { decode_slave_map(p); }},
        {kRongyuLength, [](ByteView p) { decode_rongyu(p); }},
        {8, [](ByteView p) { decode_resend(p); }},  // count 0: the header
    };
    for (const auto& [length, decode] : decoders) {
        const Bytes whole(length, 0);
        EXPECT_NO_THROW(decode(whole)) << length;
        EXPECT_THROW(decode(ByteView(whole).first(length - 1)), Error) << length;
    }
}

}  // namespace
}  // namespace mxa::wire

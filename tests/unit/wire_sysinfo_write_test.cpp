/*
 * Tests the system-info block codec. A fixed record is encoded in the short 84-byte form and
 * checked at each field's offset. An extended 213-byte form carrying extras is spot-checked and
 * decoded back. A table of version words pins which form is chosen.
 */
#include <gtest/gtest.h>

#include "wire/error.h"
#include "wire/sysinfo_write.h"

namespace mxa::wire {
namespace {

// Each field gets a distinct value so misplaced bytes show; multi-byte fields are little-endian,
// e.g. Series 0x01020304 lands as 04 03 02 01 at offset 0.
SysInfoRec record() {
    SysInfoRec r;
    r.Series = 0x01020304;
    r.IP = {192, 168, 1, 20};
    r.ModuleAddr = 7;
    r.ComCfg = {{{0xC3, 0x11}, {0xB4, 0x01}}};
    r.SysReserved = 0x5A;
    r.DIPrevent = {20, 0};
    // -2 is written as two's complement, FE FF at offset 16.
    r.TempComp = -2;
    r.ColdFlags = 0x44;
    r.ProdYear = {0xE8, 0x07};
    r.ProdTime = {3, 4, 5, 6, 7};
    r.MasterSlave = {1, 0};
    // The eleven flags pack as bits: the first eight into byte 28 (0xFF), the last three into byte
    // 44 (0x07).
    r.ChnlEnable = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    r.UdpPort = 40000;
    r.CpuType = 3;
    r.SubErr = 9;
    r.SubcommIntv = 0x1234;
    r.SubWaitTime = 0x5678;
    r.ScanCtrl = 0x9ABC;
    r.ScanInterval = 0xDEF0;
    r.RSDataTime = {4, 8};
    r.SensorType = {0, 2, 1, 21, 0, 0, 0, 0, 12, 12, 12};
    r.AQPrjVal = {-1, 2, 3, 4, 5, 6, 7, 8};
    return r;
}

TEST(SysInfoBlock, ShortFormBytes) {
    SysInfoWriteExtras x;
    x.port1_sub_err = 10;
    x.port1_sub_intv = 40000;
    x.port1_sub_wait = 1000;
    const Bytes b = encode_sysinfo_block(record(), x, false);
    ASSERT_EQ(b.size(), 84u);
    const std::pair<size_t, std::vector<uint8_t>> expected[] = {
        {0, {0x04, 0x03, 0x02, 0x01}}, {4, {192, 168, 1, 20}}, {8, {7}}, {9, {0xC3, 0x11, 0xB4, 0x01}},
        {13, {0x5A}},  {14, {20, 0}},  {16, {0xFE, 0xFF}},  {18, {0x44}},  {19, {0xE8, 0x07, 3, 4, 5, 6, 7}},
        {26, {1, 0}},  {28, {0xFF}},   {29, {0x40, 0x9C}},  {31, {3, 0}},  {33, {9}},
        {34, {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xF0, 0xDE}}, {42, {4, 8}}, {44, {0x07}},
        {45, {0x55, 0xAA}}, {47, {10}}, {48, {0x40, 0x9C, 0xE8, 0x03}},
    };
    for (const auto& [off, bytes] : expected)
        EXPECT_EQ(Bytes(b.begin() + off, b.begin() + off + bytes.size()), bytes) << off;
    // The short form ends with zero bytes 52 to 83.
    EXPECT_EQ(Bytes(b.begin() + 52, b.end()), Bytes(32, 0));
}

TEST(SysInfoBlock, ExtendedFormAndRoundTrip) {
    SysInfoRec r = record();
    r.ChnlEnable = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 2};  // a flag of 2 is not "on"
    SysInfoWriteExtras x;
    x.mac = {0x00, 0xFC, 0x18, 0x06, 0x0F, 0x01};
    x.prj = {-1, 0, 1, 2, 3, 4, 5, 32767};
    x.aq_types = {0, 1, 2, 3, 4, 5, 6, 0};
    x.ai_up = {12, 14, 0xFFFD, 0x1170, 0, 0, 0, 0};
    x.ai_down = {1, 2, 3, 4, 5, 6, 7, 8};
    x.device_id.fill('0');
    x.pd_tag.fill(0x1F);
    x.pd_tag[0] = 'A';
    const Bytes b = encode_sysinfo_block(r, x, true);
    ASSERT_EQ(b.size(), 213u);
    // Flags 1,0,1 set bits 0 and 2, giving 0x05; the tail flags 0,1,2 give only bit 1, 0x02.
    EXPECT_EQ(b[28], 0x05);
    EXPECT_EQ(b[44], 0x02);
    EXPECT_EQ(Bytes(b.begin() + 52, b.begin() + 60), (Bytes{0x55, 0xAA, 0x00, 0xFC, 0x18, 0x06, 0x0F, 0x01}));
    // Sensor types start at 60, so index 3 (value 21) sits at 63.
    EXPECT_EQ(b[60 + 3], 21);
    EXPECT_EQ(Bytes(b.begin() + 71, b.begin() + 73), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(Bytes(b.begin() + 87, b.begin() + 93), Bytes(6, 0));
    EXPECT_EQ(b[93 + 6], 6);
    // Offsets chain on: AQPrjVal at 71, aq_types at 93, prj at 101, ai_up at 117, device_id at
    // 149, pd_tag at 181 to 212.
    EXPECT_EQ(Bytes(b.begin() + 101, b.begin() + 103), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(Bytes(b.begin() + 117 + 4, b.begin() + 117 + 8), (Bytes{0xFD, 0xFF, 0x70, 0x11}));
    EXPECT_EQ(b[149], '0');
    EXPECT_EQ(b[181], 'A');
    EXPECT_EQ(b[212], 0x1F);

    const auto back = decode_sysinfo_block(b, true, SysInfoRec{});
    EXPECT_EQ(back.rec.Series, r.Series);
    EXPECT_EQ(back.rec.SensorType, r.SensorType);
    EXPECT_EQ(back.rec.AQPrjVal, r.AQPrjVal);
    // The flag of 2 comes back as 0, since only bit presence survives.
    EXPECT_EQ(back.rec.ChnlEnable, (std::array<uint8_t, 11>{1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(back.extras.mac, x.mac);
    EXPECT_EQ(back.extras.ai_up, x.ai_up);
    EXPECT_EQ(back.extras.pd_tag, x.pd_tag);
    // A length off by one is refused in either form.
    EXPECT_THROW(decode_sysinfo_block(Bytes(212, 0), true, SysInfoRec{}), Error);
    EXPECT_THROW(decode_sysinfo_block(Bytes(85, 0), false, SysInfoRec{}), Error);
}

TEST(SysInfoBlock, VersionWordsChooseTheForm) {
    const std::pair<uint16_t, bool> cases[] = {{0x0000, false}, {0x1106, false}, {0x1107, true}, {0x1FFF, true},
                                               {0x2000, false}, {0x2553, false}, {0x2554, true}, {0xFFFF, true}};
    // Extended form is chosen for 0x1107 to 0x1FFF and from 0x2554 up.
    for (auto [v, extended] : cases) EXPECT_EQ(extended_sysinfo_form(v), extended) << std::hex << v;
}

}  // namespace
}  // namespace mxa::wire

// The slave-device record: its bytes both ways, the type codes of the list, short input.
#include <gtest/gtest.h>

#include "wire/error.h"
#include "wire/slave_record.h"

namespace mxa::wire {
namespace {

// A record is 12 bytes: the number, a constant 0x01, two zero bytes, the address and the format.
// Then come type, period and scan number as little-endian 16-bit values, so 1000 is sent as E8 03.
TEST(SlaveRecord, EncodesTheFieldsInTheirPlaces) {
    const SlaveRecord row3{.number = 3, .address = 5, .format = 1, .type = 11, .period = 1000, .scan_no = 3};
    EXPECT_EQ(encode_slave_record(row3), (Bytes{0x03, 0x01, 0x00, 0x00, 0x05, 0x01, 0x0B, 0x00, 0xE8, 0x03, 0x03, 0x00}));
    const SlaveRecord full{.number = 15, .address = 255, .format = 2, .type = 255, .period = 65535, .scan_no = 255};
    EXPECT_EQ(encode_slave_record(full), (Bytes{0x0F, 0x01, 0x00, 0x00, 0xFF, 0x02, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00}));
}

// Decoding ignores bytes 1..3 and takes only the low byte at 10 for the scan number, so the 0xEE
// at 11 and a thirteenth byte change nothing. Fewer than 12 bytes throw.
TEST(SlaveRecord, DecodesLowPlus256TimesHighAndSkipsTheReservedBytes) {
    const Bytes in{0x07, 0xEE, 0xEE, 0xEE, 0x09, 0x02, 0x2C, 0x01, 0x34, 0x12, 0x04, 0xEE, 0x99};
    const SlaveRecord r = decode_slave_record(in);
    EXPECT_EQ(r, (SlaveRecord{.number = 7, .address = 9, .format = 2, .type = 300, .period = 0x1234, .scan_no = 4}));
    EXPECT_THROW(decode_slave_record(ByteView(in).first(11)), Error);
    EXPECT_THROW(decode_slave_record({}), Error);
}

// Codes 1..15 map to list entry code minus 1, 254 to 15 and 255 to 16; other codes have no entry.
// Text lookup is an exact match, case and trailing space included, and anything unknown gives 0.
TEST(SlaveRecord, TypeCodesAndTheirListEntries) {
    const std::pair<uint16_t, std::optional<int>> codes[] = {
        {1, 0}, {11, 10}, {15, 14}, {254, 15}, {255, 16}, {0, std::nullopt}, {16, std::nullopt}, {253, std::nullopt},
        {256, std::nullopt}, {0xFFFF, std::nullopt}};
    for (auto [code, entry] : codes) EXPECT_EQ(slave_type_entry(code), entry) << code;

    const std::pair<const char*, uint16_t> texts[] = {
        {"MXA6300", 11}, {"其它设备", 254}, {"未配置设备", 255}, {"KVR2000", 1},
        {"mxa6300", 0},  {"错误！", 0},     {"", 0},            {"MXA6300 ", 0}};
    for (auto [text, code] : texts) EXPECT_EQ(slave_type_code(text), code) << text;
}

}  // namespace
}  // namespace mxa::wire

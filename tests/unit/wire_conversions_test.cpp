// The width conversions and the hex-digit expander the byte fields go through.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wire/bytes.h"
#include "wire/conversions.h"

namespace {

// Hex2Bin expands each character into four bits, most significant first, in either case. A
// character that is not a hex digit gives 0000, and empty input gives empty output.
TEST(Hex2Bin, FourBitsPerCharacterMostSignificantFirst) {
    struct Case {
        std::string hex;
        std::string bits;
    };
    const Case cases[] = {
        {"", ""},
        {"A5", "10100101"},
        {"a5", "10100101"},
        {"0f", "00001111"},
        {"F", "1111"},
        {"G1", "00000001"},  // not a hex digit: 0000
        {"zz", "00000000"},
        {"12345678", "00010010001101000101011001111000"},
        {"9aBc", "1001101010111100"},
    };
    for (const auto& c : cases) EXPECT_EQ(mxa::Hex2Bin(c.hex), c.bits) << '"' << c.hex << '"';
}

// Callers read a status field one flag at a time, by its 1-based position in the bits.
TEST(Hex2Bin, FlagPositionsAreOneBasedFromTheLeft) {
    struct Case {
        std::string hex;
        size_t position;
        char flag;
    };
    const Case cases[] = {
        {"05", 8, '1'}, {"05", 6, '1'}, {"05", 7, '0'}, {"05", 5, '0'},
        {"80", 1, '1'}, {"80", 2, '0'}, {"01", 8, '1'}, {"8000", 1, '1'},
    };
    // Position p is bits[p - 1], counted from the most significant bit of the first digit. 05
    // expands to 00000101, so positions 6 and 8 are set.
    for (const auto& c : cases) {
        const std::string bits = mxa::Hex2Bin(c.hex);
        ASSERT_GE(bits.size(), c.position) << c.hex;
        EXPECT_EQ(bits[c.position - 1], c.flag) << c.hex << " position " << c.position;
    }
}

// Int2Long reads the 16 bits as unsigned, so -1 gives 65535. Long2Int keeps the low 16 bits as
// signed: 70000 is 0x11170, whose low half 0x1170 is 4464, and -65537 is 0xFFFEFFFF, whose low
// half is -1. Int2Byte keeps the low 8 bits, so 0x1234 gives 0x34 and -256 gives 0.
TEST(WidthConversions, WrapInsteadOfOverflowing) {
    struct Int2LongCase {
        int16_t in;
        int32_t out;
    };
    for (const auto& c : {Int2LongCase{-1, 65535}, {32767, 32767}, {-32768, 32768}, {0, 0}})
        EXPECT_EQ(mxa::Int2Long(c.in), c.out) << "Int2Long(" << c.in << ")";

    struct Long2IntCase {
        int32_t in;
        int16_t out;
    };
    for (const auto& c : {Long2IntCase{65535, -1}, {70000, 4464}, {32768, -32768}, {32767, 32767},
                          {-1, -1}, {-65537, -1}, {65536, 0}})
        EXPECT_EQ(mxa::Long2Int(c.in), c.out) << "Long2Int(" << c.in << ")";

    struct Int2ByteCase {
        int16_t in;
        uint8_t out;
    };
    for (const auto& c : {Int2ByteCase{256, 0}, {-1, 255}, {255, 255}, {0x1234, 0x34}, {-256, 0}})
        EXPECT_EQ(mxa::Int2Byte(c.in), c.out) << "Int2Byte(" << c.in << ")";

    EXPECT_EQ(mxa::Byte2Int(255), 255);
    EXPECT_EQ(mxa::Byte2Int(0), 0);
}

// Each listed value from 0 to 65535 survives Long2Int then Int2Long, since the 16 bits pass
// through unchanged.
TEST(WidthConversions, RoundTripThroughTwoBytes) {
    for (int32_t v : {0, 1, 255, 256, 32767, 32768, 65535}) {
        EXPECT_EQ(mxa::Int2Long(mxa::Long2Int(v)), v) << v;
    }
    // The same two bytes read as the signed and the unsigned field.
    const mxa::wire::Bytes ff = {0xFF, 0xFF};
    EXPECT_EQ(mxa::wire::get_i16le(ff, 0), -1);
    EXPECT_EQ(mxa::wire::get_u16le(ff, 0), 65535);
    // Int2Long of the signed read equals the unsigned read of the same two bytes.
    EXPECT_EQ(mxa::Int2Long(mxa::wire::get_i16le(ff, 0)), mxa::wire::get_u16le(ff, 0));
}

// ChangeDataOrder returns its input unchanged for each case, empty and odd lengths included.
TEST(ChangeDataOrder, KeepsLittleEndianBytesAsTheyAre) {
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{}, {0x34, 0x12}, {0x78, 0x56, 0x34, 0x12}, {0x01, 0x02, 0x03}})
        EXPECT_EQ(mxa::ChangeDataOrder(bytes), bytes);
}

}  // namespace

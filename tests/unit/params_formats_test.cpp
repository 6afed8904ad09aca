// The pure parts of the system parameters: number readings, port-setting bytes, sensor
// codes, serial number and DeviceID, version texts.
#include <gtest/gtest.h>

#include "params/port_settings.h"
#include "params/sensor_types.h"
#include "params/serial_number.h"
#include "params/sysinfo_display.h"
#include "wire/error.h"
#include "wire/number_text.h"

namespace mxa {
namespace {

TEST(NumberText, LenientAndStrictReadings) {
    struct Lenient {
        const char* text;
        int32_t value;
    };
    for (const Lenient& c : std::initializer_list<Lenient>{{"12.5", 12},
                                                           {"13.5", 14},
                                                           {"255.6", 256},
                                                           {"  300", 300},
                                                           {"-1", -1},
                                                           {"0012", 12},
                                                           {"abc", 0},
                                                           {"", 0},
                                                           {"7kg", 7},
                                                           {"1e3", 1000},
                                                           {"-2.5", -2},
                                                           {" 1 2 ", 1},
                                                           {"\t5", 5},
                                                           {"+3", 3},
                                                           {".5", 0},
                                                           {"1.5.5", 2}})
        EXPECT_EQ(read_lenient(c.text), c.value) << c.text;
    // 3000000000 is above the int32 range, so the reading throws instead of wrapping or clamping.
    EXPECT_THROW(read_lenient("3000000000"), Error);
    EXPECT_THROW(read_lenient("1e999"), Error);  // never 0

    // read_strict also trims the surrounding blanks and rounds halves to even (12.5 gives 12).
    // Both bounds are inclusive, as the -32768 case shows.
    EXPECT_EQ(read_strict(" 20 ", 0, 255), 20);
    EXPECT_EQ(read_strict("12.5", -32768, 32767), 12);
    EXPECT_EQ(read_strict("-32768", -32768, 32767), -32768);
    // Anything other than one number after trimming fails with error 13, including an inner blank
    // and a lone point.
    for (const char* bad : {"", "abc", "12a", "1 2", "."}) {
        try {
            read_strict(bad, 0, 255);
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 13) << bad;  // type mismatch
        }
    }
    // "256" is a valid number but lies one above the upper bound, so the error is 6 rather than
    // 13.
    try {
        read_strict("256", 0, 255);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 6);  // overflow
    }
    EXPECT_TRUE(is_number("65535"));
    EXPECT_FALSE(is_number(""));
}

TEST(PortSettings, BytesAndListPositionsBothWays) {
    // Shown: 0xC3 with 0x11 is mark parity, 8 bits, 1 stop, 9600, ModbusRTU; 0x01 makes it space.
    PortPositions p = split_port_cfg(0xC3, 0x11);
    EXPECT_EQ((std::array{p.parity, p.data_bits, p.stop_bits, p.baud, p.protocol}), (std::array{4, 0, 0, 3, 1}));
    // Mark (position 4) and space (position 3) share the first byte 0xC3 and differ only in the
    // second byte.
    EXPECT_EQ(split_port_cfg(0xC3, 0x01).parity, 3);
    // Stored.
    struct Case {
        PortPositions lists;
        std::array<uint8_t, 2> old;
        std::array<uint8_t, 2> stored;
    };
    const Case cases[] = {
        {{2, 1, 1, 4, 1}, {0, 0}, {0xB4, 0x01}},
        {{4, 0, 0, 0, 0}, {0, 0}, {0xC0, 0x10}},
        {{4, 1, 1, 3, 1}, {0, 0}, {0xF3, 0x11}},
        // No parity selected: the top bits stay; the other lists rebuild the low bits.
        {{-1, 0, 0, 2, 0}, {0xC7, 0x05}, {0xC2, 0x00}},
        // No protocol selected: the protocol byte stays.
        {{0, 0, 0, 3, -1}, {0x00, 0x16}, {0x03, 0x16}},
    };
    // In the case with parity -1, the old 0xC7 keeps its top bits 0xC0 and baud position 2
    // supplies the low bits, giving 0xC2. Protocol 0 rebuilds the second byte, so 0x05 becomes
    // 0x00.
    for (const Case& c : cases) EXPECT_EQ(compose_port_cfg(c.lists, c.old), c.stored);
    // The proposed interval halves from 32 ms at baud position 0 to 2 ms at position 4. Higher
    // positions and the unselected -1 stay at 2 ms.
    const std::pair<int, int> intervals[] = {{0, 32}, {1, 16}, {2, 8}, {3, 4}, {4, 2}, {8, 2}, {9, 2}, {-1, 2}};
    for (auto [baud, ms] : intervals) EXPECT_EQ(proposed_packet_interval(baud), ms) << baud;
}

// The flag picks the direction: true maps a list position to a device code, false maps a code
// back. Position 1 and code 2 match either way. An unknown code or position gives 0.
TEST(SensorCodes, ConvSensorTypeBothWays) {
    EXPECT_EQ(ConvSensorType(true, 3), 21);
    EXPECT_EQ(ConvSensorType(false, 21), 3);
    EXPECT_EQ(ConvSensorType(true, 1), 2);
    EXPECT_EQ(ConvSensorType(false, 1), 2);
    EXPECT_EQ(ConvSensorType(false, 12), 0);
    EXPECT_EQ(ConvSensorType(true, 7), 0);
    // Code 12 has no list entry, so it is not shown, while 21 (position 3) is.
    EXPECT_FALSE(sensor_code_shown(12));
    EXPECT_TRUE(sensor_code_shown(21));
}

// The serial number is a type prefix, then the date as yyyymmdd, then the series padded to four
// digits: type 3 with series 12 gives 92, 20240115 and 0012. Type 12 has a three-character prefix,
// so its DeviceID carries one fill zero fewer.
TEST(SerialNumber, PrefixDateSeriesAndDeviceId) {
    const QString type3 = compose_serial_number(3, 2024, 1, 15, QStringLiteral("12"));
    EXPECT_EQ(type3, QStringLiteral("92202401150012"));
    EXPECT_EQ(compose_device_id(3, type3), QStringLiteral("02") + QString(16, QLatin1Char('0')) + type3);
    const QString type12 = compose_serial_number(12, 2024, 1, 15, QStringLiteral("12"));
    EXPECT_EQ(type12, QStringLiteral("101202401150012"));
    EXPECT_EQ(compose_device_id(12, type12), QStringLiteral("02") + QString(15, QLatin1Char('0')) + type12);
    const QString type1 = compose_serial_number(1, 2024, 1, 15, QStringLiteral("12"));
    EXPECT_EQ(compose_device_id(1, type1), QString(18, QLatin1Char('0')) + type1);
    // A six-digit series keeps only its last four digits, 3456.
    EXPECT_EQ(compose_serial_number(99, 2024, 12, 31, QStringLiteral("123456")), QStringLiteral("87202412313456"));
    // Every DeviceID is 32 characters: 2+16+14, 2+15+15 and 18+14.
    for (const QString& id : {compose_device_id(3, type3), compose_device_id(12, type12), compose_device_id(1, type1)})
        EXPECT_EQ(id.size(), 32);
}

// inner_version_text puts the point after the top hex digit of the 16-bit word and prints the
// other three hex digits. version_text splits a byte into its two nibbles.
TEST(VersionTexts, InnerVersionAndVersionByte) {
    EXPECT_EQ(inner_version_text(0x2105), QStringLiteral("2.105"));
    EXPECT_EQ(inner_version_text(0x01A0), QStringLiteral("0.1A0"));
    EXPECT_EQ(version_text(0x12), QStringLiteral("1.2"));
    EXPECT_EQ(version_text(0x05), QStringLiteral("0.5"));
}

}  // namespace
}  // namespace mxa

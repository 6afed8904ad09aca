// The controller parameter block printer: its eleven lines, the option-list texts of the
// coded fields, the fixed-width calibration points, the date corrections, the print zones.
#include <gtest/gtest.h>

#include <string>

#include "report/controller_block.h"
#include "support/report_fixture.h"

namespace mxa::report {
namespace {

using test::Record;
using test::ReportFixture;

Record block() {
    Record r(kCtrlParaBlockSize);
    r.i32(0, 12345).u8(4, 192).u8(5, 168).u8(6, 0).u8(7, 20).u8(8, 3);
    const uint8_t sensors[7] = {0, 1, 2, 3, 21, 0, 1};
    for (size_t ch = 0; ch < 7; ++ch) r.u8(9 + ch, sensors[ch]);
    r.u8(16, 0xF3).u8(17, 0x21).u8(18, 0x0A).u8(19, 0x00);
    r.u8(20, 0xEE);  // never read
    r.u8(21, 5).u8(22, 3).i16(23, -5).u8(25, 1);
    r.i32(26, 123456789).i32(30, 7).i32(34, -1);
    r.i32(54, 1000000).i32(54 + 24, -7654321);
    r.i16(94, 2023).u8(96, 6).u8(97, 15).u8(98, 24).u8(99, 61).u8(100, 30);
    r.u8(101, 1).u8(102, 7).u8(103, 0x81);
    return r;
}

TEST(ControllerBlock, GoldenReport) {
    ReportFixture x;
    Analy_K8k_Para(x.f, block().bytes);
    // Zones: 14 columns, a code-page byte is a column ("设备序列号：12345" takes 17). The
    // bytes in code page 936 with CR LF, written out by hand rather than through the
    // report's own encoder; each line's text above it.
    const std::string expected =
        // 设备序列号：12345           设备IP地址：192.168.0.20    模块地址：3
        "\xC9\xE8\xB1\xB8\xD0\xF2\xC1\xD0\xBA\xC5\xA3\xBA" "12345           "
        "\xC9\xE8\xB1\xB8IP\xB5\xD8\xD6\xB7\xA3\xBA" "192.168.0.20    \xC4\xA3\xBF\xE9\xB5\xD8\xD6\xB7\xA3\xBA" "3\r\n"
        // 传感器类型： 0-20mA -5-5v 4-20mA  -10-10v 0-20mA -5-5v
        "\xB4\xAB\xB8\xD0\xC6\xF7\xC0\xE0\xD0\xCD\xA3\xBA 0-20mA -5-5v 4-20mA  -10-10v 0-20mA -5-5v\r\n"
        // RS485设置：
        "RS485\xC9\xE8\xD6\xC3\xA3\xBA\r\n"
        //   校验位：Space校验  数据位：7位  停止位：2位  波特率：9600bps  协  议：ModbusRTU
        "  \xD0\xA3\xD1\xE9\xCE\xBB\xA3\xBASpace\xD0\xA3\xD1\xE9  \xCA\xFD\xBE\xDD\xCE\xBB\xA3\xBA" "7\xCE\xBB  "
        "\xCD\xA3\xD6\xB9\xCE\xBB\xA3\xBA" "2\xCE\xBB  \xB2\xA8\xCC\xD8\xC2\xCA\xA3\xBA" "9600bps  "
        "\xD0\xAD  \xD2\xE9\xA3\xBAModbusRTU\r\n"
        //   校验位：无校验  数据位：8位  停止位：1位  波特率：  协  议：Debug
        "  \xD0\xA3\xD1\xE9\xCE\xBB\xA3\xBA\xCE\xDE\xD0\xA3\xD1\xE9  \xCA\xFD\xBE\xDD\xCE\xBB\xA3\xBA" "8\xCE\xBB  "
        "\xCD\xA3\xD6\xB9\xCE\xBB\xA3\xBA" "1\xCE\xBB  \xB2\xA8\xCC\xD8\xC2\xCA\xA3\xBA  "
        "\xD0\xAD  \xD2\xE9\xA3\xBA" "Debug\r\n"
        // STB宽度： 35   温度补偿：-5   冷校准 1
        "STB\xBF\xED\xB6\xC8\xA3\xBA 35   \xCE\xC2\xB6\xC8\xB2\xB9\xB3\xA5\xA3\xBA-5   \xC0\xE4\xD0\xA3\xD7\xBC 1 \r\n"
        // 零点数据:  12345678 7        -1       0        0        0        0
        "\xC1\xE3\xB5\xE3\xCA\xFD\xBE\xDD:  12345678 7        -1       0        0        0        0       \r\n"
        // 满度数据:  1000000  0        0        0        0        0        -7654321
        "\xC2\xFA\xB6\xC8\xCA\xFD\xBE\xDD:  1000000  0        0        0        0        0        -7654321\r\n"
        // 生产日期：2023-6-15 24:0:30
        "\xC9\xFA\xB2\xFA\xC8\xD5\xC6\xDA\xA3\xBA" "2023-6-15 24:0:30\r\n"
        // 串口1: 主     串口2:
        "\xB4\xAE\xBF\xDA" "1: \xD6\xF7     \xB4\xAE\xBF\xDA" "2: \r\n"
        // 通道使能：  Enabled Disabled ... Enabled, then the empty line
        "\xCD\xA8\xB5\xC0\xCA\xB9\xC4\xDC\xA3\xBA  Enabled Disabled Disabled Disabled Disabled Disabled Disabled Enabled\r\n"
        "\r\n";
    EXPECT_EQ(x.text(), expected);
    EXPECT_TRUE(x.log.lines.empty());
}

TEST(ControllerBlock, DateCorrections) {
    struct Case {
        uint16_t year;
        uint8_t month, day, hour, minute, second;
        const char* line;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, "生产日期：1900-1-1 0:0:0"},
        {0xFFFF, 13, 32, 25, 61, 61, "生产日期：1900-1-1 0:0:0"},
        {3000, 12, 31, 24, 60, 60, "生产日期：3000-12-31 24:60:60"},
        {1, 1, 1, 23, 59, 59, "生产日期：1-1-1 23:59:59"},
        {3001, 255, 255, 255, 255, 255, "生产日期：1900-1-1 0:0:0"},
    };
    for (const Case& c : cases) {
        Record r = block();
        r.i16(94, static_cast<int16_t>(c.year)).u8(96, c.month).u8(97, c.day).u8(98, c.hour);
        r.u8(99, c.minute).u8(100, c.second);
        ReportFixture x;
        Analy_K8k_Para(x.f, r.bytes);
        EXPECT_NE(x.text().find(x.ansi(std::string("\r\n") + c.line + "\r\n")), std::string::npos) << c.line;
    }
}

TEST(ControllerBlock, CodesWithoutAListEntryPrintNothing) {
    Record r = block();
    r.u8(9, 4).u8(16, 0x0F).u8(17, 0xF7).u8(101, 2).u8(102, 0).u8(103, 0x7E);
    ReportFixture x;
    Analy_K8k_Para(x.f, r.bytes);
    const std::string out = x.text();
    for (const char* line : {"传感器类型：  -5-5v 4-20mA",
                             "\r\n  校验位：无校验  数据位：8位  停止位：1位  波特率：  协  议：\r\n",
                             "\r\n串口1:        串口2: 从\r\n",
                             "通道使能：  Disabled Enabled Enabled Enabled Enabled Enabled Enabled Disabled\r\n"})
        EXPECT_NE(out.find(x.ansi(line)), std::string::npos) << line;
}

// The texts are the ones the window's lists show for the same bytes: the sensor list holds
// device codes 0, 2, 1, 21 in that order, and the protocol byte's bit 4 marks mark parity.
TEST(ControllerBlock, SensorAndParityTextsAreTheWindows) {
    const struct {
        uint8_t code;
        const char* text;
    } sensors[] = {{0, "0-20mA"}, {2, "4-20mA"}, {1, "-5-5v"}, {21, "-10-10v"}, {3, ""}, {12, ""}, {255, ""}};
    for (const auto& c : sensors) {
        Record r = block();
        for (size_t ch = 0; ch < 7; ++ch) r.u8(9 + ch, ch == 3 ? c.code : 0);
        ReportFixture x;
        Analy_K8k_Para(x.f, r.bytes);
        const std::string line = std::string("\r\n传感器类型： 0-20mA 0-20mA 0-20mA ") + c.text + " 0-20mA 0-20mA 0-20mA\r\n";
        EXPECT_NE(x.text().find(x.ansi(line)), std::string::npos) << int(c.code);
    }
    // The second port's line, which the STB line follows.
    const struct {
        uint8_t line, protocol;
        const char* text;
    } parities[] = {
        {0x03, 0x11, "无校验"},    {0x43, 0x11, "奇校验"},    {0x83, 0x11, "偶校验"},    {0xC3, 0x01, "Space校验"},
        {0xC3, 0x11, "Mark校验"}, {0xC3, 0xF1, "Mark校验"}, {0xC3, 0xE1, "Space校验"},
    };
    for (const auto& c : parities) {
        Record r = block();
        r.u8(18, c.line).u8(19, c.protocol);
        ReportFixture x;
        Analy_K8k_Para(x.f, r.bytes);
        const std::string line = std::string("\r\n  校验位：") + c.text +
                                 "  数据位：8位  停止位：1位  波特率：9600bps  协  议：ModbusRTU\r\nSTB宽度";
        EXPECT_NE(x.text().find(x.ansi(line)), std::string::npos) << int(c.line) << " " << int(c.protocol);
    }
}

TEST(ControllerBlock, AShortBlockStopsAtTheFirstMissingValue) {
    ReportFixture x;
    Analy_K8k_Para(x.f, block().cut(54));
    const std::string out = x.text();
    const std::string last = x.ansi("零点数据:  12345678 7        -1       0        0        0        0       \r\n");
    ASSERT_GE(out.size(), last.size());
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
    ASSERT_EQ(x.log.lines.size(), 1u);
    EXPECT_EQ(x.log.lines[0].second, "Analy_K8k_Para(Form1)");
}

}  // namespace
}  // namespace mxa::report

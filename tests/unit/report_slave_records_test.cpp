// The slave-record printer and its four parameter-block printers: identity and type lines,
// the slave's link header, the block of each device type, the failure and closing rules.
#include <gtest/gtest.h>

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "report/link_objects.h"
#include "report/slave_records.h"
#include "support/report_fixture.h"

namespace mxa::report {
namespace {

using test::Record;
using test::ReportFixture;

// Tests the slave-record printer Analy_SlaveFlash and the KVR2000, KLIPER and ADAM4017 block
// printers on records built with slave() or Record. A slave record prints a title, an identity
// line, a type line and its link header. For types 101 to 104 it then prints the block from offset
// 203. lines_of and block_lines split the CR LF text so that lines can be checked by index. The
// failure tests write to a FullDisk stream that stops taking bytes near the end, to see which
// printers log.
constexpr size_t kBlock = 203;  // where the parameter block starts in a slave record

// Address at 0, status and protocol at 1 and 2, a 32-byte DeviceID from 3, the type at 35, then
// the period and start offset as 32-bit values at 36 and 40.
Record slave(uint8_t type, uint8_t status = 0, uint8_t protocol = 3) {
    Record r(kSlaveFlashSize);
    r.u8(0, 5).u8(1, status).u8(2, protocol).text(3, "DEV-7").u8(35, type).i32(36, 100).i32(40, -20);
    return r;
}

std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", from)) {
        out.push_back(s.substr(from, at - from));
        from = at + 2;
    }
    // Text after the last CR LF is kept as a line, but text that ends with CR LF adds no empty
    // line.
    if (from < s.size()) out.push_back(s.substr(from));
    return out;
}

// The lines after the slave's link header (title, identity, type, 2 + 51 + 1 header lines).
std::vector<std::string> block_lines(const std::string& report) {
    auto lines = lines_of(report);
    // Skips 57 lines in all, so the report needs at least that many.
    return std::vector<std::string>(lines.begin() + 3 + 54, lines.end());
}

// Record kSlaveRecordCount prints as 16 and closes the series with two CR LF pairs. DO i is block
// byte i: 0 prints Not Revert, 1 prints Revert, and 2 prints only the number.
TEST(SlaveFlash, GoldenKliperRecordClosingTheSeries) {
    Record r = slave(102);
    r.u8(kBlock + 1, 1).u8(kBlock + 2, 2).u8(kBlock + 11, 1);
    ReportFixture x;
    Analy_SlaveFlash(x.f, kSlaveRecordCount, r.bytes);
    const std::string out = x.text();
    const std::string head = x.ansi("SlaveFlash 16 :\r\n  地址: 5   状态:无地址     协议:ADAM             DeviceID:") +
                             "DEV-7" + std::string(27, '\0') +
                             x.ansi("\r\n  DeviceType:KLIPER    执行周期: 100   启动时偏:-20 \r\n  链接对象头定义：\r\n");
    EXPECT_EQ(out.substr(0, head.size()), head);
    const std::string tail = x.ansi(
        "  \r\n"  // the end of the slave's link header
        "  KLIPER参数：\r\n"
        "    Not Revert DO 0         Revert DO 1      2     Not Revert DO 3 \r\n"
        "    Not Revert DO 4     Not Revert DO 5     Not Revert DO 6     Not Revert DO 7 \r\n"
        "    Not Revert DO 8     Not Revert DO 9     Not Revert DO 10         Revert DO 11 \r\n"
        "    The Next 196 Bytes Are Reserved For Kliper\r\n"
        "\r\n\r\n");
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_TRUE(x.log.lines.empty());
}

// Status 0 prints a word and other codes print their number. Protocols 1, 2, 3 and 7 are named,
// while 0, 4 and 6 print NULL, as do types 0 and 105. The type name is padded to eight characters.
TEST(SlaveFlash, IdentityAndTypeTexts) {
    struct Case {
        uint8_t status, protocol, type;
        const char* identity;  // from "状态:" to "DeviceID:"
        const char* type_text;
    };
    const Case cases[] = {
        {200, 7, 100, "状态:200     协议:FLV Flowmeter    DeviceID:", "DeviceType:KVR8000 "},
        {1, 1, 101, "状态:1       协议:MODBUS RTU       DeviceID:", "DeviceType:KVR2000 "},
        {2, 2, 103, "状态:2       协议:MODBUS ASCII     DeviceID:", "DeviceType:ADAM4017"},
        {3, 4, 104, "状态:3       协议:NULL             DeviceID:", "DeviceType:TDS100  "},
        {0, 6, 0, "状态:无地址     协议:NULL             DeviceID:", "DeviceType:NULL    "},
        {0, 0, 105, "状态:无地址     协议:NULL             DeviceID:", "DeviceType:NULL    "},
    };
    for (const Case& c : cases) {
        ReportFixture x;
        Analy_SlaveFlash(x.f, 1, slave(c.type, c.status, c.protocol).bytes);
        const auto lines = lines_of(x.text());
        ASSERT_GE(lines.size(), 3u);
        EXPECT_NE(lines[1].find(x.ansi(c.identity)), std::string::npos) << lines[1];
        EXPECT_EQ(lines[2], x.ansi(std::string("  ") + c.type_text + "  执行周期: 100   启动时偏:-20 "));
    }
}

TEST(SlaveFlash, OnlyTypes101To104HaveABlockAfterTheLinkHeader) {
    const std::pair<uint8_t, const char*> cases[] = {
        {100, nullptr}, {0, nullptr}, {105, nullptr}, {101, "  KVR2000参数："}, {102, "  KLIPER参数："},
        {103, "  ADAM系列参数："}, {104, "  TDS100:  208 Bytes Reserved For TDS100"},
    };
    for (const auto& [type, first] : cases) {
        ReportFixture x;
        Analy_SlaveFlash(x.f, 1, slave(type).bytes);
        const auto block = block_lines(x.text());
        if (!first) {
            EXPECT_TRUE(block.empty()) << int(type);
        } else {
            ASSERT_FALSE(block.empty()) << int(type);
            EXPECT_EQ(block[0], x.ansi(first));
        }
        EXPECT_TRUE(x.log.lines.empty());
    }
}

// AI XD scales (11 bytes each) start at 0 and Out scales at 88. AND inversion bytes start at 176,
// OR at 184, shield operations at 192 and shield values at 200. Bits 0, 1 and 2 invert IN_1, IN_2
// and the output, so 0x06 prints Not, Inversed, Inversed. Two set low shield bits give OR for both
// alarms, and clear bits give AND.
TEST(SlaveBlocks, Kvr2000ScalesInversionsAndShields) {
    Record r(kSlaveParamBlockSize);
    r.scale(0, 0, 100, 1, 2).scale(88 + 77, -1.5f, 2.25f, 3, 1);
    r.u8(176, 0x06).u8(184 + 7, 0x09).u8(192, 0x03).u8(200, 9).u8(192 + 7, 0xFC).u8(200 + 7, 255);
    ReportFixture x;
    Analy_Kvr2000(x.f, r.bytes);
    const auto lines = lines_of(x.text());
    // A title, then three lines per AI and two per AND, OR and SHIELD: 73 lines, so OR 7 starts at
    // 55 and SHIELD 0 at 57.
    ASSERT_EQ(lines.size(), 1u + 8 * 3 + 8 * 2 * 3);
    const std::pair<size_t, const char*> want[] = {
        {1, "  AI 0 :"},
        {2, "    XD_SCALE:   EU_Low: 0   EU_High: 100   Unit: 1   小数位数： 2 "},
        {3, "    Out_SCALE:  EU_Low: 0   EU_High: 0   Unit: 0   小数位数： 0 "},
        {24, "    Out_SCALE:  EU_Low:-1.5   EU_High: 2.25   Unit: 3   小数位数： 1 "},
        {25, "  AND 0 :"},
        {26, "    AND_IN_1: Not Inversed  AND_IN_2: Inversed      AND_Out: Inversed    "},
        {28, "    AND_IN_1: Not Inversed  AND_IN_2: Not Inversed  AND_Out: Not Inversed"},
        {55, "  OR 7 :"},
        {56, "    OR_IN_1: Inversed      OR_IN_2: Not Inversed  OR_Out: Not Inversed"},
        {57, "  SHIELD 0 :"},
        {58, "    High Alarm Output Is OR   Low Alarm Output Is OR   Shield Value: 9 "},
        {72, "    High Alarm Output Is AND  Low Alarm Output Is AND  Shield Value: 255 "},
    };
    for (const auto& [i, text] : want) EXPECT_EQ(lines[i], x.ansi(text)) << i;
}

TEST(SlaveBlocks, AdamScalesAndAlarmLimits) {
    Record r(kSlaveParamBlockSize);
    r.scale(77, 4, 20, 7, 3).i16(176 + 14, 1200).i16(192 + 14, -300);
    ReportFixture x;
    Analy_ADAM4017(x.f, r.bytes);
    const auto lines = lines_of(x.text());
    ASSERT_EQ(lines.size(), 1u + 8 * 4);
    EXPECT_EQ(lines[29], x.ansi("  AI 7 :"));
    EXPECT_EQ(lines[30], x.ansi("    XD_SCALE:   EU_Low: 4   EU_High: 20   Unit: 7   小数位数： 3 "));
    EXPECT_EQ(lines[32], x.ansi("    报警上限： 1200     报警下限：-300 "));
}

// 180 bytes hold AND 0 to 3 at 176..179, so KVR2000 stops after the AND 4 head. Six bytes cover
// KLIPER DO 0 to 5. 190 bytes end just before ADAM's AI 7 high limit.
TEST(SlaveBlocks, ShortBlocksStopWithTheirOwnLogLine) {
    struct Case {
        void (*printer)(ReportFile&, wire::ByteView);
        size_t size;
        const char* where;
        const char* last_line;
    };
    const Case cases[] = {
        {Analy_Kvr2000, 180, "Analy_Kvr2000(Form1)", "  AND 4 :"},
        {Analy_Kliper, 6, "Analy_Kliper(Form1)", "    Not Revert DO 4     Not Revert DO 5 "},
        {Analy_ADAM4017, 190, "Analy_ADAM4017(Form1)", "    Out_SCALE:  EU_Low: 0   EU_High: 0   Unit: 0   小数位数： 0 "},
    };
    for (const Case& c : cases) {
        ReportFixture x;
        c.printer(x.f, Record(c.size).bytes);
        const auto lines = lines_of(x.text());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), x.ansi(c.last_line)) << c.where;
        ASSERT_EQ(x.log.lines.size(), 1u);
        EXPECT_EQ(x.log.lines[0].second, c.where);
    }
}

// One byte short, the record prints only its title, identity and type lines, with no link header
// or block.
TEST(SlaveFlash, AShortRecordPrintsNeitherHeaderNorBlockAndLogsOnce) {
    ReportFixture x;
    Analy_SlaveFlash(x.f, kSlaveRecordCount, slave(101).cut(kSlaveFlashSize - 1));
    EXPECT_EQ(lines_of(x.text()).size(), 3u);
    ASSERT_EQ(x.log.lines.size(), 1u);
    EXPECT_EQ(x.log.lines[0].second, "Analy_SlaveFlash(Form1)");
}

// A file that takes `room` bytes and then fails every write, as a full disk does.
struct FullDisk : std::streambuf {
    explicit FullDisk(size_t room) : room(room) {}
    size_t room;
    size_t taken = 0;
    // The stream has no buffer, so each character comes here. Once room is used up, eof makes the
    // stream fail from then on.
    int_type overflow(int_type c) override {
        if (taken >= room || c == traits_type::eof()) return traits_type::eof();
        ++taken;
        return c;
    }
};

// The report of `record` written to a file that fails `lost` bytes before its end.
std::vector<std::pair<std::string, std::string>> log_of_failing_write(const Record& record, int32_t n, size_t lost) {
    ReportFixture whole;
    Analy_SlaveFlash(whole.f, n, record.bytes);
    // The first pass gives the full length, so this write fails lost bytes before its end. lost
    // must not exceed that length.
    FullDisk disk(whole.text().size() - lost);
    std::ostream out(&disk);
    test::RecordingLog log;
    ReportFile f(out, whole.cp, log);
    Analy_SlaveFlash(f, n, record.bytes);
    return log.lines;
}

// The count of lost bytes picks which output fails. The log then shows which printers report the
// failure, and in what order.
TEST(SlaveFlash, AFailingBlockPrinterLogsItselfAndTheRecordGoesOn) {
    // KVR2000 block fails at its last line: its own trap logs; record 16's closing lines
    // then fail in the record's printer.
    auto log = log_of_failing_write(slave(101), kSlaveRecordCount, 10);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].second, "Analy_Kvr2000(Form1)");
    EXPECT_EQ(log[1].second, "Analy_SlaveFlash(Form1)");
    // TDS100 has no trap: its failure ends the record's printer.
    log = log_of_failing_write(slave(104), 1, 5);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, "Analy_SlaveFlash(Form1)");
    // The link header's failure is its own; a KVR8000 slave has nothing after it.
    log = log_of_failing_write(slave(100), 1, 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, "Analy_SlaveLinkHead(Form1)");
}

}  // namespace
}  // namespace mxa::report

// The printers of the device description, sub-schedules, start entities and function
// blocks: golden reports, the field lines of every block, the section frames, and what a
// record cut short writes.
#include <gtest/gtest.h>

#include <string>

#include "report/block_printers.h"
#include "report/device_records.h"
#include "report/record_common.h"
#include "report/report_kinds.h"
#include "support/report_fixture.h"

namespace mxa::report {
namespace {

using test::Record;
using test::ReportFixture;

// Prints records through the report printers into a ReportFixture, then compares the captured text
// and the fixture's error log with fixed expectations, encoded through x.ansi or written as raw
// code-page bytes. Golden tests pin whole reports. FieldLines drops each instance's head line and
// checks the rest. The frame tests check the section header of the first instance, the blank lines
// that close the last, and the head line. The short-record tests cut a zero record to a given
// length, then count completed lines, check for an open line and check the single log entry.
std::string nul(size_t n) { return std::string(n, '\0'); }
// Blank padding expected after some fields, e.g. five blanks after a start entity's two-character
// instance id.
std::string sp(size_t n) { return std::string(n, ' '); }

// Single-instance kinds take no number, so n is dropped for them. The ASSERT returns from this
// helper only, and the calling test goes on.
void print(ReportFixture& x, std::string_view kind, int32_t n, wire::ByteView data) {
    const ReportKind* k = find_report_kind(kind);
    ASSERT_NE(k, nullptr) << kind;
    if (k->numbered)
        k->numbered(x.f, n, data);
    else
        k->single(x.f, data);
}

// Instance 0 opens the section, so the text starts with the AI section header. Mode codes 2 and 4
// map to words, and 6 in the allowed mode gives an empty one. The 32-byte tag field is written
// raw, NULs included: five characters plus 27 NULs.
TEST(ReportGolden, AiFirstInstance) {
    ReportFixture x;
    const Record r = Record(kAiRecSize)
                         .head("AI_01", 100, 12, 2, 2, 6, 2)
                         .scale(42, 0, 100, 1, 2)
                         .scale(53, 4, 20, 2, 1)
                         .u8(64, 2)
                         .i16(65, 90)
                         .i16(67, -10);
    Analy_AI(x.f, 0, r.bytes);
    // The bytes in code page 936 with CR LF, written out by hand rather than through the
    // report's own encoder; each line's text above it.
    const std::string expected =
        // AI功能块：
        "AI\xB9\xA6\xC4\xDC\xBF\xE9\xA3\xBA\r\n"
        //   AI 0 :功能块位号：AI_01, the tag's 27 NULs,
        "  AI 0 :\xB9\xA6\xC4\xDC\xBF\xE9\xCE\xBB\xBA\xC5\xA3\xBA" "AI_01" + nul(27) +
        //   执行周期： 100   参数个数： 12     目标模式:自动  实际模式：自动  允许模式：  正常模式：自动
        "  \xD6\xB4\xD0\xD0\xD6\xDC\xC6\xDA\xA3\xBA 100   \xB2\xCE\xCA\xFD\xB8\xF6\xCA\xFD\xA3\xBA 12     "
        "\xC4\xBF\xB1\xEA\xC4\xA3\xCA\xBD:\xD7\xD4\xB6\xAF  \xCA\xB5\xBC\xCA\xC4\xA3\xCA\xBD\xA3\xBA\xD7\xD4\xB6\xAF  "
        "\xD4\xCA\xD0\xED\xC4\xA3\xCA\xBD\xA3\xBA  \xD5\xFD\xB3\xA3\xC4\xA3\xCA\xBD\xA3\xBA\xD7\xD4\xB6\xAF\r\n"
        //     XD_SCALE:   EU_Low: 0   EU_High: 100   Unit: 1   小数位数： 2
        "    XD_SCALE:   EU_Low: 0   EU_High: 100   Unit: 1   \xD0\xA1\xCA\xFD\xCE\xBB\xCA\xFD\xA3\xBA 2 \r\n"
        //     Out_SCALE:  EU_Low: 4   EU_High: 20   Unit: 2   小数位数： 1
        "    Out_SCALE:  EU_Low: 4   EU_High: 20   Unit: 2   \xD0\xA1\xCA\xFD\xCE\xBB\xCA\xFD\xA3\xBA 1 \r\n"
        //     L_Type:线性化  上限报警值： 90   下限报警值：-10
        "    L_Type:\xCF\xDF\xD0\xD4\xBB\xAF  \xC9\xCF\xCF\xDE\xB1\xA8\xBE\xAF\xD6\xB5\xA3\xBA 90   "
        "\xCF\xC2\xCF\xDE\xB1\xA8\xBE\xAF\xD6\xB5\xA3\xBA-10 \r\n";
    // Because the expected bytes are written by hand, this comparison pins the encoder itself,
    // which the tests that build their expectations through x.ansi cannot do.
    EXPECT_EQ(x.text(), expected);
    EXPECT_TRUE(x.log.lines.empty());
}

// Instance 3 is the last timer, so there is no section header and the output ends with two extra
// CR LF pairs.
TEST(ReportGolden, TimerLastInstance) {
    ReportFixture x;
    // Byte 42 is the status (1 prints Good), the bytes from 43 hold the time constant, and byte 47
    // is the work type.
    const Record r = Record(kTimerRecSize).head("T3", 50, 8, 4, 4, 4, 4).u8(42, 1).text(43, "\x88\x13").u8(47, 1);
    Analy_Timer(x.f, 3, r.bytes);
    EXPECT_EQ(x.text(), x.ansi("  Timer 3 :功能块位号：T3" + nul(30) +
                               "  执行周期： 50   参数个数： 8     目标模式:手动  实际模式：手动  允许模式：手动  正常模式：手动\r\n"
                               "    定时常数:   状态:Good  值(ms): 5000   定时器工作方式：保持型接通延时定时器\r\n"
                               "\r\n\r\n"));
}

// Start entity 5 pads its number to three places, and 0x80 in byte 6 prints the start-allowed
// text. Sub-schedule 2 closes the series, and -1 at offset 8 prints the not-ended text.
TEST(ReportGolden, StartEntityAndSubSchedule) {
    ReportFixture x;
    Analy_StartEntity(x.f, 5, Record(7).i16(0, 12).i32(2, 640).u8(6, 0x80).bytes);
    EXPECT_EQ(x.text(), x.ansi("  功能块5  :  实例ID：12" + sp(5) + "  启动时偏：640" + sp(8) + "  允许启动\r\n"));

    ReportFixture y;
    Analy_SubSchedule(y.f, 2, Record(12).i16(0, 3).i32(2, 320).i16(6, 5).i32(8, -1).bytes);
    EXPECT_EQ(y.text(), y.ansi("子调度 2 :\r\n"
                               "  子调度标识符： 3   子调度周期(1/32ms): 320   子调度包含功能块实例个数： 5   子调度未结束\r\n"
                               "\r\n\r\n"));
}

// The 32-byte DeviceID sits at 0, the 32-byte PD_Tag at 32 and four address bytes at 64. The port
// at 78 prints as a signed 16-bit number, hence the negative value. State 3 and redundancy 2 have
// no word and print nothing, and 255 in the conflict byte, like 1, prints the conflict text.
TEST(ReportGolden, DeviceDescriptionWithASignedRedundancyPort) {
    ReportFixture x;
    const Record r = Record(kDevDescripSize)
                         .text(0, "ABC")
                         .text(32, "TAG1")
                         .text(64, "\xC0\xA8\x01\x0A")
                         .u8(68, 3)
                         .u8(69, 3)
                         .i16(70, 258)
                         .i16(72, 5)
                         .i16(74, 1)
                         .u8(76, 2)
                         .u8(77, 1)
                         .text(78, "\x50\xC3")
                         .u8(80, 2)
                         .u8(81, 255);
    Analy_DevDescrip(x.f, r.bytes);
    EXPECT_EQ(x.text(), x.ansi("设备声明：\r\n"
                               "  DeviceID:ABC" + nul(29) + "  PD_Tag:TAG1" + nul(28) + "  IP地址：192.168.1.10\r\n"
                               "  设备类型: 3   设备状态：  设备版本： 258   声明间隔（s）: 5   声明版本： 1 \r\n"
                               "  设备冗余状态：  冗余号： 1   冗余端口：-15536   最大冗余数量： 2   该设备与其他设备的PD_Tag冲突\r\n\r\n"));
}

// Single-instance blocks write their section header on each call and indent the tag line by four
// blanks. Numbers get a leading blank where a minus would go, and fractions drop the leading zero
// (0.25 prints .25). The normal-mode code 14 has no word and prints as 14.
TEST(ReportGolden, SingleInstanceBlocks) {
    ReportFixture x;
    Analy_H_CNT(x.f, Record(kHCntRecSize)
                         .head("HC", 10, 3, 2, 4, 8, 14)
                         .i32(42, 1000)
                         .f32(46, 0.25f)
                         .i32(50, -7)
                         .u8(54, 255)
                         .i16(55, 2024)
                         .u8(57, 3)
                         .u8(58, 15)
                         .u8(59, 8)
                         .u8(60, 5)
                         .i16(61, 30)
                         .bytes);
    EXPECT_EQ(x.text(), x.ansi("H_CNT功能块：\r\n"
                               "    功能块位号：HC" + nul(30) +
                               "  执行周期： 10   参数个数： 3     目标模式:自动  实际模式：手动  允许模式：无效  正常模式：14\r\n"
                               "    预置计数终到值： 1000   脉冲当量： .25   累计脉冲个数：-7   存盘标志：Saved\r\n"
                               "    记录开始日期：   2024 - 3 - 15   8 : 5 : 30 \r\n"
                               "\r\n\r\n"));

    ReportFixture t;
    Analy_Trend(t.f, Record(kTrendRecSize).head("TR", 0, 1, 0, 0, 0, 0).u8(42, 3).bytes);
    EXPECT_EQ(t.text(), t.ansi("Trend功能块：\r\n"
                               "    功能块位号：TR" + nul(30) +
                               "  执行周期： 0   参数个数： 1     目标模式:  实际模式：  允许模式：  正常模式：\r\n"
                               "    采样通道:通道 3 \r\n\r\n"));
}

// The table is ten rows of ten bytes from offset 64, so 64 + 90 is row 9, column 0 and 64 + 99 is
// row 9, column 9. Each cell is seven characters: two blanks, then the value left-aligned ('  255
// ', '  0    '). 1e8 prints as 1E+08.
TEST(ReportGolden, FuzzTable) {
    ReportFixture x;
    Record r = Record(kFuzzRecSize).head("FZ", 0, 0, 2, 2, 2, 2).scale(42, -1, 1, 0, 3).scale(53, 0, 1e8f, 0, 0);
    // Every table byte is set to 255 first, so only the two cells changed below differ.
    for (size_t i = 64; i < kFuzzRecSize; ++i) r.u8(i, 255);
    r.u8(64 + 90, 0).u8(64 + 99, 7);
    Analy_Fuzz(x.f, r.bytes);
    std::string rows;
    const std::string full_row = [] {
        std::string s;
        for (int j = 0; j < 10; ++j) s += "  255  ";
        return s;
    }();
    for (int i = 0; i < 9; ++i) rows += "    " + std::string(" ") + std::to_string(i) + " 行:" + full_row + "\r\n";
    std::string last = "     9 行:  0    ";
    for (int j = 1; j < 9; ++j) last += "  255  ";
    last += "  7    \r\n";
    EXPECT_EQ(x.text(), x.ansi("Fuzz功能块：\r\n"
                               "    功能块位号：FZ" + nul(30) +
                               "  执行周期： 0   参数个数： 0     目标模式:自动  实际模式：自动  允许模式：自动  正常模式：自动\r\n"
                               "    PV_SCALE:   EU_Low:-1   EU_High: 1   Unit: 0   小数位数： 3 \r\n"
                               "    Out_SCALE:  EU_Low: 0   EU_High: 1E+08   Unit: 0   小数位数： 0 \r\n"
                               "    Table:\r\n" + rows + last + "\r\n\r\n"));
}

// The lines after the head line of an instance that is neither first nor last (AO and
// SQRT have only two, so a number beyond the instances stands in for the middle).
struct FieldCase {
    // Looked up through print, so it must be a name find_report_kind knows.
    const char* kind;
    Record record;
    const char* lines;
};

TEST(ReportBlocks, FieldLines) {
    const auto rec = [](size_t size) { return Record(size).head("X", 0, 0, 0, 0, 0, 0); };
    // Codes outside a field's lookup print an empty word and log nothing: DI output 2, DO work
    // type 2, DTRIG 255, Count status 2 and O2MB 4 all do so. OR, XOR, SQRT and O2MF write nothing
    // after the head line.
    const FieldCase cases[] = {
        {"AI", rec(kAiRecSize).u8(64, 3).text(65, "\xFF\xFF"),
         "    XD_SCALE:   EU_Low: 0   EU_High: 0   Unit: 0   小数位数： 0 \r\n"
         "    Out_SCALE:  EU_Low: 0   EU_High: 0   Unit: 0   小数位数： 0 \r\n"
         "    L_Type:开  方  上限报警值：-1   下限报警值： 0 \r\n"},
        {"PID",
         rec(kPidRecSize).u8(42, 255).f32(43, 50).scale(47, 0, 100, 0, 1).f32(58, 100).f32(62, 20).f32(66, 1)
             .f32(74, 100).f32(82, 5.5f).u8(86, 2).u8(87, 1),
         "    PID设定值:   状态:Bad  值: 50 \r\n"
         "    PV_SCALE:  EU_Low: 0   EU_High: 100   Unit: 0   小数位数： 1 \r\n"
         "    PID参数:  比例带: 100   积分时间: 20   采样时间: 1   微分时间： 0 \r\n"
         "    输出上限: 100   输出下限: 0   起控范围: 5.5 \r\n"
         "    PID工作方式:特  殊  作用方式：反作用\r\n"},
        {"PID", rec(kPidRecSize).u8(42, 1).u8(86, 3).u8(87, 0),
         "    PID设定值:   状态:Good  值: 0 \r\n"
         "    PV_SCALE:  EU_Low: 0   EU_High: 0   Unit: 0   小数位数： 0 \r\n"
         "    PID参数:  比例带: 0   积分时间: 0   采样时间: 0   微分时间： 0 \r\n"
         "    输出上限: 0   输出下限: 0   起控范围: 0 \r\n"
         "    PID工作方式:  作用方式：正作用\r\n"},
        {"AO", rec(kAoRecSize).u8(42, 1).f32(43, 12.5f).scale(47, 0, 100, 1, 2).scale(58, 4, 20, 2, 2).f32(69, 90).f32(73, 10),
         "    AO设定值:   状态:Good  值: 12.5     PV_SCALE:   EU_Low: 0   EU_High: 100   Unit: 1   小数位数： 2 \r\n"
         "    XD_SCALE:  EU_Low: 4   EU_High: 20   Unit: 2   小数位数： 2 \r\n"
         "    设定值上限： 90   设定值下限： 10 \r\n"},
        {"DI", rec(kDiRecSize).f32(42, 20).u8(46, 1), "    延时时间（ms）: 20   DI输出：取反\r\n"},
        {"DI", rec(kDiRecSize).u8(46, 2), "    延时时间（ms）: 0   DI输出：\r\n"},
        {"DO", rec(kDoRecSize).u8(42, 0).u8(43, 1), "    DO输出:正常  工作方式：PWM\r\n"},
        {"DO", rec(kDoRecSize).u8(42, 1).u8(43, 2), "    DO输出:取反  工作方式：\r\n"},
        {"AND", rec(kAndRecSize).u8(42, 1), "    AND输出:取反\r\n"},
        {"OR", rec(kOrRecSize), ""},
        {"XOR", rec(kXorRecSize), ""},
        {"CMP", rec(kCmpRecSize).f32(42, 1.5f).f32(46, 50), "    防震域值: 1.5   比较值： 50 \r\n"},
        {"ADD", rec(kAddRecSize).text(42, std::string("\0\0\xC0\x3F\0\0\0\xC0", 8)), "    加法系数1: 1.5   系数2：-2 \r\n"},
        {"SUB", rec(kSubRecSize).f32(42, 0.5f), "    减法系数1: .5   系数2： 0 \r\n"},
        {"MUL", rec(kMulRecSize).text(42, std::string("\0\0\0\x3F", 4)), "    乘法系数: .5 \r\n"},
        {"DIV", rec(kDivRecSize).f32(42, -3), "    除法系数:-3 \r\n"},
        {"SQRT", rec(kSqrtRecSize), ""},
        {"DTRIG", rec(kDtrigRecSize).u8(42, 2), "    CLK输入端触发类型:高电平锁存\r\n"},
        {"DTRIG", rec(kDtrigRecSize).u8(42, 255), "    CLK输入端触发类型:\r\n"},
        {"Timer", rec(kTimerRecSize).u8(42, 0xFF).i32(43, 0).u8(47, 2), "    定时常数:   状态:Bad  值(ms): 0   定时器工作方式：断开延时定时器指令\r\n"},
        {"Count", rec(kCountRecSize).u8(42, 2).i32(43, -1).u8(47, 3), "    计数器设定值:   状态:  值:-1   计数器工作方式：\r\n"},
        {"Count", rec(kCountRecSize).u8(42, 0).i32(43, 12).u8(47, 2), "    计数器设定值:   状态:Uncertain  值: 12   计数器工作方式：增减计数器\r\n"},
        {"O2MB", rec(kO2mbRecSize).u8(42, 2), "    输出状态:Out1正常，Out2取反\r\n"},
        {"O2MB", rec(kO2mbRecSize).u8(42, 3), "    输出状态:Out1取反，Out2取反\r\n"},
        {"O2MB", rec(kO2mbRecSize).u8(42, 4), "    输出状态:\r\n"},
        {"O2MF", rec(kO2mfRecSize), ""},
    };
    for (const FieldCase& c : cases) {
        ReportFixture x;
        // Instance 100 is neither first nor last, so no section header precedes the head line and
        // no closing lines follow. The first CR LF therefore ends the head line.
        print(x, c.kind, 100, c.record.bytes);
        const std::string text = x.text();
        const size_t head_end = text.find("\r\n");
        ASSERT_NE(head_end, std::string::npos) << c.kind;
        EXPECT_EQ(text.substr(head_end + 2), x.ansi(c.lines)) << c.kind;
        EXPECT_TRUE(x.log.lines.empty()) << c.kind;
    }
}

// Every type that fb_types lists must have a printer. A zero record of the kind's full size logs
// nothing, so only the framing can differ between calls.
TEST(ReportBlocks, EveryBlockKindFramesItsSection) {
    for (const FbTypeInfo& t : fb_types()) {
        const ReportKind* k = find_report_kind(t.word);
        ASSERT_NE(k, nullptr) << t.word;
        const Record r(k->record_size);
        const std::string header = std::string(t.word) + "功能块：\r\n";
        // Single kinds write the header on each call, so after two calls it must also be found
        // past position 0.
        if (!k->numbered) {
            ReportFixture x;
            k->single(x.f, r.bytes);
            k->single(x.f, r.bytes);  // the header comes with every call
            const std::string text = x.text();
            EXPECT_TRUE(text.starts_with(x.ansi(header))) << t.word;
            EXPECT_NE(text.find(x.ansi(header), 1), std::string::npos) << t.word;
            continue;
        }
        // The header comes only with instance 0, and the closing CR LF pairs only with instances -
        // 1. The numbers instances and -1 get neither.
        const struct {
            int32_t n;
            bool header, closing;
        } frames[] = {{0, true, false}, {t.instances - 1, false, true}, {t.instances - 2, false, false},
                      {t.instances, false, false}, {-1, false, false}};
        for (const auto& fr : frames) {
            ReportFixture x;
            k->numbered(x.f, fr.n, r.bytes);
            const std::string text = x.text();
            // The n == 0 term covers kinds with few instances: with two, instances - 2 is 0, so
            // that frame also gets the header.
            EXPECT_EQ(text.starts_with(x.ansi(header)), fr.header || (fr.n == 0)) << t.word << fr.n;
            EXPECT_EQ(text.ends_with("\r\n\r\n\r\n"), fr.closing) << t.word << fr.n;
            // A non-negative number follows a blank ('AI 0'), while -1 puts its sign in that place
            // ('AI-1').
            const std::string head = "  " + std::string(t.word) + (fr.n < 0 ? "" : " ") + std::to_string(fr.n) + " :";
            EXPECT_NE(text.find(x.ansi(head)), std::string::npos) << t.word << fr.n;
            EXPECT_TRUE(x.log.lines.empty()) << t.word;
            EXPECT_FALSE(x.f.line_open()) << t.word;
        }
    }
}

// There are three sub-schedules, 0 to 2, and only 2 closes the series. The zero field at offset 8
// gives the ended text each time.
TEST(ReportFrames, SubSchedulesAndStartEntities) {
    const Record sub(kSubScheduleRecSize);
    for (int32_t n : {0, 1, 2, 3}) {
        ReportFixture x;
        Analy_SubSchedule(x.f, n, sub.bytes);
        EXPECT_EQ(x.text().ends_with("\r\n\r\n\r\n"), n == 2) << n;
        EXPECT_TRUE(x.text().ends_with(x.ansi(n == 2 ? "子调度结束\r\n\r\n\r\n" : "子调度结束\r\n"))) << n;
    }
    const Record entity(kStartEntityRecSize);
    // Start entities run from 1, which carries the section header, to 119, which closes. The
    // number takes exactly three places, padded with blanks or cut, so 1000 prints as 100 and -1
    // as '-1 '.
    const struct {
        int32_t n;
        const char* start;
        bool closing;
    } entities[] = {{1, "功能块启动实体：\r\n  功能块1  :", false},
                    {119, "  功能块119:", true},
                    {120, "  功能块120:", false},
                    {1000, "  功能块100:", false},
                    {-1, "  功能块-1 :", false}};
    for (const auto& e : entities) {
        ReportFixture x;
        Analy_StartEntity(x.f, e.n, entity.bytes);
        EXPECT_TRUE(x.text().starts_with(x.ansi(e.start))) << e.n;
        EXPECT_EQ(x.text().ends_with(x.ansi("禁止启动\r\n\r\n\r\n")), e.closing) << e.n;
    }
    ReportFixture x;
    Analy_StartEntity(x.f, 2, Record(7).i16(0, -1).bytes);
    EXPECT_NE(x.text().find(x.ansi("实例ID：-1" + sp(5) + "  ")), std::string::npos);
}

// State codes 0 to 2 and redundancy codes 0 and 1 have words, and the next codes print nothing. A
// conflict byte of 0 is the no-conflict case. Sub-schedule offset 8 set to 1 prints not-ended, and
// an H_CNT save byte of 0 prints Not Saved.
TEST(ReportFields, DeviceCodes) {
    const struct {
        uint8_t state, redundancy, conflict;
        const char *state_text, *redundancy_text, *conflict_text;
    } cases[] = {{0, 0, 0, "无地址", "活动状态", "该设备PD_Tag不与其他设备冲突"},
                 {1, 1, 1, "待组态", "备份状态", "该设备与其他设备的PD_Tag冲突"},
                 {2, 3, 255, "已组态", "", "该设备与其他设备的PD_Tag冲突"}};
    for (const auto& c : cases) {
        ReportFixture x;
        Analy_DevDescrip(x.f, Record(kDevDescripSize).u8(69, c.state).u8(76, c.redundancy).u8(81, c.conflict).bytes);
        const std::string text = x.text();
        EXPECT_NE(text.find(x.ansi(std::string("设备状态：") + c.state_text + "  设备版本：")), std::string::npos);
        EXPECT_NE(text.find(x.ansi(std::string("设备冗余状态：") + c.redundancy_text + "  冗余号：")), std::string::npos);
        EXPECT_TRUE(text.ends_with(x.ansi(std::string(c.conflict_text) + "\r\n\r\n")));
    }
    ReportFixture x;
    Analy_SubSchedule(x.f, 0, Record(12).i32(8, 1).bytes);
    EXPECT_TRUE(x.text().ends_with(x.ansi("子调度未结束\r\n")));
    ReportFixture h;
    Analy_H_CNT(h.f, Record(kHCntRecSize).u8(54, 0).bytes);
    EXPECT_NE(h.text().find("Not Saved\r\n"), std::string::npos);
}

// Counts completed lines. Each search resumes past the pair just found, so no pair is counted
// twice.
size_t line_ends(const std::string& s) {
    size_t count = 0;
    for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 2)) ++count;
    return count;
}

// A record cut short: the lines its fields allow, the line that was open stays open, and
// one error-log line naming the printer.
TEST(ReportShortRecords, WriteWhatTheFieldsAllowAndLogOnce) {
    // Field lines are written whole or not at all, while a head line can stop part-way. An empty
    // AI record writes not even the section header. AI 1 cut at 41 leaves its head open. At 52 the
    // head is done, but the 11-byte scale at 42..52 lacks a byte, and 53 adds that line. AO at 57
    // leaves the setpoint on a line that only its missing scale would end. Fuzz at 163 stops after
    // Out_SCALE, its table being written only whole.
    const struct {
        const char* kind;
        int32_t n;
        size_t length;
        size_t lines;
        bool open;
    } cases[] = {
        {"DevDescrip", 0, 67, 0, false}, {"DevDescrip", 0, 68, 2, false}, {"DevDescrip", 0, 75, 2, false},
        {"DevDescrip", 0, 81, 3, false}, {"SubSchedule", 2, 11, 0, false}, {"StartEntity", 1, 6, 0, false},
        {"AI", 0, 0, 0, false},          {"AI", 0, 40, 1, true},           {"AI", 1, 41, 0, true},
        {"AI", 1, 52, 1, false},         {"AI", 1, 53, 2, false},          {"AI", 5, 68, 3, false},
        {"PID", 1, 87, 5, false},        {"AO", 1, 57, 1, true},           {"AO", 1, 68, 2, false},
        {"DI", 1, 46, 1, false},         {"DO", 1, 43, 1, false},          {"CMP", 7, 49, 1, false},
        {"ADD", 1, 46, 1, false},        {"MUL", 3, 45, 1, false},         {"SQRT", 1, 41, 0, true},
        {"DTRIG", 1, 42, 1, false},      {"Timer", 1, 43, 1, false},       {"Count", 3, 47, 1, false},
        {"O2MF", 7, 38, 0, true},        {"H_CNT", 0, 62, 3, false},       {"H_CNT", 0, 54, 2, false},
        {"Trend", 0, 42, 2, false},      {"Fuzz", 0, 163, 4, false},       {"Fuzz", 0, 63, 3, false},
    };
    for (const auto& c : cases) {
        const ReportKind* k = find_report_kind(c.kind);
        ASSERT_NE(k, nullptr);
        ReportFixture x;
        const Record r(k->record_size);
        print(x, c.kind, c.n, r.cut(c.length));
        const std::string label = std::string(c.kind) + " " + std::to_string(c.length);
        EXPECT_EQ(line_ends(x.text()), c.lines) << label;
        EXPECT_EQ(x.f.line_open(), c.open) << label;
        // Exactly one entry, naming Analy_ plus the kind as its place and starting with the
        // short-data text.
        ASSERT_EQ(x.log.lines.size(), 1u) << label;
        EXPECT_EQ(x.log.lines[0].second, "Analy_" + std::string(c.kind) + "(Form1)") << label;
        EXPECT_TRUE(x.log.lines[0].first.starts_with("数据长度不足")) << label;
    }
}

}  // namespace
}  // namespace mxa::report

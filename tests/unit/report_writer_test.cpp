// The report writer and the record helpers every printer shares: number form, items,
// code page, print zones, failed state, head line, scale line, status items, frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "report/number_form.h"
#include "report/record_common.h"
#include "support/report_fixture.h"

namespace mxa::report {
namespace {

using test::Record;
using test::ReportFixture;

// integer_form keeps a sign slot in front of the digits, a blank for zero and positive values and
// the minus sign otherwise, plus one blank after every number. The most negative int64 has no
// positive int64 of the same size, yet it must still come out in full.
TEST(ReportNumberForm, Integers) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, " 0 "}, {2, " 2 "}, {-3, "-3 "}, {65535, " 65535 "}, {-32768, "-32768 "},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808 "},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(integer_form(v), want) << v;
}

// single_form writes at most seven significant digits, with no zero before the point and the same
// sign slot and trailing blank. Negative zero prints as 0. Large values and the smallest ones here
// switch to E notation with a signed two-digit exponent, so 12345678 becomes 1.234568E+07. In the
// same range, 0.0001 stays fixed while 0.00001234 does not.
TEST(ReportNumberForm, Singles) {
    const std::pair<float, const char*> cases[] = {
        {100.0f, " 100 "},
        {-1.5f, "-1.5 "},
        {2.25f, " 2.25 "},
        {0.5f, " .5 "},
        {-0.25f, "-.25 "},
        {1.0f / 3.0f, " .3333333 "},
        {0.1f, " .1 "},  // 0.100000001490116 in binary: 7 digits hide the tail
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {1234567.0f, " 1234567 "},
        {9999999.0f, " 9999999 "},
        {1e8f, " 1E+08 "},
        {12345678.0f, " 1.234568E+07 "},
        {9999999.6f, " 1E+07 "},  // rounding to 7 digits carries into an eighth
        {-2.5e10f, "-2.5E+10 "},
        {0.0001f, " .0001 "},
        {0.00001234f, " 1.234E-05 "},
        {3.4028235e38f, " 3.402823E+38 "},
        {1e-45f, " 1.401298E-45 "},  // the smallest subnormal
        {std::numeric_limits<float>::quiet_NaN(), " NaN "},
        {-std::numeric_limits<float>::infinity(), "-Inf "},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(single_form(v), want) << v;
}

// decimal_in writes the number left-aligned in exactly the given width. Shorter text is padded
// with blanks on the right and longer text is cut on the right, so 1000 in three bytes gives 100.
// The minus sign counts against the width.
TEST(ReportNumberForm, DecimalInFixedWidthCutsAndPads) {
    EXPECT_EQ(decimal_in(5, 3), "5  ");
    EXPECT_EQ(decimal_in(1000, 3), "100");
    EXPECT_EQ(decimal_in(-1, 7), "-1     ");
    EXPECT_EQ(decimal_in(-123456789012, 11), "-1234567890");
}

// Each item adds bytes to the open line. Text is converted to code page 936, the field copies all
// eight bytes including both NULs, and blanks(0) adds nothing. Each number brings its own sign
// slot and trailing blank, so with blanks(2) four blanks separate 0 from .5. end_line adds CR LF.
TEST(ReportWriter, ItemsCodePageAndLineEnds) {
    ReportFixture x;
    const uint8_t tag[] = {'A', 'I', '_', '0', '1', 0, 0, ' '};
    x.f.text("功能块：").field(tag).blanks(0).integer(0).blanks(2).single(0.5f).end_line();
    // The length 27 is 8 converted bytes, 8 field bytes and 11 for the rest. It has to be given,
    // or the literal would end at its first NUL.
    EXPECT_EQ(x.text(), std::string("\xB9\xA6\xC4\xDC\xBF\xE9\xA3\xBA"
                                    "AI_01\0\0 "
                                    " 0    .5 \r\n",
                                    27));
    EXPECT_FALSE(x.f.line_open());
    EXPECT_TRUE(x.log.lines.empty());
}

// column() counts code-page bytes since the last CR LF, not characters. So 模式 moves it by four,
// and a line end inside a text item brings it back to 1.
TEST(ReportWriter, ZonesCountBytesFromTheLastLineEnd) {
    ReportFixture x;
    x.f.zone().text("x");  // at the line start the zone item skips the first zone
    EXPECT_EQ(x.f.column(), 15u);
    x.f.zone();
    EXPECT_EQ(x.f.column(), 28u);
    x.f.text("模式").zone();  // two double-byte characters are four columns
    EXPECT_EQ(x.f.column(), 42u);
    x.f.text("abcdefghijklm").zone();  // ends on column 55: one blank
    EXPECT_EQ(x.f.column(), 56u);
    x.f.end_line();
    x.f.text("ab\r\nc");  // a CR LF inside a text item starts a new column count too
    EXPECT_EQ(x.f.column(), 1u);
    // The first zone item wrote fourteen blanks, and the zone item after x began with a blank.
    EXPECT_EQ(x.text().substr(0, 16), std::string(14, ' ') + "x ");
}

// A stream buffer that takes `room` bytes and then refuses.
struct FullDisk : std::streambuf {
    std::string got;
    size_t room;
    explicit FullDisk(size_t r) : room(r) {}
    // With no put area, the stream hands each character to overflow one at a time. Returning eof
    // once got holds room bytes makes the ostream set badbit.
    int_type overflow(int_type c) override {
        if (got.size() >= room || c == traits_type::eof()) return traits_type::eof();
        got.push_back(static_cast<char>(c));
        return c;
    }
};

// The second printer gets only 678 out before the refusal, so it returns false and logs its name
// with (Form1). The third printer also fails and logs, but it adds no bytes.
TEST(ReportWriter, AFailedWriteStopsThePrinterAndEveryLaterWrite) {
    test::RecordingLog log;
    AnsiText cp("CP936");
    FullDisk disk(10);
    std::ostream out(&disk);
    ReportFile f(out, cp, log);
    EXPECT_TRUE(run_printer(f, "Analy_X", [&] { f.text("12345").end_line(); }));
    EXPECT_FALSE(run_printer(f, "Analy_X", [&] { f.text("67890").end_line(); }));
    EXPECT_TRUE(f.failed());
    // Once failed, nothing more reaches the file, even after the stream is cleared.
    out.clear();
    disk.room = 100;
    EXPECT_FALSE(run_printer(f, "Analy_Y", [&] { f.text("more"); }));
    EXPECT_EQ(disk.got, "12345\r\n678");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].second, "Analy_X(Form1)");
    EXPECT_EQ(log.lines[1].second, "Analy_Y(Form1)");
}

// A default-constructed ofstream has no file open, so the first item that writes fails the printer
// and logs one entry.
TEST(ReportWriter, AStreamThatIsNotOpenFailsAtTheFirstWrite) {
    test::RecordingLog log;
    AnsiText cp("CP936");
    std::ofstream closed;
    ReportFile f(closed, cp, log);
    EXPECT_FALSE(run_printer(f, "Analy_AI", [&] { f.blanks(0).text("x"); }));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], std::make_pair(std::string("错误的文件名或号"), std::string("Analy_AI(Form1)")));
}

// encode puts one question mark for each character the code page cannot map and for each broken
// UTF-8 sequence. An unknown code-page name is refused when the AnsiText is built.
TEST(ReportCodePage, CharactersTheCodePageLacksBecomeQuestionMarks) {
    const AnsiText cp("CP936");
    EXPECT_EQ(cp.encode("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji has no place in code page 936
    EXPECT_EQ(cp.encode("a\xFF" "b"), "a?b");              // broken UTF-8
    EXPECT_THROW(AnsiText("NO-SUCH-CODEPAGE"), Error);
}

// Texts are remembered by where they are given too; a buffer that holds another text of
// the same length later gets that text's bytes.
TEST(ReportCodePage, ABufferThatHoldsAnotherTextGetsItsBytes) {
    const AnsiText cp("CP936");
    // A default string_view has a null data pointer and length zero, and it must still give an
    // empty result.
    EXPECT_EQ(cp.encode(std::string_view()), "");  // the empty text of a code no table lists
    char text[] = "功能块";
    EXPECT_EQ(cp.encode(text), "\xB9\xA6\xC4\xDC\xBF\xE9");
    EXPECT_EQ(cp.encode(text), "\xB9\xA6\xC4\xDC\xBF\xE9");
    // Each memcpy writes ten bytes, nine UTF-8 bytes and the terminator, so the address and length
    // stay the same while the content changes. The result must follow the content.
    std::memcpy(text, "模式：", sizeof text);
    EXPECT_EQ(cp.encode(text), "\xC4\xA3\xCA\xBD\xA3\xBA");
    std::memcpy(text, "AI_01_ABC", sizeof text);
    EXPECT_EQ(cp.encode(text), "AI_01_ABC");
}

// Among these cases, mode_text names only 2, 4 and 8. It prints 14 as its number and gives empty
// text for 0, 1, 3 and 255. status_text gives empty text for 2.
TEST(RecordHelpers, CodeTables) {
    const std::pair<int, const char*> modes[] = {{2, "自动"}, {4, "手动"}, {8, "无效"}, {14, "14"},
                                                 {0, ""},     {1, ""},     {3, ""},     {255, ""}};
    for (const auto& [v, want] : modes) EXPECT_EQ(mode_text(static_cast<uint8_t>(v)), want) << v;
    const std::pair<int, const char*> status[] = {{0, "Uncertain"}, {1, "Good"}, {255, "Bad"}, {2, ""}};
    for (const auto& [v, want] : status) EXPECT_EQ(status_text(static_cast<uint8_t>(v)), want) << v;
    int total = 0;
    for (const FbTypeInfo& t : fb_types()) total += t.instances;
    EXPECT_EQ(total, 119);
}

TEST(RecordHelpers, HeadLineWithModesAndEmptyModeTexts) {
    ReportFixture x;
    const Record r = Record(42).head("T", 100, 12, 2, 0, 14, 8);
    head_items(x.f, "AI", -1, read_head(r.bytes));
    mode_items(x.f, read_modes(r.bytes));
    // The tag is a 32-byte field written whole, so T is followed by 31 NULs. The modes are in the
    // order target, actual, permitted, normal: 0 shows as empty text and 14 as its number.
    EXPECT_EQ(x.text(), x.ansi("  AI-1 :功能块位号：T" + std::string(31, '\0') +
                               "  执行周期： 100   参数个数： 12     目标模式:自动  实际模式：  允许模式：14  正常模式：无效\r\n"));
}

TEST(RecordHelpers, ScaleLineAndStatusItems) {
    ReportFixture x;
    const Record r = Record(16).scale(0, 0, 100, 1, 2).u8(11, 2).f32(12, 0);
    scale_line(x.f, "XD_SCALE: ", read_scale(r.bytes, 0));
    x.f.blanks(4).text("PID设定值: ");
    // Status 2 has no name, so only blanks follow 状态: before the value, which prints -1.5 in its
    // sign slot.
    status_items(x.f, StatusSingle{2, -1.5f}, "值:");
    x.f.end_line();
    EXPECT_EQ(x.text(), x.ansi("    XD_SCALE:   EU_Low: 0   EU_High: 100   Unit: 1   小数位数： 2 \r\n"
                               "    PID设定值:   状态:  值:-1.5 \r\n"));
}

// Only instance 0 begins with the AI section header, and only instance 5 ends with three CR LFs.
// Instances 3, 6 and -1 get neither.
TEST(RecordHelpers, SectionFrameFollowsTheInstanceNumber) {
    const Record r = Record(42).head("x", 0, 0, 0, 0, 0, 0);
    struct Case {
        int32_t n;
        bool header, closing;
    } cases[] = {{0, true, false}, {3, false, false}, {5, false, true}, {6, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        ReportFixture x;
        print_instance(x.f, Fb::AI, c.n, r.bytes, [] {});
        const std::string t = x.text();
        EXPECT_EQ(t.starts_with(x.ansi("AI功能块：\r\n")), c.header) << c.n;
        EXPECT_EQ(t.ends_with("\r\n\r\n\r\n"), c.closing) << c.n;
        EXPECT_TRUE(x.log.lines.empty());
    }
}

TEST(RecordHelpers, ARecordEndingInsideTheModesLeavesTheHeadLineOpen) {
    ReportFixture x;
    const Record r = Record(42).head("x", 7, 1, 2, 2, 2, 2);
    // Cut to 40 bytes, the record ends inside the modes. The parameter count is the last item
    // printed, the line stays open, the body must not run, and one failure is logged under
    // Analy_AI(Form1).
    print_instance(x.f, Fb::AI, 0, r.cut(40), [] { FAIL() << "body after a failed head"; });
    EXPECT_TRUE(x.f.line_open());
    EXPECT_TRUE(x.text().ends_with(x.ansi("参数个数： 1 ")));
    ASSERT_EQ(x.log.lines.size(), 1u);
    EXPECT_EQ(x.log.lines[0].second, "Analy_AI(Form1)");
}

}  // namespace
}  // namespace mxa::report

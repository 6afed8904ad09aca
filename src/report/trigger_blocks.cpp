// The DTRIG, Timer, Count, O2MB and O2MF block records.
#include "report/block_printers.h"
#include "report/record_common.h"

namespace mxa::report {

namespace {

// Each table maps a code byte read from a block record to the text printed for it; code_text picks
// the entry whose code matches, so a trigger byte of 2 prints the third entry of kTrigType.
constexpr CodeText kTrigType[] = {{0, "上升沿锁存"}, {1, "下降沿锁存"}, {2, "高电平锁存"}, {3, "低电平锁存"}};
constexpr CodeText kTimerType[] = {{0, "接通延时定时器"}, {1, "保持型接通延时定时器"}, {2, "断开延时定时器指令"}};
constexpr CodeText kCounterType[] = {{0, "递增计数器"}, {1, "递减计数器"}, {2, "增减计数器"}};
constexpr CodeText kOutputState[] = {
    {0, "Out1正常，Out2正常"}, {1, "Out1取反，Out2正常"}, {2, "Out1正常，Out2取反"}, {3, "Out1取反，Out2取反"}};

// Prints one block through print_instance, whose body reads a single code byte at offset 42 and
// writes one indented line of the label followed by that code's text from the given table.
void code_line(ReportFile& f, Fb type, std::string_view label, std::span<const CodeText> codes, int32_t n,
               ByteView data) {
    print_instance(f, type, n, data, [&] {
        const uint8_t code = wire::get_u8(data, 42);
        f.blanks(4).text(label).text(code_text(codes, code)).end_line();
    });
}

// Timer and Count: a StatusValue with a Long value, then the kind of the block.
void status_line(ReportFile& f, Fb type, std::string_view label, std::string_view value_label,
                 std::string_view kind_label, std::span<const CodeText> kinds, int32_t n, ByteView data) {
    // The body reads the StatusLong from offset 42 and the kind byte from offset 47, then prints
    // the label, the status items under value_label and the kind's text, all on one line.
    print_instance(f, type, n, data, [&] {
        const StatusLong value = read_status_long(data, 42);
        const uint8_t kind = wire::get_u8(data, 47);
        f.blanks(4).text(label);
        status_items(f, value, value_label);
        f.blanks(2).text(kind_label).text(code_text(kinds, kind)).end_line();
    });
}

}  // namespace

void Analy_DTRIG(ReportFile& f, int32_t n, ByteView data) {
    code_line(f, Fb::DTRIG, "CLK输入端触发类型:", kTrigType, n, data);
}

void Analy_Timer(ReportFile& f, int32_t n, ByteView data) {
    status_line(f, Fb::Timer, "定时常数: ", "值(ms):", "定时器工作方式：", kTimerType, n, data);
}

void Analy_Count(ReportFile& f, int32_t n, ByteView data) {
    status_line(f, Fb::Count, "计数器设定值: ", "值:", "计数器工作方式：", kCounterType, n, data);
}

void Analy_O2MB(ReportFile& f, int32_t n, ByteView data) { code_line(f, Fb::O2MB, "输出状态:", kOutputState, n, data); }

// The empty body adds no line of its own, so an O2MF record shows only what print_instance prints
// itself.
void Analy_O2MF(ReportFile& f, int32_t n, ByteView data) { print_instance(f, Fb::O2MF, n, data, [] {}); }

}  // namespace mxa::report

// The DI, DO, AND, OR, XOR and CMP block records.
#include "report/block_printers.h"
#include "report/record_common.h"

namespace mxa::report {

namespace {
// Indexed by a raw byte: only 0 and 1 have text, and any other value leaves the item empty.
constexpr CodeText kOutInvert[] = {{0, "正常"}, {1, "取反"}};
constexpr CodeText kDoWorkMode[] = {{0, "普通"}, {1, "PWM"}};
}  // namespace

void Analy_DI(ReportFile& f, int32_t n, ByteView data) {
    print_instance(f, Fb::DI, n, data, [&] {
        // Record fields begin after the 42-byte head: the Single delay in bytes 42..45, the invert
        // byte at 46.
        const float delay = wire::get_f32le(data, 42);
        const uint8_t invert = wire::get_u8(data, 46);
        f.blanks(4).text("延时时间（ms）:").single(delay).blanks(2).text("DI输出：").text(code_text(kOutInvert, invert));
        f.end_line();
    });
}

void Analy_DO(ReportFile& f, int32_t n, ByteView data) {
    print_instance(f, Fb::DO, n, data, [&] {
        // Checks that bytes 42 and 43 lie in the record before the two direct index reads below. A
        // short record ends the body through print_instance's error trap.
        wire::need(data, 42, 2);
        f.blanks(4).text("DO输出:").text(code_text(kOutInvert, data[42]));
        f.blanks(2).text("工作方式：").text(code_text(kDoWorkMode, data[43])).end_line();
    });
}

void Analy_AND(ReportFile& f, int32_t n, ByteView data) {
    print_instance(f, Fb::AND, n, data, [&] {
        const uint8_t invert = wire::get_u8(data, 42);
        f.blanks(4).text("AND输出:").text(code_text(kOutInvert, invert)).end_line();
    });
}

// OR records carry nothing beyond head and modes. The header, head line and closing lines still
// come from print_instance.
void Analy_OR(ReportFile& f, int32_t n, ByteView data) { print_instance(f, Fb::OR, n, data, [] {}); }

// Like OR: an empty body, so only the shared lines are written.
void Analy_XOR(ReportFile& f, int32_t n, ByteView data) { print_instance(f, Fb::XOR, n, data, [] {}); }

void Analy_CMP(ReportFile& f, int32_t n, ByteView data) {
    print_instance(f, Fb::CMP, n, data, [&] {
        // Dead band in bytes 42..45, compare value in 46..49.
        const float dead_band = wire::get_f32le(data, 42);
        const float compare = wire::get_f32le(data, 46);
        f.blanks(4).text("防震域值:").single(dead_band).blanks(2).text("比较值：").single(compare).end_line();
    });
}

}  // namespace mxa::report

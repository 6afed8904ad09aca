// The ADD, SUB, MUL, DIV and SQRT block records: two, one or no coefficients.
#include "report/block_printers.h"
#include "report/record_common.h"

namespace mxa::report {

namespace {

// Floats at 42 and 46 end at byte 49, which makes kAddRecSize and kSubRecSize 50.
void two_coefficients(ReportFile& f, Fb type, std::string_view label, int32_t n, ByteView data) {
    print_instance(f, type, n, data, [&] {
        const float first = wire::get_f32le(data, 42);
        const float second = wire::get_f32le(data, 46);
        f.blanks(4).text(label).single(first).blanks(2).text("系数2：").single(second).end_line();
    });
}

// One float at 42 ends at byte 45, which makes kMulRecSize and kDivRecSize 46.
void one_coefficient(ReportFile& f, Fb type, std::string_view label, int32_t n, ByteView data) {
    print_instance(f, type, n, data, [&] {
        const float coefficient = wire::get_f32le(data, 42);
        f.blanks(4).text(label).single(coefficient).end_line();
    });
}

}  // namespace

void Analy_ADD(ReportFile& f, int32_t n, ByteView data) { two_coefficients(f, Fb::ADD, "加法系数1:", n, data); }
void Analy_SUB(ReportFile& f, int32_t n, ByteView data) { two_coefficients(f, Fb::SUB, "减法系数1:", n, data); }
void Analy_MUL(ReportFile& f, int32_t n, ByteView data) { one_coefficient(f, Fb::MUL, "乘法系数:", n, data); }
void Analy_DIV(ReportFile& f, int32_t n, ByteView data) { one_coefficient(f, Fb::DIV, "除法系数:", n, data); }
// The body is empty: SQRT has no fields past the 42 bytes that print_instance is handed, which
// matches kSqrtRecSize 42.
void Analy_SQRT(ReportFile& f, int32_t n, ByteView data) { print_instance(f, Fb::SQRT, n, data, [] {}); }

}  // namespace mxa::report

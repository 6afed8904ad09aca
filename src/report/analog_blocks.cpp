// The AI, PID and AO block records.
#include "report/block_printers.h"
#include "report/record_common.h"

namespace mxa::report {

namespace {
// Labels by code, each looked up with code_text in the records below.
constexpr CodeText kLType[] = {{1, "直接用"}, {2, "线性化"}, {3, "开  方"}};
constexpr CodeText kPidWorkType[] = {{0, "增量式"}, {1, "位置式"}, {2, "特  殊"}};
constexpr CodeText kPidAction[] = {{0, "正作用"}, {1, "反作用"}};
}  // namespace

// Two scales at 42 and 53 lie 11 bytes apart, then L_Type at 64 and two int16 alarm values at 65
// and 67; the last byte read is 68, which makes kAiRecSize 69.
void Analy_AI(ReportFile& f, int32_t n, ByteView data) {
    print_instance(f, Fb::AI, n, data, [&] {
        scale_line(f, "XD_SCALE: ", read_scale(data, 42));
        scale_line(f, "Out_SCALE:", read_scale(data, 53));
        const uint8_t l_type = wire::get_u8(data, 64);
        const int16_t high = wire::get_i16le(data, 65);
        const int16_t low = wire::get_i16le(data, 67);
        // The L_Type line stays open, and the alarm values finish it.
        f.blanks(4).text("L_Type:").text(code_text(kLType, l_type));
        f.blanks(2).text("上限报警值：").integer(high).blanks(2).text("下限报警值：").integer(low).end_line();
    });
}

void Analy_PID(ReportFile& f, int32_t n, ByteView data) {
    print_instance(f, Fb::PID, n, data, [&] {
        const StatusSingle set_point = read_status_single(data, 42);
        f.blanks(4).text("PID设定值: ");
        status_items(f, set_point, "值:");
        f.end_line();
        scale_line(f, "PV_SCALE:", read_scale(data, 47));

        // The four floats at 58, 62, 66 and 70 fill exactly the 16 bytes asked for here.
        wire::need(data, 58, 16);
        const float band = wire::get_f32le(data, 58), integral = wire::get_f32le(data, 62);
        const float sample = wire::get_f32le(data, 66), derivative = wire::get_f32le(data, 70);
        f.blanks(4).text("PID参数:").blanks(2).text("比例带:").single(band).blanks(2).text("积分时间:").single(integral);
        f.blanks(2).text("采样时间:").single(sample).blanks(2).text("微分时间：").single(derivative).end_line();

        wire::need(data, 74, 12);
        const float high = wire::get_f32le(data, 74), low = wire::get_f32le(data, 78);
        const float range = wire::get_f32le(data, 82);
        f.blanks(4).text("输出上限:").single(high).blanks(2).text("输出下限:").single(low);
        f.blanks(2).text("起控范围:").single(range).end_line();

        // The two mode bytes are read by index, so this call covers them; byte 87 is the last one,
        // which makes kPidRecSize 88.
        wire::need(data, 86, 2);
        f.blanks(4).text("PID工作方式:").text(code_text(kPidWorkType, data[86]));
        f.blanks(2).text("作用方式：").text(code_text(kPidAction, data[87])).end_line();
    });
}

void Analy_AO(ReportFile& f, int32_t n, ByteView data) {
    print_instance(f, Fb::AO, n, data, [&] {
        const StatusSingle set_point = read_status_single(data, 42);
        // The set point leaves its line open: the process-value scale follows on it.
        f.blanks(4).text("AO设定值: ");
        status_items(f, set_point, "值:");
        scale_line(f, "PV_SCALE: ", read_scale(data, 47));
        scale_line(f, "XD_SCALE:", read_scale(data, 58));
        // The set-point limits at 69 and 73 end at byte 76, which makes kAoRecSize 77.
        wire::need(data, 69, 8);
        const float high = wire::get_f32le(data, 69), low = wire::get_f32le(data, 73);
        f.blanks(4).text("设定值上限：").single(high).blanks(2).text("设定值下限：").single(low).end_line();
    });
}

}  // namespace mxa::report

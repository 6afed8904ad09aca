// The H_CNT, Trend and Fuzz block records: one of each, no instance number.
#include "report/block_printers.h"
#include "report/number_form.h"
#include "report/record_common.h"

namespace mxa::report {

void Analy_H_CNT(ReportFile& f, ByteView data) {
    print_single(f, Fb::H_CNT, data, [&] {
        // Bytes 42 to 54 are asked for as one range: the preset at 42, the pulse at 46 and the
        // pulse count at 50 (four bytes each), then the saved flag at 54.
        wire::need(data, 42, 13);
        const int32_t preset = wire::get_i32le(data, 42);
        const float pulse = wire::get_f32le(data, 46);
        const int32_t pulses = wire::get_i32le(data, 50);
        const uint8_t saved = data[54];
        f.blanks(4).text("预置计数终到值：").integer(preset).blanks(2).text("脉冲当量：").single(pulse);
        f.blanks(2).text("累计脉冲个数：").integer(pulses).blanks(2).text("存盘标志：");
        f.text(saved == 0 ? "Not Saved" : "Saved").end_line();

        // Bytes 55 to 62 hold a two-byte year, one byte each for month, day, hour and minute, and
        // a two-byte value at 61 that is printed after the minute.
        wire::need(data, 55, 8);
        const int16_t year = wire::get_i16le(data, 55);
        const uint8_t month = data[57], day = data[58], hour = data[59], minute = data[60];
        const int16_t last = wire::get_i16le(data, 61);
        f.blanks(4).text("记录开始日期：").blanks(2).integer(year).text("-").integer(month).text("-").integer(day);
        f.text(" ").integer(hour).text(":").integer(minute).text(":").integer(last).end_line();
        closing_lines(f);
    });
}

void Analy_Trend(ReportFile& f, ByteView data) {
    print_single(f, Fb::Trend, data, [&] {
        const uint8_t channel = wire::get_u8(data, 42);
        f.blanks(4).text("采样通道:").text("通道").integer(channel).text("\r\n").end_line();
    });
}

void Analy_Fuzz(ReportFile& f, ByteView data) {
    print_single(f, Fb::Fuzz, data, [&] {
        // The two scales start at 42 and 53, eleven bytes apart, and the table follows at 64.
        scale_line(f, "PV_SCALE: ", read_scale(data, 42));
        scale_line(f, "Out_SCALE:", read_scale(data, 53));
        const ByteView table = text_field(data, 64, 100);
        f.blanks(4).text("Table:").end_line();
        for (size_t row = 0; row < 10; ++row) {
            f.blanks(4).integer(static_cast<int64_t>(row)).text("行:");
            // The table is ten rows of ten bytes, so row 3, column 7 is byte 37 of the table.
            for (size_t col = 0; col < 10; ++col) f.blanks(2).text(decimal_in(table[10 * row + col], 5));
            f.end_line();
        }
        closing_lines(f);
    });
}

}  // namespace mxa::report

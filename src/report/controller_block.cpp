#include "report/controller_block.h"

#include <string>
#include <string_view>

#include "report/ip_text.h"
#include "report/number_form.h"
#include "report/record_common.h"
#include "wire/option_texts.h"

namespace mxa::report {

namespace {

using wire::get_i16le;
using wire::get_i32le;
using wire::get_u16le;
using wire::get_u8;

// A port's settings byte and protocol byte, named by the port's option lists as the window
// shows them (bit 4 of the protocol byte turns space parity into mark).
void port_line(ReportFile& f, ByteView data, size_t at) {
    const uint8_t settings = get_u8(data, at);
    const uint8_t protocol = get_u8(data, at + 1);
    f.blanks(2).text("校验位：").text(options::entry(options::Combo6, options::parity_entry(settings, protocol)));
    f.blanks(2).text("数据位：").text(options::entry(options::Combo7, (settings >> 5) & 1));
    f.blanks(2).text("停止位：").text(options::entry(options::Combo8, (settings >> 4) & 1));
    f.blanks(2).text("波特率：").text(options::entry(options::Combo9, settings & 0x0F));
    f.blanks(2).text("协  议：").text(options::entry(options::Combo10, protocol & 0x0F)).end_line();
}

// Seven calibration points of 4 bytes from `at`, each in a field of 8 characters; all
// seven are read before the line is written.
void points_line(ReportFile& f, ByteView data, std::string_view label, size_t at) {
    int32_t points[7];
    for (size_t ch = 0; ch < 7; ++ch) points[ch] = get_i32le(data, at + 4 * ch);
    f.text(label).blanks(2);
    for (size_t ch = 0; ch < 7; ++ch) {
        if (ch > 0) f.blanks(1);
        f.text(decimal_in(points[ch], 8));
    }
    f.end_line();
}

// The production date as the block holds it, with the device's out-of-range values
// replaced. The bounds are the device's own: hour 24 and minute or second 60 pass.
struct ProductionTime {
    unsigned year, month, day, hour, minute, second;
};

ProductionTime production_time(ByteView data) {
    ProductionTime t{get_u16le(data, 94), get_u8(data, 96), get_u8(data, 97),
                     get_u8(data, 98),    get_u8(data, 99), get_u8(data, 100)};
    if (t.year < 1 || t.year > 3000) t.year = 1900;
    if (t.month == 0 || t.month > 12) t.month = 1;
    if (t.day == 0 || t.day > 31) t.day = 1;
    if (t.hour > 24) t.hour = 0;
    if (t.minute > 60) t.minute = 0;
    if (t.second > 60) t.second = 0;
    return t;
}

}  // namespace

void Analy_K8k_Para(ReportFile& f, ByteView data) {
    run_printer(f, "Analy_K8k_Para", [&] {
        const int32_t series = get_i32le(data, 0);
        const std::string ip = dotted_ip(data, 4);
        const uint8_t module_addr = get_u8(data, 8);
        f.text("设备序列号：").text(std::to_string(series)).zone();
        f.text("设备IP地址：").text(ip).zone();
        f.text("模块地址：").text(std::to_string(module_addr)).end_line();

        // The window's sensor list entry of each device code; a code the list does not
        // offer prints the empty text.
        wire::need(data, 9, 7);
        f.text("传感器类型：");
        for (size_t ch = 0; ch < 7; ++ch)
            f.blanks(1).text(options::entry(options::ChnlSensor, options::sensor_entry(data[9 + ch])));
        f.end_line();

        f.text("RS485设置：").end_line();
        port_line(f, data, 16);
        port_line(f, data, 18);

        const int stb = get_u8(data, 22) * 10 + get_u8(data, 21);
        const int16_t temp_comp = get_i16le(data, 23);
        const uint8_t cold = get_u8(data, 25);
        f.text("STB宽度：").integer(stb).blanks(2).text("温度补偿：").integer(temp_comp);
        f.blanks(2).text("冷校准").integer(cold).end_line();

        points_line(f, data, "零点数据:", 26);
        points_line(f, data, "满度数据:", 54);

        const ProductionTime t = production_time(data);
        f.text("生产日期：").text(std::to_string(t.year)).text("-").text(std::to_string(t.month));
        f.text("-").text(std::to_string(t.day)).blanks(1).text(std::to_string(t.hour));
        f.text(":").text(std::to_string(t.minute)).text(":").text(std::to_string(t.second)).end_line();

        const uint8_t mode0 = get_u8(data, 101);
        const uint8_t mode1 = get_u8(data, 102);
        f.text("串口1:").blanks(1).text(options::entry(options::ComboMS, mode0)).zone();
        f.text("串口2:").blanks(1).text(options::entry(options::ComboMS, mode1)).end_line();

        // Bit i is channel i.
        const uint8_t enabled = get_u8(data, 103);
        f.text("通道使能：").blanks(2);
        for (int ch = 0; ch < 8; ++ch) {
            if (ch > 0) f.blanks(1);
            f.text((enabled >> ch) & 1 ? "Enabled" : "Disabled");
        }
        // The line's own CR LF after this one leaves one empty line.
        f.text("\r\n").end_line();
    });
}

}  // namespace mxa::report

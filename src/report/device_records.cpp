/*
 * Prints the device description, sub-schedule and start-entity records of the configuration image.
 * Each runs in run_printer under its own name. The two numbered printers take n from the caller,
 * and n alone decides which record gets the heading or the closing lines.
 */
#include "report/device_records.h"

#include "report/ip_text.h"
#include "report/number_form.h"
#include "report/record_common.h"

namespace mxa::report {

namespace {

constexpr CodeText kDeviceState[] = {{0, "无地址"}, {1, "待组态"}, {2, "已组态"}};
constexpr CodeText kRedundancyState[] = {{0, "活动状态"}, {1, "备份状态"}};

}  // namespace

void Analy_DevDescrip(ReportFile& f, ByteView data) {
    run_printer(f, "Analy_DevDescrip", [&] {
        // Two 32-byte text fields fill bytes 0 to 63, the IP address takes 64 to 67, and the
        // fields that follow take 68 to 81.
        const ByteView device_id = text_field(data, 0, 32);
        const ByteView pd_tag = text_field(data, 32, 32);
        const std::string ip = dotted_ip(data, 64);
        f.text("设备声明：").end_line();
        f.blanks(2).text("DeviceID:").field(device_id).blanks(2).text("PD_Tag:").field(pd_tag);
        f.blanks(2).text("IP地址：").text(ip).end_line();

        // type and state are read by index, so this call covers them together with the three int16
        // values up to byte 75.
        wire::need(data, 68, 8);
        const uint8_t type = data[68];
        const uint8_t state = data[69];
        const int16_t version = wire::get_i16le(data, 70);
        const int16_t interval = wire::get_i16le(data, 72);
        const int16_t announce_version = wire::get_i16le(data, 74);
        f.blanks(2).text("设备类型:").integer(type).blanks(2).text("设备状态：").text(code_text(kDeviceState, state));
        f.blanks(2).text("设备版本：").integer(version).blanks(2).text("声明间隔（s）:").integer(interval);
        f.blanks(2).text("声明版本：").integer(announce_version).end_line();

        wire::need(data, 76, 6);
        const uint8_t redundancy_state = data[76];
        const uint8_t redundancy_no = data[77];
        const int16_t redundancy_port = wire::get_i16le(data, 78);
        const uint8_t max_redundancy = data[80];
        const uint8_t conflict = data[81];
        f.blanks(2).text("设备冗余状态：").text(code_text(kRedundancyState, redundancy_state));
        f.blanks(2).text("冗余号：").integer(redundancy_no).blanks(2).text("冗余端口：").integer(redundancy_port);
        f.blanks(2).text("最大冗余数量：").integer(max_redundancy).blanks(2);
        // The extra CR LF before end_line leaves an empty line after the record.
        f.text(conflict == 0 ? "该设备PD_Tag不与其他设备冲突" : "该设备与其他设备的PD_Tag冲突").text("\r\n").end_line();
    });
}

void Analy_SubSchedule(ReportFile& f, int32_t n, ByteView data) {
    run_printer(f, "Analy_SubSchedule", [&] {
        // The whole record is asked for at once before any field is read.
        wire::need(data, 0, kSubScheduleRecSize);
        const int16_t id = wire::get_i16le(data, 0);
        const int32_t period = wire::get_i32le(data, 2);
        const int16_t count = wire::get_i16le(data, 6);
        const int32_t not_finished = wire::get_i32le(data, 8);
        f.text("子调度").integer(n).text(":").end_line();
        f.blanks(2).text("子调度标识符：").integer(id).blanks(2).text("子调度周期(1/32ms):").integer(period);
        f.blanks(2).text("子调度包含功能块实例个数：").integer(count).blanks(2);
        f.text(not_finished == 0 ? "子调度结束" : "子调度未结束").end_line();
        // Closing lines follow only the record numbered 2, so a caller that never passes 2 gets
        // none.
        if (n == 2) closing_lines(f);
    });
}

void Analy_StartEntity(ReportFile& f, int32_t n, ByteView data) {
    run_printer(f, "Analy_StartEntity", [&] {
        wire::need(data, 0, kStartEntityRecSize);
        const int16_t id = wire::get_i16le(data, 0);
        const int32_t offset = wire::get_i32le(data, 2);
        const uint8_t enable = data[6];
        // The heading comes only before record 1, and the closing lines only after record 119.
        if (n == 1) f.text("功能块启动实体：").end_line();
        // decimal_in sets each number in a field of the given width (3, 7 and 11 here), so the
        // columns line up from one record to the next.
        f.blanks(2).text("功能块").text(decimal_in(n, 3)).text(":").blanks(2).text("实例ID：").text(decimal_in(id, 7));
        f.blanks(2).text("启动时偏：").text(decimal_in(offset, 11)).blanks(2);
        f.text(enable == 0 ? "禁止启动" : "允许启动").end_line();
        if (n == 119) closing_lines(f);
    });
}

}  // namespace mxa::report

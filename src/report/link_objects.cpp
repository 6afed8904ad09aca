/*
 * Writes the link-object section of the report. The controller and slave header printers share
 * print_head, which takes a HeadForm describing each one. The controller and slave record printers
 * share print_link and differ only in printer name and last record number. Each body runs inside
 * run_printer, so a short record becomes one error-log line instead of ending the report. A header
 * holds four 16-bit counts in bytes 0..7 and then one flag byte per link object. The heading and
 * closing lines hang on n, so records must be passed in order, 1 to the last.
 */
#include "report/link_objects.h"

#include <string>
#include <string_view>

#include "report/ip_text.h"
#include "report/number_form.h"
#include "report/para_names.h"
#include "report/record_common.h"

namespace mxa::report {

namespace {

using wire::get_i16le;
using wire::get_u8;

// Looked up with the low nibble of byte 9; any nibble other than 0 or 1 prints nothing after the
// label.
constexpr CodeText kRoles[] = {{0, "发送者"}, {1, "接收者"}};
// Both 21 characters, so the lines below them stay aligned.
constexpr CodeText kBroadcast[] = {{0, "Needn't broadcast var"}, {1, "Need broadcast var   "}};

// What tells the controller's header from a slave's.
struct HeadForm {
    // Names the printer in its error-log line.
    std::string_view printer;
    // Indent before the heading: none for the controller, two blanks for a slave.
    std::string_view heading_lead;
    // Label of the first-index count, which differs between the two forms.
    std::string_view first_index_label;
    // How many flag bytes are read and printed, from byte 8 on.
    int32_t flags;
    // A slave header ends with a line of two blanks instead of the closing lines.
    bool slave;
};

// One flag per controller record, so 8 + 437 bytes fill kLinkObjHeadSize exactly; the slave form's
// 8 + 151 fills kSlaveLinkObjHeadSize.
constexpr HeadForm kControllerHead{"Analy_LinkObjHead", "", "MIB中首个链接对象的索引：", kLinkObjCount, false};
constexpr HeadForm kSlaveHead{"Analy_SlaveLinkHead", "  ", "Slave MIB中首个链接对象的索引：", kSlaveLinkObjFlags,
                              true};

void print_head(ReportFile& f, const HeadForm& form, ByteView data) {
    run_printer(f, form.printer, [&] {
        const int16_t obj_count = get_i16le(data, 0);
        const int16_t first_index = get_i16le(data, 2);
        const int16_t configured = get_i16le(data, 4);
        const int16_t unconfigured = get_i16le(data, 6);
        f.text(form.heading_lead).text("链接对象头定义：").end_line();
        f.blanks(2).text("链接对象数目：").integer(obj_count);
        f.blanks(2).text(form.first_index_label).integer(first_index);
        f.blanks(2).text("已组态链接对象数目：").integer(configured);
        f.blanks(2).text("未组态链接对象数目：").integer(unconfigured).end_line();
        // Every flag, three to a line, whatever the counts say.
        for (int32_t k = 1; k <= form.flags; ++k) {
            // Flag k sits at byte 7 + k: k = 1 reads byte 8, k = 437 reads byte 444, the last of
            // the controller header. Any nonzero byte counts as Valid.
            const bool valid = get_u8(data, 8 + static_cast<size_t>(k - 1)) != 0;
            f.blanks(2).text("链接对象").integer(k).text(":").text(valid ? "Valid  " : "Invalid");
            // Breaks after every third flag and after the last, so 151 slave flags give 50 full
            // lines and one line holding flag 151.
            if (k % 3 == 0 || k == form.flags) f.end_line();
        }
        if (form.slave)
            f.blanks(2).end_line();
        else
            closing_lines(f);
    });
}

// Signed comparisons: a slave range's AppId on either end names the KVR2000 it lies in.
std::string_view address_label(int16_t local_app, int16_t remote_app) {
    // The local end is checked first: local 1003 with remote 1290 takes the local label. Both
    // below 1000, negatives included, fall to the KVR8000 label.
    if (local_app >= 1000) return "LocalAppID所在的KVR2000的地址:";
    if (remote_app >= 1000) return "RemoteAppID所在的KVR2000的地址:";
    return "RemoteAppID在KVR8000中，Address=";
}

void print_link(ReportFile& f, std::string_view printer, int32_t n, int32_t last, ByteView data) {
    run_printer(f, printer, [&] {
        // The heading comes only with n = 1, so numbering must start there.
        if (n == 1) f.text("链接对象定义：").end_line();
        const int16_t local_app = get_i16le(data, 0);
        const int16_t local_obj = get_i16le(data, 2);
        const int16_t remote_app = get_i16le(data, 4);
        const int16_t remote_obj = get_i16le(data, 6);
        // A zero at the remote end marks a record that was never configured.
        if (remote_app != 0 && remote_obj != 0) {
            const std::string local_path = GetParaName(local_app, local_obj);
            const std::string remote_path = GetParaName(remote_app, remote_obj);
            const uint8_t service = get_u8(data, 8);
            f.blanks(2).text("链接对象").integer(n).text(":").text(local_path);
            // Fixed widths keep columns aligned: AppId 5 gives "5   ", and -1234 is cut to "-123".
            f.blanks(2).text("LocalAppId:").text(decimal_in(local_app, 4));
            f.blanks(2).text("LocalObjId:").text(decimal_in(local_obj, 3));
            f.blanks(2).text(remote_path);
            f.blanks(2).text("RemoteAppId:").text(decimal_in(remote_app, 4));
            f.blanks(2).text("RemoteObjId:").text(decimal_in(remote_obj, 3));
            f.blanks(2).text("应用层服务标识：").integer(service).end_line();

            const uint8_t flags = get_u8(data, 9);
            // The low nibble gives the role and the high nibble the broadcast text: byte 0x12
            // gives an empty role and "Need broadcast var".
            f.blanks(2).text("本地对象在通信过程中的角色：").text(code_text(kRoles, flags & 0x0F));
            f.blanks(2).text(code_text(kBroadcast, flags >> 4)).end_line();

            // IP in bytes 10..13, then the address byte at 14, the last of the 15-byte record.
            const std::string ip = dotted_ip(data, 10);
            const uint8_t addr = get_u8(data, 14);
            f.blanks(2).text("远程设备的IP地址：").text(ip);
            f.blanks(2).text(address_label(local_app, remote_app)).integer(addr).end_line();
        }
        if (n == last) closing_lines(f);
    });
}

}  // namespace

void Analy_LinkObjHead(ReportFile& f, ByteView data) { print_head(f, kControllerHead, data); }
void Analy_SlaveLinkHead(ReportFile& f, ByteView data) { print_head(f, kSlaveHead, data); }

void Analy_LinkObj(ReportFile& f, int32_t n, ByteView data) {
    print_link(f, "Analy_LinkObj", n, kLinkObjCount, data);
}
void Analy_SlaveLink(ReportFile& f, int32_t n, ByteView data) {
    print_link(f, "Analy_SlaveLink", n, kSlaveLinkObjCount, data);
}

}  // namespace mxa::report

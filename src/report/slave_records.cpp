/*
 * Prints a slave record: its address, status, protocol and device ID, then the device type with
 * its period and offset. It then prints the link-object header taken from byte 44 and, chosen by
 * the type byte, the parameter block taken from byte 203. Codes become text through the CodeText
 * tables, with a fixed fallback when code_text gives an empty text. The record printer and each
 * block printer except TDS100's run inside run_printer, and the record numbered kSlaveRecordCount
 * also writes the closing lines.
 */
#include "report/slave_records.h"

#include <string>
#include <string_view>

#include "report/link_objects.h"
#include "report/record_common.h"

namespace mxa::report {

namespace {

using wire::get_i16le;
using wire::get_i32le;
using wire::get_u8;

// The header sits right after the offset field at bytes 40 to 43.
constexpr size_t kLinkHeadAt = 44;
constexpr size_t kParamBlockAt = 203;

constexpr CodeText kProtocols[] = {{1, "MODBUS RTU"}, {2, "MODBUS ASCII"}, {3, "ADAM"}, {7, "FLV Flowmeter "}};
// All 19 characters long.
constexpr CodeText kDeviceTypes[] = {{100, "DeviceType:KVR8000 "}, {101, "DeviceType:KVR2000 "},
                                     {102, "DeviceType:KLIPER  "}, {103, "DeviceType:ADAM4017"},
                                     {104, "DeviceType:TDS100  "}};
constexpr std::string_view kOtherDeviceType = "DeviceType:NULL    ";

// The text left-aligned in a field of `width` characters (not bytes: "无地址" takes three),
// padded with blanks, a longer text cut to its first `width` characters.
std::string text_in(std::string_view utf8, size_t width) {
    // Each step takes a lead byte and its continuation bytes (10xxxxxx), so a character counts
    // once: "无地址" is 9 bytes and 3 characters, and in width 6 it gets three blanks.
    size_t chars = 0, end = 0;
    while (end < utf8.size() && chars < width) {
        ++end;
        while (end < utf8.size() && (static_cast<uint8_t>(utf8[end]) & 0xC0) == 0x80) ++end;
        ++chars;
    }
    std::string s(utf8.substr(0, end));
    // chars never exceeds width, so the blank count cannot wrap, and a text of exactly width
    // characters gets no blanks.
    s.append(width - chars, ' ');
    return s;
}

wire::Bytes copy_range(ByteView data, size_t at, size_t size) {
    // The range goes through need before the iterators are formed, and its bytes are then copied
    // into a Bytes of their own.
    wire::need(data, at, size);
    const auto first = data.begin() + static_cast<std::ptrdiff_t>(at);
    return wire::Bytes(first, first + static_cast<std::ptrdiff_t>(size));
}

// AI i of a slave: the scale of its input and of its output.
void scale_pair(ReportFile& f, ByteView data, size_t i) {
    f.blanks(2).text("AI").integer(static_cast<int64_t>(i)).text(":").end_line();
    // Input scales sit at 11-byte steps from 0 and output scales from 88: AI 7 reads from 77 and
    // 165, and the last scale ends at 175, before the AND options at 176.
    scale_line(f, "XD_SCALE: ", read_scale(data, 11 * i));
    scale_line(f, "Out_SCALE:", read_scale(data, 88 + 11 * i));
}

// The eight AND or OR elements: which of their inputs and output are inverted. The set
// texts are padded to the length of the clear ones.
void inversion_lines(ReportFile& f, ByteView data, std::string_view word, size_t at) {
    const std::string in1 = std::string(word) + "_IN_1: ";
    const std::string in2 = std::string(word) + "_IN_2: ";
    const std::string out = std::string(word) + "_Out: ";
    // Both texts are 12 characters long, so the columns line up whatever the bits are.
    auto state = [](bool set) { return set ? "Inversed    " : "Not Inversed"; };
    for (size_t i = 0; i < 8; ++i) {
        f.blanks(2).text(word).integer(static_cast<int64_t>(i)).text(":").end_line();
        // Each element has one byte: bit 0 is input 1, bit 1 is input 2 and bit 2 is the output,
        // so opt 5 prints input 1 and the output as inverted.
        const uint8_t opt = get_u8(data, at + i);
        f.blanks(4).text(in1).text(state(opt & 1));
        f.blanks(2).text(in2).text(state(opt & 2));
        f.blanks(2).text(out).text(state(opt & 4)).end_line();
    }
}

}  // namespace

void Analy_Kvr2000(ReportFile& f, ByteView data) {
    run_printer(f, "Analy_Kvr2000", [&] {
        f.blanks(2).text("KVR2000参数：").end_line();
        for (size_t i = 0; i < 8; ++i) scale_pair(f, data, i);
        // The block layout is: scales up to 175, AND options 176 to 183, OR options 184 to 191,
        // shield options 192 to 199 and shield values 200 to 207.
        inversion_lines(f, data, "AND", 176);
        inversion_lines(f, data, "OR", 184);
        for (size_t i = 0; i < 8; ++i) {
            f.blanks(2).text("SHIELD").integer(static_cast<int64_t>(i)).text(":").end_line();
            const uint8_t opt = get_u8(data, 192 + i);
            const uint8_t value = get_u8(data, 200 + i);
            // Bit 0 of the shield byte chooses the high alarm's text and bit 1 the low alarm's;
            // each pair of texts has equal length.
            f.blanks(4).text(opt & 1 ? "High Alarm Output Is OR " : "High Alarm Output Is AND");
            f.blanks(2).text(opt & 2 ? "Low Alarm Output Is OR " : "Low Alarm Output Is AND");
            f.blanks(2).text("Shield Value:").integer(value).end_line();
        }
    });
}

void Analy_Kliper(ReportFile& f, ByteView data) {
    static constexpr CodeText kRevert[] = {{0, "Not Revert DO"}, {1, "    Revert DO"}};
    run_printer(f, "Analy_Kliper", [&] {
        f.blanks(2).text("KLIPER参数：").end_line();
        // There are twelve revert flags, four to a line, so a line ends after flags 3, 7 and 11.
        for (size_t i = 0; i < 12; ++i) {
            const uint8_t revert = get_u8(data, i);
            f.blanks(4).text(code_text(kRevert, revert)).integer(static_cast<int64_t>(i));
            if (i % 4 == 3) f.end_line();
        }
        f.blanks(4).text("The Next 196 Bytes Are Reserved For Kliper").end_line();
    });
}

void Analy_ADAM4017(ReportFile& f, ByteView data) {
    run_printer(f, "Analy_ADAM4017", [&] {
        f.blanks(2).text("ADAM系列参数：").end_line();
        for (size_t i = 0; i < 8; ++i) {
            scale_pair(f, data, i);
            // The alarm limits are two-byte values after the scales, highs from 176 and lows from
            // 192, so AI 7 reads 190 and 206.
            const int16_t high = get_i16le(data, 176 + 2 * i);
            const int16_t low = get_i16le(data, 192 + 2 * i);
            f.blanks(4).text("报警上限：").integer(high).blanks(4).text("报警下限：").integer(low).end_line();
        }
    });
}

// No trap of its own: a failed write ends the slave record's printer instead.
void Analy_TDS100(ReportFile& f, ByteView) { f.blanks(2).text("TDS100:  208 Bytes Reserved For TDS100").end_line(); }

void Analy_SlaveFlash(ReportFile& f, int32_t n, ByteView data) {
    run_printer(f, "Analy_SlaveFlash", [&] {
        f.text("SlaveFlash").integer(n).text(":").end_line();

        const uint8_t addr = get_u8(data, 0);
        const uint8_t status = get_u8(data, 1);
        const uint8_t protocol = get_u8(data, 2);
        const ByteView device_id = text_field(data, 3, 32);
        const std::string_view protocol_text = code_text(kProtocols, protocol);
        f.blanks(2).text("地址:").integer(addr);
        // A status of 0 prints as "无地址" and any other value as its number, both padded to six
        // characters.
        f.blanks(2).text("状态:").text(text_in(status == 0 ? "无地址" : std::to_string(status), 6));
        // An unknown protocol prints as NULL, padded to fifteen characters like the known names.
        f.blanks(2).text("协议:").text(text_in(protocol_text.empty() ? "NULL" : protocol_text, 15));
        f.blanks(2).text("DeviceID:").field(device_id).end_line();

        const uint8_t type = get_u8(data, 35);
        const int32_t period = get_i32le(data, 36);
        const int32_t offset = get_i32le(data, 40);
        const std::string_view type_text = code_text(kDeviceTypes, type);
        // Types missing from the table print the NULL text, which is nineteen characters like the
        // others.
        f.blanks(2).text(type_text.empty() ? kOtherDeviceType : type_text);
        f.blanks(2).text("执行周期:").integer(period);
        f.blanks(2).text("启动时偏:").integer(offset).end_line();

        // The header and the block are both taken before either is printed, whatever the type.
        const wire::Bytes head = copy_range(data, kLinkHeadAt, kSlaveLinkObjHeadSize);
        const wire::Bytes block = copy_range(data, kParamBlockAt, kSlaveParamBlockSize);
        Analy_SlaveLinkHead(f, head);
        // The header is printed for every type, and only types 101 to 104 also print the parameter
        // block.
        switch (type) {
            case 101: Analy_Kvr2000(f, block); break;
            case 102: Analy_Kliper(f, block); break;
            case 103: Analy_ADAM4017(f, block); break;
            case 104: Analy_TDS100(f, block); break;
            default: break;  // 100 (a controller) and unknown types have no block printer
        }
        // Only the record numbered kSlaveRecordCount ends with the closing lines.
        if (n == kSlaveRecordCount) closing_lines(f);
    });
}

}  // namespace mxa::report

/*
 * Implements the pieces the function-block printers share. It holds the code-table lookup with its
 * status and mode tables, and the FbTypeInfo table that fb_type indexes by enum value. Readers
 * pull the head, modes, scale and status-value fields from fixed byte offsets. Readers that index
 * data directly call wire::need first, so a short record throws into the calling printer's
 * run_printer trap. Of the writers, mode_items, scale_line and closing_lines end their line;
 * head_items, head_items_single and status_items leave it open.
 */
#include "report/record_common.h"

#include <iterator>

namespace mxa::report {

namespace {

// Any status byte other than 0, 1 and 255 gives the empty text.
constexpr CodeText kStatus[] = {{0, "Uncertain"}, {1, "Good"}, {255, "Bad"}};
// Mode bytes other than 2, 4, 8 and 14 give the empty text.
constexpr CodeText kModes[] = {{2, "自动"}, {4, "手动"}, {8, "无效"}, {14, "14"}};

// instances sets where print_instance closes: AI with 6 closes after n = 5. Entries must stay in
// enum order, which the static_assert below checks.
constexpr FbTypeInfo kFbTypes[] = {
    {Fb::AI, "AI", 6},       {Fb::PID, "PID", 8},     {Fb::AO, "AO", 2},         {Fb::DI, "DI", 8},
    {Fb::DO, "DO", 8},       {Fb::AND, "AND", 10},    {Fb::OR, "OR", 8},         {Fb::XOR, "XOR", 8},
    {Fb::CMP, "CMP", 8},     {Fb::ADD, "ADD", 4},     {Fb::SUB, "SUB", 4},       {Fb::MUL, "MUL", 4},
    {Fb::DIV, "DIV", 4},     {Fb::SQRT, "SQRT", 2},   {Fb::DTRIG, "DTRIG", 8},   {Fb::Timer, "Timer", 4},
    {Fb::Count, "Count", 4}, {Fb::O2MB, "O2MB", 8},   {Fb::O2MF, "O2MF", 8},     {Fb::H_CNT, "H_CNT", 1},
    {Fb::Trend, "Trend", 1}, {Fb::Fuzz, "Fuzz", 1},
};

// fb_type() indexes the table by the enum.
constexpr bool in_enum_order() {
    // Evaluated at compile time, so a reordered entry stops the build instead of mislabelling a
    // block.
    for (size_t i = 0; i < std::size(kFbTypes); ++i)
        if (static_cast<size_t>(kFbTypes[i].type) != i) return false;
    return true;
}
static_assert(in_enum_order());

void status_part(ReportFile& f, uint8_t status, std::string_view value_label) {
    f.blanks(2).text("状态:").text(status_text(status)).blanks(2).text(value_label);
}

}  // namespace

// Returns the first match, so of duplicate codes only the earlier row is ever found.
std::string_view code_text(std::span<const CodeText> table, int code) {
    for (const CodeText& row : table)
        if (row.code == code) return row.text;
    return {};
}

std::string_view status_text(uint8_t status) { return code_text(kStatus, status); }
std::string_view mode_text(uint8_t mode) { return code_text(kModes, mode); }

std::span<const FbTypeInfo> fb_types() { return kFbTypes; }

// Correct only because in_enum_order holds: entry i describes enum value i.
const FbTypeInfo& fb_type(Fb type) { return kFbTypes[static_cast<size_t>(type)]; }

FbRecHead read_head(ByteView data) {
    FbRecHead h;
    // Tag is a view into data covering bytes 0..31, so it is valid only while the record's bytes
    // live.
    h.Tag = text_field(data, 0, 32);
    // ExecPeriod is bytes 32..35 and ParamCount bytes 36..37.
    h.ExecPeriod = wire::get_i32le(data, 32);
    h.ParamCount = wire::get_i16le(data, 36);
    return h;
}

FbModes read_modes(ByteView data) {
    // One check covers all four mode bytes 38..41 read by index below.
    wire::need(data, 38, 4);
    return FbModes{data[38], data[39], data[40], data[41]};
}

void head_items(ReportFile& f, std::string_view word, int32_t n, const FbRecHead& head) {
    f.blanks(2).text(word).integer(n).text(":").text("功能块位号：").field(head.Tag);
    f.blanks(2).text("执行周期：").integer(head.ExecPeriod).blanks(2).text("参数个数：").integer(head.ParamCount);
}

void head_items_single(ReportFile& f, const FbRecHead& head) {
    f.blanks(4).text("功能块位号：").field(head.Tag);
    f.blanks(2).text("执行周期：").integer(head.ExecPeriod).blanks(2).text("参数个数：").integer(head.ParamCount);
}

void mode_items(ReportFile& f, const FbModes& m) {
    f.blanks(4).text("目标模式:").text(mode_text(m.TargetMode));
    f.blanks(2).text("实际模式：").text(mode_text(m.ActualMode));
    f.blanks(2).text("允许模式：").text(mode_text(m.PermittedMode));
    f.blanks(2).text("正常模式：").text(mode_text(m.NormalMode));
    f.end_line();
}

ScaleRec read_scale(ByteView data, size_t offset) {
    wire::need(data, offset, 11);
    // EU_Low in bytes 0..3, EU_High in 4..7, Unit in 8..9 and Decimals at 10, all from offset.
    return ScaleRec{wire::get_f32le(data, offset), wire::get_f32le(data, offset + 4), wire::get_i16le(data, offset + 8),
                    data[offset + 10]};
}

void scale_line(ReportFile& f, std::string_view label, const ScaleRec& s) {
    f.blanks(4).text(label);
    f.blanks(2).text("EU_Low:").single(s.EU_Low).blanks(2).text("EU_High:").single(s.EU_High);
    f.blanks(2).text("Unit:").integer(s.Unit).blanks(2).text("小数位数：").integer(s.Decimals);
    f.end_line();
}

StatusSingle read_status_single(ByteView data, size_t offset) {
    wire::need(data, offset, 5);
    // Status byte first, then the value in offset + 1 to offset + 4.
    return StatusSingle{data[offset], wire::get_f32le(data, offset + 1)};
}

StatusLong read_status_long(ByteView data, size_t offset) {
    wire::need(data, offset, 5);
    return StatusLong{data[offset], wire::get_i32le(data, offset + 1)};
}

void status_items(ReportFile& f, const StatusSingle& sv, std::string_view value_label) {
    status_part(f, sv.Status, value_label);
    f.single(sv.Value);
}

void status_items(ReportFile& f, const StatusLong& sv, std::string_view value_label) {
    status_part(f, sv.Status, value_label);
    f.integer(sv.Value);
}

ByteView text_field(ByteView data, size_t offset, size_t width) {
    wire::need(data, offset, width);
    return data.subspan(offset, width);
}

void closing_lines(ReportFile& f) { f.text("\r\n").end_line(); }

}  // namespace mxa::report

// What the printers of the configuration-image report share: the error trap, the code
// tables, the function-block types, the head `FbRecHead` with its modes, the scale record
// `ScaleRec`, the status-and-value pair `StatusValue`, and the section frame.
#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "report/report_file.h"
#include "wire/bytes.h"
#include "wire/error.h"

namespace mxa::report {

using wire::ByteView;

// The error trap of a printer: runs its body; anything thrown writes one error-log line
// naming "printer(Form1)" and ends the printer. True when the body ran to its end.
template <class Body>
bool run_printer(ReportFile& f, std::string_view printer, Body&& body) {
    std::string description;
    try {
        body();
        return true;
    } catch (const Error& e) {
        description = e.description();
    } catch (const std::bad_alloc&) {
        description = "内存不足";
    } catch (const std::exception& e) {
        description = e.what();
    } catch (...) {
    }
    f.log().write(description, std::string(printer) + "(Form1)");
    return false;
}

// One row of a code table: a byte's value and its text.
struct CodeText {
    int code;
    std::string_view text;
};
// The text of the first row whose code matches; the empty text when none does.
std::string_view code_text(std::span<const CodeText> table, int code);

// The status texts of a `StatusValue`.
std::string_view status_text(uint8_t status);
// The `FbMode` text of a mode byte.
std::string_view mode_text(uint8_t mode);

// The 22 function-block types of the image.
enum class Fb { AI, PID, AO, DI, DO, AND, OR, XOR, CMP, ADD, SUB, MUL, DIV, SQRT, DTRIG, Timer, Count, O2MB, O2MF, H_CNT, Trend, Fuzz };

struct FbTypeInfo {
    Fb type;
    std::string_view word;  // written in the header and head lines: "AI", "Timer", "H_CNT"
    int32_t instances;      // 1 for the types without an instance number
};
const FbTypeInfo& fb_type(Fb type);
std::span<const FbTypeInfo> fb_types();

// FbRecHead, 42 bytes: read in two steps, as the head line is written in two.
struct FbRecHead {
    ByteView Tag;  // 32 bytes, written whole
    int32_t ExecPeriod = 0;
    int16_t ParamCount = 0;
};
struct FbModes {
    uint8_t TargetMode = 0, ActualMode = 0, PermittedMode = 0, NormalMode = 0;
};
inline constexpr size_t kFbRecHeadSize = 42;
FbRecHead read_head(ByteView data);   // bytes 0 to 37
FbModes read_modes(ByteView data);    // bytes 38 to 41

// The head items, leaving the line open: of a multi-instance type with its block word and n,
// or (word empty) the single-instance form.
void head_items(ReportFile& f, std::string_view word, int32_t n, const FbRecHead& head);
void head_items_single(ReportFile& f, const FbRecHead& head);
// The four mode items; ends the line.
void mode_items(ReportFile& f, const FbModes& modes);

// ScaleRec, 11 bytes at `offset`.
struct ScaleRec {
    float EU_Low = 0, EU_High = 0;
    int16_t Unit = 0;
    uint8_t Decimals = 0;
};
ScaleRec read_scale(ByteView data, size_t offset);
// Four blanks, the label, the four fields; ends the line.
void scale_line(ReportFile& f, std::string_view label, const ScaleRec& scale);

// StatusValue, 5 bytes at `offset`, with a Single or a Long value.
struct StatusSingle {
    uint8_t Status = 0;
    float Value = 0;
};
struct StatusLong {
    uint8_t Status = 0;
    int32_t Value = 0;
};
StatusSingle read_status_single(ByteView data, size_t offset);
StatusLong read_status_long(ByteView data, size_t offset);
// Two blanks, "状态:", the status text, two blanks, the value label, the value; the line stays open.
void status_items(ReportFile& f, const StatusSingle& sv, std::string_view value_label);
void status_items(ReportFile& f, const StatusLong& sv, std::string_view value_label);

// A text field of `width` bytes at `offset`, checked to lie in the record.
ByteView text_field(ByteView data, size_t offset, size_t width);

// A line whose only item is the text CR LF: with its own line end, two empty lines.
void closing_lines(ReportFile& f);

// One instance of a multi-instance function block: the header line for n = 0, the head
// line with its modes, `body` (the record's own lines), and the closing lines after the
// type's last instance number; all inside the printer's error trap ("Analy_" + word).
template <class Body>
void print_instance(ReportFile& f, Fb type, int32_t n, ByteView data, Body&& body) {
    const FbTypeInfo& t = fb_type(type);
    run_printer(f, "Analy_" + std::string(t.word), [&] {
        const FbRecHead head = read_head(data);
        if (n == 0) f.text(t.word).text("功能块：").end_line();
        head_items(f, t.word, n, head);
        mode_items(f, read_modes(data));
        body();
        if (n == t.instances - 1) closing_lines(f);
    });
}

// A single-instance function block: the header line on every call, the head line in its
// single-instance form, then `body`, which writes the record's lines and its closing.
template <class Body>
void print_single(ReportFile& f, Fb type, ByteView data, Body&& body) {
    const FbTypeInfo& t = fb_type(type);
    run_printer(f, "Analy_" + std::string(t.word), [&] {
        const FbRecHead head = read_head(data);
        f.text(t.word).text("功能块：").end_line();
        head_items_single(f, head);
        mode_items(f, read_modes(data));
        body();
    });
}

}  // namespace mxa::report

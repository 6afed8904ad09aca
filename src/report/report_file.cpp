#include "report/report_file.h"

#include <fstream>

#include "report/number_form.h"
#include "wire/error.h"
#include "wire/print_zone.h"

namespace mxa::report {

void ReportFile::put(std::string_view bytes) {
    if (failed_) throw Error(57, "设备 I/O 错误");
    const auto* file = dynamic_cast<const std::ofstream*>(&out_);
    if (!out_.good() || (file && !file->is_open())) {
        failed_ = true;
        throw Error(52, "错误的文件名或号");
    }
    if (bytes.empty()) return;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_.good()) {
        failed_ = true;
        throw Error(57, "设备 I/O 错误");
    }
    line_open_ = true;
    const size_t lf = bytes.rfind('\n');
    column_ = lf == std::string_view::npos ? column_ + bytes.size() : bytes.size() - lf - 1;
}

ReportFile& ReportFile::text(std::string_view utf8) {
    put(cp_.encode(utf8));
    return *this;
}

ReportFile& ReportFile::field(wire::ByteView raw) {
    put(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
    return *this;
}

ReportFile& ReportFile::integer(int64_t v) {
    put(integer_form(v));
    return *this;
}

ReportFile& ReportFile::single(float v) {
    put(single_form(v));
    return *this;
}

ReportFile& ReportFile::blanks(int n) {
    if (n > 0) put(std::string(static_cast<size_t>(n), ' '));
    return *this;
}

ReportFile& ReportFile::zone() {
    put(std::string(wire::next_print_zone(column_) - column_, ' '));
    return *this;
}

void ReportFile::flush() {
    if (failed_) throw Error(57, "设备 I/O 错误");
    if (!out_.flush()) {
        failed_ = true;
        throw Error(57, "设备 I/O 错误");
    }
}

void ReportFile::end_line() {
    put("\r\n");
    line_open_ = false;
}

}  // namespace mxa::report

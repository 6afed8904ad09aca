#include "report/report_file.h"

#include <cstring>
#include <fstream>

#include "report/number_form.h"
#include "wire/error.h"
#include "wire/print_zone.h"

namespace mxa::report {

ReportFile::ReportFile(std::ostream& out, const AnsiText& cp, ReportLog& log) : out_(out), cp_(cp), log_(log) {
    const auto* file = dynamic_cast<const std::ofstream*>(&out_);
    closed_file_ = file && !file->is_open();
}

void ReportFile::put(std::string_view bytes) {
    if (failed_) throw Error(57, "设备 I/O 错误");
    if (!out_.good() || closed_file_) {
        failed_ = true;
        throw Error(52, "错误的文件名或号");
    }
    if (bytes.empty()) return;
    // Straight to the stream's buffer: a report writes many small items.
    if (out_.rdbuf()->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size())) !=
        static_cast<std::streamsize>(bytes.size()))
        out_.setstate(std::ios::badbit);
    if (!out_.good()) {
        failed_ = true;
        throw Error(57, "设备 I/O 错误");
    }
    line_open_ = true;
    // Few items hold a line feed: looked for quickly, and from the end only when there is one.
    column_ = std::memchr(bytes.data(), '\n', bytes.size()) == nullptr ? column_ + bytes.size()
                                                                       : bytes.size() - bytes.rfind('\n') - 1;
}

void ReportFile::put_blanks(size_t n) {
    // Blank runs are short and many: they are cut from one run of blanks.
    static constexpr std::string_view kBlanks = "                                ";
    for (; n > kBlanks.size(); n -= kBlanks.size()) put(kBlanks);
    put(kBlanks.substr(0, n));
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
    put(IntegerText(v).view());
    return *this;
}

ReportFile& ReportFile::single(float v) {
    put(single_form(v));
    return *this;
}

ReportFile& ReportFile::blanks(int n) {
    if (n > 0) put_blanks(static_cast<size_t>(n));
    return *this;
}

ReportFile& ReportFile::zone() {
    put_blanks(wire::next_print_zone(column_) - column_);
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

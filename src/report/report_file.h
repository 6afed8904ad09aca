// The open report file of the configuration-image report: the printers append lines to
// it item by item (texts, numbers, blank runs, print zones) in the ANSI code page with
// CR LF line ends. A failed write leaves it failed: every later write throws at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "report/ansi_text.h"
#include "wire/bytes.h"

namespace mxa::report {

// Where the printers' trapped errors go (the program's error log). Both texts in UTF-8:
// the error's description and "Procedure(Window)".
class ReportLog {
public:
    virtual ~ReportLog() = default;
    virtual void write(const std::string& description, const std::string& where) = 0;
};

class ReportFile {
public:
    // `out` must be open for writing (binary: the line ends are written as they are); a
    // stream that is not gives the error of a closed file at the first write.
    ReportFile(std::ostream& out, const AnsiText& cp, ReportLog& log);
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Items. Each is written at once; the line stays open until end_line().
    ReportFile& text(std::string_view utf8);  // a label or decoded text, converted to the code page
    ReportFile& field(wire::ByteView raw);     // a text field of a record: all its bytes, unchanged
    ReportFile& integer(int64_t v);            // Byte, Integer, Long in the number form
    ReportFile& single(float v);               // Single in the number form
    ReportFile& blanks(int n);                 // a blank run; 0 or less writes nothing
    ReportFile& zone();                        // blanks up to the next print zone
    // Ends the current write's line with CR LF.
    void end_line();
    // Hands everything written so far on to the file; a failure fails the report as a
    // failed write does.
    void flush();

    // Bytes written since the last line feed: the column the zone item counts from.
    std::size_t column() const { return column_; }
    // True when items were written since the last end_line().
    bool line_open() const { return line_open_; }
    bool failed() const { return failed_; }

    ReportLog& log() const { return log_; }
    const AnsiText& code_page() const { return cp_; }

private:
    void put(std::string_view bytes);
    void put_blanks(std::size_t n);

    std::ostream& out_;
    const AnsiText& cp_;
    ReportLog& log_;
    bool closed_file_;  // a file stream that was not open
    std::size_t column_ = 0;
    bool line_open_ = false;
    bool failed_ = false;
};

}  // namespace mxa::report

// The error log without Qt: one line of five quoted items per trapped error, appended to
// "KVR1500ErrorLog.ini" in the working directory, in the ANSI code page. The window's
// ErrorLog writes through it, and so does mxa4500-report.
#pragma once

#include <string>
#include <string_view>

namespace mxa {

class AnsiCodePage;

// The line as bytes: items at print zones of 14 columns (a byte is a column), each
// item quoted, at least one blank between items, CR LF at the end.
// All items already in the code page: the time, the word "信息", the description, the
// procedure, the title.
std::string format_error_line(const std::string& time, const std::string& word, const std::string& description,
                              const std::string& where, const std::string& title);

// The local time now, as the log's first item gives it: "2024-05-06 13:45:07".
std::string local_time_text();

class ErrorLogFile {
public:
    // title: the application's title, the last item of every line (UTF-8).
    ErrorLogFile(const AnsiCodePage& cp, std::string title, std::string path = "KVR1500ErrorLog.ini");

    // Appends the line of an error trapped at `time` ("2024-05-06 13:45:07"); description
    // and where ("Procedure(Window)") in UTF-8. Returns the line as written, in the code
    // page. A log that cannot be written is skipped without a word.
    std::string write(std::string_view time, std::string_view description, std::string_view where) const;

    const std::string& path() const { return path_; }

private:
    const AnsiCodePage& cp_;
    std::string title_;
    std::string path_;
};

}  // namespace mxa

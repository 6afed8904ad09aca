/*
 * Builds and appends the error log's lines. The five items are converted to the code page, quoted,
 * spaced out to print zones and ended with CR LF. The file is opened in binary append mode for
 * each line and closed at once, so no handle is held between errors and the CR LF is written
 * unchanged.
 */
#include "core/error_log_file.h"

#include <ctime>
#include <fstream>

#include "platform/ansi_codepage.h"
#include "wire/print_zone.h"

namespace mxa {

namespace {
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

std::string format_error_line(const std::string& time, const std::string& word, const std::string& description,
                              const std::string& where, const std::string& title) {
    std::string line;
    const std::string items[] = {quoted(time), quoted(word), quoted(description), quoted(where), quoted(title)};
    for (size_t i = 0; i < std::size(items); ++i) {
        // With 14-column zones, a first item of 21 bytes gets 7 blanks so that the next item
        // starts at column 28.
        if (i > 0) {
            // Each item after the first begins at the next print zone.
            line.append(wire::next_print_zone(line.size()) - line.size(), ' ');
        }
        line += items[i];
    }
    return line + "\r\n";
}

std::string local_time_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // strftime returns 0 when the text does not fit; the 19 characters of this format fit in 32
    // bytes.
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, n);
}

ErrorLogFile::ErrorLogFile(const AnsiCodePage& cp, std::string title, std::string path)
    : cp_(cp), title_(std::move(title)), path_(std::move(path)) {}

std::string ErrorLogFile::write(std::string_view time, std::string_view description, std::string_view where) const {
    // Every item goes through encode_lossy, so text the code page cannot hold still yields a line.
    const std::string line = format_error_line(cp_.encode_lossy(time), cp_.encode_lossy("信息"),
                                               cp_.encode_lossy(description), cp_.encode_lossy(where),
                                               cp_.encode_lossy(title_));
    // A read-only directory or a locked file: carry on.
    std::ofstream(path_, std::ios::binary | std::ios::app).write(line.data(), static_cast<std::streamsize>(line.size()));
    return line;
}

}  // namespace mxa

// A report writer over a string and a recording error log, and a record builder, for
// the tests of the configuration-image report printers.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/ansi_text.h"
#include "report/report_file.h"
#include "wire/bytes.h"

namespace mxa::test {

struct RecordingLog : report::ReportLog {
    std::vector<std::pair<std::string, std::string>> lines;  // description, where
    void write(const std::string& description, const std::string& where) override {
        lines.emplace_back(description, where);
    }
};

struct ReportFixture {
    report::AnsiText cp{"CP936"};
    RecordingLog log;
    std::ostringstream out{std::ios::binary};
    report::ReportFile f{out, cp, log};

    // The report so far.
    std::string text() const { return out.str(); }
    // Expected report text written in UTF-8, in the report's code page.
    std::string ansi(std::string_view utf8) const { return std::string(report::AnsiText("CP936").encode(utf8)); }
};

// A record built field by field, little-endian.
struct Record {
    wire::Bytes bytes;
    explicit Record(size_t size) : bytes(size, 0) {}

    Record& u8(size_t off, uint8_t v) { return wire::put_u8(bytes, off, v), *this; }
    Record& i16(size_t off, int16_t v) { return wire::put_i16le(bytes, off, v), *this; }
    Record& i32(size_t off, int32_t v) { return wire::put_i32le(bytes, off, v), *this; }
    Record& f32(size_t off, float v) { return wire::put_f32le(bytes, off, v), *this; }
    Record& text(size_t off, std::string_view s) {
        for (size_t i = 0; i < s.size(); ++i) bytes.at(off + i) = static_cast<uint8_t>(s[i]);
        return *this;
    }
    // FbRecHead: tag (zero-padded), period, parameter count, four mode bytes.
    Record& head(std::string_view tag, int32_t period, int16_t count, uint8_t target, uint8_t actual,
                 uint8_t permitted, uint8_t normal) {
        text(0, tag).i32(32, period).i16(36, count);
        return u8(38, target).u8(39, actual).u8(40, permitted).u8(41, normal);
    }
    // ScaleRec at `off`.
    Record& scale(size_t off, float low, float high, int16_t unit, uint8_t decimals) {
        return f32(off, low).f32(off + 4, high).i16(off + 8, unit).u8(off + 10, decimals);
    }
    // The first `n` bytes: a record cut short.
    wire::Bytes cut(size_t n) const { return wire::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n)); }
};

}  // namespace mxa::test

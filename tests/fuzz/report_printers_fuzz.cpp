// Arbitrary bytes as a record for every printer of the report: a record that holds all
// the bytes its printer reads prints without an error and ends its last line; a shorter
// one gives exactly one error-log line. A report that stops taking bytes part-way never
// gives more than one error-log line per record either. No read past the record.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "report/report_kinds.h"

namespace {

using namespace mxa::report;

struct CountingLog : ReportLog {
    int lines = 0;
    void write(const std::string&, const std::string& where) override {
        ++lines;
        FUZZ_CHECK(where.starts_with("Analy_") && where.ends_with("(Form1)"));
    }
};

// A report that takes `room` bytes and then refuses.
struct ShortReport : std::streambuf {
    size_t room;
    explicit ShortReport(size_t r) : room(r) {}
    int_type overflow(int_type c) override {
        if (room == 0 || c == traits_type::eof()) return traits_type::eof();
        --room;
        return c;
    }
};

void print(const ReportKind& k, ReportFile& f, int32_t n, mxa::wire::ByteView record) {
    if (k.numbered)
        k.numbered(f, n, record);
    else
        k.single(f, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const AnsiText cp("CP936");
    // The first two bytes pick the record number and how much a failing report takes.
    const int32_t n = size > 0 ? static_cast<int8_t>(data[0]) : 0;
    const size_t room = size > 1 ? data[1] * 4u : 0;
    const mxa::wire::ByteView record = size > 2 ? mxa::wire::ByteView(data + 2, size - 2) : mxa::wire::ByteView();

    for (const ReportKind& k : report_kinds()) {
        // A copy of exactly the record's bytes, so ASan sees any read past its end.
        const mxa::wire::Bytes exact(record.begin(), record.end());
        {
            CountingLog log;
            std::ostringstream out(std::ios::binary);
            ReportFile f(out, cp, log);
            print(k, f, n, exact);
            FUZZ_CHECK(log.lines == (exact.size() >= k.record_size ? 0 : 1));
            if (log.lines == 0) FUZZ_CHECK(!f.line_open() && out.str().ends_with("\r\n"));
        }
        {
            CountingLog log;
            ShortReport buf(room);
            std::ostream out(&buf);
            ReportFile f(out, cp, log);
            print(k, f, n, exact);
            print(k, f, n + 1, exact);
            FUZZ_CHECK(log.lines <= 2);
        }
    }
    return 0;
}

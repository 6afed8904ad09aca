#include "report/report_driver.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "report/record_common.h"
#include "report/report_io.h"
#include "report/report_kinds.h"

namespace mxa::report {

namespace {

constexpr int kOk = 0, kIncomplete = 1, kBadInput = 2;
// Report bytes held in memory before they are written out: a few large writes, where a
// write per record cost more than all the printing.
constexpr size_t kWriteAt = size_t{1} << 16;

struct Args {
    std::string kind, records, report;
    std::optional<int32_t> first;
};

void usage(std::ostream& os) {
    os << "usage: mxa4500-report KIND RECORDS REPORT [--first N]\n"
           "  KIND     the record kind, with the size of its record in bytes:\n";
    // Three kinds to a line: the name, then the size right-aligned.
    const std::span<const ReportKind> kinds = report_kinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string size = std::to_string(kinds[i].record_size);
        os << (i % 3 == 0 ? "             " : "   ") << kinds[i].name
            << std::string(20 - std::min<size_t>(19, kinds[i].name.size() + size.size()), ' ') << size;
        if (i % 3 == 2 || i + 1 == kinds.size()) os << '\n';
    }
    os << "  RECORDS  a file of consecutive records of that kind, each of the kind's size (a\n"
           "           shorter last record is printed as far as it goes)\n"
           "  REPORT   the report file; the lines are appended (created when missing); it\n"
           "           cannot be the RECORDS file itself, by any of its names\n"
           "  --first N  number of the first record (default: the kind's first number)\n";
}

std::optional<int32_t> parse_int32(std::string_view s) {
    int32_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Nothing when the arguments are wrong; the message is written.
std::optional<Args> parse(std::span<const std::string> args, std::ostream& err) {
    Args a;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        std::optional<std::string_view> number;
        if (s == "--first") {
            if (i + 1 == args.size()) {
                err << "mxa4500-report: --first needs a number\n";
                return std::nullopt;
            }
            number = args[++i];
        } else if (s.starts_with("--first=")) {
            number = std::string_view(s).substr(8);
        } else if (s.size() > 1 && s[0] == '-') {
            err << "mxa4500-report: unknown option " << s << "\n";
            return std::nullopt;
        } else {
            positional.push_back(s);
            continue;
        }
        a.first = parse_int32(*number);
        if (!a.first) {
            err << "mxa4500-report: --first wants a whole number from -2147483648 to 2147483647, not '" << *number
                << "'\n";
            return std::nullopt;
        }
    }
    if (positional.size() != 3) {
        err << "mxa4500-report: expected KIND RECORDS REPORT, got " << positional.size()
            << (positional.size() == 1 ? " argument\n" : " arguments\n");
        usage(err);
        return std::nullopt;
    }
    a.kind = positional[0];
    a.records = positional[1];
    a.report = positional[2];
    return a;
}

std::string error_text(int error) { return std::strerror(error); }

}  // namespace

int run_report(std::span<const std::string> args, const AnsiText& cp, ReportLog& log, std::ostream& out,
               std::ostream& err) {
    for (const std::string& s : args)
        if (s == "-h" || s == "--help") {
            usage(out);
            return kOk;
        }
    const std::optional<Args> a = parse(args, err);
    if (!a) return kBadInput;

    const ReportKind* kind = find_report_kind(a->kind);
    if (!kind) {
        err << "mxa4500-report: unknown kind '" << a->kind << "'; the kinds are:";
        for (const ReportKind& k : report_kinds()) err << ' ' << k.name;
        err << "\n";
        return kBadInput;
    }
    if (kind->single && a->first) {
        err << "mxa4500-report: " << kind->name << " records carry no number; --first does not apply\n";
        return kBadInput;
    }

    // Appending to its own records, the report would read its own lines back as records and
    // could grow without end, or wait on itself for ever (a FIFO). So RECORDS is opened
    // without waiting for a writer and REPORT without being created, and the two open files
    // are compared by device and inode (every name of one file: the same path, links, a
    // FIFO or a device) before either is read, written or made.
    const auto cannot_read_records = [&](const std::string& why) {
        err << "mxa4500-report: cannot read records from '" << a->records << "': " << why << "\n";
        return kBadInput;
    };
    FileHandle records = open_file(a->records, O_RDONLY | O_NONBLOCK);
    FileId records_id;
    if (!records.is_open() || !file_id(records.get(), records_id)) return cannot_read_records(error_text(errno));
    if (S_ISDIR(records_id.mode)) return cannot_read_records("it is a folder");
    const auto cannot_open_report = [&](int error) {
        err << "mxa4500-report: cannot open the report '" << a->report << "' for appending: " << error_text(error)
            << "\n";
        return kBadInput;
    };
    const auto is_records = [&](const FileHandle& report) {
        FileId id;
        if (!file_id(report.get(), id) || !(id == records_id)) return false;
        err << "mxa4500-report: '" << a->report << "' is the RECORDS file itself; the report needs a file of its own\n";
        return true;
    };
    FileHandle report = open_file(a->report, O_WRONLY | O_APPEND | O_NONBLOCK);
    // A missing REPORT, or a FIFO that no one reads, is not RECORDS (held open for reading
    // here); it is opened once the records are known to hold a record.
    if (!report.is_open() && errno != ENOENT && errno != ENXIO) return cannot_open_report(errno);
    if (report.is_open() && is_records(report)) return kBadInput;
    if (S_ISFIFO(records_id.mode) && !wait_for_writer(records.get())) return cannot_read_records(error_text(errno));
    make_blocking(records.get());
    if (report.is_open()) make_blocking(report.get());

    RecordReader in(records.get());
    if (in.at_end()) {
        if (in.error() != 0) return cannot_read_records(error_text(in.error()));
        err << "mxa4500-report: '" << a->records << "' holds no record\n";
        return kBadInput;
    }
    if (!report.is_open()) {
        report = open_file(a->report, O_WRONLY | O_APPEND | O_CREAT, 0666);
        if (!report.is_open()) return cannot_open_report(errno);
        if (is_records(report)) return kBadInput;  // made under the other name meanwhile
    }

    ReportBuffer buffer(report.get(), kWriteAt + kWriteAt / 4);
    std::ostream report_stream(&buffer);
    ReportFile f(report_stream, cp, log);
    // The report's bytes are written in large blocks, between records, each inside the
    // kind's printer's trap: a write that fails is logged once, under the printer whose
    // lines were lost.
    const std::string printer = "Analy_" + std::string(kind->name);
    const auto write_out = [&] {
        if (!f.failed()) run_printer(f, printer, [&] { f.flush(); });
    };

    // The records are read one at a time, so a large file never sits in memory whole.
    const size_t size = kind->record_size;
    std::vector<uint8_t> record(size);
    int64_t n = a->first.value_or(kind->first);
    size_t index = 0;
    int status = kOk;
    for (;; ++index, ++n) {
        const size_t got = in.read(record);
        if (got == 0) break;
        if (kind->numbered && n > std::numeric_limits<int32_t>::max()) {
            err << "mxa4500-report: record " << index + 1 << " would be numbered beyond 2147483647; stopped\n";
            status = kIncomplete;
            break;
        }
        const wire::ByteView view(record.data(), got);
        if (kind->numbered)
            kind->numbered(f, static_cast<int32_t>(n), view);
        else
            kind->single(f, view);
        // A printer that stopped inside a line leaves it open; the next output must not
        // continue on it.
        if (f.line_open() && !f.failed()) {
            try {
                f.end_line();
            } catch (const std::exception&) {
            }
        }
        if (buffer.pending() >= kWriteAt) write_out();
        if (f.failed()) break;
        if (got < size) {
            err << "mxa4500-report: record " << index + 1;
            if (kind->numbered) err << " (number " << n << ")";
            err << " is short: " << got << " of " << size << " bytes; printed what it holds\n";
            status = kIncomplete;
            break;
        }
    }
    write_out();
    if (in.error() != 0) {
        err << "mxa4500-report: reading '" << a->records << "' failed: " << error_text(in.error()) << "\n";
        status = kIncomplete;
    }
    const int closed = report.close();
    if (f.failed() || closed != 0) {
        const int error = buffer.error() != 0 ? buffer.error() : closed != 0 ? closed : EIO;
        err << "mxa4500-report: writing the report '" << a->report << "' failed: " << error_text(error) << "\n";
        status = kIncomplete;
    }
    return status;
}

}  // namespace mxa::report

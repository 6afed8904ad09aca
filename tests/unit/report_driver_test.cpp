// mxa4500-report without its platform: files of records printed into a report, the
// numbering, appending, every kind of bad input, and the help.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <sstream>

#include "report/block_printers.h"
#include "report/device_records.h"
#include "report/report_driver.h"
#include "report/report_kinds.h"
#include "support/report_fixture.h"
#include "support/test_dir.h"

namespace mxa::report {
namespace {

namespace fs = std::filesystem;

struct Driver : ::testing::Test {
    fs::path dir;
    AnsiText cp{"CP936"};
    test::RecordingLog log;
    std::ostringstream out, err;

    void SetUp() override { dir = mxa::test::fresh_test_dir("mxa_report_"); }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }
    void write(const char* name, const wire::Bytes& bytes) const {
        std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    }
    std::string read(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int run(std::vector<std::string> args) { return run_report(args, cp, log, out, err); }
    std::string ansi(std::string_view utf8) const { return std::string(cp.encode(utf8)); }
};

wire::Bytes repeat(const test::Record& r, size_t times, size_t extra = 0) {
    wire::Bytes out;
    for (size_t i = 0; i < times; ++i) out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    out.insert(out.end(), r.bytes.begin(), r.bytes.begin() + static_cast<long>(extra));
    return out;
}

TEST_F(Driver, NumbersTheRecordsAndAppends) {
    write("ai.bin", repeat(test::Record(kAiRecSize).head("A", 0, 0, 2, 2, 2, 2), 2));
    ASSERT_EQ(run({"AI", path("ai.bin"), path("r.txt"), "--first", "4"}), 0) << err.str();
    const std::string once = read("r.txt");
    EXPECT_EQ(once.find(ansi("AI功能块：")), std::string::npos);
    EXPECT_NE(once.find(ansi("  AI 4 :")), std::string::npos);
    EXPECT_NE(once.find(ansi("  AI 5 :")), std::string::npos);
    EXPECT_TRUE(once.ends_with("\r\n\r\n\r\n"));  // 5 is the last AI
    ASSERT_EQ(run({"AI", path("ai.bin"), path("r.txt"), "--first=0"}), 0) << err.str();
    const std::string twice = read("r.txt");
    EXPECT_TRUE(twice.starts_with(once));
    EXPECT_EQ(twice.substr(once.size()).find(ansi("AI功能块：\r\n  AI 0 :")), 0u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Driver, DefaultFirstNumbersAndSingleKinds) {
    write("se.bin", repeat(test::Record(7), 2));
    ASSERT_EQ(run({"StartEntity", path("se.bin"), path("r.txt")}), 0) << err.str();
    EXPECT_TRUE(read("r.txt").starts_with(ansi("功能块启动实体：\r\n  功能块1  :")));
    EXPECT_NE(read("r.txt").find(ansi("  功能块2  :")), std::string::npos);

    write("trend.bin", repeat(test::Record(kTrendRecSize), 2));
    ASSERT_EQ(run({"Trend", path("trend.bin"), path("t.txt")}), 0) << err.str();
    EXPECT_EQ(read("t.txt").find(ansi("Trend功能块："), 1) != std::string::npos, true);
    EXPECT_EQ(run({"Trend", path("trend.bin"), path("t.txt"), "--first", "1"}), 2);
}

TEST_F(Driver, AShortLastRecordIsPrintedAsFarAsItGoesAndNamed) {
    write("ai.bin", repeat(test::Record(kAiRecSize), 1, 40));
    write("after.bin", repeat(test::Record(kOrRecSize), 1));
    EXPECT_EQ(run({"AI", path("ai.bin"), path("r.txt")}), 1);
    EXPECT_NE(err.str().find("record 2 (number 1) is short: 40 of 69 bytes"), std::string::npos) << err.str();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second, "Analy_AI(Form1)");
    // The head line the short record left open is ended, so the next section starts on its own line.
    EXPECT_TRUE(read("r.txt").ends_with(ansi("参数个数： 0 \r\n")));
    ASSERT_EQ(run({"OR", path("after.bin"), path("r.txt")}), 0);
    EXPECT_NE(read("r.txt").find(ansi("参数个数： 0 \r\nOR功能块：\r\n")), std::string::npos);
}

TEST_F(Driver, BadInputGetsAMessageAndNoReport) {
    write("ai.bin", repeat(test::Record(kAiRecSize), 1));
    write("empty.bin", {});
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"Analy_AI", path("ai.bin"), path("r.txt")}, "unknown kind 'Analy_AI'"},
        {{"ai", path("ai.bin"), path("r.txt")}, "unknown kind 'ai'"},
        {{"AI", path("missing.bin"), path("r.txt")}, "cannot read records"},
        {{"AI", dir.string(), path("r.txt")}, "it is a folder"},
        {{"AI", path("empty.bin"), path("r.txt")}, "holds no record"},
        {{"AI", path("ai.bin"), path("r.txt"), "--first", "x"}, "--first wants a whole number"},
        {{"AI", path("ai.bin"), path("r.txt"), "--first", "2147483648"}, "--first wants a whole number"},
        {{"AI", path("ai.bin"), path("r.txt"), "--first"}, "--first needs a number"},
        {{"AI", path("ai.bin"), path("r.txt"), "--last", "3"}, "unknown option --last"},
        {{"AI", path("ai.bin")}, "expected KIND RECORDS REPORT, got 2 arguments"},
        {{"AI", path("ai.bin"), path("no/such/folder/r.txt")}, "cannot open the report"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(run(c.args), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(path("r.txt"))) << c.message;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Driver, NumbersStopAtTheLargestLong) {
    write("ai.bin", repeat(test::Record(kAiRecSize), 2));
    EXPECT_EQ(run({"AI", path("ai.bin"), path("r.txt"), "--first", "2147483647"}), 1);
    EXPECT_NE(err.str().find("record 2 would be numbered beyond 2147483647"), std::string::npos) << err.str();
    EXPECT_NE(read("r.txt").find(ansi("  AI 2147483647 :")), std::string::npos);
}

// The first record's bytes are lost: the failure is logged under its printer, once, and the
// rest is not printed, however little the report has buffered.
TEST_F(Driver, AReportThatCannotBeWrittenFailsAndLogsThePrinterWhoseBytesWereLost) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const struct {
        const char* kind;
        wire::Bytes records;
        const char* printer;
    } cases[] = {
        {"AI", repeat(test::Record(kAiRecSize), 1), "Analy_AI(Form1)"},
        {"AI", repeat(test::Record(kAiRecSize), 6), "Analy_AI(Form1)"},
        {"StartEntity", repeat(test::Record(kStartEntityRecSize), 500), "Analy_StartEntity(Form1)"},
        // More report than the writer holds: the failure comes at a write before the end.
        {"StartEntity", repeat(test::Record(kStartEntityRecSize), 65536 / kStartEntityRecSize),
         "Analy_StartEntity(Form1)"},
    };
    for (const auto& c : cases) {
        write("records.bin", c.records);
        err.str("");
        log.lines.clear();
        EXPECT_EQ(run({c.kind, path("records.bin"), "/dev/full"}), 1) << c.kind;
        EXPECT_NE(err.str().find("writing the report '/dev/full' failed"), std::string::npos) << err.str();
        ASSERT_EQ(log.lines.size(), 1u) << c.kind << " " << c.records.size();
        EXPECT_EQ(log.lines[0], std::make_pair(std::string("设备 I/O 错误"), std::string(c.printer)));
    }
}

// The write calls this process has made so far; nothing where the system does not count them.
std::optional<long> write_calls() {
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
        long value = 0;
        if (!(io >> value)) break;
        if (key == "syscw:") return value;
    }
    return std::nullopt;
}

// The report is written in large blocks, not record by record: 64 KB of the smallest
// records (StartEntity, 7 bytes for 64 bytes of report) take a few writes.
TEST_F(Driver, TheReportIsWrittenInLargeBlocks) {
    write("se.bin", repeat(test::Record(kStartEntityRecSize), 65536 / kStartEntityRecSize));
    const std::optional<long> before = write_calls();
    if (!before) GTEST_SKIP() << "no write count in /proc/self/io";
    ASSERT_EQ(run({"StartEntity", path("se.bin"), path("r.txt")}), 0) << err.str();
    const long calls = *write_calls() - *before;
    const size_t size = read("r.txt").size();
    EXPECT_GT(size, 500'000u);
    EXPECT_LE(calls, static_cast<long>(size / 32768 + 1)) << size << " bytes";
}

// The same file as RECORDS and REPORT, by any name, would grow by its own report.
TEST_F(Driver, TheRecordsFileIsNeverItsOwnReport) {
    const wire::Bytes records = repeat(test::Record(kAiRecSize), 2);
    write("ai.bin", records);
    fs::create_hard_link(path("ai.bin"), path("hard.bin"));
    fs::create_symlink(path("ai.bin"), path("soft.bin"));
    const std::string same[] = {path("ai.bin"), (dir / "." / "ai.bin").string(), path("hard.bin"), path("soft.bin")};
    for (const std::string& report : same) {
        err.str("");
        EXPECT_EQ(run({"AI", path("ai.bin"), report}), 2) << report;
        EXPECT_NE(err.str().find("is the RECORDS file itself"), std::string::npos) << err.str();
        EXPECT_EQ(read("ai.bin"), std::string(records.begin(), records.end())) << report;
    }
    EXPECT_EQ(run({"AI", path("soft.bin"), path("r.txt")}), 0) << err.str();
    EXPECT_TRUE(log.lines.empty());
}

// A FIFO opened for reading waits for a writer, so a report that waits on its own FIFO
// would never end. The run goes on another thread; should it still run at the deadline,
// the test plays a writer that comes and goes at once, which ends the wait, and the run
// counts as late.
struct Bounded {
    int status = -1;
    bool in_time = false;
};
Bounded run_bounded(Driver& d, std::vector<std::string> args, const std::string& fifo) {
    using namespace std::chrono_literals;
    auto done = std::async(std::launch::async, [&d, args] { return d.run(args); });
    Bounded b;
    b.in_time = done.wait_for(5s) == std::future_status::ready;
    for (int i = 0; i < 20 && done.wait_for(0s) != std::future_status::ready; ++i) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
        done.wait_for(500ms);
    }
    b.status = done.get();
    return b;
}

// Every second name of a FIFO or a device is refused at once; a FIFO still serves as
// RECORDS for another report.
TEST_F(Driver, AFifoOrDeviceIsNeverItsOwnReport) {
    ASSERT_EQ(::mkfifo(path("ff").c_str(), 0600), 0);
    fs::create_hard_link(path("ff"), path("hard"));
    fs::create_symlink(path("ff"), path("soft"));
    fs::create_symlink("/dev/null", path("null"));
    const struct {
        std::string records, report;
    } cases[] = {
        {path("ff"), path("ff")},
        {path("ff"), (dir / "." / "ff").string()},
        {path("ff"), path("hard")},
        {path("ff"), path("soft")},
        {path("soft"), path("ff")},
        {path("null"), "/dev/null"},
    };
    for (const auto& c : cases) {
        err.str("");
        const Bounded b = run_bounded(*this, {"AI", c.records, c.report}, path("ff"));
        EXPECT_TRUE(b.in_time) << c.records << " " << c.report;
        EXPECT_EQ(b.status, 2) << c.records << " " << c.report;
        EXPECT_NE(err.str().find("'" + c.report + "' is the RECORDS file itself"), std::string::npos) << err.str();
    }

    // A writer that comes after the report has started: the report waits for it.
    const wire::Bytes records = repeat(test::Record(kAiRecSize), 2);
    err.str("");
    auto done = std::async(std::launch::async, [&] { return run({"AI", path("soft"), path("r.txt")}); });
    int writer = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (writer < 0 && std::chrono::steady_clock::now() < deadline &&
           done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        writer = ::open(path("ff").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // ENXIO until the report reads
    ASSERT_GE(writer, 0) << err.str();
    ASSERT_EQ(::write(writer, records.data(), records.size()), static_cast<ssize_t>(records.size()));
    ::close(writer);
    ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(done.get(), 0) << err.str();
    EXPECT_NE(read("r.txt").find(ansi("  AI 1 :")), std::string::npos);
    EXPECT_TRUE(log.lines.empty());
}

// The record sizes of the layouts, one row per kind: what RECORDS must hold.
const std::map<std::string, size_t> kRecordSizes = {
    {"DevDescrip", 82}, {"SubSchedule", 12}, {"StartEntity", 7}, {"AI", 69},       {"PID", 88},
    {"AO", 77},         {"DI", 47},          {"DO", 44},          {"AND", 43},      {"OR", 42},
    {"XOR", 42},        {"CMP", 50},         {"ADD", 50},         {"SUB", 50},      {"MUL", 46},
    {"DIV", 46},        {"SQRT", 42},        {"DTRIG", 43},       {"Timer", 48},    {"Count", 48},
    {"O2MB", 43},       {"O2MF", 42},        {"H_CNT", 63},       {"Trend", 43},    {"Fuzz", 164},
    {"K8k_Para", 104},  {"LinkObjHead", 445}, {"LinkObj", 15},    {"SlaveLinkHead", 159},
    {"SlaveLink", 15},  {"SlaveFlash", 411},
};

// The kinds block of the help: the lines after the KIND line up to the RECORDS line, read
// as pairs of a name and a size.
std::vector<std::pair<std::string, size_t>> help_kinds(const std::string& help) {
    std::vector<std::pair<std::string, size_t>> kinds;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line) && !line.starts_with("  KIND ")) {
    }
    while (std::getline(lines, line) && !line.starts_with("  RECORDS ")) {
        std::istringstream words(line);
        std::string name, size;
        while (words >> name >> size) kinds.emplace_back(name, std::stoul(size));
    }
    return kinds;
}

// --help gives each kind's record size, so a user knows what RECORDS must hold.
TEST_F(Driver, HelpGivesEachKindsRecordSize) {
    ASSERT_EQ(kRecordSizes.size(), 31u);
    ASSERT_EQ(run({"--help"}), 0);
    const auto kinds = help_kinds(out.str());
    EXPECT_EQ(kinds.size(), 31u) << out.str();
    const std::map<std::string, size_t> printed(kinds.begin(), kinds.end());
    EXPECT_EQ(printed, kRecordSizes) << out.str();
}

// Asked for, the help is the program's output (exit 0); a call with too few or too many
// arguments says what is wrong, then gives the usage, both on err (exit 2).
TEST_F(Driver, HelpGoesToTheOutputAWrongCallToErr) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"AI", "--help"}}) {
        out.str("");
        err.str("");
        EXPECT_EQ(run(args), 0) << args.back();
        EXPECT_TRUE(out.str().starts_with("usage: mxa4500-report KIND RECORDS REPORT")) << out.str();
        EXPECT_EQ(err.str(), "") << args.back();
    }
    const struct {
        std::vector<std::string> args;
        const char* message;
    } wrong[] = {
        {{}, "mxa4500-report: expected KIND RECORDS REPORT, got 0 arguments\n"},
        {{"AI", "--first", "3"}, "mxa4500-report: expected KIND RECORDS REPORT, got 1 argument\n"},
        {{"AI", "a.bin"}, "mxa4500-report: expected KIND RECORDS REPORT, got 2 arguments\n"},
        {{"AI", "a.bin", "r.txt", "s.txt"}, "mxa4500-report: expected KIND RECORDS REPORT, got 4 arguments\n"},
    };
    for (const auto& c : wrong) {
        out.str("");
        err.str("");
        EXPECT_EQ(run(c.args), 2) << c.message;
        EXPECT_EQ(out.str(), "") << c.message;
        EXPECT_TRUE(err.str().starts_with(std::string(c.message) + "usage: mxa4500-report KIND RECORDS REPORT"))
            << err.str();
    }
}

}  // namespace
}  // namespace mxa::report

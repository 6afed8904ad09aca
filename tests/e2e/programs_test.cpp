// The built programs run as a user runs them: mxa4500-report links no Qt and writes its
// report and error log in the code page; an unknown code page stops either program with
// its name.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_dir.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;  // the exit status, or -1 when the program did not exit (a signal)
    std::string output;  // stdout and stderr
};

// Runs `command` through the shell in `dir`; every test bounds its programs' work, and
// CTest's time-out bounds the rest.
Ran run(const fs::path& dir, const std::string& command) {
    Ran r;
    const std::string line = "cd '" + dir.string() + "' && " + command + " 2>&1";
    FILE* p = popen(line.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    const int w = pclose(p);
    if (w != -1 && WIFEXITED(w)) r.status = WEXITSTATUS(w);
    return r;
}

std::string read(const fs::path& path);

// Runs `command` as run() does, with its stdout and stderr kept apart in two files of `dir`.
struct RanApart {
    int status = -1;
    std::string out, err;
};
RanApart run_apart(const fs::path& dir, const std::string& command) {
    const Ran r = run(dir, "{ " + command + " >stdout.txt 2>stderr.txt; }");
    return {r.status, read(dir / "stdout.txt"), read(dir / "stderr.txt")};
}

std::string program(const char* variable) {
    const char* path = std::getenv(variable);
    return path ? path : "";
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Programs : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = mxa::test::fresh_test_dir("mxa_programs_"); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Programs, TheReportProgramLinksNoQt) {
    const std::string report = program("MXA_REPORT");
    ASSERT_FALSE(report.empty()) << "MXA_REPORT is not set";
    const Ran r = run(dir, "readelf -d '" + report + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("(NEEDED)"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("libQt"), std::string::npos) << r.output;
}

// A record cut short: the report holds what it could print, and the error log in the
// working folder names the printer, in the window's line form and code page.
TEST_F(Programs, TheReportProgramWritesItsReportAndErrorLogInTheCodePage) {
    const std::string report = program("MXA_REPORT");
    ASSERT_FALSE(report.empty()) << "MXA_REPORT is not set";
    std::ofstream(dir / "se.bin", std::ios::binary).write("\x0c\x00\x80\x02\x00\x00\x80\x05\x00", 9);
    const Ran r = run(dir, "'" + report + "' StartEntity se.bin report.txt");
    EXPECT_EQ(r.status, 1) << r.output;
    // 功能块启动实体： then the first entity's line, then what the second one holds.
    EXPECT_EQ(read(dir / "report.txt"),
              "\xB9\xA6\xC4\xDC\xBF\xE9\xC6\xF4\xB6\xAF\xCA\xB5\xCC\xE5\xA3\xBA\r\n"
              "  \xB9\xA6\xC4\xDC\xBF\xE9" "1  :  \xCA\xB5\xC0\xFD" "ID\xA3\xBA" "12       "
              "\xC6\xF4\xB6\xAF\xCA\xB1\xC6\xAB\xA3\xBA" "640          \xD4\xCA\xD0\xED\xC6\xF4\xB6\xAF\r\n");
    // One line: "time", "信息", the short-record description (数据长度不足…), the printer,
    // the title, each item at a zone of 14 columns.
    const std::string log = read(dir / "KVR1500ErrorLog.ini");
    ASSERT_TRUE(log.ends_with("\r\n")) << log;
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
    EXPECT_EQ(log.substr(28, 6), "\"\xD0\xC5\xCF\xA2\"");
    EXPECT_EQ(log.substr(42, 13), "\"\xCA\xFD\xBE\xDD\xB3\xA4\xB6\xC8\xB2\xBB\xD7\xE3");
    const std::string where = "\"Analy_StartEntity(Form1)\"";
    const std::string title = "\"MXA4500\xC9\xE8\xD6\xC3\xC8\xED\xBC\xFE V1.2.5 (\xD3\xC3\xBB\xA7\xB0\xE6)\"\r\n";
    const size_t at = log.find(where);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(at % 14, 0u) << log;
    const size_t title_at = (at + where.size()) / 14 * 14 + 14;
    EXPECT_EQ(log.substr(at + where.size(), title_at - at - where.size()), std::string(title_at - at - where.size(), ' '));
    EXPECT_EQ(log.substr(title_at), title);
}

// The help asked for is the program's output; a wrong call is an error, on stderr.
TEST_F(Programs, TheReportProgramsHelpIsItsOutputAWrongCallAnError) {
    const std::string report = program("MXA_REPORT");
    ASSERT_FALSE(report.empty()) << "MXA_REPORT is not set";
    const RanApart help = run_apart(dir, "'" + report + "' --help");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_TRUE(help.out.starts_with("usage: mxa4500-report KIND RECORDS REPORT [--first N]\n")) << help.out;
    EXPECT_NE(help.out.find("StartEntity        7"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    const RanApart wrong = run_apart(dir, "'" + report + "' AI se.bin");
    EXPECT_EQ(wrong.status, 2) << wrong.err;
    EXPECT_EQ(wrong.out, "");
    EXPECT_TRUE(wrong.err.starts_with("mxa4500-report: expected KIND RECORDS REPORT, got 2 arguments\n"
                                      "usage: mxa4500-report KIND RECORDS REPORT"))
        << wrong.err;
}

// A FIFO as RECORDS and REPORT under two names is refused at once, not waited on.
TEST_F(Programs, TheReportProgramRefusesAFifoAsItsOwnReport) {
    const std::string report = program("MXA_REPORT");
    ASSERT_FALSE(report.empty()) << "MXA_REPORT is not set";
    ASSERT_EQ(run(dir, "mkfifo ff").status, 0);
    const Ran r = run(dir, "timeout 20 '" + report + "' AI ff ./ff");
    EXPECT_EQ(r.status, 2) << r.output;  // 124: still waiting at the time-out
    EXPECT_NE(r.output.find("'./ff' is the RECORDS file itself"), std::string::npos) << r.output;
}

// A code page named with iconv's //IGNORE, which lacks every Chinese character: the report
// and the log hold one "?" for each, the print zones counted in the page's bytes.
TEST_F(Programs, TheReportProgramWritesQuestionMarksForWhatAnIgnoreCodePageLacks) {
    const std::string report = program("MXA_REPORT");
    ASSERT_FALSE(report.empty()) << "MXA_REPORT is not set";
    std::ofstream(dir / "k8k.bin", std::ios::binary).write(std::string(104, '\0').data(), 104);
    const std::string env = "MXA4500_CODEPAGE=ASCII//IGNORE '" + report + "' K8k_Para ";
    const Ran whole = run(dir, env + "k8k.bin report.txt");
    EXPECT_EQ(whole.status, 0) << whole.output;
    EXPECT_EQ(read(dir / "report.txt"),
              "??????0       ??IP???0.0.0.0              ?????0\r\n"  // 设备序列号：0  设备IP地址：  模块地址：
              "?????? 0-20mA 0-20mA 0-20mA 0-20mA 0-20mA 0-20mA 0-20mA\r\n"
              "RS485???\r\n"
              "  ???????  ????8?  ????1?  ????1200bps  ?  ??Debug\r\n"
              "  ???????  ????8?  ????1?  ????1200bps  ?  ??Debug\r\n"
              "STB??? 0   ????? 0   ??? 0 \r\n"
              "????:  0        0        0        0        0        0        0       \r\n"
              "????:  0        0        0        0        0        0        0       \r\n"
              "?????1900-1-1 0:0:0\r\n"
              "??1: ?        ??2: ?\r\n"
              "?????  Disabled Disabled Disabled Disabled Disabled Disabled Disabled Disabled\r\n"
              "\r\n");
    EXPECT_FALSE(fs::exists(dir / "KVR1500ErrorLog.ini"));

    // A record cut short: its printer's line in the log, "信息" and the title in "?".
    std::ofstream(dir / "cut.bin", std::ios::binary).write(std::string(54, '\0').data(), 54);
    const Ran cut = run(dir, env + "cut.bin cut.txt");
    EXPECT_EQ(cut.status, 1) << cut.output;
    const std::string log = read(dir / "KVR1500ErrorLog.ini");
    ASSERT_GT(log.size(), 21u) << log;
    EXPECT_EQ(log[0], '"');
    EXPECT_EQ(log[20], '"');  // the time, 19 characters
    EXPECT_EQ(log.substr(21), std::string(7, ' ') + "\"??\"" + std::string(10, ' ') +
                                  "\"??????: offset 54 width 4 of 54 bytes\"   \"Analy_K8k_Para(Form1)\"     "
                                  "\"MXA4500???? V1.2.5 (?\?\?)\"\r\n");
}

TEST_F(Programs, AnUnknownCodePageStopsTheReportProgramWithItsName) {
    const std::string report = program("MXA_REPORT");
    ASSERT_FALSE(report.empty()) << "MXA_REPORT is not set";
    std::ofstream(dir / "se.bin", std::ios::binary).write("\x0c\x00\x80\x02\x00\x00\x80", 7);
    const Ran r = run(dir, "MXA4500_CODEPAGE=NO-SUCH-PAGE '" + report + "' StartEntity se.bin report.txt");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("unknown code page 'NO-SUCH-PAGE'"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "report.txt"));
}

// Text in UTF-16 or EBCDIC between the report's ASCII spaces and CR LF would be no file
// any reader takes: such a code page stops the program before it writes anything.
TEST_F(Programs, ACodePageThatDoesNotKeepAsciiStopsTheReportProgramWithItsName) {
    const std::string report = program("MXA_REPORT");
    ASSERT_FALSE(report.empty()) << "MXA_REPORT is not set";
    std::ofstream(dir / "se.bin", std::ios::binary).write("\x0c\x00\x80\x02\x00\x00\x80", 7);
    for (const std::string page : {"UTF-16", "IBM037//IGNORE"}) {
        const Ran r = run(dir, "MXA4500_CODEPAGE=" + page + " '" + report + "' StartEntity se.bin report.txt");
        EXPECT_EQ(r.status, 2) << page << ": " << r.output;
        EXPECT_NE(r.output.find("mxa4500-report: code page '" + page +
                                "' does not write ASCII as its own single bytes (MXA4500_CODEPAGE)"),
                  std::string::npos)
            << r.output;
        EXPECT_FALSE(fs::exists(dir / "report.txt")) << page;
    }
}

// On the offscreen platform no one could answer the box, so the program only says it on
// stderr; it never ends by an uncaught exception.
TEST_F(Programs, AnUnknownCodePageStopsTheWindowProgramWithItsName) {
    const std::string setup = program("MXA_SETUP");
    ASSERT_FALSE(setup.empty()) << "MXA_SETUP is not set";
    const Ran r = run(dir, "MXA4500_CODEPAGE=NO-SUCH-PAGE QT_QPA_PLATFORM=offscreen timeout 60 '" + setup + "'");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("mxa4500-setup: unknown code page 'NO-SUCH-PAGE' (MXA4500_CODEPAGE)"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("terminate called"), std::string::npos) << r.output;
}

}  // namespace

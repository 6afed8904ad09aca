#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/error_log.h"
#include "core/error_log_file.h"
#include "platform/codepage.h"

namespace mxa {
namespace {

std::string ansi(const CodePage& cp, const char* utf8) { return cp.to_ansi_string(QString::fromUtf8(utf8)); }

TEST(ErrorLogLine, ItemsStartAtPrintZones) {
    CodePage cp;
    const std::string line = format_error_line("2024-05-06 13:45:07", ansi(cp, "信息"), ansi(cp, "溢出"), "Timer1_Timer(Form1)",
                                               ansi(cp, "MXA4500设置软件 V1.2.5 (用户版)"));
    // Double-byte characters take two columns each.
    EXPECT_EQ(line.substr(0, 21), "\"2024-05-06 13:45:07\"");
    EXPECT_EQ(line.substr(21, 7), std::string(7, ' '));
    EXPECT_EQ(line.substr(28, 6), std::string("\"") + ansi(cp, "信息") + "\"");
    EXPECT_EQ(line.substr(42, 6), std::string("\"") + ansi(cp, "溢出") + "\"");
    EXPECT_EQ(line.substr(56, 21), "\"Timer1_Timer(Form1)\"");
    EXPECT_EQ(line[84], '"');
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
}

TEST(ErrorLogLine, EmptyDescriptionAndItemEndingOnAZoneBoundary) {
    // An empty description is two adjacent quotes.
    const std::string empty = format_error_line("t", "info", "", "P(M)", "T");
    EXPECT_NE(empty.find("\"\"            \"P(M)\""), std::string::npos) << empty;
    // A 12-byte description fills columns 43..56 exactly: the next item moves one zone on,
    // so two items never touch.
    const std::string full = format_error_line("2024-05-06 13:45:07", "info", "abcdefghijkl", "P(M)", "T");
    EXPECT_EQ(full.substr(42, 14), "\"abcdefghijkl\"");
    EXPECT_EQ(full.substr(56, 14), std::string(14, ' '));
    EXPECT_EQ(full.substr(70, 6), "\"P(M)\"");
}

TEST(ErrorLogFile, AppendsLinesAndSurvivesAnUnwritableLog) {
    CodePage cp;
    QTemporaryDir dir;
    ErrorLog log(cp, QStringLiteral("T"), dir.filePath(QStringLiteral("KVR1500ErrorLog.ini")));
    log.now = [] { return QDateTime(QDate(2024, 5, 6), QTime(13, 45, 7)); };
    log.write(QStringLiteral("溢出"), QStringLiteral("Timer1_Timer(Form1)"));
    log.write(QString(), QStringLiteral("SendCommand(Form1)"));
    QFile f(dir.filePath(QStringLiteral("KVR1500ErrorLog.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3);  // two lines and the empty rest after the last LF
    EXPECT_TRUE(lines[0].startsWith("\"2024-05-06 13:45:07\""));
    EXPECT_TRUE(lines[1].startsWith("\"2024-05-06 13:45:07\""));
    EXPECT_TRUE(lines[1].contains("\"\""));

    ErrorLog nowhere(cp, QStringLiteral("T"), dir.filePath(QStringLiteral("no/such/dir/log.ini")));
    nowhere.write(QStringLiteral("x"), QStringLiteral("P(M)"));  // must not throw
    EXPECT_EQ(nowhere.lines_written(), 1);
}

// The window's log and the std-only log that mxa4500-report writes through give the same
// bytes: code page 936, items at zones of 14 columns, CR LF (written out by hand here).
TEST(ErrorLogFile, TheWindowsLogAndTheStdLogWriteTheSameBytes) {
    const std::string expected = "\"2024-05-06 13:45:07\"" + std::string(7, ' ') + "\"\xD0\xC5\xCF\xA2\"" +
                                 std::string(8, ' ') + "\"\xD2\xE7\xB3\xF6\"" + std::string(8, ' ') +
                                 "\"Timer1_Timer(Form1)\"" + std::string(7, ' ') +
                                 "\"MXA4500\xC9\xE8\xD6\xC3\xC8\xED\xBC\xFE V1.2.5 (\xD3\xC3\xBB\xA7\xB0\xE6)\"\r\n";
    CodePage cp("CP936");
    QTemporaryDir dir;
    const QString window_path = dir.filePath(QStringLiteral("window.ini"));
    ErrorLog window(cp, QStringLiteral("MXA4500设置软件 V1.2.5 (用户版)"), window_path);
    window.now = [] { return QDateTime(QDate(2024, 5, 6), QTime(13, 45, 7)); };
    window.write(QStringLiteral("溢出"), QStringLiteral("Timer1_Timer(Form1)"));
    QFile f(window_path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), expected);

    const AnsiCodePage ansi("CP936");
    const std::string std_path = dir.filePath(QStringLiteral("std.ini")).toStdString();
    const ErrorLogFile file(ansi, "MXA4500设置软件 V1.2.5 (用户版)", std_path);
    EXPECT_EQ(file.write("2024-05-06 13:45:07", "溢出", "Timer1_Timer(Form1)"), expected);
    EXPECT_EQ(file.write("2024-05-06 13:45:07", "溢出", "Timer1_Timer(Form1)"), expected);
    QFile g(QString::fromStdString(std_path));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll().toStdString(), expected + expected);

    // The clock of the std-only log writes the same form.
    const std::string now = local_time_text();
    ASSERT_EQ(now.size(), 19u) << now;
    for (size_t i : {4, 7}) EXPECT_EQ(now[i], '-') << now;
    EXPECT_EQ(now[10], ' ');
    for (size_t i : {13, 16}) EXPECT_EQ(now[i], ':') << now;
}

// A code page named with iconv's //IGNORE, and one that shifts: one "?" for each character
// the page lacks, the zones counted in its bytes, a stateful page back in ASCII before
// the quote that follows each item.
TEST(ErrorLogFile, ACodePageThatLacksCharactersWritesOneQuestionMarkForEach) {
    const std::string jis_in = "\x1B$B", jis_out = "\x1B(B";
    const struct {
        const char* page;
        std::string line;
    } cases[] = {
        {"ASCII//IGNORE", "\"2024-05-06 13:45:07\"" + std::string(7, ' ') + "\"??\"" + std::string(10, ' ') + "\"???\"" +
                              std::string(9, ' ') + "\"Timer1_Timer(Form1)\"" + std::string(7, ' ') +
                              "\"MXA4500???? V1.2.5 (?\?\?)\"\r\n"},
        // In JIS X 0208: 信息, 溢出, 置, 件, 用, 版; the rest as "?".
        {"ISO-2022-JP", "\"2024-05-06 13:45:07\"" + std::string(7, ' ') + "\"" + jis_in + "?.B)" + jis_out + "\"" +
                            std::string(2, ' ') + "\"" + jis_in + "0n=P" + jis_out + "?\" " +
                            "\"Timer1_Timer(Form1)\"" + std::string(7, ' ') + "\"MXA4500?" + jis_in + "CV" + jis_out +
                            "?" + jis_in + "7o" + jis_out + " V1.2.5 (" + jis_in + "MQ" + jis_out + "?" + jis_in + "HG" +
                            jis_out + ")\"\r\n"},
    };
    for (const auto& c : cases) {
        CodePage cp(c.page);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.ini"));
        ErrorLog window(cp, QStringLiteral("MXA4500设置软件 V1.2.5 (用户版)"), path);
        window.now = [] { return QDateTime(QDate(2024, 5, 6), QTime(13, 45, 7)); };
        window.write(QString::fromUtf8("溢出\xF0\x9F\x98\x80"), QStringLiteral("Timer1_Timer(Form1)"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.page;
        EXPECT_EQ(f.readAll().toStdString(), c.line) << c.page;
        EXPECT_EQ(window.last_line(), cp.decode(wire::Bytes(c.line.begin(), c.line.end()))) << c.page;
    }
}

}  // namespace
}  // namespace mxa

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/error_log.h"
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

}  // namespace
}  // namespace mxa

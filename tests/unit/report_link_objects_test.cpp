// The link-object printers: the controller's and a slave's header with their flag lines,
// and the link records with their paths, fixed widths, role, broadcast and address texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/link_objects.h"
#include "report/report_driver.h"
#include "support/report_fixture.h"

namespace mxa::report {
namespace {

using test::Record;
using test::ReportFixture;

Record link(int16_t local_app, int16_t local_obj, int16_t remote_app, int16_t remote_obj, uint8_t service = 0,
            uint8_t flags = 0) {
    Record r(kLinkObjSize);
    r.i16(0, local_app).i16(2, local_obj).i16(4, remote_app).i16(6, remote_obj).u8(8, service).u8(9, flags);
    return r;
}

size_t count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
    return n;
}

// Parameters 1/4 print as AI0.OUT and 7/7 as PID0.IN. Flags 0x10 give the sender role and the
// broadcast text. Bytes 10 to 14 give the IP address and the address value. Number 1 puts the
// heading line first.
TEST(LinkObjRecord, GoldenFirstRecord) {
    ReportFixture x;
    Record r = link(1, 4, 7, 7, 3, 0x10);
    r.u8(10, 192).u8(11, 168).u8(12, 0).u8(13, 20).u8(14, 5);
    Analy_LinkObj(x.f, 1, r.bytes);
    EXPECT_EQ(x.text(), x.ansi("链接对象定义：\r\n"
                               "  链接对象 1 :AI0.OUT  LocalAppId:1     LocalObjId:4    PID0.IN  RemoteAppId:7     "
                               "RemoteObjId:7    应用层服务标识： 3 \r\n"
                               "  本地对象在通信过程中的角色：发送者  Need broadcast var   \r\n"
                               "  远程设备的IP地址：192.168.0.20  RemoteAppID在KVR8000中，Address= 5 \r\n"));
    EXPECT_TRUE(x.log.lines.empty());
}

// These cases show that a record whose remote app or remote obj is zero prints only its frame.
// That is the heading for number 1, nothing for a middle number, and two empty line ends for the
// last number.
TEST(LinkObjRecord, EmptyRecordsPrintOnlyTheirFrame) {
    struct Case {
        int32_t n;
        int16_t remote_app, remote_obj;
        const char* want;
    };
    const Case cases[] = {
        {1, 0, 5, "链接对象定义：\r\n"},
        {2, 7, 0, ""},
        {kLinkObjCount, 7, 0, "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        ReportFixture x;
        Analy_LinkObj(x.f, c.n, link(1, 1, c.remote_app, c.remote_obj).bytes);
        EXPECT_EQ(x.text(), x.ansi(c.want)) << c.n;
    }
    // The slaves' series closes at its own last number, not at the controller's.
    ReportFixture x;
    // kLinkObjCount is not the slaves' last number, so the first call adds nothing. Only
    // kSlaveLinkObjCount closes the slave series.
    Analy_SlaveLink(x.f, kLinkObjCount, link(1, 1, 0, 0).bytes);
    Analy_SlaveLink(x.f, kSlaveLinkObjCount, link(1, 1, 0, 0).bytes);
    EXPECT_EQ(x.text(), "\r\n\r\n");
}

TEST(LinkObjRecord, RoleBroadcastAndAddressTexts) {
    struct Case {
        int16_t local_app, remote_app;
        uint8_t flags;
        const char* second_line;
        const char* label;
    };
    // Flags 0x10 give sender with broadcast, 0x01 give receiver with no broadcast, 0x22 give
    // neither text, and 0xF0 give sender alone. The label follows the app ids, for example remote
    // app 1000 picks the RemoteAppID KVR2000 text.
    const Case cases[] = {
        {5, 7, 0x10, "  本地对象在通信过程中的角色：发送者  Need broadcast var   ", "RemoteAppID在KVR8000中，Address="},
        {5, 1000, 0x01, "  本地对象在通信过程中的角色：接收者  Needn't broadcast var", "RemoteAppID所在的KVR2000的地址:"},
        {1300, 5, 0x22, "  本地对象在通信过程中的角色：  ", "LocalAppID所在的KVR2000的地址:"},
        {999, -1, 0xF0, "  本地对象在通信过程中的角色：发送者  ", "RemoteAppID在KVR8000中，Address="},
    };
    for (const Case& c : cases) {
        ReportFixture x;
        Analy_LinkObj(x.f, 2, link(c.local_app, 1, c.remote_app, 1, 0, c.flags).bytes);
        const std::string out = x.text();
        EXPECT_NE(out.find(x.ansi(std::string("\r\n") + c.second_line + "\r\n")), std::string::npos) << out;
        EXPECT_NE(out.find(x.ansi(std::string("0.0.0.0  ") + c.label + " 0 \r\n")), std::string::npos) << out;
    }
}

// In these lines an app id keeps four characters in six columns, so 12345 prints as "1234  ". An
// obj id keeps three characters in five columns, so 1000 prints as "100  ". An empty path still
// leaves its two-space separator.
TEST(LinkObjRecord, FixedWidthsCutAndPadAndUnknownEndsStayVisible) {
    ReportFixture x;
    Analy_SlaveLink(x.f, 2, link(12345, 1000, -1, 7).bytes);
    // AppId 12345 names no block (empty path); ObjId 1000 of no range; -1 is not empty.
    EXPECT_EQ(x.text().substr(0, x.text().find("\r\n") + 2),
              x.ansi("  链接对象 2 :  LocalAppId:1234  LocalObjId:100    RemoteAppId:-1    RemoteObjId:7    "
                     "应用层服务标识： 0 \r\n"));
    // App 119 with obj 9 prints the path FUZZ0. with nothing after the dot. Remote app 1003 prints
    // a three-part KVR2K path.
    ReportFixture y;
    Analy_LinkObj(y.f, 3, link(119, 9, 1003, 4).bytes);
    EXPECT_NE(y.text().find(":FUZZ0.  LocalAppId:119   LocalObjId:9    KVR2K.AI3.HIGH_ALM_OUT   RemoteAppId:1003"),
              std::string::npos)
        << y.text();
}

// r.cut(n) keeps the first n bytes, so each cut ends the output at a known field. At 5, remote app
// (bytes 4 to 5) is incomplete and only the heading prints. At 9 the flags byte is missing. At 14
// the address byte is missing. Each cut logs one line under Analy_LinkObj.
TEST(LinkObjRecord, ShortRecordsStopAtTheFirstMissingField) {
    struct Case {
        size_t size;
        const char* want;
    };
    Record r = link(1, 4, 7, 7, 3, 0x10);
    const Case cases[] = {
        {5, "链接对象定义：\r\n"},
        {9, "链接对象定义：\r\n  链接对象 1 :AI0.OUT  LocalAppId:1     LocalObjId:4    PID0.IN  RemoteAppId:7     "
            "RemoteObjId:7    应用层服务标识： 3 \r\n"},
        {14, "  本地对象在通信过程中的角色：发送者  Need broadcast var   \r\n"},
    };
    for (const Case& c : cases) {
        ReportFixture x;
        Analy_LinkObj(x.f, 1, r.cut(c.size));
        const std::string out = x.text();
        const std::string want = x.ansi(c.want);
        ASSERT_GE(out.size(), want.size());
        EXPECT_EQ(out.substr(out.size() - want.size()), want) << c.size;
        ASSERT_EQ(x.log.lines.size(), 1u) << c.size;
        EXPECT_EQ(x.log.lines[0].second, "Analy_LinkObj(Form1)");
    }
}

// The counts are i16 values at 0, 2, 4 and 6, followed by one flag byte per object from offset 8.
// The bytes 0x80, 0xFF and 1 print Valid and a zero byte prints Invalid. Three flags to a line
// makes 146 lines for 437 objects (145 full lines and one with two), plus 2 header lines and 2
// closing line ends.
TEST(LinkObjHead, ControllerHeaderPrintsAll437FlagsThreeToALine) {
    Record r(kLinkObjHeadSize);
    r.i16(0, 437).i16(2, 5).i16(4, 2).i16(6, 435);
    r.u8(8, 0x80).u8(10, 0xFF).u8(8 + 436, 1);  // objects 1, 3 and 437 valid
    ReportFixture x;
    Analy_LinkObjHead(x.f, r.bytes);
    const std::string out = x.text();
    EXPECT_EQ(out.substr(0, out.find(x.ansi("  链接对象 4 "))),
              x.ansi("链接对象头定义：\r\n"
                     "  链接对象数目： 437   MIB中首个链接对象的索引： 5   已组态链接对象数目： 2   "
                     "未组态链接对象数目： 435 \r\n"
                     "  链接对象 1 :Valid    链接对象 2 :Invalid  链接对象 3 :Valid  \r\n"));
    EXPECT_EQ(out.substr(out.size() - x.ansi("  链接对象 436 :Invalid  链接对象 437 :Valid  \r\n\r\n\r\n").size()),
              x.ansi("  链接对象 436 :Invalid  链接对象 437 :Valid  \r\n\r\n\r\n"));
    EXPECT_EQ(count(out, "\r\n"), 2u + 146u + 2u);
    EXPECT_EQ(count(out, x.ansi("链接对象 ")), 437u);
    EXPECT_TRUE(x.log.lines.empty());
}

// Byte 8+150 is object 151's flag. 150 objects fill 50 lines, 151 sits alone on the 51st, and a
// line holding only two spaces closes the header.
TEST(LinkObjHead, SlaveHeaderEndsWithObject151AloneAndATwoBlankLine) {
    Record r(kSlaveLinkObjHeadSize);
    r.i16(0, 151).i16(2, 438).u8(8 + 150, 7);
    ReportFixture x;
    Analy_SlaveLinkHead(x.f, r.bytes);
    const std::string out = x.text();
    EXPECT_EQ(out.substr(0, out.find("\r\n", out.find("\r\n") + 2) + 2),
              x.ansi("  链接对象头定义：\r\n"
                     "  链接对象数目： 151   Slave MIB中首个链接对象的索引： 438   已组态链接对象数目： 0   "
                     "未组态链接对象数目： 0 \r\n"));
    const std::string tail = x.ansi("  链接对象 150 :Invalid\r\n  链接对象 151 :Valid  \r\n  \r\n");
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_EQ(count(out, "\r\n"), 2u + 51u + 1u);
}

// Seven bytes cannot hold the four i16 counts, so nothing prints. One hundred bytes hold 92 flags,
// which is 30 full lines plus objects 91 and 92 on a line left open.
TEST(LinkObjHead, ShortHeadersStopWithOneLogLine) {
    // Counts cut: nothing printed. Flags cut after object 92: the open line keeps its entries.
    ReportFixture x;
    Analy_LinkObjHead(x.f, Record(7).bytes);
    EXPECT_EQ(x.text(), "");
    Analy_SlaveLinkHead(x.f, Record(100).bytes);
    const std::string out = x.text();
    EXPECT_EQ(out.substr(out.size() - x.ansi("  链接对象 91 :Invalid  链接对象 92 :Invalid").size()),
              x.ansi("  链接对象 91 :Invalid  链接对象 92 :Invalid"));
    ASSERT_EQ(x.log.lines.size(), 2u);
    EXPECT_EQ(x.log.lines[0].second, "Analy_LinkObjHead(Form1)");
    EXPECT_EQ(x.log.lines[1].second, "Analy_SlaveLinkHead(Form1)");
}

// mxa4500-report knows the link kinds: records numbered from 1, the heading once.
TEST(LinkObjKinds, TheReportProgramPrintsAFileOfLinkRecords) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps concurrent runs of this test apart.
    const fs::path dir = fs::temp_directory_path() / ("mxa_link_kinds_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "links.bin", std::ios::binary);
        // The second record has remote 0/0, so it prints nothing. Numbering still counts it, so
        // the third record prints as number 3.
        for (const Record& r : {link(1, 4, 7, 7), link(2, 3, 0, 0), link(17, 3, 25, 4)})
            out.write(reinterpret_cast<const char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()));
    }
    ReportFixture x;
    std::ostringstream err;
    const std::vector<std::string> args = {"LinkObj", (dir / "links.bin").string(), (dir / "r.txt").string()};
    // err serves as both output streams, so any text the run prints shows in the failure message.
    EXPECT_EQ(run_report(args, x.cp, x.log, err, err), 0) << err.str();
    std::ifstream in(dir / "r.txt", std::ios::binary);
    const std::string report((std::istreambuf_iterator<char>(in)), {});
    fs::remove_all(dir);
    EXPECT_EQ(count(report, x.ansi("链接对象定义：")), 1u);
    EXPECT_NE(report.find(x.ansi("  链接对象 1 :AI0.OUT")), std::string::npos);
    EXPECT_EQ(report.find(x.ansi("  链接对象 2 :")), std::string::npos);
    EXPECT_NE(report.find(x.ansi("  链接对象 3 :DI0.OUT")), std::string::npos);
}

}  // namespace
}  // namespace mxa::report

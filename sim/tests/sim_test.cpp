// The simulated device's serial side: request decoding in any chunking, the replies, the
// faults, the pseudo-terminal and the mxa4500-sim program.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "sim/net_replies.h"
#include "sim/request_decoder.h"
#include "sim/serial_device.h"
#include "sim/serial_exchanges.h"
#include "sim/serial_replies.h"
#include "sim/tests/test_support.h"
#include "wire/net_frame.h"
#include "wire/serial_frame.h"
#include "wire/sysinfo_reply.h"

using mxa::sim::DeviceState;
using mxa::sim::RequestDecoder;
using mxa::sim::SerialDevice;
using mxa::sim::SerialExchange;
using mxa::wire::Bytes;
using mxa::wire::FrameCheck;
using mxa::wire::Link;
using mxa::wire::SysInfoReply;
using mxa::wire::check_reply;
using mxa::wire::make_frame;
using mxa::sim::test::readLine;
using mxa::sim::test::waitFor;

namespace {

// Concatenates the segments in the order given; an empty list gives an empty buffer.
Bytes join(std::initializer_list<Bytes> segments) {
    Bytes all;
    for (const Bytes& p : segments) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Takes the frame by value and returns a copy with one byte replaced, leaving the caller's frame
// as it was.
Bytes with_byte(Bytes frame, size_t at, uint8_t value) {
    frame.at(at) = value;
    return frame;
}

// The first n bytes of b; n must not exceed b's size.
Bytes head(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

// A whole 7-byte request for code 0x01 with no payload: two preamble bytes, the code, two CRC
// bytes (the tests change bytes 3 and 4 to break it) and two end markers.
const Bytes kReadSysInfo{0x55, 0x55, 0x01, 0x7E, 0x80, 0xAA, 0xAA};

// ---------------------------------------------------------------------------------------
// Request decoder

// Rows of the kinds later function codes bring: two fixed lengths on one code, and a
// request whose length follows a count of 24-byte entries.
constexpr std::array kGrownTable{
    SerialExchange{.fc = 0x38, .request_len = 7, .reply_len = 7},
    SerialExchange{.fc = 0x38, .request_len = 10, .reply_len = 7},
    SerialExchange{.fc = 0x45, .request_len = 15, .reply_len = 7, .count_at = 3, .request_step = 24, .request_max = 495},
};

// Builds a 0x45 request whose payload is 8 + 24·n bytes with the count little-endian in its first
// two bytes, which is frame offset 3 (the row's count_at). n = 0 gives 15 bytes, the row's
// request_len; n = 20 gives 15 + 480 = 495, its request_max; n = 21 gives 519.
Bytes entries_request(uint16_t n) {
    Bytes payload(8 + 24 * size_t{n}, 0x11);
    payload[0] = static_cast<uint8_t>(n);
    payload[1] = static_cast<uint8_t>(n >> 8);
    return make_frame(0x45, payload);
}

// One decoder scenario: the chunks as they arrive, and the frames expected out, with ok false for
// bytes the decoder gave up on.
struct DecodeCase {
    const char* name;
    std::vector<Bytes> chunks;
    std::vector<RequestDecoder::Frame> expected;
    bool flush = false;  // the line goes quiet after the last chunk
    std::span<const SerialExchange> table = mxa::sim::serial_exchanges();
};

// Feeds the chunks whole or one byte at a time and collects every frame in order. After each feed
// the buffer must stay within kMaxBuffered, which the 5000-byte flood case tests.
std::vector<RequestDecoder::Frame> decode(const DecodeCase& c, bool byte_by_byte) {
    RequestDecoder decoder(c.table);
    std::vector<RequestDecoder::Frame> got;
    const auto take = [&](std::vector<RequestDecoder::Frame> frames) {
        got.insert(got.end(), frames.begin(), frames.end());
        EXPECT_LE(decoder.buffered(), RequestDecoder::kMaxBuffered);
    };
    for (const Bytes& chunk : c.chunks) {
        if (byte_by_byte)
            for (uint8_t b : chunk) take(decoder.feed(mxa::wire::ByteView(&b, 1)));
        else
            take(decoder.feed(chunk));
    }
    // Flushing must hand out whatever was held, so nothing may stay buffered afterwards.
    if (c.flush) {
        take(decoder.flush());
        EXPECT_EQ(decoder.buffered(), 0u);
    }
    return got;
}

TEST(RequestDecoder, CutsRequestsOutOfAnyChunking) {
    const Bytes bad_crc = with_byte(make_frame(0x13), 3, 0x00);
    const Bytes bad_end = with_byte(make_frame(0x25), 6, 0xAB);
    // Only the preamble and the code are reported for an unknown code; the CRC and end bytes that
    // follow produce no frame of their own.
    const Bytes unknown = make_frame(0x77);
    // The preamble, the code and one CRC byte: too short to be checked.
    const Bytes cut = head(kReadSysInfo, 4);
    const Bytes flood(5000, 0x55);
    // A 10-byte request for 0x38, matching the second 0x38 row of kGrownTable.
    const Bytes select_areas{0x55, 0x55, 0x38, 0x55, 0xAA, 0x01, 0xA2, 0x34, 0xAA, 0xAA};
    const Bytes too_many = entries_request(21);  // 519 bytes, beyond the 495 of 20 entries

    // The expected frames show how the decoder resyncs. Garbage and extra preamble bytes yield
    // nothing. After a cut request the decoder takes the 7 bytes its code needs (the 4 cut bytes
    // and the next request's 55 55 01), rejects them, and then still finds the whole next request
    // starting inside those bytes. With no flush, the cut request is held and nothing comes out.
    const std::vector<DecodeCase> cases{
        {"split in three", {{0x55, 0x55}, {0x01, 0x7E}, {0x80, 0xAA, 0xAA}}, {{kReadSysInfo, true}}},
        {"two in one chunk", {join({make_frame(0x25), make_frame(0x4D)})},
         {{make_frame(0x25), true}, {make_frame(0x4D), true}}},
        {"garbage and a long preamble before a frame",
         {{0x00, 0x55, 0xAA, 0x55, 0x13, 0x55, 0x55, 0x55}, make_frame(0x13)}, {{make_frame(0x13), true}}},
        {"a 0x55 flood", {flood, kReadSysInfo}, {{kReadSysInfo, true}}},
        {"bad CRC, then a frame", {join({bad_crc, kReadSysInfo})}, {{bad_crc, false}, {kReadSysInfo, true}}},
        {"bad end marker, then a frame", {join({bad_end, kReadSysInfo})}, {{bad_end, false}, {kReadSysInfo, true}}},
        {"unknown code, then a frame", {join({unknown, kReadSysInfo})}, {{head(unknown, 3), false}, {kReadSysInfo, true}}},
        {"cut short, then a frame", {cut, kReadSysInfo},
         {{head(join({cut, kReadSysInfo}), 7), false}, {kReadSysInfo, true}}},
        {"cut short, then quiet", {cut}, {{cut, false}}, true},
        {"cut short and held while the line is busy", {cut}, {}},
        {"two lengths on one code", {join({make_frame(0x38), select_areas, make_frame(0x38)})},
         {{make_frame(0x38), true}, {select_areas, true}, {make_frame(0x38), true}}, false, kGrownTable},
        {"length from a count", {join({entries_request(0), entries_request(20)})},
         {{entries_request(0), true}, {entries_request(20), true}}, false, kGrownTable},
        {"a count beyond the largest request is refused at once", {join({too_many, make_frame(0x38)})},
         {{head(too_many, 5), false}, {make_frame(0x38), true}}, false, kGrownTable},
    };

    // Each case runs chunked and byte by byte against the same expectations, so the output must
    // not depend on how the bytes arrive.
    for (const DecodeCase& c : cases) {
        for (bool byte_by_byte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byte_by_byte ? ", byte by byte" : ", as chunked"));
            const std::vector<RequestDecoder::Frame> got = decode(c, byte_by_byte);
            // A count mismatch ends the whole test here, before any frame is indexed.
            ASSERT_EQ(got.size(), c.expected.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].bytes, c.expected[i].bytes) << "frame " << i;
                EXPECT_EQ(got[i].ok, c.expected[i].ok) << "frame " << i;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Replies

TEST(SerialReply, AnswersEachReadWithItsLengthAndTheStatePayload) {
    // Reply lengths as the tool expects them.
    // (0x01 is built from the system-parameter record: SystemParameters below.)
    const std::vector<std::pair<uint8_t, size_t>> reads{
        {0x02, 51}, {0x03, 51}, {0x08, 51}, {0x09, 29}, {0x0D, 31}, {0x12, 29}, {0x13, 15},
        {0x15, 71}, {0x17, 25}, {0x25, 13}, {0x27, 15}, {0x32, 40}, {0x39, 41}, {0x3E, 23}, {0x4D, 15},
    };
    // For each code, the state's payload is filled with fc + i so that every byte is known, and
    // the reply must be exactly that payload framed at the table length (payload = length − 7).
    DeviceState state;
    for (auto [fc, length] : reads) {
        SCOPED_TRACE(fc);
        Bytes payload(length - 7);
        for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(fc + i);
        state.reply_payloads[fc] = payload;
        const std::optional<Bytes> reply = mxa::sim::serial_reply(state, make_frame(fc));
        ASSERT_TRUE(reply);
        EXPECT_EQ(*reply, make_frame(fc, payload));
    }

    // The frame length is the table's whatever the state holds.
    state.reply_payloads[0x25] = Bytes(40, 0xEE);
    // 0x25 replies are 13 bytes, so a 40-byte payload is cut to its first 6 bytes.
    EXPECT_EQ(mxa::sim::serial_reply(state, make_frame(0x25)), make_frame(0x25, Bytes(6, 0xEE)));
    state.reply_payloads[0x25] = {0x01};
    // A payload that is too short is padded with zeros up to the 6 bytes.
    EXPECT_EQ(mxa::sim::serial_reply(state, make_frame(0x25)), make_frame(0x25, Bytes{0x01, 0, 0, 0, 0, 0}));

    // Each of these must get no reply at all. The 8-byte 0x01 request fails only on its length,
    // since 0x01 requests are 7 bytes.
    const std::vector<std::pair<const char*, Bytes>> unanswered{
        {"unknown code", make_frame(0x77)},
        {"wrong length for its code", make_frame(0x01, Bytes{0x00})},
        {"bad CRC", with_byte(kReadSysInfo, 4, 0x81)},
        {"bad markers", with_byte(kReadSysInfo, 0, 0x54)},
        {"too short", {0x55, 0x55, 0x01}},
    };
    for (const auto& [name, request] : unanswered)
        EXPECT_FALSE(mxa::sim::serial_reply(state, request)) << name;
}

// ---------------------------------------------------------------------------------------
// The system-parameter record, as the tool's reader takes it from each link

SysInfoReply serialSysInfo(const Bytes& frame) {
    // A 111-byte serial reply carries the 104-byte record plus 7 bytes of framing.
    EXPECT_EQ(frame.size(), 111u);
    EXPECT_EQ(check_reply(frame), FrameCheck::Ok);
    return mxa::wire::decode_sysinfo_reply(mxa::wire::frame_payload(frame), Link::Serial, {});
}

SysInfoReply networkSysInfo(const Bytes& datagram) {
    // The network reply is a 12-byte header followed by the 102-byte record, which is decoded from
    // offset 12.
    EXPECT_EQ(datagram.size(), 12u + 102);
    EXPECT_TRUE(mxa::wire::parse_reply_header(datagram).positive);
    return mxa::wire::decode_sysinfo_reply(mxa::wire::ByteView(datagram).subspan(12), Link::Network, {});
}

TEST(SystemParameters, BothLinksCarryTheOneRecord) {
    DeviceState state;
    // Both lambdas query the state anew on every call, so a change to state.sysinfo shows in the
    // next reply.
    const auto serial = [&] { return serialSysInfo(*mxa::sim::serial_reply(state, kReadSysInfo)); };
    const auto network = [&] {
        return networkSysInfo(*mxa::sim::net_reply(state, mxa::wire::make_read_request(1, 10003, 1, 0)));
    };

    // A running MXA4500 that the tool accepts, on both links.
    for (const SysInfoReply& x : {serial(), network()}) {
        EXPECT_EQ(x.rec.DeviceType, 12);
        EXPECT_EQ(x.rec.InnerVersion, 0x2105);
        EXPECT_EQ(x.rec.Series, 12);
        EXPECT_EQ(x.rec.ModuleAddr, 1);
        EXPECT_EQ(x.rec.ProdYear, (std::array<uint8_t, 2>{0xE8, 0x07}));
        EXPECT_EQ(x.rec.ProdTime, (std::array<uint8_t, 5>{6, 15, 8, 0, 0}));
        EXPECT_EQ(x.rec.ComCfg[0], (std::array<uint8_t, 2>{0x03, 0x01}));  // 9600 8N1, ModbusRTU
        EXPECT_EQ(x.rec.ChnlEnable, (std::array<uint8_t, 11>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
        EXPECT_EQ(x.rec.RunState, 1);
        EXPECT_EQ(x.boot_version, 0x21);
        EXPECT_EQ(x.no_program, 0);
        EXPECT_EQ(x.flash_error_mask, 0);
    }
    // The version is checked on the serial record alone.
    EXPECT_EQ(serial().rec.Version, 0x12);

    // A change to the record shows on both links; bytes held for the raw payloads of the
    // same reads do not.
    state.reply_payloads[0x01] = Bytes(104, 0xEE);
    // Raw payloads are stored at the record's lengths for both reads; the comparisons below show
    // that the replies ignore them.
    state.net_read_payloads[mxa::sim::kSysParamKey] = Bytes(102, 0xEE);
    struct Case {
        const char* name;
        std::function<void(SysInfoReply&)> change;
        std::function<bool(const SysInfoReply&)> seen;
    };
    const Case cases[] = {
        {"device type", [](SysInfoReply& x) { x.rec.DeviceType = 6; },
         [](const SysInfoReply& x) { return x.rec.DeviceType == 6; }},
        {"inner version", [](SysInfoReply& x) { x.rec.InnerVersion = 0x8000; },
         [](const SysInfoReply& x) { return x.rec.InnerVersion == 0x8000; }},
        {"channel 3 disabled", [](SysInfoReply& x) { x.rec.ChnlEnable[3] = 0; },
         [](const SysInfoReply& x) { return x.rec.ChnlEnable[3] == 0; }},
        {"no user program", [](SysInfoReply& x) { x.no_program = 1; },
         [](const SysInfoReply& x) { return x.no_program == 1; }},
        {"port-1 wait time", [](SysInfoReply& x) { x.port1_sub_wait = 0xFFFF; },
         [](const SysInfoReply& x) { return x.port1_sub_wait == 0xFFFF; }},
        {"damaged parameters", [](SysInfoReply& x) { x.flash_error_mask = 0x0010; },
         [](const SysInfoReply& x) { return x.flash_error_mask == 0x0010; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the default record so that changes don't add up, and the assert
        // makes sure the change really differs from the default.
        state.sysinfo = mxa::sim::default_sysinfo();
        ASSERT_FALSE(c.seen(state.sysinfo));
        c.change(state.sysinfo);
        EXPECT_TRUE(c.seen(serial()));
        EXPECT_TRUE(c.seen(network()));
        // Nothing but the record goes into either reply.
        EXPECT_EQ(mxa::sim::serial_reply(state, kReadSysInfo),
                  make_frame(0x01, mxa::wire::encode_sysinfo_reply(state.sysinfo, Link::Serial)));
        EXPECT_EQ(mxa::sim::net_reply(state, mxa::wire::make_read_request(2, 10003, 1, 0)),
                  mxa::wire::make_reply(mxa::wire::kNetSvcRead, true, 2,
                                        mxa::wire::encode_sysinfo_reply(state.sysinfo, Link::Network)));
    }
}

// ---------------------------------------------------------------------------------------
// Over the pseudo-terminal

int openClient(const QString& path) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, and
    // O_NONBLOCK lets readBytes poll instead of blocking. The raw mode stops the terminal layer
    // from altering or echoing bytes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

// Reads until n bytes came or the deadline passed, running the event loop meanwhile so an
// in-process device gets to answer.
Bytes readBytes(int fd, size_t n, int deadline_ms = 3000) {
    Bytes got;
    QElapsedTimer t;
    t.start();
    while (got.size() < n && t.elapsed() < deadline_ms) {
        QCoreApplication::processEvents();
        pollfd p{fd, POLLIN, 0};
        // Each read asks for no more than is still wanted, so later bytes stay in the terminal for
        // the next call. A short result means the deadline passed.
        if (::poll(&p, 1, 5) == 1 && (p.revents & POLLIN)) {
            uint8_t buf[1024];
            const ssize_t r = ::read(fd, buf, std::min(sizeof buf, n - got.size()));
            if (r > 0) got.insert(got.end(), buf, buf + r);
        }
    }
    return got;
}

// A single write; a partial write counts as a failure.
bool writeAll(int fd, const Bytes& bytes) { return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()); }

// A zero timeout only checks whether bytes are waiting now, without waiting for any.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}

class SerialDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        // The device must open its pseudo-terminal before the slave path exists for the client to
        // open.
        ASSERT_TRUE(device.open(&error)) << error.toStdString();
        ASSERT_TRUE(device.slavePath().startsWith("/dev/pts/"));
        client = openClient(device.slavePath());
        ASSERT_GE(client, 0);
    }
    void TearDown() override {
        if (client >= 0) ::close(client);
    }

    // The expected reply, built from the same state the device answers from; fc must be a code
    // that serial_reply answers with an empty request.
    Bytes reply(uint8_t fc) { return *mxa::sim::serial_reply(state, make_frame(fc)); }

    // state is declared before device so that it is built first; device is given it at
    // construction.
    DeviceState state;
    SerialDevice device{state};
    // Stays −1 when SetUp fails before opening, so TearDown then closes nothing.
    int client = -1;
};

TEST_F(SerialDeviceTest, AnswersGoodRequestsAndRecordsEveryFrame) {
    const Bytes bad_crc = with_byte(make_frame(0x15), 3, 0x01);
    ASSERT_TRUE(writeAll(client, join({bad_crc, kReadSysInfo})));
    const Bytes got = readBytes(client, 111);
    ASSERT_EQ(got.size(), 111u);
    // Code byte 0x01 shows that the first reply out belongs to the good request, not to the
    // bad-CRC frame before it.
    EXPECT_EQ(got[2], 0x01);
    EXPECT_EQ(check_reply(got), FrameCheck::Ok);

    // A second request split over two writes; its reply comes next only if the bad frame
    // got none.
    const Bytes mac = make_frame(0x25);
    ASSERT_TRUE(writeAll(client, head(mac, 3)));
    // Waiting until both earlier frames are recorded makes sure the device has already read the
    // first three bytes before the rest is written.
    ASSERT_TRUE(waitFor([&] { return device.received().size() == 2; }));
    ASSERT_TRUE(writeAll(client, Bytes(mac.begin() + 3, mac.end())));
    EXPECT_EQ(readBytes(client, 13), reply(0x25));

    const auto& rx = device.received();
    ASSERT_EQ(rx.size(), 3u);
    EXPECT_EQ(rx[0].frame, bad_crc);
    EXPECT_FALSE(rx[0].ok);
    EXPECT_EQ(rx[1].frame, kReadSysInfo);
    EXPECT_TRUE(rx[1].ok);
    EXPECT_EQ(rx[2].frame, mac);
    // Record timestamps must not go backwards.
    EXPECT_LE(rx[0].ms, rx[2].ms);
}

TEST_F(SerialDeviceTest, SilenceAndDropsLeaveRequestsUnanswered) {
    device.faults.silent = true;
    ASSERT_TRUE(writeAll(client, kReadSysInfo));
    // A silent device still records the request.
    ASSERT_TRUE(waitFor([&] { return device.received().size() == 1; }));

    device.faults.silent = false;
    device.faults.drop_next = 2;
    ASSERT_TRUE(writeAll(client, join({make_frame(0x02), make_frame(0x03)})));
    ASSERT_TRUE(waitFor([&] { return device.received().size() == 3; }));
    // drop_next counts down once per dropped request and ends at zero.
    EXPECT_EQ(device.faults.drop_next, 0);

    // Replies go out in order, so anything the faults let through would come first.
    ASSERT_TRUE(writeAll(client, make_frame(0x25)));
    EXPECT_EQ(readBytes(client, 13), reply(0x25));
}

TEST_F(SerialDeviceTest, CorruptCrcChangesOnlyTheCrc) {
    device.faults.corrupt_crc = true;
    ASSERT_TRUE(writeAll(client, make_frame(0x4D)));
    const Bytes got = readBytes(client, 15);
    Bytes expected = reply(0x4D);
    // In a 15-byte reply the CRC sits at bytes 11 and 12, four and three bytes from the end, and
    // the fault inverts both.
    expected[11] ^= 0xFF;
    expected[12] ^= 0xFF;
    EXPECT_EQ(got, expected);
    EXPECT_EQ(check_reply(got), FrameCheck::BadCrc);
}

TEST_F(SerialDeviceTest, DelayedRepliesComeLateWithoutHoldingUpTheDevice) {
    constexpr int kDelay = 300;
    device.faults.delay_ms = kDelay;
    QElapsedTimer sent;
    sent.start();
    ASSERT_TRUE(writeAll(client, kReadSysInfo));
    ASSERT_TRUE(waitFor([&] { return device.received().size() == 1; }));

    // The device still takes requests while the first reply waits.
    ASSERT_TRUE(writeAll(client, make_frame(0x25)));
    ASSERT_TRUE(waitFor([&] { return device.received().size() == 2; }));
    // Both requests are recorded but no reply has gone out, because the first one is still waiting
    // out its delay.
    EXPECT_FALSE(readable(client));

    // Both replies arrive in request order, 111 + 13 = 124 bytes.
    EXPECT_EQ(readBytes(client, 111 + 13), join({reply(0x01), reply(0x25)}));
    EXPECT_GE(sent.elapsed(), kDelay);
}

TEST_F(SerialDeviceTest, SurvivesTheToolClosingAndReopeningThePort) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ::close(client);
        // The master must neither report a hang-up nor lose the line while nobody has the
        // slave open: let the device run with the port closed before reopening.
        QCoreApplication::processEvents();
        // Reopened with a fresh raw setup each round; each round must still get a full reply.
        client = openClient(device.slavePath());
        ASSERT_GE(client, 0);
        ASSERT_TRUE(writeAll(client, kReadSysInfo));
        EXPECT_EQ(readBytes(client, 111), reply(0x01));
    }
}

// The tool's port speed, as the tool sets it on the slave.
void setBaud(int fd, speed_t speed) {
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    ::cfsetspeed(&tio, speed);
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &tio), 0);
}

TEST_F(SerialDeviceTest, UpgradeRequestsAreTakenOnlyAtTheirSpeedAndFaultsHitOneStep) {
    const Bytes block(512, 0x5A);
    const Bytes block_frame = make_frame(0x2F, block);
    setBaud(client, B9600);
    ASSERT_TRUE(writeAll(client, make_frame(0x2D)));
    // The 0x2D request sent at 9600 baud is answered with a 7-byte frame of its own code.
    EXPECT_EQ(readBytes(client, 7), make_frame(0x2D));
    ASSERT_TRUE(writeAll(client, block_frame));  // a block at 9600 baud: garbage to the device
    ASSERT_TRUE(waitFor([&] { return device.received().size() == 2; }));
    EXPECT_EQ(device.received()[1].baud, 9600);
    // The block sent at the wrong speed is recorded with the speed it came at, and counted in
    // wrong_speed instead of being stored.
    EXPECT_EQ(state.upgrade.wrong_speed, 1);
    EXPECT_TRUE(state.upgrade.blocks.empty());

    setBaud(client, B115200);
    // The fields are kind, step, block and late_ms, so the fault aims at block index 1, which is
    // the second block after a start.
    state.upgrade.fault = {mxa::sim::UpgradeFault::Kind::CorruptCrc, mxa::sim::UpgradeStep::Block, 1, 0};
    ASSERT_TRUE(writeAll(client, block_frame));
    // The first block at 115200 is block 0, which the fault misses, so it gets a plain reply.
    EXPECT_EQ(readBytes(client, 7), make_frame(0x2F));
    ASSERT_TRUE(writeAll(client, block_frame));
    // The second block takes the bad CRC, but it is still stored, as the two-block image shows.
    EXPECT_EQ(check_reply(readBytes(client, 7)), FrameCheck::BadCrc);
    EXPECT_EQ(state.upgrade.image(), join({block, block}));
    // Nothing else was sent, so no reply beyond these two is waiting.
    EXPECT_FALSE(readable(client));
}

TEST(SerialDeviceLink, PointsAtTheSlaveAndGoesWithTheDevice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath("ttyMXA");
    const QString plain = dir.filePath("plain");
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link("/nonexistent", link));  // a stale link of an earlier run

    DeviceState state;
    {
        SerialDevice device(state);
        ASSERT_TRUE(device.open());
        // linkTo replaces the stale link with one to the slave.
        ASSERT_TRUE(device.linkTo(link));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), device.slavePath());

        QString error;
        // A regular file is refused with an error message and left in place, and the earlier link
        // stays the device's link.
        EXPECT_FALSE(device.linkTo(plain, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(QFileInfo(plain).isFile());
        EXPECT_EQ(device.linkPath(), link);

        const int fd = openClient(link);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(writeAll(fd, kReadSysInfo));
        EXPECT_EQ(readBytes(fd, 111).size(), 111u);
        ::close(fd);
    }
    // Destroying the device removes its link.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

// ---------------------------------------------------------------------------------------
// The program

TEST(SimProgram, RefusesBadArgumentsWithExitCode2) {
    // Each list holds one bad input: a value that doesn't parse, is out of range, is empty or
    // missing, an unknown option, or a stray argument. Each one must make the program fail with
    // exit code 2 and a message on stderr.
    const std::vector<QStringList> bad{
        {"--delay", "abc"}, {"--delay", "-5"}, {"--delay", "99999999999"}, {"--delay"},
        {"--link", ""},     {"--bogus"},       {"stray"},
        {"--device-type", "256"}, {"--device-type", "x"}, {"--inner-version", "10000"}, {"--inner-version", "21G5"},
        {"--inner-version", "0x"}, {"--series", "12.5"}, {"--series", "2147483648"}, {"--flash-mask", ""},
        {"--flash-mask", "0x1FFFF"},
    };
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QProcess p;
        p.start(MXA_SIM_EXE, args);
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_FALSE(p.readAllStandardError().isEmpty());
    }
}

TEST(SimProgram, ServesThePortLogsFramesAndEndsOnSignal) {
    // Both signals must end the program with exit code 0 and remove its link.
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString link = dir.filePath("ttyMXA");
        QProcess p;
        p.start(MXA_SIM_EXE, {"--link", link, "--delay", "0"});
        ASSERT_TRUE(p.waitForStarted(5000));

        const QString serial = readLine(p);
        ASSERT_TRUE(serial.startsWith("serial: /dev/pts/")) << serial.toStdString();
        EXPECT_EQ(readLine(p), "link: " + link);
        // mid(8) strips "serial: " from the line, leaving the slave path that the link must point
        // to.
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), serial.mid(8));

        const int fd = openClient(link);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(writeAll(fd, kReadSysInfo));
        const Bytes got = readBytes(fd, 111);
        ::close(fd);
        EXPECT_EQ(check_reply(got), FrameCheck::Ok);
        // The program logs each frame in hex, the request as rx and then the reply as tx.
        EXPECT_EQ(readLine(p), "rx 55 55 01 7E 80 AA AA");
        EXPECT_TRUE(readLine(p).startsWith("tx 55 55 01 "));

        ::kill(static_cast<pid_t>(p.processId()), sig);
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        // A dangling link makes exists() false, so isSymLink is checked as well.
        EXPECT_FALSE(QFileInfo::exists(link) || QFileInfo(link).isSymLink());
    }
}

TEST(SimProgram, RecordOptionsShowOnBothLinks) {
    const QHostAddress device_host(QStringLiteral("127.0.0.3"));
    quint16 port = 0;
    {
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(device_host, 0));
        port = probe.localPort();
    }
    QProcess p;
    // A flash mask of "10" must come back as 0x0010 in the checks below, so the program reads that
    // value as hex.
    p.start(MXA_SIM_EXE, {"--quiet", "--announce-ms", "0", "--udp", QStringLiteral("127.0.0.3:%1").arg(port),
                          "--device-type", "6", "--inner-version", "0x8000", "--series=-5", "--flash-mask", "10",
                          "--no-program"});
    ASSERT_TRUE(p.waitForStarted(5000));
    const QString serial = readLine(p);
    ASSERT_TRUE(serial.startsWith("serial: /dev/pts/")) << serial.toStdString();
    ASSERT_TRUE(readLine(p).startsWith(QStringLiteral("udp: 127.0.0.3:%1 ").arg(port)));

    // The client opens the slave path from the program's first line, since no link was asked for.
    const int fd = openClient(serial.mid(8));
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(writeAll(fd, kReadSysInfo));
    const Bytes frame = readBytes(fd, 111);
    ::close(fd);

    QUdpSocket tool;
    ASSERT_TRUE(tool.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const Bytes request = mxa::wire::make_read_request(1, 10003, 1, 0);
    tool.writeDatagram(reinterpret_cast<const char*>(request.data()), static_cast<qint64>(request.size()), device_host,
                       port);
    // The reply arrives through the event loop, so the test waits for it with waitFor, which keeps
    // the loop running.
    ASSERT_TRUE(waitFor([&] { return tool.hasPendingDatagrams(); }, 5000));
    const QByteArray datagram = tool.receiveDatagram().data();

    // The serial side and the first UDP device are one device: its address and command
    // port show on both links.
    for (const SysInfoReply& x : {serialSysInfo(frame), networkSysInfo(Bytes(datagram.begin(), datagram.end()))}) {
        EXPECT_EQ(x.rec.DeviceType, 6);
        EXPECT_EQ(x.rec.InnerVersion, 0x8000);
        EXPECT_EQ(x.rec.Series, -5);
        EXPECT_EQ(x.flash_error_mask, 0x0010);
        EXPECT_EQ(x.no_program, 1);
        // The UDP address and port given on the command line appear in both records.
        EXPECT_EQ(x.rec.IP, (std::array<uint8_t, 4>{127, 0, 0, 3}));
        EXPECT_EQ(x.rec.UdpPort, port);
    }

    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(5000));
    EXPECT_EQ(p.exitCode(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    // The application object must exist before the tests run, because they run its event loop,
    // start processes and use sockets.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The simulated device's UDP side: the replies by index and sub-index, the identity it
// announces, the command port on a loopback address of its own, the faults, and the
// mxa4500-sim program's UDP options. No test binds port 12000: announcements go to a port
// each test picks.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QProcess>
#include <QUdpSocket>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "sim/identity_field.h"
#include "sim/net_device.h"
#include "sim/net_exchanges.h"
#include "sim/net_replies.h"
#include "sim/tests/test_support.h"
#include "wire/net_frame.h"

using mxa::sim::DeviceState;
using mxa::sim::IdentityField;
using mxa::sim::NetDevice;
using mxa::sim::NetKey;
using mxa::sim::net_reply;
using mxa::sim::test::readLine;
using mxa::sim::test::waitFor;
using mxa::wire::Bytes;
using mxa::wire::make_read_request;
using mxa::wire::make_reply;
using mxa::wire::make_write_request;

namespace {

constexpr uint8_t kRead = mxa::wire::kNetSvcRead;
constexpr uint8_t kWrite = mxa::wire::kNetSvcWrite;

// Byte i is seed + 7i modulo 256; seed 3, for instance, gives 03 0A 11. A payload taken from the
// wrong key or offset then shows as a mismatch.
Bytes pattern(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
    return b;
}

// Copies n bytes starting at from; the caller keeps from + n within b.
Bytes slice(const Bytes& b, size_t from, size_t n) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
}

Bytes bytesOf(const QByteArray& a) { return Bytes(a.begin(), a.end()); }

// The text's bytes go at the front and the rest of the field is filled; text longer than the field
// is cut.
IdentityField field(const char* text, uint8_t fill) {
    IdentityField f;
    f.fill(fill);
    for (size_t i = 0; text[i] && i < f.size(); ++i) f[i] = static_cast<uint8_t>(text[i]);
    return f;
}

// ---------------------------------------------------------------------------------------
// Replies

TEST(NetReply, AnswersEachReadWithItsLengthSequenceAndStatePayload) {
    // Payload lengths as the tool's parsers read them (10003/1 is built from the
    // system-parameter record: sim_test's SystemParameters). key_offset: where the record lives
    // in the state; a read whose offset does not choose a record (an AI alarm read after
    // the slave reads leaves offset 272 behind) still finds the one record.
    struct Case {
        uint16_t index, sub, offset;
        size_t payload;
        // The offset under which the payload is stored, which may differ from the offset in the
        // request.
        uint16_t key_offset;
    };
    const std::vector<Case> reads{
        {10003, 0, 0, 1026, 0}, {10003, 2, 0, 44, 0},    {10003, 3, 0, 44, 0},
        {10003, 4, 0, 22, 0},   {10003, 5, 0, 7, 0},    {10003, 8, 0, 44, 0},    {10003, 9, 0, 22, 0},
        {10003, 10, 0, 18, 0},  {10003, 12, 0, 32, 0},  {10003, 13, 0, 24, 0},
        {10003, 16, 0, 6, 0}, {10003, 17, 0, 8, 0},   {10003, 18, 0, 1, 0},
        {10003, 19, 0, 1, 0},   {10003, 20, 272, 33, 0}, {10003, 21, 0, 16, 0},  {10010, 2, 0, 82, 0},
        {107, 0, 0, 512, 0},    {107, 0, 256, 512, 256}, {11008, 0, 0, 242, 0},  {14000, 1, 0, 34, 0},
        {14000, 3, 0, 64, 0},   {14000, 4, 0, 488, 0},  {14000, 5, 0, 8, 0},     {15000, 0, 0, 208, 0},
    };
    DeviceState state;
    // The sequence is incremented before each of the 25 reads, so they use 0xFFF1 through 0xFFFF
    // and then 0 through 9.
    uint16_t seq = 0xFFF0;  // runs through the wrap to 0
    for (const Case& c : reads) {
        SCOPED_TRACE(testing::Message() << c.index << "/" << c.sub << " offset " << c.offset);
        // The seed is truncated to a byte: 10003/20 at offset 272 seeds with 292 mod 256 = 36.
        const Bytes payload = pattern(c.payload, static_cast<uint8_t>(c.sub + c.offset));
        state.net_read_payloads[NetKey{c.index, c.sub, c.key_offset}] = payload;
        ++seq;
        const std::optional<Bytes> reply = net_reply(state, make_read_request(seq, c.index, c.sub, c.offset));
        ASSERT_TRUE(reply);
        // The reply is 12 bytes ahead of the payload plus the table's payload length.
        EXPECT_EQ(reply->size(), 12 + c.payload);
        EXPECT_EQ(*reply, make_reply(kRead, true, seq, payload));
    }

    // The reply length is the table's whatever the state holds.
    state.net_read_payloads[{10003, 16, 0}] = Bytes(40, 0xEE);
    EXPECT_EQ(net_reply(state, make_read_request(1, 10003, 16, 0)), make_reply(kRead, true, 1, Bytes(6, 0xEE)));
    state.net_read_payloads[{10003, 16, 0}] = {0x01};
    // A single stored byte is padded with zeros to 6.
    EXPECT_EQ(net_reply(state, make_read_request(2, 10003, 16, 0)), make_reply(kRead, true, 2, Bytes{1, 0, 0, 0, 0, 0}));
}

TEST(NetReply, DefaultStateShowsARunningMxa4500) {
    DeviceState state;
    // The reply is dereferenced unchecked: every read in this test must be answered.
    const auto read = [&](uint16_t index, uint16_t sub, uint16_t offset) {
        return *net_reply(state, make_read_request(1, index, sub, offset));
    };
    const Bytes sys = read(10003, 1, 0);
    EXPECT_EQ(sys[12 + 30], 12);  // device type MXA4500
    EXPECT_EQ(slice(read(10003, 5, 0), 12, 7), (Bytes{0xE8, 0x07, 6, 15, 12, 0, 0}));
    // The weekday read and the SM page share index and sub-index; the offset tells them apart.
    EXPECT_EQ(slice(read(107, 0, 0), 128, 2), (Bytes{6, 0}));
    EXPECT_EQ(slice(read(107, 0, 256), 128, 2), (Bytes{0, 0}));
    // Slaves 4, 5 and 15 are past the four configured ones, so each reads as an entry that starts
    // with its own number.
    for (uint16_t n : {4, 5, 15}) {
        const Bytes rec = read(10003, 14, static_cast<uint16_t>(256 + n));
        EXPECT_EQ(slice(rec, 12, 2), (Bytes{static_cast<uint8_t>(n), 1})) << n;
        EXPECT_EQ(slice(rec, 18, 2), (Bytes{0xFF, 0x00})) << n;  // not configured
    }
    const Bytes desc = read(10010, 2, 0);
    // In the default description, the 32-byte DeviceID field is all '0' and the 32-byte PD_Tag
    // field all spaces.
    EXPECT_EQ(slice(desc, 12, 32), Bytes(32, '0'));
    EXPECT_EQ(slice(desc, 44, 32), Bytes(32, ' '));
}

TEST(NetReply, AcknowledgesWritesAndRemembersTheirPayload) {
    struct Case {
        uint16_t index, sub;
        size_t payload;
    };
    // Some keys come with several lengths. 14000/6 comes with 8, 32 and 488 bytes (8 plus 0, 1 or
    // 20 entries of 24), and 10003/22 with 0 and 44.
    const std::vector<Case> writes{
        {10003, 0, 1},   {10003, 1, 2},    {10003, 2, 512},  {10003, 4, 84},    {10003, 4, 232},    {10003, 5, 11},
        {10003, 6, 44},  {10003, 7, 44},   {10003, 8, 22},   {10003, 9, 7},     {10003, 10, 16},    {10003, 11, 1},
        {10003, 12, 18}, {10003, 14, 2},   {10003, 16, 16},  {10003, 17, 12},   {10003, 19, 6},     {10003, 20, 8},
        {10003, 21, 1},  {10003, 22, 0},   {10003, 22, 44},  {10003, 23, 1},    {10003, 25, 1},     {10003, 26, 32},
        {10003, 27, 16}, {10003, 28, 3},   {10010, 1, 82},   {107, 59, 2},      {107, 257, 512},    {11008, 0, 242},
        {14000, 1, 42},  {14000, 5, 64},   {14000, 6, 8},    {14000, 6, 8 + 24}, {14000, 6, 8 + 24 * 20}, {14000, 7, 8},
        {15000, 0, 208},
    };
    DeviceState state;
    uint16_t seq = 100;
    for (const Case& c : writes) {
        SCOPED_TRACE(testing::Message() << c.index << "/" << c.sub << " with " << c.payload << " bytes");
        const Bytes payload = pattern(c.payload, static_cast<uint8_t>(c.sub));
        ++seq;
        // Each write gets an empty success reply with its own sequence number, and net_writes
        // keeps the payload under its index and sub-index.
        EXPECT_EQ(net_reply(state, make_write_request(seq, c.index, c.sub, 0, payload)), make_reply(kWrite, true, seq, {}));
        EXPECT_EQ(state.net_writes[std::pair(c.index, c.sub)], payload);
    }
}

TEST(NetReply, RefusesWritesOfAWrongLengthAndIgnoresWhatIsNoRequest) {
    // An 18-byte header on the SM area puts two zero bytes before the weekday word.
    Bytes weekday_long_header = make_write_request(9, 10003, 59, 0, Bytes{0, 0, 3, 0});
    weekday_long_header[10] = 107;
    weekday_long_header[11] = 0;
    // Each of these gets a failure reply with sequence 9 and leaves no write recorded.
    const std::vector<std::pair<const char*, Bytes>> refused{
        {"system parameters of 85 bytes", make_write_request(9, 10003, 4, 0, Bytes(85, 1))},
        {"zero points of 43 bytes", make_write_request(9, 10003, 6, 0, Bytes(43, 1))},
        {"forwarding table of 21 entries", make_write_request(9, 14000, 6, 0, Bytes(8 + 24 * 21, 1))},
        {"forwarding table cut inside an entry", make_write_request(9, 14000, 6, 0, Bytes(9, 1))},
        {"weekday after an 18-byte header", weekday_long_header},
    };
    for (const auto& [name, request] : refused) {
        SCOPED_TRACE(name);
        DeviceState state;
        EXPECT_EQ(net_reply(state, request), make_reply(kWrite, false, 9, {}));
        EXPECT_TRUE(state.net_writes.empty());
    }

    Bytes read_length_mismatch = make_read_request(3, 10003, 1, 0);
    // Byte 4 holds the frame length; 20 disagrees with the 16-byte datagram.
    read_length_mismatch[4] = 20;
    Bytes long_read = make_read_request(3, 10003, 1, 0);
    long_read.push_back(0);
    // The length field agrees with the 17 bytes, but a read of that length is still refused.
    long_read[4] = 17;
    Bytes unknown_service = make_read_request(3, 10003, 1, 0);
    // Byte 0 is replaced with a code no service uses.
    unknown_service[0] = 0x0E;
    Bytes header_only_write = make_write_request(3, 10003, 9, 0, {});
    // The write is cut to 16 bytes, with the length field set to match.
    header_only_write.resize(16);
    header_only_write[4] = 16;
    const std::vector<std::pair<const char*, Bytes>> unanswered{
        {"empty", {}},
        {"a read cut to 15 bytes", slice(make_read_request(3, 10003, 1, 0), 0, 15)},
        {"length field not the datagram's", read_length_mismatch},
        {"a read of 17 bytes", long_read},
        {"unknown service", unknown_service},
        {"a reply", make_reply(kRead, true, 3, Bytes(4, 0))},
        {"read of an unknown sub-index", make_read_request(3, 10003, 99, 0)},
        {"read of an unknown index", make_read_request(3, 12345, 0, 0)},
        {"read of a key only written", make_read_request(3, 10003, 6, 0)},
        {"write of a key only read", make_write_request(3, 10003, 13, 0, Bytes(24, 0))},
        {"a write of index 10003 with the 16-byte header", header_only_write},
    };
    // No reply at all, not a failure reply, and no write recorded.
    for (const auto& [name, request] : unanswered) {
        DeviceState state;
        EXPECT_FALSE(net_reply(state, request)) << name;
        EXPECT_TRUE(state.net_writes.empty()) << name;
    }
}

// ---------------------------------------------------------------------------------------
// Identity

TEST(Identity, FieldsAreCodePageBytesFilledToThirtyTwo) {
    Bytes tag{0xB2, 0xE2, 0xCA, 0xD4};  // "测试" in code page 936
    tag.resize(32, ' ');
    // identity_field encodes through the named code page and fills up to the field's size with the
    // given byte.
    const std::optional<IdentityField> f = mxa::sim::identity_field(QStringLiteral("测试"), ' ', "CP936");
    ASSERT_TRUE(f);
    EXPECT_EQ(Bytes(f->begin(), f->end()), tag);
    EXPECT_EQ(mxa::sim::identity_field(QStringLiteral("MXA4500"), '0', "CP936"), field("MXA45000000000000000000000000000", '0'));

    // The limit counts encoded bytes: 32 one-byte or 16 two-byte characters fit, and one byte more
    // does not. A character the code page lacks is refused.
    EXPECT_TRUE(mxa::sim::identity_field(QString(32, u'A'), ' ', "CP936"));
    EXPECT_TRUE(mxa::sim::identity_field(QString(16, u'测'), ' ', "CP936"));
    EXPECT_FALSE(mxa::sim::identity_field(QString(33, u'A'), ' ', "CP936"));
    EXPECT_FALSE(mxa::sim::identity_field(QString(16, u'测') + u'A', ' ', "CP936"));
    EXPECT_FALSE(mxa::sim::identity_field(QStringLiteral("\U0001F600"), ' ', "CP936"));
}

TEST(Identity, PlacingOnTheNetworkFillsTheRecordsThatCarryIt) {
    DeviceState state;
    mxa::wire::Announcement where;
    where.device_id = field("MXA4500-0042", '0');
    where.pd_tag = field("BOILER 3", ' ');
    where.ip = {127, 0, 0, 9};
    where.port = 0x9C40;
    // Set before placing, so the checks below show that the description takes type and version
    // from the system record.
    state.sysinfo.rec.DeviceType = 6;
    state.sysinfo.rec.InnerVersion = 0x1234;
    // An interval of 2000 ms shows in the description as 2, in seconds.
    mxa::sim::place_on_network(state, where, 2000);

    const Bytes desc = *net_reply(state, make_read_request(1, 10010, 2, 0));
    EXPECT_EQ(slice(desc, 12, 32), Bytes(where.device_id.begin(), where.device_id.end()));
    EXPECT_EQ(slice(desc, 44, 32), Bytes(where.pd_tag.begin(), where.pd_tag.end()));
    // Offsets count from the reply's start, with 12 bytes ahead of the payload.
    EXPECT_EQ(slice(desc, 12 + 64, 4), (Bytes{127, 0, 0, 9}));
    EXPECT_EQ(slice(desc, 12 + 68, 1), (Bytes{6}));           // device type, as the record says
    EXPECT_EQ(slice(desc, 12 + 70, 2), (Bytes{0x34, 0x12}));  // version word, likewise
    EXPECT_EQ(slice(desc, 12 + 72, 2), (Bytes{2, 0}));        // announcement interval in seconds
    const Bytes sys = *net_reply(state, make_read_request(2, 10003, 1, 0));
    EXPECT_EQ(slice(sys, 12 + 4, 4), (Bytes{127, 0, 0, 9}));
    // The port goes in little-endian: 0x9C40 is stored as 40 9C.
    EXPECT_EQ(slice(sys, 12 + 53, 2), (Bytes{0x40, 0x9C}));
    EXPECT_EQ(state.sysinfo.rec.IP, where.ip);
    EXPECT_EQ(state.sysinfo.rec.UdpPort, where.port);

    // The announcement follows the description record, as a renamed device would.
    state.net_read_payloads[mxa::sim::kDevDescripKey][32] = 'b';
    // The announcement is rebuilt from the current description; the address and port come from
    // where.
    const mxa::wire::Announcement a = mxa::sim::announced_identity(state, where);
    EXPECT_EQ(a.pd_tag[0], 'b');
    EXPECT_EQ(a.device_id, where.device_id);
    EXPECT_EQ(a.ip, where.ip);
    EXPECT_EQ(a.port, where.port);
}

// ---------------------------------------------------------------------------------------
// Over loopback UDP

// The tool's side of the command port: bound to the device's port number, shared, as the
// tool binds it.
struct Client {
    QUdpSocket socket;

    bool bind(const QHostAddress& address, quint16 port) {
        // ShareAddress with ReuseAddressHint lets several sockets here bind the same port number.
        return socket.bind(address, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    }
    void send(const Bytes& d, const QHostAddress& to, quint16 port) {
        socket.writeDatagram(reinterpret_cast<const char*>(d.data()), static_cast<qint64>(d.size()), to, port);
    }
    // Waits up to deadline_ms for a datagram and gives nullopt on timeout instead of blocking.
    std::optional<QNetworkDatagram> next(int deadline_ms = 3000) {
        if (!waitFor([&] { return socket.hasPendingDatagrams(); }, deadline_ms)) return std::nullopt;
        return socket.receiveDatagram();
    }
};

// The device gets its own loopback address, apart from the tool's 127.0.0.1.
const QHostAddress kDeviceHost(QStringLiteral("127.0.0.2"));
const QHostAddress kToolHost(QHostAddress::LocalHost);

class NetDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Bound first because make passes this socket's port as the announcement target. Port 0
        // lets the system pick.
        ASSERT_TRUE(announcements.bind(kToolHost, 0));
        // Port 0 and announce_ms 0: the system picks the device's port, and announcements go out
        // only when asked for.
        device = make(kDeviceHost, 0, 0);
        ASSERT_TRUE(device);
        ASSERT_TRUE(tool.bind(QHostAddress::AnyIPv4, device->port()));
    }

    // With s null the device uses the fixture's state.
    std::unique_ptr<NetDevice> make(const QHostAddress& address, quint16 port, int announce_ms, DeviceState* s = nullptr) {
        NetDevice::Options o;
        o.address = address;
        o.port = port;
        o.announce_port = announcements.localPort();
        o.announce_ms = announce_ms;
        o.device_id = field("MXA4500-TEST", '0');
        auto d = std::make_unique<NetDevice>(s ? *s : state, o);
        QString error;
        // On failure the error is recorded and nullptr returned; callers assert on the result.
        if (!d->open(&error)) {
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        return d;
    }

    // The reply net_reply gives from the same state, so the device's datagram can be compared byte
    // for byte.
    Bytes expected(const Bytes& request) { return *net_reply(state, request); }

    DeviceState state;
    QUdpSocket announcements;
    std::unique_ptr<NetDevice> device;
    Client tool;
};

TEST_F(NetDeviceTest, AnswersFromItsAddressToTheToolsSharedPort) {
    // The tool binds the device's port number on any address or on 127.0.0.1.
    for (const QHostAddress& bind_to : {QHostAddress(QHostAddress::AnyIPv4), kToolHost}) {
        SCOPED_TRACE(bind_to.toString().toStdString());
        Client client;
        ASSERT_TRUE(client.bind(bind_to, device->port()));
        // Cleared so the counts below see only this round's datagrams.
        device->clearReceived();

        const Bytes garbage{0x01, 0x02, 0x03};
        const Bytes read = make_read_request(7, 10003, 1, 0);
        // The garbage goes first; since datagrams keep their order, the first reply must be the
        // read's.
        client.send(garbage, kDeviceHost, device->port());
        client.send(read, kDeviceHost, device->port());
        const std::optional<QNetworkDatagram> reply = client.next();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->senderAddress(), kDeviceHost);
        EXPECT_EQ(reply->senderPort(), device->port());
        EXPECT_EQ(bytesOf(reply->data()), expected(read));  // the garbage got nothing

        const auto& rx = device->received();
        ASSERT_EQ(rx.size(), 2u);
        EXPECT_EQ(rx[0].datagram, garbage);
        EXPECT_FALSE(rx[0].ok);
        EXPECT_EQ(rx[1].datagram, read);
        EXPECT_TRUE(rx[1].ok);
        // Time stamps follow the order of arrival.
        EXPECT_LE(rx[0].ms, rx[1].ms);
        // A socket on any address sends to 127.0.0.2 from 127.0.0.1, so the reply comes
        // back to the tool and not to the device itself.
        EXPECT_EQ(rx[1].from, kToolHost);
        EXPECT_EQ(rx[1].from_port, device->port());
    }
}

TEST_F(NetDeviceTest, DevicesOnOnePortNumberAreToldApartByAddress) {
    DeviceState other_state;
    const QHostAddress other_host(QStringLiteral("127.0.0.3"));
    // A second device on the same port number at another address, with a state of its own.
    const std::unique_ptr<NetDevice> other = make(other_host, device->port(), 0, &other_state);
    ASSERT_TRUE(other);

    for (const QHostAddress& to : {other_host, kDeviceHost}) {
        SCOPED_TRACE(to.toString().toStdString());
        tool.send(make_read_request(1, 10010, 2, 0), to, device->port());
        const std::optional<QNetworkDatagram> reply = tool.next();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->senderAddress(), to);
        // Each answers with its own address in its description.
        const quint32 ip = to.toIPv4Address();
        EXPECT_EQ(slice(bytesOf(reply->data()), 12 + 64, 4),
                  (Bytes{static_cast<uint8_t>(ip >> 24), static_cast<uint8_t>(ip >> 16), static_cast<uint8_t>(ip >> 8),
                         static_cast<uint8_t>(ip)}));
    }
    // Each device received only the request sent to its address.
    EXPECT_EQ(device->received().size(), 1u);
    EXPECT_EQ(other->received().size(), 1u);
}

TEST_F(NetDeviceTest, KeepsUpWithAFloodOfRequests) {
    // More than two wake-ups' worth: the rest must not wait for a datagram to come.
    constexpr int kRequests = 130;
    for (int i = 0; i < kRequests; ++i)
        tool.send(make_read_request(static_cast<uint16_t>(i), 10003, 18, 0), kDeviceHost, device->port());
    int replies = 0;
    // All pending replies are drained on each poll, so the count reaches 130 only if every request
    // was answered.
    ASSERT_TRUE(waitFor([&] {
        while (tool.socket.hasPendingDatagrams()) {
            tool.socket.receiveDatagram();
            ++replies;
        }
        return replies == kRequests;
    })) << replies;
}

TEST_F(NetDeviceTest, AnnouncesItselfToTheChosenPort) {
    // Announcing only on request: a change made after opening shows in the first
    // announcement that arrives, so none went out before.
    state.net_read_payloads[mxa::sim::kDevDescripKey][32] = 'Z';
    device->announceNow();
    ASSERT_TRUE(waitFor([&] { return announcements.hasPendingDatagrams(); }));
    const QNetworkDatagram d = announcements.receiveDatagram();
    EXPECT_EQ(d.senderAddress(), kDeviceHost);
    EXPECT_EQ(d.senderPort(), device->port());
    const Bytes bytes = bytesOf(d.data());
    // The datagram matches the bytes the device reports as its announcement.
    EXPECT_EQ(bytes, device->announcement());
    const std::optional<mxa::wire::Announcement> a = mxa::wire::parse_announcement(bytes);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->device_id, field("MXA4500-TEST", '0'));
    EXPECT_EQ(a->pd_tag[0], 'Z');
    EXPECT_EQ(a->ip, (std::array<uint8_t, 4>{127, 0, 0, 2}));
    EXPECT_EQ(a->port, device->port());

    // Periodic: the first at once, then one per interval.
    constexpr int kInterval = 50;
    QElapsedTimer since_open;
    since_open.start();
    // Only this device announces periodically; the fixture's device has announce_ms 0.
    const std::unique_ptr<NetDevice> chatty = make(QHostAddress(QStringLiteral("127.0.0.4")), 0, kInterval);
    ASSERT_TRUE(chatty);
    int heard = 0;
    ASSERT_TRUE(waitFor([&] {
        while (announcements.hasPendingDatagrams()) {
            const QNetworkDatagram n = announcements.receiveDatagram();
            EXPECT_EQ(bytesOf(n.data()), chatty->announcement());
            ++heard;
        }
        return heard >= 3;
    }));
    // Three announcements, the first at once, span at least two intervals: 2 × 50 = 100 ms, less a
    // tenth for timer slack, gives 90.
    EXPECT_GE(since_open.elapsed(), 2 * kInterval * 9 / 10);
}

TEST_F(NetDeviceTest, SilenceAndDropsLeaveRequestsUnanswered) {
    device->faults.silent = true;
    tool.send(make_read_request(1, 10003, 5, 0), kDeviceHost, device->port());
    // A silent device still records the request it leaves unanswered.
    ASSERT_TRUE(waitFor([&] { return device->received().size() == 1; }));

    device->faults.silent = false;
    // The next two replies, to a read and a write, are left unsent, and the counter runs down to
    // 0.
    device->faults.drop_next = 2;
    tool.send(make_read_request(2, 10003, 5, 0), kDeviceHost, device->port());
    tool.send(make_write_request(1, 10003, 9, 0, Bytes(7, 0)), kDeviceHost, device->port());
    ASSERT_TRUE(waitFor([&] { return device->received().size() == 3; }));
    EXPECT_EQ(device->faults.drop_next, 0);

    // Datagrams between two sockets keep their order, so anything let through comes first.
    const Bytes last = make_read_request(3, 10003, 5, 0);
    tool.send(last, kDeviceHost, device->port());
    const std::optional<QNetworkDatagram> reply = tool.next();
    ASSERT_TRUE(reply);
    // The first reply to arrive must be to this request, which shows the two dropped ones never
    // went out.
    EXPECT_EQ(bytesOf(reply->data()), expected(last));
}

TEST_F(NetDeviceTest, BadStatusAndWrongSequenceChangeOnlyTheirField) {
    struct Case {
        const char* name;
        NetDevice::Faults faults;
        Bytes request;
        uint8_t byte0;
        uint16_t seq;
    };
    // The expected byte 0 and sequence number per case; wrong_seq gives the request's sequence
    // minus one, so 0 wraps to 0xFFFF.
    const std::vector<Case> cases{
        {"bad status on a read", {.bad_status = true}, make_read_request(5, 10003, 2, 0), 0x8C, 5},
        {"bad status on a write", {.bad_status = true}, make_write_request(5, 10003, 9, 0, Bytes(7, 0)), 0x8D, 5},
        {"wrong sequence", {.wrong_seq = true}, make_read_request(5, 10003, 2, 0), 0x4C, 4},
        {"wrong sequence through the wrap", {.wrong_seq = true}, make_read_request(0, 10003, 2, 0), 0x4C, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The faults are replaced whole, so one case's flags do not carry over to the next.
        device->faults = c.faults;
        tool.send(c.request, kDeviceHost, device->port());
        const std::optional<QNetworkDatagram> reply = tool.next();
        ASSERT_TRUE(reply);
        Bytes want = expected(c.request);
        want[0] = c.byte0;
        // The sequence number sits at bytes 6 and 7.
        mxa::wire::put_u16le(want, 6, c.seq);
        EXPECT_EQ(bytesOf(reply->data()), want);
    }
}

TEST_F(NetDeviceTest, DelayedRepliesComeLateWithoutHoldingUpTheDevice) {
    constexpr int kDelay = 300;
    device->faults.delay_ms = kDelay;
    const Bytes first = make_read_request(1, 10003, 1, 0);
    const Bytes second = make_read_request(2, 10003, 16, 0);
    QElapsedTimer sent;
    sent.start();
    tool.send(first, kDeviceHost, device->port());
    // The first request must have arrived before the second is sent.
    ASSERT_TRUE(waitFor([&] { return device->received().size() == 1; }));

    // The device still takes requests while the first reply waits.
    tool.send(second, kDeviceHost, device->port());
    ASSERT_TRUE(waitFor([&] { return device->received().size() == 2; }));
    // No reply yet: the first one is still held back by the delay.
    EXPECT_FALSE(tool.socket.hasPendingDatagrams());

    // Both replies arrive, in the order of their requests.
    for (const Bytes& request : {first, second}) {
        const std::optional<QNetworkDatagram> reply = tool.next();
        ASSERT_TRUE(reply);
        EXPECT_EQ(bytesOf(reply->data()), expected(request));
    }
    EXPECT_GE(sent.elapsed(), kDelay);
}

TEST_F(NetDeviceTest, SendsForeignDatagramsToTheLastRequester) {
    const Bytes late = make_reply(kRead, true, 99, Bytes(4, 0x55));
    EXPECT_FALSE(device->sendToLastRequester(late));  // nobody has asked yet
    // Before any request, sendFromStranger refuses too.
    EXPECT_FALSE(device->sendFromStranger(late));

    tool.send(make_read_request(1, 10003, 18, 0), kDeviceHost, device->port());
    ASSERT_TRUE(tool.next());
    // The read sets the last requester to the tool's address and port.
    EXPECT_EQ(device->lastRequester(), kToolHost);
    EXPECT_EQ(device->lastRequesterPort(), device->port());

    ASSERT_TRUE(device->sendToLastRequester(late));
    std::optional<QNetworkDatagram> d = tool.next();
    ASSERT_TRUE(d);
    EXPECT_EQ(bytesOf(d->data()), late);
    EXPECT_EQ(d->senderPort(), device->port());

    const Bytes foreign{0x4C, 0, 0, 0, 0x0C, 0, 0x02, 0, 0, 0, 0, 0};
    // Sent from the device's address but from another port, which strangerPort reports.
    ASSERT_TRUE(device->sendFromStranger(foreign));
    d = tool.next();
    ASSERT_TRUE(d);
    EXPECT_EQ(bytesOf(d->data()), foreign);
    EXPECT_EQ(d->senderAddress(), kDeviceHost);
    EXPECT_NE(d->senderPort(), device->port());
    EXPECT_EQ(d->senderPort(), device->strangerPort());
}

TEST(NetDeviceAddress, RefusesAddressesOutsideTheDevicesRange) {
    DeviceState state;
    for (const char* address : {"192.0.2.2", "0.0.0.0", "127.0.0.1", "127.0.0.0", "127.255.255.255", "::1"}) {
        SCOPED_TRACE(address);
        NetDevice::Options o;
        o.address = QHostAddress(QString::fromLatin1(address));
        o.announce_ms = 0;
        NetDevice device(state, o);
        QString error;
        EXPECT_FALSE(device.open(&error));
        EXPECT_FALSE(device.isOpen());
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(NetDevice::isLoopbackHost(QHostAddress(QHostAddress::LocalHost)));
    EXPECT_TRUE(NetDevice::isDeviceAddress(QHostAddress(QStringLiteral("127.255.255.254"))));
}

// ---------------------------------------------------------------------------------------
// The program

TEST(SimProgramUdp, RefusesBadArgumentsWithExitCode2) {
    // Among the refusals are addresses the device may not take, a missing or out-of-range port,
    // two --udp options, port 12000, an announce port equal to the device's, and identity text too
    // long when encoded.
    const std::vector<QStringList> bad{
        {"--udp", "192.168.1.5:4000"}, {"--udp", "127.0.0.1:4000"},   {"--udp", "127.255.255.255:4000"},
        {"--udp", "127.0.0.2"},        {"--udp", "127.0.0.2:0"},      {"--udp", "127.0.0.2:70000"},
        {"--udp", "localhost:4000"},   {"--udp", "::1:4000"},         {"--udp", "127.0.0.2:4000", "--udp", "127.0.0.2:4001"},
        {"--udp", "127.0.0.2:12000"},  {"--udp", "127.0.0.2:4000", "--announce-port", "4000"},
        {"--announce-port", "0"},      {"--announce-port", "x"},      {"--announce-ms", "-1"},
        {"--devid", QString(33, u'1')}, {"--pdtag", QString(17, u'测')},
    };
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QProcess p;
        p.start(MXA_SIM_EXE, args);
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        // Exit code 2, with a message on standard error.
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_FALSE(p.readAllStandardError().isEmpty());
    }
}

// A port number free on the device's address right now.
quint16 freePort(const QHostAddress& address) {
    QUdpSocket s;
    // The port is released when s goes out of scope on return, so the program can bind it
    // afterwards.
    return s.bind(address, 0) ? s.localPort() : 0;
}

TEST(SimProgramUdp, AnnouncesAnswersAndLogsDatagrams) {
    struct Case {
        QStringList faults;
        uint8_t byte0;
        uint16_t seq;
    };
    // Without faults byte 0 is 0x4C and the sequence stays 7; with bad status and wrong sequence
    // they are 0x8C and 6.
    for (const Case& c : {Case{{}, 0x4C, 7}, Case{{"--bad-status", "--wrong-seq"}, 0x8C, 6}}) {
        SCOPED_TRACE(c.faults.join(' ').toStdString());
        QUdpSocket announcements;
        ASSERT_TRUE(announcements.bind(kToolHost, 0));
        const quint16 port = freePort(kDeviceHost);
        ASSERT_NE(port, 0);
        const QString self = QStringLiteral("127.0.0.2:%1").arg(port);

        QProcess p;
        p.start(MXA_SIM_EXE, QStringList{"--udp", self, "--announce-port", QString::number(announcements.localPort()),
                                         "--announce-ms", "100", "--devid", "MXA4500SIM", "--pdtag", "测试"} +
                                 c.faults);
        ASSERT_TRUE(p.waitForStarted(5000));
        // The first output line names the serial slave, the second the UDP address and
        // announcement target.
        EXPECT_TRUE(readLine(p).startsWith("serial: /dev/pts/"));
        EXPECT_EQ(readLine(p), QStringLiteral("udp: %1 announcing to 127.0.0.1:%2 every 100 ms")
                                   .arg(self)
                                   .arg(announcements.localPort()));

        ASSERT_TRUE(waitFor([&] { return announcements.hasPendingDatagrams(); }, 5000));
        const std::optional<mxa::wire::Announcement> a =
            mxa::wire::parse_announcement(bytesOf(announcements.receiveDatagram().data()));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->device_id, field("MXA4500SIM", '0'));
        // The PD_Tag's CP936 bytes followed by the space fill.
        EXPECT_EQ(slice(Bytes(a->pd_tag.begin(), a->pd_tag.end()), 0, 5), (Bytes{0xB2, 0xE2, 0xCA, 0xD4, ' '}));
        EXPECT_EQ(a->port, port);

        Client tool;
        ASSERT_TRUE(tool.bind(QHostAddress::AnyIPv4, port));
        tool.send(make_read_request(7, 10003, 5, 0), kDeviceHost, port);
        const std::optional<QNetworkDatagram> reply = tool.next(5000);
        ASSERT_TRUE(reply);
        const Bytes got = bytesOf(reply->data());
        ASSERT_EQ(got.size(), 12u + 7);
        EXPECT_EQ(got[0], c.byte0);
        EXPECT_EQ(mxa::wire::get_u16le(got, 6), c.seq);
        // The logged request is the 16 bytes of make_read_request(7, 10003, 5, 0): 07 00 is the
        // sequence, and 13 27 is 10003 little-endian.
        EXPECT_EQ(readLine(p), QStringLiteral("udp rx %1 < 127.0.0.1:%2 0C 00 00 00 10 00 07 00 00 00 13 27 05 00 00 00")
                                   .arg(self)
                                   .arg(port));
        // Two uppercase hex digits, so 0x4C gives "4C".
        const QString byte0 = QStringLiteral("%1").arg(c.byte0, 2, 16, QLatin1Char('0')).toUpper();
        EXPECT_TRUE(readLine(p).startsWith(QStringLiteral("udp tx %1 > 127.0.0.1:%2 %3 ").arg(self).arg(port).arg(byte0)));

        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Sockets, timers and processes in these tests need a Qt application object to exist.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

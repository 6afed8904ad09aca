/*
 * Simulates a device's Ethernet command port by binding a UDP socket on a loopback address of its
 * own and answering each request with net_reply built from the shared DeviceState. open() binds
 * the socket, records the identity in the state through place_on_network and starts a timer that
 * sends announcements to 127.0.0.1. readPending() drains datagrams into handle(), which records
 * them, applies the current faults and sends any reply through sendTo(). sendTo() only ever
 * addresses loopback hosts. A second socket sends datagrams on a different port, so they come from
 * an unknown sender.
 */
#include "sim/net_device.h"

#include <QUdpSocket>
#include <algorithm>

#include "sim/net_replies.h"
#include "wire/net_frame.h"

namespace mxa::sim {

namespace {

// Datagrams handled per wake-up: a flood cannot starve the rest of the event loop.
constexpr int kDatagramsPerEvent = 64;

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

QString hostPort(const QHostAddress& address, quint16 port) {
    return QStringLiteral("%1:%2").arg(address.toString()).arg(port);
}

}  // namespace

bool NetDevice::isLoopbackHost(const QHostAddress& address) {
    if (address.protocol() != QAbstractSocket::IPv4Protocol) return false;
    const quint32 ip = address.toIPv4Address();
    const quint32 host = ip & 0x00FFFFFFu;
    return (ip >> 24) == 127 && host != 0 && host != 0x00FFFFFFu;
}

bool NetDevice::isDeviceAddress(const QHostAddress& address) {
    return isLoopbackHost(address) && address != QHostAddress(QHostAddress::LocalHost);
}

NetDevice::NetDevice(DeviceState& state, Options options, QObject* parent)
    : QObject(parent), state_(state), options_(std::move(options)) {
    clock_.start();
    connect(&announce_timer_, &QTimer::timeout, this, &NetDevice::announceNow);
}

NetDevice::~NetDevice() = default;

bool NetDevice::open(QString* error) {
    // A second open() neither rebinds nor restarts the announcement timer.
    if (isOpen()) return true;
    if (!isDeviceAddress(options_.address)) {
        setError(error, options_.address.toString() +
                            QStringLiteral(" is no device address: 127.0.0.2 to 127.255.255.254 only"));
        return false;
    }
    if (options_.announce_port == 0) {
        setError(error, QStringLiteral("announcement port 0"));
        return false;
    }
    auto socket = std::make_unique<QUdpSocket>();
    // Shared, so that the tool can bind the same port number on 127.0.0.1 or on any
    // address; a datagram goes to the socket bound to its exact destination address.
    if (!socket->bind(options_.address, options_.port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        setError(error, QStringLiteral("bind %1: %2").arg(hostPort(options_.address, options_.port), socket->errorString()));
        return false;
    }
    // Read back from the socket so that a configured port of 0 becomes the number the system
    // picked, which where() then announces.
    port_ = socket->localPort();
    connect(socket.get(), &QUdpSocket::readyRead, this, &NetDevice::readPending);
    socket_ = std::move(socket);

    // Must come after port_ is set, because where() puts port_ into the identity.
    place_on_network(state_, where(), options_.announce_ms);
    if (options_.announce_ms > 0) {
        announceNow();
        announce_timer_.start(options_.announce_ms);
    }
    return true;
}

wire::Announcement NetDevice::where() const {
    wire::Announcement a;
    a.device_id = options_.device_id;
    a.pd_tag = options_.pd_tag;
    const quint32 ip = options_.address.toIPv4Address();
    for (int i = 0; i < 4; ++i) a.ip[static_cast<size_t>(i)] = static_cast<uint8_t>(ip >> (24 - 8 * i));
    a.port = port_;
    return a;
}

wire::Bytes NetDevice::announcement() const { return wire::make_announcement(announced_identity(state_, where())); }

// Does nothing before open(); onAnnounce sees the bytes before they are written, and the write
// result is not checked.
void NetDevice::announceNow() {
    if (!socket_) return;
    const wire::Bytes bytes = announcement();
    if (onAnnounce) onAnnounce(bytes);
    socket_->writeDatagram(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()),
                           QHostAddress(QHostAddress::LocalHost), options_.announce_port);
}

void NetDevice::readPending() {
    if (!socket_) return;
    // Bounded: what is left wakes the socket's notifier again.
    for (int i = 0; i < kDatagramsPerEvent && socket_->hasPendingDatagrams(); ++i) {
        const qint64 size = socket_->pendingDatagramSize();
        // At least one byte, so data() is valid for an empty datagram; the resize to n then leaves
        // it empty.
        wire::Bytes buf(static_cast<size_t>(std::max<qint64>(size, 1)));
        QHostAddress from;
        quint16 from_port = 0;
        const qint64 n = socket_->readDatagram(reinterpret_cast<char*>(buf.data()), static_cast<qint64>(buf.size()),
                                               &from, &from_port);
        // A failed read ends this wake-up without handling the rest of the batch.
        if (n < 0) return;
        buf.resize(static_cast<size_t>(n));
        handle(std::move(buf), from, from_port);
    }
}

void NetDevice::handle(wire::Bytes datagram, const QHostAddress& from, quint16 from_port) {
    // Only datagrams that parse as requests move the last requester, so stray datagrams do not
    // redirect sendToLastRequester or sendFromStranger.
    std::optional<wire::Bytes> reply = net_reply(state_, datagram);
    if (wire::parse_request(datagram)) {
        last_from_ = from;
        last_from_port_ = from_port;
    }
    // ok is taken before any fault is applied, and the datagram is logged and recorded even when
    // no reply goes out.
    Received rec{clock_.elapsed(), std::move(datagram), from, from_port, reply.has_value()};
    if (onDatagram) onDatagram(rec);
    if (record) received_.push_back(std::move(rec));

    // silent is checked first, so drop_next does not count down while the device is silent.
    if (!reply || faults.silent) return;
    if (faults.drop_next > 0) {
        --faults.drop_next;
        return;
    }
    // Keeps the low six bits and sets the top two bits to 10.
    if (faults.bad_status) (*reply)[0] = static_cast<uint8_t>(((*reply)[0] & 0x3F) | 0x80);
    // The little-endian 16-bit value at byte 6 wraps around, so 0 becomes 65535.
    if (faults.wrong_seq) wire::put_u16le(*reply, 6, static_cast<uint16_t>(wire::get_u16le(*reply, 6) - 1));
    // Precise: a coarse timer may fire 5 % early, and tests put delays close to the
    // tool's reply waits.
    if (faults.delay_ms > 0)
        QTimer::singleShot(faults.delay_ms, Qt::PreciseTimer, this, [this, r = std::move(*reply), from, from_port] {
            // The timer has this as its context, so it is dropped if the device is destroyed
            // first; socket_ is checked again when it fires.
            if (socket_) sendTo(*socket_, r, from, from_port);
        });
    else
        sendTo(*socket_, *reply, from, from_port);
}

bool NetDevice::sendTo(QUdpSocket& socket, wire::ByteView datagram, const QHostAddress& to, quint16 to_port) {
    // Whatever a request claims as its sender, nothing leaves the loopback range.
    if (!isLoopbackHost(to) || to_port == 0) return false;
    // Called before the write, so onReply reports the datagram even if the write fails.
    if (onReply) onReply(wire::Bytes(datagram.begin(), datagram.end()), to, to_port);
    return socket.writeDatagram(reinterpret_cast<const char*>(datagram.data()), static_cast<qint64>(datagram.size()), to,
                                to_port) == static_cast<qint64>(datagram.size());
}

bool NetDevice::sendToLastRequester(wire::ByteView datagram) {
    // Before any request, last_from_ is null, so this returns false.
    return socket_ && sendTo(*socket_, datagram, last_from_, last_from_port_);
}

bool NetDevice::sendFromStranger(wire::ByteView datagram, const QHostAddress& host) {
    if (!socket_) return false;
    // Binding to port 0 gives the stranger socket a system-picked port that differs from the
    // command port.
    const QHostAddress from = host.isNull() ? options_.address : host;
    if (!isLoopbackHost(from)) return false;
    // The socket is reused while it stays bound to the same address; a different host replaces it
    // with a new binding.
    if (!stranger_ || stranger_->localAddress() != from) {
        auto s = std::make_unique<QUdpSocket>();
        if (!s->bind(from, 0)) return false;
        stranger_ = std::move(s);
    }
    return sendTo(*stranger_, datagram, last_from_, last_from_port_);
}

// 0 until sendFromStranger has bound its socket.
quint16 NetDevice::strangerPort() const { return stranger_ ? stranger_->localPort() : 0; }

}  // namespace mxa::sim

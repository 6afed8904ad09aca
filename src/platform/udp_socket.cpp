/*
 * Wraps one QUdpSocket that bind creates anew and close lets go of; arrivals run through
 * readPending to onDatagram, and send writes one datagram to the host and port last given to
 * setRemote. Qt's socket errors become Error with the sock_err numbers, or 0 for a kind without
 * one. bind must come before send, or send throws NotConnected.
 */
#include "platform/udp_socket.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "wire/error.h"

namespace mxa {

namespace {

// Only four Qt error kinds have a number of their own; any other keeps Qt's text under number 0.
Error socket_error(const QUdpSocket& s) {
    const std::string text = s.errorString().toStdString();
    switch (s.error()) {
        case QAbstractSocket::AddressInUseError: return Error(sock_err::AddressInUse, text);
        case QAbstractSocket::SocketAddressNotAvailableError: return Error(sock_err::AddressNotAvailable, text);
        case QAbstractSocket::DatagramTooLargeError: return Error(sock_err::MessageTooLong, text);
        case QAbstractSocket::NetworkError: return Error(sock_err::NetworkDown, text);
        default: return Error(0, text);
    }
}

// Datagrams handled per arrival event: a flood cannot starve the window.
constexpr int kDatagramsPerEvent = 64;

}  // namespace

UdpSocket::UdpSocket(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

UdpSocket::~UdpSocket() { close(); }

void UdpSocket::bind(quint16 port, bool shared) {
    // Closing first lets a second bind replace the first socket; if the new bind then fails,
    // socket_ stays empty and isBound is false.
    close();
    auto s = std::make_unique<QUdpSocket>();
    const auto mode = shared ? (QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)
                             : QAbstractSocket::DefaultForPlatform;
    // Throwing here leaves the unique_ptr to free the socket before anything is connected to it.
    if (!s->bind(QHostAddress::AnyIPv4, port, mode)) throw socket_error(*s);
    connect(s.get(), &QUdpSocket::readyRead, this, &UdpSocket::readPending);
    socket_ = std::move(s);
}

void UdpSocket::close() {
    if (!socket_) return;
    // Cutting the connection first stops readyRead from reaching readPending while the socket
    // waits for deletion.
    socket_->disconnect(this);
    socket_->close();
    // Deleted later: close() may run inside the socket's own arrival event.
    socket_.release()->deleteLater();
}

bool UdpSocket::isBound() const { return socket_ && socket_->state() == QAbstractSocket::BoundState; }

quint16 UdpSocket::localPort() const { return socket_ ? socket_->localPort() : 0; }

void UdpSocket::setRemote(const QHostAddress& host, quint16 port) {
    remote_host_ = host;
    remote_port_ = port;
}

void UdpSocket::send(wire::ByteView bytes) {
    if (!isBound()) throw Error(sock_err::NotConnected, "未连接套接字");
    if (refuseSend && refuseSend(bytes)) throw Error(sock_err::NetworkDown, "Network is unreachable");
    const qint64 n = socket_->writeDatagram(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qint64>(bytes.size()), remote_host_, remote_port_);
    // A failed write (-1) and a short one both throw the socket's own error.
    if (n != static_cast<qint64>(bytes.size())) throw socket_error(*socket_);
}

void UdpSocket::readPending() {
    // socket_ is tested on every pass because onDatagram may call close, which empties it. With
    // 100 datagrams waiting, 64 are handled here and the queued call takes the other 36.
    for (int i = 0; i < kDatagramsPerEvent && socket_ && socket_->hasPendingDatagrams(); ++i) {
        const QNetworkDatagram d = socket_->receiveDatagram();
        const QByteArray data = d.data();
        const wire::Bytes bytes(data.begin(), data.end());
        if (onDatagram) onDatagram(bytes, d.senderAddress(), static_cast<quint16>(d.senderPort()));
    }
    // What is left raises the next event.
    if (socket_ && socket_->hasPendingDatagrams())
        QMetaObject::invokeMethod(this, &UdpSocket::readPending, Qt::QueuedConnection);
}

}  // namespace mxa

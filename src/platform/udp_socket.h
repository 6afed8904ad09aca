// A UDP socket as the program uses it: bound to a local port, one datagram per send
// and one arrival event per datagram, with the sender's address and port.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <functional>
#include <memory>

#include "wire/bytes.h"

class QUdpSocket;

namespace mxa {

// Error numbers of the socket, as the error-text table knows them.
namespace sock_err {
inline constexpr int AddressInUse = 10048;
inline constexpr int AddressNotAvailable = 10049;
inline constexpr int NetworkDown = 10050;
inline constexpr int NotConnected = 10057;
inline constexpr int MessageTooLong = 10040;
}  // namespace sock_err

class UdpSocket : public QObject {
    Q_OBJECT
public:
    explicit UdpSocket(const QString& name, QObject* parent = nullptr);
    ~UdpSocket() override;

    // Binds the local port on every local address. shared: other sockets may hold the
    // same port number (the device's command port, on the same machine as the tool).
    // Throws Error with the socket error number.
    void bind(quint16 port, bool shared);
    void close();
    bool isBound() const;
    quint16 localPort() const;

    void setRemote(const QHostAddress& host, quint16 port);
    QHostAddress remoteHost() const { return remote_host_; }
    quint16 remotePort() const { return remote_port_; }

    // One datagram to the remote host and port; throws Error when it cannot be sent.
    void send(wire::ByteView bytes);

    // One call per datagram received.
    std::function<void(const wire::Bytes& datagram, const QHostAddress& sender, quint16 sender_port)> onDatagram;
    // For tests: a datagram for which this returns true is refused as the network would
    // refuse it.
    std::function<bool(wire::ByteView bytes)> refuseSend;

private:
    void readPending();

    std::unique_ptr<QUdpSocket> socket_;
    QHostAddress remote_host_;
    quint16 remote_port_ = 0;
};

}  // namespace mxa

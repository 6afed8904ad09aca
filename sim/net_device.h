// The device's end of the Ethernet link: a UDP command port on a loopback address of its
// own, answered from the device state, and the announcements that let the tool find it.
// Faults can be switched on at any time so the tool's failure paths can be reached.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "sim/device_state.h"
#include "sim/identity_field.h"
#include "wire/bytes.h"

class QUdpSocket;

namespace mxa::sim {

class NetDevice : public QObject {
    Q_OBJECT
public:
    // Announcements go to this host only; just the port is configurable.
    static constexpr quint16 kAnnouncePort = 12000;
    static constexpr int kAnnounceMs = 2000;

    struct Options {
        // See isDeviceAddress. The tool binds the same port number on 127.0.0.1 or on
        // any address, so a device needs an address of its own to be told apart.
        QHostAddress address{QStringLiteral("127.0.0.2")};
        quint16 port = 0;  // the command port; 0: whatever the system picks
        quint16 announce_port = kAnnouncePort;
        int announce_ms = kAnnounceMs;  // 0: only announceNow()
        IdentityField device_id = filled('0');
        IdentityField pd_tag = filled(' ');

        static IdentityField filled(uint8_t b) {
            IdentityField f;
            f.fill(b);
            return f;
        }
    };

    struct Received {
        qint64 ms = 0;  // since the device was constructed
        wire::Bytes datagram;
        QHostAddress from;
        quint16 from_port = 0;
        bool ok = false;  // a request the device has a reply for (before faults)
    };

    // Read when a request arrives, so a change applies from the next request on.
    struct Faults {
        bool silent = false;      // answer nothing
        int drop_next = 0;        // leave this many next replies unsent, counting down
        int delay_ms = 0;         // answer this late, without holding up the event loop
        bool bad_status = false;  // status bits 10 instead of 01
        bool wrong_seq = false;   // the request's sequence number minus 1
    };

    // Whether the device may send to address: 127.0.0.0/8 without its network and
    // broadcast addresses.
    static bool isLoopbackHost(const QHostAddress& address);
    // Whether a device may live at address: a loopback host other than 127.0.0.1, which
    // is the tool's. A device there would take the tool's own datagrams, its replies
    // included, since a socket bound to the exact address wins over one bound to any.
    static bool isDeviceAddress(const QHostAddress& address);

    // state must outlive the device.
    NetDevice(DeviceState& state, Options options, QObject* parent = nullptr);
    ~NetDevice() override;

    // Binds the command port, writes the identity into the state and starts announcing
    // (the first announcement at once). True when open (also when it already was).
    bool open(QString* error = nullptr);
    bool isOpen() const { return socket_ != nullptr; }

    QHostAddress address() const { return options_.address; }
    quint16 port() const { return port_; }  // the bound command port
    const Options& options() const { return options_; }

    // The announcement as it would go out now.
    wire::Bytes announcement() const;
    void announceNow();

    // Foreign and late datagrams for the tool. Both go to the last requester; false when
    // nobody has asked yet or the send failed. The first is sent from the command port,
    // the second from another port of host (by default the device's own address), as if
    // from a stranger.
    bool sendToLastRequester(wire::ByteView datagram);
    bool sendFromStranger(wire::ByteView datagram, const QHostAddress& host = QHostAddress());
    quint16 strangerPort() const;
    QHostAddress lastRequester() const { return last_from_; }
    quint16 lastRequesterPort() const { return last_from_port_; }

    const std::vector<Received>& received() const { return received_; }
    void clearReceived() { received_.clear(); }

    Faults faults;
    // Whether received() keeps datagrams; a long-running simulator logs through onDatagram.
    bool record = true;
    // Every datagram that arrives on the command port.
    std::function<void(const Received&)> onDatagram;
    // Every datagram sent to a requester (replies after faults, injected datagrams).
    std::function<void(const wire::Bytes&, const QHostAddress& to, quint16 to_port)> onReply;
    // Every announcement as it goes out.
    std::function<void(const wire::Bytes&)> onAnnounce;

private:
    void readPending();
    void handle(wire::Bytes datagram, const QHostAddress& from, quint16 from_port);
    bool sendTo(QUdpSocket& socket, wire::ByteView datagram, const QHostAddress& to, quint16 to_port);
    wire::Announcement where() const;

    DeviceState& state_;
    Options options_;
    quint16 port_ = 0;
    QElapsedTimer clock_;
    QTimer announce_timer_;
    std::unique_ptr<QUdpSocket> socket_;
    std::unique_ptr<QUdpSocket> stranger_;
    std::vector<Received> received_;
    QHostAddress last_from_;
    quint16 last_from_port_ = 0;
};

}  // namespace mxa::sim

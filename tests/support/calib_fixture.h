// A main window whose serial port is open on a pseudo-terminal and whose command socket
// talks to a UDP peer of the test on loopback, the command timer left to the test: the
// requests the calibration and live-value features send are read back byte for byte,
// and replies are handed to the dispatchers as the receive events would.
#pragma once

#include <QRadioButton>
#include <QUdpSocket>
#include <optional>

#include "core/app.h"
#include "core/net_dispatch.h"
#include "core/serial_dispatch.h"
#include "support/form_fixture.h"
#include "support/pty.h"
#include "support/wait.h"
#include "wire/net_frame.h"
#include "wire/serial_frame.h"

namespace mxa::test {

struct CalibFixture {
    CalibFixture() {
        App& a = *fx.app;
        a.Comm1.setPortName(line.path());
        a.Comm1.open();
        peer.bind(QHostAddress::LocalHost, 0);
        a.wsckR_W.bind(0, false);
        a.wsckR_W.setRemote(QHostAddress::LocalHost, peer.localPort());
    }

    App& app() { return *fx.app; }
    void use_serial() { app().f.optComm[0]->setChecked(true); }
    void use_network() { app().f.optComm[1]->setChecked(true); }

    // A serial reply as the receive event takes it.
    void serial_reply(uint8_t fc, wire::ByteView payload) {
        const wire::Bytes frame = wire::make_frame(fc, payload);
        app().trap("comm1_OnComm(Form1)", [&] { dispatch_serial_frame(app(), frame); });
    }
    // A positive network reply to the current request of its service on 10003/sub.
    void net_reply(bool write, int32_t sub, wire::ByteView payload = {}) {
        auto& st = app().st;
        const uint16_t seq = 77;
        (write ? st.NetWriteSeq : st.NetReadSeq) = seq;
        (write ? st.LastWriteRequest : st.LastReadRequest) = {seq, 10003, sub, 0};
        const wire::Bytes datagram =
            wire::make_reply(write ? wire::kNetSvcWrite : wire::kNetSvcRead, true, seq, payload);
        app().trap("wsckR_W_DataArrival(Form1)", [&] { dispatch_net_reply(app(), datagram); });
    }

    // The next request frame on the line (n bytes), empty when none comes.
    wire::Bytes sent_frame(size_t n, int timeout_ms = 1000) { return line.read(n, timeout_ms); }
    // The next datagram the peer receives.
    std::optional<wire::NetRequest> sent_datagram(int timeout_ms = 1000) {
        if (!wait_until([&] { return peer.hasPendingDatagrams(); }, timeout_ms)) return std::nullopt;
        QByteArray d(static_cast<qsizetype>(peer.pendingDatagramSize()), 0);
        peer.readDatagram(d.data(), d.size());
        return wire::parse_request(wire::Bytes(d.begin(), d.end()));
    }

    Pty line;
    FormFixture fx;
    QUdpSocket peer;
};

}  // namespace mxa::test

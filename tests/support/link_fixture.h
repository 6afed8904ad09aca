// A main window whose serial port is open on a pseudo-terminal and whose command socket
// talks to a loopback socket of the test: operations run one tick at a time, what they
// send is read back from the line or the socket, and replies are fed to the dispatchers.
#pragma once

#include <QHostAddress>
#include <QRadioButton>

#include <optional>
#include <vector>

#include "core/command_stack.h"
#include "core/executor.h"
#include "core/net_dispatch.h"
#include "core/operation_ids.h"
#include "core/serial_dispatch.h"
#include "platform/udp_socket.h"
#include "support/form_fixture.h"
#include "support/pty.h"
#include "support/wait.h"
#include "wire/net_frame.h"

namespace mxa::test {

struct LinkFixture {
    LinkFixture() {
        app().Comm1.setPortName(line.path());
        app().Comm1.open();
        app().st.CmdQueue[0] = sop::OpPoll;
    }
    App& app() { return *fx.app; }
    Form1Controls& f() { return fx.app->f; }

    // One tick of the executor with id on top of the stack.
    void run(int16_t id) {
        push_cmd(app().st, id);
        Timer1_Timer(app());
    }
    // What the program wrote on the serial line (n bytes at most).
    wire::Bytes sent(size_t n, int timeout_ms = 500) { return line.read(n, timeout_ms); }
    void receive_serial(const wire::Bytes& frame) {
        app().trap("comm1_OnComm(Form1)", [&] { dispatch_serial_frame(app(), frame); });
    }

    // The Ethernet link, with the test's socket as the selected device.
    void use_network() {
        f().optComm[1]->setChecked(true);
        peer.bind(0, false);
        peer.onDatagram = [this](const wire::Bytes& d, const QHostAddress&, quint16) { datagrams.push_back(d); };
        app().wsckR_W.bind(0, false);
        app().wsckR_W.setRemote(QHostAddress(QHostAddress::LocalHost), peer.localPort());
        auto& st = app().st;
        st.DeviceSelected = true;
        st.SelectedIP = {127, 0, 0, 1};
        st.SelectedPort = app().wsckR_W.localPort();
        st.CmdQueue[0] = nop::OpPoll;
    }
    // The next request the device received, nothing when none came in time.
    std::optional<wire::NetRequest> request(int timeout_ms = 1000) {
        if (!wait_until([&] { return datagrams.size() > taken; }, timeout_ms)) return std::nullopt;
        return wire::parse_request(datagrams[taken++]);
    }
    bool nothing_sent(int ms = 200) {
        pump_for(ms);
        return datagrams.size() == taken;
    }
    void dispatch(const wire::Bytes& datagram) {
        app().trap("wsckR_W_DataArrival(Form1)", [&] { dispatch_net_reply(app(), datagram); });
    }
    // The reply to the read request that went out last.
    void answer_read(const wire::Bytes& payload) {
        dispatch(wire::make_reply(wire::kNetSvcRead, true, app().st.LastReadRequest.seq, payload));
    }
    // A reply as if the read (or write) of index / sub-index (offset) had just been sent.
    void receive_read(int32_t index, int32_t sub, int32_t offset, const wire::Bytes& payload) {
        auto& st = app().st;
        st.NetReadSeq = (st.NetReadSeq + 1) % 65536;
        st.LastReadRequest = {static_cast<uint16_t>(st.NetReadSeq), index, sub, offset};
        dispatch(wire::make_reply(wire::kNetSvcRead, true, static_cast<uint16_t>(st.NetReadSeq), payload));
    }
    void receive_write_ack(int32_t index, int32_t sub) {
        auto& st = app().st;
        st.NetWriteSeq = (st.NetWriteSeq + 1) % 65536;
        st.LastWriteRequest = {static_cast<uint16_t>(st.NetWriteSeq), index, sub, 0};
        dispatch(wire::make_reply(wire::kNetSvcWrite, true, static_cast<uint16_t>(st.NetWriteSeq), {}));
    }

    QString status() { return f().Text2->text(); }
    int log_lines() const { return static_cast<int>(fx.log_text().count(QLatin1Char('\n'))); }

    Pty line;
    FormFixture fx;
    UdpSocket peer{QStringLiteral("peer")};
    std::vector<wire::Bytes> datagrams;
    size_t taken = 0;
};

}  // namespace mxa::test

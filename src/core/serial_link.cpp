/*
 * Builds request frames in ComBuf, writes them on the serial port, counts the silences that follow
 * them, and finds and resolves the PC's serial ports. send_serial_request and send_plain_request
 * fill ComBuf, SendLength and ReplyLength in AppState, then hand over to SendCommand. SendCommand
 * adds the markers and CRC through CrcCheck, sets the port's reply threshold and writes the frame.
 * It then arms timMscon, whose expiry runs timMscon_Timer. The port list comes from MXA4500_PORTS
 * and /dev, kept only where TestCom opens the path; resolve_com_port turns the ComPort text into
 * the path that ReopenComm opens.
 */
#include "core/serial_link.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

#include "core/app.h"
#include "core/serial_operations.h"
#include "wire/serial_frame.h"

namespace mxa {

void CrcCheck(App& app) {
    app.trap("CrcCheck(Module1)", [&] {
        auto& st = app.st;
        // FrameLen is read as unsigned 16-bit; SendCommand sets it to SendLength just before
        // calling, so the CRC covers exactly the request being sent.
        st.CrcValue = wire::crc_over_frame(st.ComBuf, static_cast<uint16_t>(st.FrameLen));
    });
}

void SendCommand(App& app) {
    app.trap("SendCommand(Form1)", [&] {
        auto& st = app.st;
        // SendLength is read as unsigned, so a negative value becomes a large n and fails the size
        // check, throwing rather than indexing out of range.
        const size_t n = static_cast<uint16_t>(st.SendLength);
        if (n < wire::kMinFrame || st.ComBuf.size() < n) throw Error::subscript();
        // Frame layout for n = 7 (a request with no payload): bytes 0-1 are 0x55, byte 2 is the
        // function code, bytes 3-4 hold the CRC (low, high) and bytes 5-6 are 0xAA.
        st.ComBuf[0] = 0x55;
        st.ComBuf[1] = 0x55;
        st.ComBuf[n - 2] = 0xAA;
        st.ComBuf[n - 1] = 0xAA;
        st.FrameLen = st.SendLength;
        // The CRC is computed after the markers are in place and before its own two bytes are
        // stored; its range stops short of those bytes.
        CrcCheck(app);
        st.ComBuf[n - 4] = static_cast<uint8_t>(st.CrcValue % 256);
        st.ComBuf[n - 3] = static_cast<uint8_t>(st.CrcValue / 256);
        const uint8_t fc = st.ComBuf[2];
        // Only these three function codes set a 5000 ms silence interval; every other code leaves
        // timMscon at whatever interval it last had.
        if (fc == 0x04 || fc == 0x0A || fc == 0x0B) app.t.timMscon.setInterval(5000);
        // A port fault raised inside the flush or the write stops the connection there
        // and then: the request did not go out on it, and nothing waits for its reply.
        const uint32_t session = st.LinkSession;
        // Whatever is waiting belongs to an earlier request. Discarded before the write,
        // not after it, so that a fast reply is never thrown away.
        app.Comm1.discardInput();
        // A port fault in discardInput stops the connection, which raises LinkSession; returning
        // here skips the write, the count and the timer.
        if (st.LinkSession != session) return;
        // A function code listed in serial_short_replies lets the port raise its event on a
        // shorter whole frame; any other code clears that setting to 0.
        const auto short_reply = app.serial_short_replies.find(fc);
        if (short_reply == app.serial_short_replies.end())
            app.Comm1.setShortReply(0);
        else
            app.Comm1.setShortReply(static_cast<int>(short_reply->second), fc);
        app.Comm1.setRThreshold(st.ReplyLength);
        app.Comm1.output(wire::ByteView(st.ComBuf.data(), n));
        if (st.LinkSession != session) return;
        // Counted only once the write has gone out inside the same session; the executor compares
        // this count to tell whether a builder sent a request.
        ++st.RequestsSent;
        app.t.timMscon.setEnabled(true);
    });
}

void send_serial_request(App& app, uint8_t fc, wire::ByteView payload, size_t reply_length) {
    auto& st = app.st;
    const size_t n = payload.size() + wire::kMinFrame;
    st.SendLength = static_cast<int16_t>(n);
    st.ReplyLength = static_cast<int16_t>(reply_length);
    // The buffer starts zero-filled at exactly n bytes; SendCommand then overwrites the marker and
    // CRC slots.
    st.ComBuf.assign(n, 0);
    st.ComBuf[2] = fc;
    // The payload starts at index 3, right after the two markers and the function code.
    std::copy(payload.begin(), payload.end(), st.ComBuf.begin() + 3);
    SendCommand(app);
}

void send_plain_request(App& app, const SerialOpRow& row) {
    auto& st = app.st;
    st.SendLength = static_cast<int16_t>(row.req);
    st.ReplyLength = static_cast<int16_t>(row.rep);
    // Only the function code is set; a plain request is the bare frame that SendCommand completes.
    st.ComBuf.assign(row.req, 0);
    st.ComBuf[2] = row.fc;
    SendCommand(app);
}

void timMscon_Timer(App& app) {
    app.trap("timMscon_Timer(Form1)", [&] {
        // The timer stops itself on expiry, so each silence is counted once; the next SendCommand
        // arms it again.
        app.t.timMscon.setEnabled(false);
        ++app.st.TimeoutCount;
        // Text3 shows the count with a leading space, e.g. " 3".
        app.f.Text3->setText(QLatin1Char(' ') + QString::number(app.st.TimeoutCount));
        // A partial reply is dropped; the operation's own wait ends through Timer2.
        if (app.serial_link_selected()) app.Comm1.discardInput();
    });
}

bool TestCom(const QString& path) { return probe_port(path); }

QStringList serial_port_candidates() {
    // The ports the user named come first, in their order, so the port box opens on the
    // first of them; the machine's own ports follow.
    QStringList out;
    const QString named = qEnvironmentVariable("MXA4500_PORTS");
    for (const QString& p : named.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (!out.contains(p)) out << p;
    const QDir dev(QStringLiteral("/dev"));
    // Natural order: ttyS2 before ttyS10.
    auto by_number = [](const QString& a, const QString& b) {
        // The trailing digits of a name, e.g. "10" of "ttyS10".
        static const QRegularExpression tail(QStringLiteral("(\\d+)$"));
        const auto ma = tail.match(a), mb = tail.match(b);
        const QString pa = a.left(ma.capturedStart()), pb = b.left(mb.capturedStart());
        // Names with different stems, or either name without trailing digits, fall back to plain
        // string order.
        if (pa != pb || !ma.hasMatch() || !mb.hasMatch()) return a < b;
        return ma.captured(1).toInt() < mb.captured(1).toInt();
    };
    for (const char* pattern : {"ttyS*", "ttyUSB*", "ttyACM*"}) {
        // QDir::System is needed because device nodes are not regular files and would otherwise be
        // left out of the listing.
        QStringList names = dev.entryList({QString::fromLatin1(pattern)}, QDir::System | QDir::Files);
        std::sort(names.begin(), names.end(), by_number);
        for (const QString& n : names)
            if (!out.contains(dev.filePath(n))) out << dev.filePath(n);
    }
    return out;
}

QStringList available_serial_ports(const QStringList& candidates) {
    QStringList out;
    // Keeps the candidates' order, so the first named port that opens stays first.
    for (const QString& p : candidates)
        if (TestCom(p)) out << p;
    return out;
}

QString com_name_to_path(const QString& text) {
    // The match is exact: "COM3" gives /dev/ttyS2, while "com3" or "COM03" give an empty string.
    for (int i = 0; i <= 127; ++i)
        if (text == QStringLiteral("COM") + QString::number(i + 1)) return QStringLiteral("/dev/ttyS") + QString::number(i);
    return {};
}

QString resolve_com_port(App& app) {
    auto& st = app.st;
    // With no name yet, the default path comes from ComPortIndex, e.g. index 0 gives /dev/ttyS0.
    if (st.ComPortName.isEmpty()) st.ComPortName = QStringLiteral("/dev/ttyS") + QString::number(st.ComPortIndex);
    const QString text = app.f.ComPort->currentText().trimmed();
    if (text.isEmpty()) return st.ComPortName;
    if (const QString path = com_name_to_path(text); !path.isEmpty()) {
        // "COM3" stores index 2, the number after "COM" minus one, matching the path just chosen.
        st.ComPortIndex = static_cast<int16_t>(text.mid(3).toInt() - 1);
        st.ComPortName = path;
    } else if (text.startsWith(QLatin1Char('/'))) {
        st.ComPortName = text;
    }
    return st.ComPortName;
}

void ReopenComm(App& app, const QString& settings) {
    // Closing first is needed so the new name and settings apply to a fresh open.
    if (app.Comm1.isOpen()) app.Comm1.close();
    app.Comm1.setPortName(resolve_com_port(app));
    app.Comm1.setSettings(settings);
    if (!app.Comm1.isOpen()) app.Comm1.open();
}

}  // namespace mxa

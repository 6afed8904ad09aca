// Sending on the serial link: the frame's CRC, SendCommand, the receive-silence timer,
// the port probe and the PC's list of serial ports.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa {

class App;
struct SerialOpRow;

// CrcValue := CRC over ComBuf(2 .. FrameLen - 5).
void CrcCheck(App& app);

// Completes the request in ComBuf (markers, CRC) and writes it; the port raises its
// receive event once ReplyLength bytes are waiting, or a shorter whole frame that the
// function code's branch takes (App::serial_short_replies).
void SendCommand(App& app);

// A request without payload: the row's function code and lengths.
void send_plain_request(App& app, const SerialOpRow& row);

// A request of function code fc with its payload (markers and CRC added); the port
// raises its receive event once reply_length bytes are waiting.
void send_serial_request(App& app, uint8_t fc, wire::ByteView payload, size_t reply_length);

void timMscon_Timer(App& app);

// True when the port can be opened and closed; never touches the live port.
bool TestCom(const QString& path);

// The device paths the port list may offer (those that open): the paths of MXA4500_PORTS
// (colon-separated) in their order, then /dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*.
QStringList serial_port_candidates();
QStringList available_serial_ports(const QStringList& candidates);

// The device path of "COMn" (n = 1..128): /dev/ttyS(n-1); empty for any other text.
QString com_name_to_path(const QString& text);

// Chooses the port from the text of ComPort: "COMn" sets ComPortIndex, a device path is
// taken as it is, anything else keeps the port of the last match. Returns the path.
QString resolve_com_port(App& app);

// Closes the port when open, takes the port from ComPort again, applies settings and
// opens it. No trap of its own: a failure throws to the caller.
void ReopenComm(App& app, const QString& settings);

}  // namespace mxa

// The serial port as the program uses it: a settings text ("9600,N,8,1"), byte arrays in
// and out, an input buffer that can be discarded, and a receive threshold that raises ONE
// receive event once that many bytes are waiting, however the driver chunks them (or once
// a shorter whole frame is waiting, where the request accepts one).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <functional>
#include <memory>

#include "wire/bytes.h"

namespace mxa {

// Error numbers of the port, as the error-text table knows them.
namespace comm_err {
inline constexpr int InvalidProperty = 380;
inline constexpr int BadPortNumber = 8002;
inline constexpr int PortInUse = 8005;
inline constexpr int HardwareUnavailable = 8010;
inline constexpr int CannotSetState = 8015;
inline constexpr int PortNotOpen = 8018;
inline constexpr int ReadError = 8020;
}  // namespace comm_err

struct PortSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits data_bits = QSerialPort::Data8;
    QSerialPort::StopBits stop_bits = QSerialPort::OneStop;
};

// "9600,N,8,1" -> settings; throws Error(380) for a text that is not a valid setting.
PortSettings parse_port_settings(const QString& text);

class SerialPort : public QObject {
    Q_OBJECT
public:
    // Bytes waiting beyond this are dropped: a babbling line cannot grow memory.
    static constexpr qsizetype kInputBufferLimit = 65536;

    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    // The device path of the port (/dev/ttyS0, /dev/ttyUSB0, a pseudo-terminal).
    void setPortName(const QString& path);
    QString portName() const { return path_; }

    // Throws Error(380) on a bad text; an open port takes the new settings at once.
    void setSettings(const QString& text);
    QString settings() const { return settings_text_; }

    // Throws Error with the port error number (8002 no such port, 8005 in use, ...).
    void open();
    void close();
    bool isOpen() const;

    // Writes all bytes; throws Error(8018) when the port is closed. A fault inside the write
    // closes the port and goes to onFault, not to the caller.
    void output(wire::ByteView bytes);

    qsizetype inBufferCount() const { return buffer_.size(); }
    // Drops everything received so far, in the driver and here.
    void discardInput();
    // All waiting bytes, emptying the buffer.
    wire::Bytes input();

    // Number of waiting bytes that raises the receive event; 0 raises none.
    void setRThreshold(int n);
    int rThreshold() const { return threshold_; }
    // A whole serial frame (markers and CRC intact) of at least n bytes with function code
    // fc waiting also raises the event before the threshold is reached: for a request whose
    // acknowledgement may be shorter than its full reply. A frame of another function code
    // (a late reply to an earlier request) waits for the threshold. n = 0: the threshold
    // alone.
    void setShortReply(int n, uint8_t fc = 0);

    // The receive event.
    std::function<void()> onComm;
    // The port failed while open (device gone, read error): it has been closed already.
    std::function<void(int number, const QString& description)> onFault;
    // For tests: a write for which this returns true fails as one the driver refuses.
    std::function<bool(wire::ByteView bytes)> refuseWrite;

private:
    void readChunk();
    void handleError(QSerialPort::SerialPortError error);
    void maybeRaise();
    void apply(QSerialPort& port) const;

    std::unique_ptr<QSerialPort> port_;
    QString path_;
    QString settings_text_ = QStringLiteral("9600,N,8,1");
    PortSettings settings_;
    QByteArray buffer_;
    int threshold_ = 0;
    int short_reply_ = 0;
    uint8_t short_reply_fc_ = 0;
    bool raised_ = false;  // the event for the waiting bytes has been raised
    bool closing_ = false;
};

// Whether a port can be opened and closed again, probed with a port object of its own so
// that the live port is never touched.
bool probe_port(const QString& path);

}  // namespace mxa

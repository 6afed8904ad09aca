/*
 * Drives one serial port. Settings text is parsed and applied to a QSerialPort created on open,
 * and incoming chunks collect in buffer_. onComm fires once when enough has arrived, and input()
 * or discardInput() arms it again. Driver faults close the port and go out through onFault instead
 * of being thrown.
 */
#include "platform/serial_port.h"

#include <QStringList>

#include "wire/error.h"
#include "wire/serial_frame.h"

namespace mxa {

// For example, "9600,e,8,1" gives 9600 baud, even parity, 8 data bits and one stop bit. A wrong
// number of fields, or any field out of range, throws Error::invalid_property.
PortSettings parse_port_settings(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) throw Error::invalid_property();
    PortSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0) throw Error::invalid_property();
    const QString parity = parts[1].trimmed().toUpper();
    if (parity == QLatin1String("N")) s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("E")) s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("O")) s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("M")) s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("S")) s.parity = QSerialPort::SpaceParity;
    else throw Error::invalid_property();
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) throw Error::invalid_property();
    // Qt's DataBits values equal their bit counts, so the checked range 5 to 8 casts directly.
    s.data_bits = static_cast<QSerialPort::DataBits>(bits);
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1")) s.stop_bits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5")) s.stop_bits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2")) s.stop_bits = QSerialPort::TwoStop;
    else throw Error::invalid_property();
    return s;
}

namespace {

// Maps why Qt could not open the port onto the communication error codes; any other reason becomes
// HardwareUnavailable.
Error open_error(const QSerialPort& port) {
    const std::string text = port.errorString().toStdString();
    switch (port.error()) {
        case QSerialPort::DeviceNotFoundError:
            return Error(comm_err::BadPortNumber, text);
        case QSerialPort::PermissionError:
            return Error(comm_err::PortInUse, text);
        case QSerialPort::UnsupportedOperationError:
            return Error(comm_err::CannotSetState, text);
        default:
            return Error(comm_err::HardwareUnavailable, text);
    }
}

}  // namespace

SerialPort::SerialPort(QObject* parent) : QObject(parent) {}

SerialPort::~SerialPort() { close(); }

void SerialPort::setPortName(const QString& path) { path_ = path; }

void SerialPort::apply(QSerialPort& port) const {
    // Flow control is always off. The first setter that fails stops the chain, and its error text
    // goes into the thrown Error.
    if (!port.setBaudRate(settings_.baud) || !port.setParity(settings_.parity) ||
        !port.setDataBits(settings_.data_bits) || !port.setStopBits(settings_.stop_bits) ||
        !port.setFlowControl(QSerialPort::NoFlowControl))
        throw Error(comm_err::CannotSetState, port.errorString().toStdString());
}

void SerialPort::setSettings(const QString& text) {
    // Parsing comes first, so a bad text throws with the old settings and text kept.
    settings_ = parse_port_settings(text);
    settings_text_ = text;
    if (isOpen()) apply(*port_);
}

bool SerialPort::isOpen() const { return port_ && port_->isOpen(); }

void SerialPort::open() {
    if (isOpen()) return;
    // A fresh QSerialPort for each open; on any failure it is destroyed here and port_ is left
    // untouched.
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(path_);
    if (!port->open(QIODevice::ReadWrite)) throw open_error(*port);
    try {
        apply(*port);
    } catch (...) {
        port->close();
        throw;
    }
    // Bytes queued in the driver before this open are dropped in both directions.
    port->clear(QSerialPort::AllDirections);
    connect(port.get(), &QSerialPort::readyRead, this, &SerialPort::readChunk);
    connect(port.get(), &QSerialPort::errorOccurred, this, &SerialPort::handleError);
    port_ = std::move(port);
    buffer_.clear();
    raised_ = false;
}

void SerialPort::close() {
    // closing_ stops a second close from starting while this one runs. Disconnecting first keeps
    // the port's signals from reaching readChunk or handleError.
    if (!port_ || closing_) return;
    closing_ = true;
    port_->disconnect(this);
    if (port_->isOpen()) port_->close();
    // Deleted later: close() may run inside one of the port's own signals.
    port_.release()->deleteLater();
    buffer_.clear();
    raised_ = false;
    closing_ = false;
}

void SerialPort::output(wire::ByteView bytes) {
    if (!isOpen()) throw Error(comm_err::PortNotOpen, "仅当端口打开时操作才有效");
    // When refuseWrite is set and returns true for these bytes, the write fails as a driver error
    // would.
    if (refuseWrite && refuseWrite(bytes)) throw Error(comm_err::ReadError, "Input/output error");
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    const qint64 n = static_cast<qint64>(bytes.size());
    // A fault the driver reports inside the write or the flush closes the port there and
    // then (handleError) and is reported through onFault; the object itself lives on until
    // the event loop runs.
    QSerialPort* port = port_.get();
    if (port->write(data, n) != n) {
        // The port was already closed by handleError during the write; onFault has reported it, so
        // nothing is thrown.
        if (!isOpen()) return;
        throw Error(comm_err::ReadError, port->errorString().toStdString());
    }
    // Out now, as the request's timing counts from here, not from the next pass of the
    // event loop.
    if (isOpen()) port->flush();
}

void SerialPort::discardInput() {
    if (isOpen()) {
        // Whatever the driver has buffered belongs to an earlier request.
        port_->readAll();
        port_->clear(QSerialPort::Input);
    }
    buffer_.clear();
    raised_ = false;
}

wire::Bytes SerialPort::input() {
    // Also takes what the driver holds but readyRead has not yet delivered, and arms onComm again.
    if (isOpen()) buffer_.append(port_->readAll());
    wire::Bytes out(buffer_.begin(), buffer_.end());
    buffer_.clear();
    raised_ = false;
    return out;
}

void SerialPort::setRThreshold(int n) {
    threshold_ = n;
    // Arms onComm and checks at once, so bytes already buffered can raise it without waiting for
    // another chunk.
    raised_ = false;
    maybeRaise();
}

void SerialPort::setShortReply(int n, uint8_t fc) {
    short_reply_ = n;
    short_reply_fc_ = fc;
}

void SerialPort::readChunk() {
    if (!isOpen()) return;
    const QByteArray chunk = port_->readAll();
    // Caps the buffer at kInputBufferLimit: with 10 bytes of room left, a 50-byte chunk keeps its
    // first 10 bytes and drops 40.
    const qsizetype room = kInputBufferLimit - buffer_.size();
    buffer_.append(chunk.constData(), std::min(room, chunk.size()));
    maybeRaise();
}

void SerialPort::maybeRaise() {
    if (threshold_ <= 0 || raised_) return;
    if (buffer_.size() < threshold_) {
        // A frame that is whole already; a piece of a longer reply fails the CRC or the end markers.
        if (short_reply_ <= 0 || buffer_.size() < short_reply_) return;
        const wire::ByteView waiting(reinterpret_cast<const uint8_t*>(buffer_.constData()),
                                     static_cast<size_t>(buffer_.size()));
        // Raises early only when the buffered bytes already pass the reply check and their third
        // byte is the expected function code.
        if (wire::check_reply(waiting) != wire::FrameCheck::Ok || waiting[2] != short_reply_fc_) return;
    }
    raised_ = true;
    if (onComm) onComm();
}

void SerialPort::handleError(QSerialPort::SerialPortError error) {
    // A vanished device can report read errors in a tight loop: close at once, report once.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return;
    // The error text is taken before close() releases port_.
    const QString text = port_ ? port_->errorString() : QString();
    close();
    if (onFault) onFault(comm_err::ReadError, text);
}

bool probe_port(const QString& path) {
    // True only when the path opens for reading and writing; the port is closed again at once.
    QSerialPort port;
    port.setPortName(path);
    if (!port.open(QIODevice::ReadWrite)) return false;
    port.close();
    return true;
}

}  // namespace mxa

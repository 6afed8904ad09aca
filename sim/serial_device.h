// The device's end of the serial line: a pseudo-terminal whose slave the tool opens as its
// serial port. Requests are decoded, recorded and answered from the device state; faults
// can be switched on at any time so the tool's failure paths can be reached on purpose.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "sim/device_state.h"
#include "sim/request_decoder.h"
#include "wire/bytes.h"

class QSocketNotifier;

namespace mxa::sim {

class SerialDevice : public QObject {
    Q_OBJECT
public:
    struct Received {
        qint64 ms = 0;  // since the device was constructed
        wire::Bytes frame;
        bool ok = false;  // false: rejected (bad CRC or markers, cut short, unknown code)
        int baud = 0;     // the line speed the tool's port was set to when it came
    };

    // Read when a request is decoded, so a change applies from the next request on.
    struct Faults {
        bool silent = false;       // answer nothing
        bool corrupt_crc = false;  // both CRC bytes of each reply inverted
        int delay_ms = 0;          // answer this late, without holding up the event loop
        int drop_next = 0;         // leave this many next replies unsent, counting down
    };

    // Quiet time after which a partial request counts as cut short, so the next request is
    // not glued to its remains.
    static constexpr int kGapMs = 100;

    // state must outlive the device.
    explicit SerialDevice(DeviceState& state, QObject* parent = nullptr);
    ~SerialDevice() override;

    // Creates the pseudo-terminal pair. True when it is open (also when it already was).
    bool open(QString* error = nullptr);
    bool isOpen() const { return master_ >= 0; }
    QString slavePath() const { return slave_path_; }

    // Creates linkPath as a symbolic link to the slave, replacing a symbolic link that is
    // there already (never a file of another kind). The destructor removes it.
    bool linkTo(const QString& linkPath, QString* error = nullptr);
    QString linkPath() const { return link_path_; }

    const std::vector<Received>& received() const { return received_; }
    void clearReceived() { received_.clear(); }

    Faults faults;
    // Whether received() keeps frames; a long-running simulator logs through onFrame instead.
    bool record = true;
    // Every received frame, good or rejected, as it is decoded.
    std::function<void(const Received&)> onFrame;
    // Every reply as it is handed to the line (after faults are applied).
    std::function<void(const wire::Bytes&)> onReply;

private:
    void readMaster();
    void handle(const std::vector<RequestDecoder::Frame>& frames);
    void answer(const wire::Bytes& request, int baud);
    int lineBaud() const;
    void send(const wire::Bytes& reply);
    void writePending();
    void removeLink();
    void closeAll();

    DeviceState& state_;
    RequestDecoder decoder_;
    QElapsedTimer clock_;
    QTimer gap_;
    std::vector<Received> received_;
    int master_ = -1;
    // Held open for the device's life: with no slave descriptor open the master reads EIO
    // and polls readable for ever, which would spin the event loop while the tool has its
    // port closed.
    int slave_ = -1;
    QString slave_path_;
    QString link_path_;
    std::unique_ptr<QSocketNotifier> read_notifier_;
    std::unique_ptr<QSocketNotifier> write_notifier_;
    wire::Bytes out_;  // reply bytes the master could not take yet
};

}  // namespace mxa::sim

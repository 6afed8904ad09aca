#include "sim/serial_device.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "sim/serial_replies.h"

namespace mxa::sim {

namespace {

// A line that nobody reads takes a few KiB; replies beyond this are lost, as on a wire.
constexpr size_t kMaxUnsent = 64 * 1024;

QString errnoText(const char* what) { return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno))); }

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

QString readLink(const QByteArray& path) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.constData(), target, sizeof target);
    return n > 0 ? QString::fromLocal8Bit(target, static_cast<qsizetype>(n)) : QString();
}

}  // namespace

SerialDevice::SerialDevice(DeviceState& state, QObject* parent) : QObject(parent), state_(state) {
    clock_.start();
    gap_.setSingleShot(true);
    gap_.setInterval(kGapMs);
    connect(&gap_, &QTimer::timeout, this, [this] { handle(decoder_.flush()); });
}

SerialDevice::~SerialDevice() {
    removeLink();
    closeAll();
}

bool SerialDevice::open(QString* error) {
    if (isOpen()) return true;
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        setError(error, errnoText("openpty"));
        return false;
    }
    char name[PATH_MAX];
    const auto configure = [&] {
        // Raw on the slave, where the line discipline sits: no echo of requests back to
        // the tool, no CR/LF translation or flow control eating bytes of binary frames.
        // The settings belong to the terminal, so they outlive the tool's own opens.
        termios tio{};
        if (::tcgetattr(slave, &tio) != 0) return false;
        ::cfmakeraw(&tio);
        if (::tcsetattr(slave, TCSANOW, &tio) != 0) return false;
        const int flags = ::fcntl(master, F_GETFL);
        return flags >= 0 && ::fcntl(master, F_SETFL, flags | O_NONBLOCK) == 0 &&
               ::fcntl(master, F_SETFD, FD_CLOEXEC) == 0 && ::fcntl(slave, F_SETFD, FD_CLOEXEC) == 0 &&
               ::ptsname_r(master, name, sizeof name) == 0;
    };
    if (!configure()) {
        setError(error, errnoText("pseudo-terminal set-up"));
        ::close(master);
        ::close(slave);
        return false;
    }
    master_ = master;
    slave_ = slave;
    slave_path_ = QString::fromLocal8Bit(name);

    read_notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(read_notifier_.get(), &QSocketNotifier::activated, this, [this] { readMaster(); });
    write_notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Write);
    write_notifier_->setEnabled(false);  // only while replies wait for room
    connect(write_notifier_.get(), &QSocketNotifier::activated, this, [this] { writePending(); });
    return true;
}

bool SerialDevice::linkTo(const QString& linkPath, QString* error) {
    if (!isOpen()) {
        setError(error, QStringLiteral("the pseudo-terminal is not open"));
        return false;
    }
    if (linkPath.isEmpty()) {
        setError(error, QStringLiteral("empty link path"));
        return false;
    }
    const QByteArray path = QFile::encodeName(linkPath);
    struct stat st{};
    if (::lstat(path.constData(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        setError(error, linkPath + QStringLiteral(" exists and is not a symbolic link"));
        return false;
    }
    // A fresh link renamed over the old one: whoever opens the path meanwhile finds a link.
    const QByteArray temp = path + ".tmp" + QByteArray::number(static_cast<qint64>(::getpid()));
    ::unlink(temp.constData());
    if (::symlink(QFile::encodeName(slave_path_).constData(), temp.constData()) != 0) {
        setError(error, errnoText("symlink"));
        return false;
    }
    if (::rename(temp.constData(), path.constData()) != 0) {
        setError(error, errnoText("rename"));
        ::unlink(temp.constData());
        return false;
    }
    if (link_path_ != linkPath) removeLink();
    link_path_ = linkPath;
    return true;
}

void SerialDevice::removeLink() {
    if (link_path_.isEmpty()) return;
    const QByteArray path = QFile::encodeName(link_path_);
    // Another simulator may have taken the path over since; its link stays.
    if (readLink(path) == slave_path_) ::unlink(path.constData());
    link_path_.clear();
}

void SerialDevice::closeAll() {
    gap_.stop();
    read_notifier_.reset();
    write_notifier_.reset();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    master_ = slave_ = -1;
    out_.clear();
}

void SerialDevice::readMaster() {
    uint8_t buf[4096];
    // Bounded: what is left wakes the notifier again.
    for (int i = 0; i < 16; ++i) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            handle(decoder_.feed(wire::ByteView(buf, static_cast<size_t>(n))));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // End of file or EIO cannot come while slave_ is open; should it come anyway, stop
        // listening instead of waking up for it for ever.
        read_notifier_->setEnabled(false);
        break;
    }
    if (decoder_.buffered() > 0)
        gap_.start();
    else
        gap_.stop();
}

void SerialDevice::handle(const std::vector<RequestDecoder::Frame>& frames) {
    for (const RequestDecoder::Frame& f : frames) {
        Received rec{clock_.elapsed(), f.bytes, f.ok, lineBaud()};
        if (onFrame) onFrame(rec);
        const int baud = rec.baud;
        if (record) received_.push_back(std::move(rec));
        if (f.ok) answer(f.bytes, baud);
    }
}

int SerialDevice::lineBaud() const {
    // The pseudo-terminal's master reports the settings the tool gave the slave.
    termios tio{};
    if (master_ < 0 || ::tcgetattr(master_, &tio) != 0) return 0;
    switch (::cfgetospeed(&tio)) {
        case B1200: return 1200;
        case B2400: return 2400;
        case B4800: return 4800;
        case B9600: return 9600;
        case B19200: return 19200;
        case B38400: return 38400;
        case B57600: return 57600;
        case B115200: return 115200;
        default: return 0;
    }
}

void SerialDevice::answer(const wire::Bytes& request, int baud) {
    // An upgrade request at the wrong speed is garbage to the device's UART.
    const UpgradeStep step = serial_upgrade_step(request[2]);
    if (const int need = required_baud(step); need != 0 && baud != need) {
        ++state_.upgrade.wrong_speed;
        return;
    }
    const UpgradeFault::Kind fault = upgrade_fault_for(state_.upgrade, step);
    if (fault == UpgradeFault::Kind::Silent || fault == UpgradeFault::Kind::Refuse) return;
    std::optional<wire::Bytes> reply = serial_reply(state_, request);
    if (!reply || faults.silent) return;
    if (fault == UpgradeFault::Kind::CorruptCrc) {
        (*reply)[reply->size() - 4] ^= 0xFF;
        (*reply)[reply->size() - 3] ^= 0xFF;
    }
    if (fault == UpgradeFault::Kind::Late) {
        QTimer::singleShot(state_.upgrade.fault.late_ms, Qt::PreciseTimer, this, [this, r = std::move(*reply)] { send(r); });
        return;
    }
    if (faults.drop_next > 0) {
        --faults.drop_next;
        return;
    }
    if (faults.corrupt_crc) {
        const size_t n = reply->size();
        (*reply)[n - 4] ^= 0xFF;
        (*reply)[n - 3] ^= 0xFF;
    }
    // Precise: a coarse timer may fire 5 % early, and tests put delays close to the
    // tool's reply waits.
    if (faults.delay_ms > 0)
        QTimer::singleShot(faults.delay_ms, Qt::PreciseTimer, this, [this, r = std::move(*reply)] { send(r); });
    else
        send(*reply);
}

void SerialDevice::send(const wire::Bytes& reply) {
    if (master_ < 0) return;
    if (out_.size() + reply.size() > kMaxUnsent) return;
    if (onReply) onReply(reply);
    out_.insert(out_.end(), reply.begin(), reply.end());
    writePending();
}

void SerialDevice::writePending() {
    size_t done = 0;
    while (done < out_.size()) {
        const ssize_t n = ::write(master_, out_.data() + done, out_.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        done = out_.size();  // the line is gone: nothing will take these bytes
    }
    out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(done));
    write_notifier_->setEnabled(!out_.empty());
}

}  // namespace mxa::sim

// A pseudo-terminal pair for tests of the serial side: the slave is the port the
// program opens, the master is the test's end of the line.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QString>
#include <chrono>
#include <vector>

namespace mxa::test {

class Pty {
public:
    Pty() {
        termios tio{};
        cfmakeraw(&tio);
        char name[128] = {};
        if (openpty(&master_, &keep_slave_, name, &tio, nullptr) == 0) {
            path_ = QString::fromLocal8Bit(name);
            fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pty() {
        close_master();
        if (keep_slave_ >= 0) ::close(keep_slave_);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool ok() const { return master_ >= 0; }
    const QString& path() const { return path_; }

    void write(const std::vector<uint8_t>& bytes) {
        if (master_ >= 0 && !bytes.empty()) (void)::write(master_, bytes.data(), bytes.size());
    }

    // Reads what the program wrote, waiting up to timeout_ms for at least `want` bytes.
    std::vector<uint8_t> read(size_t want, int timeout_ms) {
        std::vector<uint8_t> out;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (out.size() < want) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) break;
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
            uint8_t buf[1024];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            out.insert(out.end(), buf, buf + n);
        }
        return out;
    }

    // The line goes away, as when a USB adapter is pulled.
    void close_master() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    void close_kept_slave() {
        if (keep_slave_ >= 0) ::close(keep_slave_);
        keep_slave_ = -1;
    }

private:
    int master_ = -1;
    int keep_slave_ = -1;
    QString path_;
};

}  // namespace mxa::test

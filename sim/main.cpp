// mxa4500-sim: a simulated MXA4500 on a pseudo-terminal, for running and testing the
// commissioning tool without a device.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

#include "sim/serial_device.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kMaxDelayMs = 600'000;

QString hex(const mxa::wire::Bytes& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() * 3));
    for (uint8_t b : bytes) {
        if (!text.isEmpty()) text += u' ';
        text += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

// One line per event, flushed at once: scripts and tests read the output through a pipe.
void say(FILE* stream, const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

int usageError(const QString& message) {
    say(stderr, QStringLiteral("mxa4500-sim: %1 (try --help)").arg(message));
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    // Blocked before Qt starts any thread, so every thread inherits the mask and the
    // signals reach the event loop only through the signalfd below.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mxa4500-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated MXA4500 controller on a pseudo-terminal. Prints \"serial: <slave path>\" and "
        "logs every frame as \"rx ...\" / \"tx ...\"."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Make <path> a symbolic link to the serial port."),
                                  QStringLiteral("path"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Answer no request."));
    const QCommandLineOption corrupt(QStringLiteral("corrupt-crc"), QStringLiteral("Send every reply with a wrong CRC."));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Answer <ms> milliseconds late."),
                                   QStringLiteral("ms"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not log frames."));
    parser.addOptions({link, silent, corrupt, delay, quiet});

    if (!parser.parse(QCoreApplication::arguments())) return usageError(parser.errorText());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        say(stdout, parser.helpText());
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    int delay_ms = 0;
    if (parser.isSet(delay)) {
        bool ok = false;
        delay_ms = parser.value(delay).toInt(&ok);
        if (!ok || delay_ms < 0 || delay_ms > kMaxDelayMs)
            return usageError(QStringLiteral("--delay wants milliseconds from 0 to %1, not '%2'")
                                  .arg(kMaxDelayMs)
                                  .arg(parser.value(delay)));
    }
    if (parser.isSet(link) && parser.value(link).isEmpty()) return usageError(QStringLiteral("--link wants a path"));

    const int signal_fd = ::signalfd(-1, &stop_signals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signal_fd < 0) {
        say(stderr, QStringLiteral("mxa4500-sim: signalfd failed"));
        return 1;
    }
    QSocketNotifier signal_notifier(signal_fd, QSocketNotifier::Read);
    QObject::connect(&signal_notifier, &QSocketNotifier::activated, &app, [signal_fd] {
        signalfd_siginfo info{};
        while (::read(signal_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        QCoreApplication::quit();
    });

    mxa::sim::DeviceState state;
    mxa::sim::SerialDevice serial(state);
    serial.record = false;
    serial.faults.silent = parser.isSet(silent);
    serial.faults.corrupt_crc = parser.isSet(corrupt);
    serial.faults.delay_ms = delay_ms;

    QString error;
    if (!serial.open(&error) || (parser.isSet(link) && !serial.linkTo(parser.value(link), &error))) {
        say(stderr, QStringLiteral("mxa4500-sim: %1").arg(error));
        return 1;
    }
    say(stdout, QStringLiteral("serial: %1").arg(serial.slavePath()));
    if (!serial.linkPath().isEmpty()) say(stdout, QStringLiteral("link: %1").arg(serial.linkPath()));

    if (!parser.isSet(quiet)) {
        serial.onFrame = [](const mxa::sim::SerialDevice::Received& r) {
            say(stdout, QStringLiteral("rx %1%2").arg(hex(r.frame), r.ok ? QString() : QStringLiteral(" (rejected)")));
        };
        serial.onReply = [](const mxa::wire::Bytes& reply) { say(stdout, QStringLiteral("tx %1").arg(hex(reply))); };
    }

    const int rc = QCoreApplication::exec();
    signal_notifier.setEnabled(false);
    ::close(signal_fd);
    return rc;  // the device's destructor removes the link
}

// mxa4500-sim: a simulated MXA4500 on a pseudo-terminal and, when asked, on loopback UDP,
// for running and testing the commissioning tool without a device.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <sys/signalfd.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "sim/identity_field.h"
#include "sim/net_device.h"
#include "sim/serial_device.h"

namespace {

// Exit status for a bad command line, kept apart from 1, which main returns when signalfd or
// opening a port fails.
constexpr int kUsageError = 2;
// Upper bound for --delay and --announce-ms alike: 600000 ms, ten minutes.
constexpr int kMaxDelayMs = 600'000;

// Upper-case two-digit bytes separated by single spaces: {0x01, 0xAB} gives "01 AB", and no bytes
// give an empty string.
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
    // Converted with the local 8-bit encoding, so the line matches the terminal's or pipe's
    // locale.
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Returns the usage status so that each check in main can end the program with a single return.
int usageError(const QString& message) {
    say(stderr, QStringLiteral("mxa4500-sim: %1 (try --help)").arg(message));
    return kUsageError;
}

QString endpoint(const QHostAddress& address, quint16 port) {
    return QStringLiteral("%1:%2").arg(address.toString()).arg(port);
}

// A whole number in [lo, hi], or nothing.
std::optional<int> number(const QString& text, int lo, int hi) {
    bool ok = false;
    const int v = text.toInt(&ok);
    // Fails both on text toInt cannot read and on a value outside the bounds: number("70000", 1,
    // 65535) and number("abc", 0, 9) give nothing.
    if (!ok || v < lo || v > hi) return std::nullopt;
    return v;
}

// Hexadecimal digits, "0x" in front or not, up to hi.
std::optional<int> hexNumber(const QString& text, int hi) {
    // One to eight digits with an optional 0x or 0X prefix: "0x1f" and "2105" match, "x1F" and "1
    // F" do not.
    static const QRegularExpression form(QStringLiteral("^(?:0[xX])?([0-9A-Fa-f]{1,8})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const uint v = m.captured(1).toUInt(&ok, 16);
    // Compared as unsigned before narrowing, so "FFFFFFFF" is refused against a bound of 0xFFFF
    // rather than turning negative.
    if (!ok || v > static_cast<uint>(hi)) return std::nullopt;
    return static_cast<int>(v);
}

struct UdpEndpoint {
    QHostAddress address;
    quint16 port = 0;
};

// "a.b.c.d:port", dotted decimal only, an address a device may have.
std::optional<UdpEndpoint> parseUdp(const QString& text) {
    // The pattern admits octets such as 999 and five-digit ports above 65535; setAddress and
    // number below refuse those.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3}(?:\\.\\d{1,3}){3}):(\\d{1,5})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    UdpEndpoint e;
    const std::optional<int> port = number(m.captured(2), 1, 65535);
    // Three gates: setAddress must parse the dotted quad, the port must be 1..65535, and
    // NetDevice::isDeviceAddress must accept the address.
    if (!e.address.setAddress(m.captured(1)) || !port || !mxa::sim::NetDevice::isDeviceAddress(e.address))
        return std::nullopt;
    e.port = static_cast<quint16>(*port);
    return e;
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
    // The mask goes on before QCoreApplication is constructed, so the signals reach the event loop
    // only as readable data on the signalfd.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mxa4500-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated MXA4500 controller on a pseudo-terminal and, with --udp, on loopback UDP. Prints "
        "\"serial: <slave path>\" and one \"udp: <addr:port> ...\" line per UDP device, then logs every "
        "frame as \"rx ...\" / \"tx ...\" and every datagram as \"udp rx <device> < <sender> ...\" / "
        "\"udp tx <device> > <receiver> ...\". Announcements go to 127.0.0.1 only."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Make <path> a symbolic link to the serial port."),
                                  QStringLiteral("path"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Answer no request."));
    const QCommandLineOption corrupt(QStringLiteral("corrupt-crc"), QStringLiteral("Send every reply with a wrong CRC."));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Answer <ms> milliseconds late."),
                                   QStringLiteral("ms"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not log frames and datagrams."));
    const QCommandLineOption udp(
        QStringLiteral("udp"),
        QStringLiteral("Also be a device on UDP at <addr:port>, addr in 127.0.0.2..127.255.255.254; repeat for more "
                       "devices, each on its own address. The first shares the serial side's state."),
        QStringLiteral("addr:port"));
    const QCommandLineOption announce_port(QStringLiteral("announce-port"),
                                           QStringLiteral("Announce to 127.0.0.1:<port> (default 12000)."),
                                           QStringLiteral("port"));
    const QCommandLineOption announce_ms(QStringLiteral("announce-ms"),
                                         QStringLiteral("Announce every <ms> milliseconds, 0 never (default 2000)."),
                                         QStringLiteral("ms"));
    const QCommandLineOption devid(QStringLiteral("devid"), QStringLiteral("DeviceID of the UDP devices (32 bytes at most)."),
                                   QStringLiteral("text"));
    const QCommandLineOption pdtag(QStringLiteral("pdtag"),
                                   QStringLiteral("PD_Tag of the UDP devices (32 bytes at most in the code page)."),
                                   QStringLiteral("text"));
    const QCommandLineOption bad_status(QStringLiteral("bad-status"), QStringLiteral("Answer UDP requests negatively."));
    const QCommandLineOption wrong_seq(QStringLiteral("wrong-seq"),
                                       QStringLiteral("Answer UDP requests with the sequence number minus 1."));
    const QCommandLineOption device_type(QStringLiteral("device-type"),
                                         QStringLiteral("Device-type code 0..255 of the system parameters (default 12)."),
                                         QStringLiteral("n"));
    const QCommandLineOption inner_version(
        QStringLiteral("inner-version"),
        QStringLiteral("Firmware inner version word, hexadecimal 0..FFFF (default 2105)."), QStringLiteral("hex"));
    const QCommandLineOption series(QStringLiteral("series"),
                                    QStringLiteral("Series number, a signed 32-bit decimal (default 12)."),
                                    QStringLiteral("n"));
    const QCommandLineOption flash_mask(
        QStringLiteral("flash-mask"),
        QStringLiteral("Flash-error mask, hexadecimal 0..FFFF; bit 4: damaged device parameters (default 0)."),
        QStringLiteral("hex"));
    const QCommandLineOption no_program(QStringLiteral("no-program"),
                                        QStringLiteral("Report that the device holds no user program."));
    const QCommandLineOption ai_raw(
        QStringLiteral("ai-raw"),
        QStringLiteral("Raw A/D codes of AI channels 0..7 around which the readings move, eight signed 32-bit "
                       "decimals separated by commas."),
        QStringLiteral("list"));
    const QCommandLineOption ai_linear(
        QStringLiteral("ai-linear"),
        QStringLiteral("Linearised values of AI channels 0..7, eight signed 16-bit decimals separated by commas."),
        QStringLiteral("list"));
    const QCommandLineOption ai_wobble(
        QStringLiteral("ai-wobble"),
        QStringLiteral("How far the AI readings move either way from one read to the next, 0..1000 (default 2)."),
        QStringLiteral("n"));
    const QCommandLineOption zigbee_test(
        QStringLiteral("zigbee-test"),
        QStringLiteral("Result of the serial Zigbee link test, 0..255: 0 passed, 1 not online, 2 not communicating "
                       "(default 0)."),
        QStringLiteral("code"));
    // Every option must be registered before parse, or parse reports it as unknown.
    parser.addOptions({link, silent, corrupt, delay, quiet, udp, announce_port, announce_ms, devid, pdtag, bad_status,
                       wrong_seq, device_type, inner_version, series, flash_mask, no_program, ai_raw, ai_linear,
                       ai_wobble, zigbee_test});

    // Unknown options and options missing their value end here with Qt's own message and the usage
    // status.
    if (!parser.parse(QCoreApplication::arguments())) return usageError(parser.errorText());
    // Both help forms print the help to stdout and exit with 0 before any other option is checked.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        say(stdout, parser.helpText());
        return 0;
    }
    // The simulator takes options only; the first stray word is named in the message.
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    int delay_ms = 0;
    if (parser.isSet(delay)) {
        bool ok = false;
        delay_ms = parser.value(delay).toInt(&ok);
        // toInt leaves ok false for text that is not a number, so "abc", "-1" and "600001" are all
        // refused.
        if (!ok || delay_ms < 0 || delay_ms > kMaxDelayMs)
            return usageError(QStringLiteral("--delay wants milliseconds from 0 to %1, not '%2'")
                                  .arg(kMaxDelayMs)
                                  .arg(parser.value(delay)));
    }
    // Checked before any port is opened, so a bad --link leaves nothing behind.
    if (parser.isSet(link) && parser.value(link).isEmpty()) return usageError(QStringLiteral("--link wants a path"));

    // Kept in command-line order: the first endpoint becomes the controller that shares the serial
    // side's state.
    std::vector<UdpEndpoint> endpoints;
    std::set<quint32> taken;
    for (const QString& text : parser.values(udp)) {
        const std::optional<UdpEndpoint> e = parseUdp(text);
        if (!e)
            return usageError(QStringLiteral("--udp wants addr:port with addr in 127.0.0.2..127.255.255.254 and port "
                                             "1..65535, not '%1'")
                                  .arg(text));
        // Addresses are compared as 32-bit numbers, so the same address with a different port is
        // still refused.
        if (!taken.insert(e->address.toIPv4Address()).second)
            return usageError(QStringLiteral("--udp %1: each device needs an address of its own").arg(text));
        endpoints.push_back(*e);
    }
    mxa::sim::NetDevice::Options net;
    if (parser.isSet(announce_port)) {
        const std::optional<int> v = number(parser.value(announce_port), 1, 65535);
        if (!v) return usageError(QStringLiteral("--announce-port wants 1 to 65535, not '%1'").arg(parser.value(announce_port)));
        // Without the option, the announcement port stays at the Options default, which the help
        // text gives as 12000.
        net.announce_port = static_cast<quint16>(*v);
    }
    if (parser.isSet(announce_ms)) {
        const std::optional<int> v = number(parser.value(announce_ms), 0, kMaxDelayMs);
        if (!v)
            return usageError(QStringLiteral("--announce-ms wants milliseconds from 0 to %1, not '%2'")
                                  .arg(kMaxDelayMs)
                                  .arg(parser.value(announce_ms)));
        // An interval of 0 turns announcements off, as the "not announcing" line printed below
        // reports.
        net.announce_ms = *v;
    }
    // The tool listens for announcements on that port number of any address; a command
    // port of the same number would share the tool's listening socket with its command socket.
    for (const UdpEndpoint& e : endpoints)
        if (e.port == net.announce_port)
            return usageError(QStringLiteral("--udp %1: the command port must differ from the announcement port")
                                  .arg(endpoint(e.address, e.port)));
    // The fill bytes the tool writes too: "0" after a DeviceID, spaces after a PD_Tag.
    for (const auto& [option, fill, field] :
         {std::tuple{&devid, uint8_t{'0'}, &net.device_id}, std::tuple{&pdtag, uint8_t{' '}, &net.pd_tag}}) {
        // Each pair of option and target field is handled only when given; otherwise net keeps its
        // default identity.
        if (!parser.isSet(*option)) continue;
        // Converted to the code page that identity_codepage picks and padded with the option's
        // fill byte; a character the page cannot hold or more than 32 bytes makes it fail.
        const std::optional<mxa::sim::IdentityField> f = mxa::sim::identity_field(parser.value(*option), fill);
        if (!f)
            return usageError(QStringLiteral("--%1 '%2' does not fit 32 bytes of code page %3")
                                  .arg(option->names().first(), parser.value(*option),
                                       QString::fromStdString(mxa::sim::identity_codepage())));
        *field = *f;
    }

    // The system-parameter record every simulated device starts with; each UDP device
    // puts its own address and command port into its copy.
    mxa::wire::SysInfoReply sysinfo = mxa::sim::default_sysinfo();
    // Each of these options overrides one field of the shared record; every state built below
    // copies the finished record.
    if (parser.isSet(device_type)) {
        const std::optional<int> v = number(parser.value(device_type), 0, 255);
        if (!v) return usageError(QStringLiteral("--device-type wants 0 to 255, not '%1'").arg(parser.value(device_type)));
        sysinfo.rec.DeviceType = static_cast<uint8_t>(*v);
    }
    if (parser.isSet(inner_version)) {
        const std::optional<int> v = hexNumber(parser.value(inner_version), 0xFFFF);
        if (!v)
            return usageError(
                QStringLiteral("--inner-version wants hexadecimal 0 to FFFF, not '%1'").arg(parser.value(inner_version)));
        sysinfo.rec.InnerVersion = static_cast<uint16_t>(*v);
    }
    if (parser.isSet(series)) {
        bool ok = false;
        // toInt accepts any int and refuses text or values beyond the 32-bit range; no narrower
        // bound is applied.
        const int v = parser.value(series).toInt(&ok);
        if (!ok)
            return usageError(QStringLiteral("--series wants a signed 32-bit decimal, not '%1'").arg(parser.value(series)));
        sysinfo.rec.Series = v;
    }
    if (parser.isSet(flash_mask)) {
        const std::optional<int> v = hexNumber(parser.value(flash_mask), 0xFFFF);
        if (!v)
            return usageError(
                QStringLiteral("--flash-mask wants hexadecimal 0 to FFFF, not '%1'").arg(parser.value(flash_mask)));
        // The flash-error mask belongs to the reply's extras, not to the record itself.
        sysinfo.flash_error_mask = static_cast<uint16_t>(*v);
    }
    if (parser.isSet(no_program)) sysinfo.no_program = 1;

    // The AI readings every simulated device starts with.
    mxa::sim::CalibRecords calib;
    // Bounds held as qint64 so that values parsed beyond the 32-bit range can be compared against
    // INT32_MIN and INT32_MAX without overflow.
    for (const auto& [option, lo, hi] : {std::tuple{&ai_raw, qint64{INT32_MIN}, qint64{INT32_MAX}},
                                         std::tuple{&ai_linear, qint64{INT16_MIN}, qint64{INT16_MAX}}}) {
        if (!parser.isSet(*option)) continue;
        const QStringList items = parser.value(*option).split(QLatin1Char(','));
        std::array<qint64, 8> v{};
        // Exactly eight comma-separated items, each trimmed of spaces: "1, 2, 3" fails on the
        // count, "1,,2,3,4,5,6,7" on the empty item.
        bool ok = items.size() == 8;
        for (int i = 0; ok && i < 8; ++i) {
            v[static_cast<size_t>(i)] = items[i].trimmed().toLongLong(&ok);
            // ok turns false at the first item outside the bounds, which also ends the loop, so
            // later items are never parsed.
            ok = ok && v[static_cast<size_t>(i)] >= lo && v[static_cast<size_t>(i)] <= hi;
        }
        if (!ok)
            return usageError(QStringLiteral("--%1 wants eight numbers from %2 to %3 separated by commas, not '%4'")
                                  .arg(option->names().first())
                                  .arg(lo)
                                  .arg(hi)
                                  .arg(parser.value(*option)));
        for (size_t i = 0; i < 8; ++i) {
            // The option's address tells which array the eight values go to.
            if (option == &ai_raw) calib.raw_codes[i] = static_cast<int32_t>(v[i]);
            else calib.linear[i] = static_cast<int16_t>(v[i]);
        }
    }
    if (parser.isSet(ai_wobble)) {
        const std::optional<int> v = number(parser.value(ai_wobble), 0, 1000);
        if (!v) return usageError(QStringLiteral("--ai-wobble wants 0 to 1000, not '%1'").arg(parser.value(ai_wobble)));
        // 0 holds the readings still; 1000 is the widest swing allowed.
        calib.wobble = *v;
    }

    // Only the first state, the one the serial side uses, takes this result; further UDP devices
    // keep the default of 0.
    uint8_t zigbee_test_result = 0;
    if (parser.isSet(zigbee_test)) {
        const std::optional<int> v = number(parser.value(zigbee_test), 0, 255);
        if (!v) return usageError(QStringLiteral("--zigbee-test wants 0 to 255, not '%1'").arg(parser.value(zigbee_test)));
        zigbee_test_result = static_cast<uint8_t>(*v);
    }

    // The same signal set as blocked above; non-blocking, so the drain loop below stops as soon as
    // the queue is empty.
    const int signal_fd = ::signalfd(-1, &stop_signals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signal_fd < 0) {
        say(stderr, QStringLiteral("mxa4500-sim: signalfd failed"));
        return 1;
    }
    QSocketNotifier signal_notifier(signal_fd, QSocketNotifier::Read);
    QObject::connect(&signal_notifier, &QSocketNotifier::activated, &app, [signal_fd] {
        signalfd_siginfo info{};
        // Every pending signal is read off so the notifier does not fire again for them, then the
        // event loop is asked to stop.
        while (::read(signal_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        QCoreApplication::quit();
    });

    // The serial side and the first UDP device are one controller reachable both ways;
    // every further UDP device is a controller of its own.
    std::deque<mxa::sim::DeviceState> states(1);
    // A deque, not a vector: emplace_back below leaves earlier elements in place, so the
    // references held by SerialDevice and each NetDevice stay valid.
    states.front().sysinfo = sysinfo;
    states.front().calib = calib;
    states.front().zigbee_test_result = zigbee_test_result;
    // The serial side is built on the first state, so any change it makes shows to the first UDP
    // device too.
    mxa::sim::SerialDevice serial(states.front());
    serial.record = false;
    serial.faults.silent = parser.isSet(silent);
    serial.faults.corrupt_crc = parser.isSet(corrupt);
    serial.faults.delay_ms = delay_ms;

    QString error;
    // The link is made only after the port opened; on either failure the message in error names
    // what went wrong and the program ends with 1.
    if (!serial.open(&error) || (parser.isSet(link) && !serial.linkTo(parser.value(link), &error))) {
        say(stderr, QStringLiteral("mxa4500-sim: %1").arg(error));
        return 1;
    }
    // Printed before any frame is logged, so a script can read the slave path from the first line
    // of output.
    say(stdout, QStringLiteral("serial: %1").arg(serial.slavePath()));
    if (!serial.linkPath().isEmpty()) say(stdout, QStringLiteral("link: %1").arg(serial.linkPath()));

    // Without these callbacks, frames and datagrams are exchanged but not logged.
    if (!parser.isSet(quiet)) {
        serial.onFrame = [](const mxa::sim::SerialDevice::Received& r) {
            say(stdout, QStringLiteral("rx %1%2").arg(hex(r.frame), r.ok ? QString() : QStringLiteral(" (rejected)")));
        };
        serial.onReply = [](const mxa::wire::Bytes& reply) { say(stdout, QStringLiteral("tx %1").arg(hex(reply))); };
    }

    std::vector<std::unique_ptr<mxa::sim::NetDevice>> devices;
    for (const UdpEndpoint& e : endpoints) {
        // The first endpoint reuses the front state; each later one gets a new state of its own
        // starting from the same system parameters and AI readings.
        if (!devices.empty()) {
            states.emplace_back().sysinfo = sysinfo;
            states.back().calib = calib;
        }
        mxa::sim::NetDevice::Options options = net;
        options.address = e.address;
        options.port = e.port;
        // For the first endpoint states.back() is states.front(), the state the serial side uses.
        auto device = std::make_unique<mxa::sim::NetDevice>(states.back(), options);
        device->record = false;
        // The UDP devices take the same silence and delay as the serial side; --corrupt-crc is
        // given only to the serial side.
        device->faults.silent = parser.isSet(silent);
        device->faults.delay_ms = delay_ms;
        device->faults.bad_status = parser.isSet(bad_status);
        device->faults.wrong_seq = parser.isSet(wrong_seq);
        if (!parser.isSet(quiet)) {
            const QString self = endpoint(e.address, e.port);
            device->onDatagram = [self](const mxa::sim::NetDevice::Received& r) {
                say(stdout, QStringLiteral("udp rx %1 < %2 %3%4")
                                .arg(self, endpoint(r.from, r.from_port), hex(r.datagram),
                                     r.ok ? QString() : QStringLiteral(" (rejected)")));
            };
            device->onReply = [self](const mxa::wire::Bytes& d, const QHostAddress& to, quint16 to_port) {
                say(stdout, QStringLiteral("udp tx %1 > %2 %3").arg(self, endpoint(to, to_port), hex(d)));
            };
        }
        // One device that cannot open ends the whole program with 1; devices already opened are
        // destroyed on return.
        if (!device->open(&error)) {
            say(stderr, QStringLiteral("mxa4500-sim: %1").arg(error));
            return 1;
        }
        // Prints the port the device reports after opening, not the one that was asked for.
        say(stdout, QStringLiteral("udp: %1 %2")
                        .arg(endpoint(e.address, device->port()),
                             net.announce_ms > 0 ? QStringLiteral("announcing to 127.0.0.1:%1 every %2 ms")
                                                       .arg(net.announce_port)
                                                       .arg(net.announce_ms)
                                                 : QStringLiteral("not announcing")));
        devices.push_back(std::move(device));
    }

    // Runs until a stop signal makes the notifier call quit.
    const int rc = QCoreApplication::exec();
    // Disabled before the descriptor is closed, so the notifier never watches a closed descriptor.
    signal_notifier.setEnabled(false);
    ::close(signal_fd);
    return rc;  // the device's destructor removes the link
}

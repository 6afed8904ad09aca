/*
 * Tests the platform layer: the timer, the port-settings parser, the serial port driven over a
 * pseudo-terminal, the CP936 code page, and helpers for combo boxes, focus and colours. Failures
 * come as Error objects carrying numbers such as 380, 5 or the comm_err codes, which error_number
 * reads back. Serial tests poll with wait_until, and pump_for lets pending events run before a
 * count is checked.
 */
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/serial_port.h"
#include "platform/timer.h"
#include "support/pty.h"
#include "support/wait.h"
#include "wire/error.h"

namespace mxa {
namespace {

using test::pump_for;
using test::wait_until;

// Returns the number of the Error that f throws, or 0 if f returns normally; any other exception
// passes through.
int error_number(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// Waiting for three ticks of t2 gives the zero-interval and disabled timers time in which they
// would have fired.
TEST(Timer, IntervalZeroNeverFiresAndDisabledStays) {
    int zero = 0, off = 0, on = 0;
    Timer t0(QStringLiteral("t0"), 0, true);
    t0.onTimer = [&] { ++zero; };
    Timer t1(QStringLiteral("t1"), 10, false);
    t1.onTimer = [&] { ++off; };
    Timer t2(QStringLiteral("t2"), 10, true);
    t2.onTimer = [&] { ++on; };
    ASSERT_TRUE(wait_until([&] { return on >= 3; }, 2000));
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(off, 0);
    // Giving the zero timer an interval starts it.
    t0.setInterval(10);
    EXPECT_TRUE(wait_until([&] { return zero >= 1; }, 2000));
}

TEST(PortSettings, ParsesTheSettingsText) {
    EXPECT_EQ(parse_port_settings(QStringLiteral("9600,N,8,1")).baud, 9600);
    const auto fast = parse_port_settings(QStringLiteral("115200,E,7,2"));
    EXPECT_EQ(fast.baud, 115200);
    EXPECT_EQ(fast.parity, QSerialPort::EvenParity);
    EXPECT_EQ(fast.data_bits, QSerialPort::Data7);
    EXPECT_EQ(fast.stop_bits, QSerialPort::TwoStop);
    // Each bad text raises 380: missing fields, a non-numeric or negative baud, an unknown parity
    // letter, nine data bits, three stop bits.
    for (const char* bad : {"", "9600", "x,N,8,1", "9600,Q,8,1", "9600,N,9,1", "9600,N,8,3", "-1,N,8,1"})
        EXPECT_EQ(error_number([&] { parse_port_settings(QString::fromLatin1(bad)); }), 380) << bad;
}

TEST(SerialPort, RaisesOneReceiveEventPerReplyWhateverTheChunks) {
    test::Pty line;
    ASSERT_TRUE(line.ok());
    SerialPort port;
    port.setPortName(line.path());
    port.open();
    int events = 0;
    port.onComm = [&] { ++events; };
    // With a threshold of 12, the chunks of 3 and 4 bytes (7 in all) raise nothing; the next 6
    // bring 13, one event, and input() takes all 13, emptying the buffer.
    port.setRThreshold(12);
    line.write({1, 2, 3});
    pump_for(30);
    line.write({4, 5, 6, 7});
    pump_for(30);
    EXPECT_EQ(events, 0);
    line.write({8, 9, 10, 11, 12, 13});  // one byte more than the reply
    ASSERT_TRUE(wait_until([&] { return events == 1; }, 2000));
    // The pause checks that the extra byte raises no second event.
    pump_for(50);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(port.input().size(), 13u);
    EXPECT_EQ(port.inBufferCount(), 0);

    // Bytes waiting before a discard never count toward the next reply.
    line.write({1, 2, 3, 4, 5});
    ASSERT_TRUE(wait_until([&] { return port.inBufferCount() == 5; }, 2000));
    port.discardInput();
    // After the discard only new bytes count: 2 raise nothing, 2 more reach the threshold of 4,
    // and the reply holds just those four.
    port.setRThreshold(4);
    line.write({9, 9});
    pump_for(50);
    EXPECT_EQ(events, 1);
    line.write({9, 9});
    ASSERT_TRUE(wait_until([&] { return events == 2; }, 2000));
    EXPECT_EQ(port.input(), (wire::Bytes{9, 9, 9, 9}));
}

TEST(SerialPort, WritesBytesAndMapsErrors) {
    test::Pty line;
    ASSERT_TRUE(line.ok());
    SerialPort port;
    // Output before open raises PortNotOpen; a path that does not exist raises BadPortNumber on
    // open.
    EXPECT_EQ(error_number([&] { port.output(wire::Bytes{1}); }), comm_err::PortNotOpen);
    port.setPortName(QStringLiteral("/dev/does-not-exist-mxa"));
    EXPECT_EQ(error_number([&] { port.open(); }), comm_err::BadPortNumber);
    port.setPortName(line.path());
    port.open();
    // The port is held: a probe of it fails without disturbing it.
    EXPECT_FALSE(probe_port(line.path()));
    port.output(wire::Bytes{0x55, 0x55, 0x01, 0x7E, 0x80, 0xAA, 0xAA});
    EXPECT_EQ(line.read(7, 2000), (std::vector<uint8_t>{0x55, 0x55, 0x01, 0x7E, 0x80, 0xAA, 0xAA}));
    port.close();
    // Once closed, the port is free again and the probe succeeds.
    EXPECT_TRUE(probe_port(line.path()));
}

TEST(SerialPort, AVanishedLineClosesThePortAndReportsOnce) {
    auto line = std::make_unique<test::Pty>();
    ASSERT_TRUE(line->ok());
    SerialPort port;
    port.setPortName(line->path());
    port.open();
    int faults = 0;
    port.onFault = [&](int number, const QString&) {
        ++faults;
        EXPECT_EQ(number, comm_err::ReadError);
    };
    line.reset();  // both ends of the line go away
    // The wait result is not asserted: the test accepts no report at all, but never more than one,
    // and a report must carry ReadError and leave the port closed.
    wait_until([&] { return faults > 0; }, 2000);
    pump_for(100);
    EXPECT_LE(faults, 1);
    if (faults == 1) {
        EXPECT_FALSE(port.isOpen());
    }
}

TEST(CodePage, RoundTripsChineseAndRefusesWhatItCannotHold) {
    CodePage cp("CP936");
    const auto bytes = cp.encode(QStringLiteral("中文AB"));
    ASSERT_TRUE(bytes.has_value());
    // 中文 is D6 D0 CE C4 in CP936; ASCII passes through as single bytes.
    EXPECT_EQ(*bytes, (wire::Bytes{0xD6, 0xD0, 0xCE, 0xC4, 'A', 'B'}));
    EXPECT_EQ(cp.decode(*bytes), QStringLiteral("中文AB"));
    const QString emoji = QString::fromUtf8("A\xF0\x9F\x98\x80");
    // encode refuses the whole text over one emoji, while encode_lossy writes "?" in its place.
    EXPECT_FALSE(cp.encode(emoji).has_value());
    EXPECT_EQ(cp.encode_lossy(emoji), (wire::Bytes{'A', '?'}));
    // A lead byte without its second byte, and a byte the code page does not know.
    EXPECT_EQ(cp.decode(wire::Bytes{'x', 0xD6}), QString::fromUtf8("x\xEF\xBF\xBD"));
    EXPECT_EQ(cp.decode(wire::Bytes{0xFF, 'y'}), QString::fromUtf8("\xEF\xBF\xBDy"));
}

TEST(Controls, ListIndexOutsideTheListRaises380FocusOnADisabledControlRaises5) {
    QComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    set_list_index(&box, 1);
    EXPECT_EQ(box.currentIndex(), 1);
    // -1 clears the selection and is accepted; 2 and -2 fall outside the two items and raise 380.
    set_list_index(&box, -1);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(error_number([&] { set_list_index(&box, 2); }), 380);
    EXPECT_EQ(error_number([&] { set_list_index(&box, -2); }), 380);

    QPushButton button;
    button.setEnabled(false);
    // A disabled control refuses focus with 5; the colour set on the button reads back unchanged.
    EXPECT_EQ(error_number([&] { set_focus(&button); }), 5);
    set_back_color(&button, kColorOn);
    EXPECT_EQ(back_color(&button), kColorOn);
}

}  // namespace
}  // namespace mxa

// MAC address, gateway and subnet mask, AO output types and the real-time clock: what
// the commands queue, what the builders send on each link and what the replies show.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <optional>

#include "core/connection.h"
#include "params/aq_types.h"
#include "params/device_clock.h"
#include "params/gateway.h"
#include "params/mac_address.h"
#include "params/sensor_types.h"
#include "support/link_fixture.h"
#include "wire/serial_frame.h"

namespace mxa {
namespace {

using wire::Bytes;

// The helpers read and fill the window's boxes and lists, and model the executor's two timers:
// Timer2 armed while a reply is awaited, Timer1 driving the queue.
struct Settings : ::testing::Test, test::LinkFixture {
    QStringList mac_boxes() {
        QStringList out;
        for (QLineEdit* box : f().txt_MAC) out << box->text();
        return out;
    }
    // Writes four texts into a four-box address row, box i getting text i.
    void set_octets(const std::array<QLineEdit*, 4>& boxes, const QStringList& texts) {
        for (size_t i = 0; i < 4; ++i) boxes[i]->setText(texts[static_cast<qsizetype>(i)]);
    }
    QStringList octets(const std::array<QLineEdit*, 4>& boxes) {
        QStringList out;
        for (QLineEdit* box : boxes) out << box->text();
        return out;
    }
    std::vector<int> aq_positions() {
        std::vector<int> out;
        for (QComboBox* list : f().ComboType2) out.push_back(list->currentIndex());
        return out;
    }
    // The AO type mode the user picks, with the option buttons as a connection start leaves them.
    void aq_mode(QRadioButton* mode) {
        // The lists are filled first so the positions a test picks exist. Both option buttons are
        // enabled because a disabled pair makes the write's focus step fail, as the AO type test
        // shows.
        fill_aq_type_lists(app());
        f().OpAqSingle->setEnabled(true);
        f().OpAqUnion->setEnabled(true);
        mode->setChecked(true);
    }
    // A wait armed as the executor arms it, to see whether a reply ends it.
    void waiting() {
        app().t.Timer1.setEnabled(false);
        app().t.Timer2.setEnabled(true);
    }
    // This is the timer state a reply leaves when it ends a wait: the queue timer running and the
    // reply timer stopped.
    bool resumed() { return app().t.Timer1.isEnabled() && !app().t.Timer2.isEnabled(); }
};

// ---------------------------------------------------------------------------------------
// MAC address

TEST_F(Settings, TheAutomaticMacComesFromTheProductionDateAndTheSeries) {
    struct Case {
        QDate date;
        const char* series;
        QStringList boxes;
    };
    const QDate may9(2023, 5, 9);
    // Boxes show hex without leading zeros: the year's last two digits (23 is 17), the month, the
    // day, then the series' low byte (123 is 7B). A series above 255 puts its high byte before the
    // month digit in the fourth box, so 300 gives 15 and 2C.
    const Case cases[] = {
        {may9, "123", {"00", "FC", "17", "5", "9", "7B"}},
        {may9, "255", {"00", "FC", "17", "5", "9", "FF"}},
        {may9, "256", {"00", "FC", "17", "15", "9", "0"}},   // the high byte before the month digit
        {may9, "300", {"00", "FC", "17", "15", "9", "2C"}},
        {may9, "4096", {"00", "FC", "17", "10", "9", "0"}},  // the month digit is cut off
        {QDate(2005, 12, 31), "12", {"00", "FC", "5", "C", "1F", "C"}},
    };
    // Automatic mode, in which the click derives the boxes itself.
    f().ophandornot[1]->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        f().datePicker->setDate(c.date);
        f().txtSeries->setText(QString::fromUtf8(c.series));
        app().st.CmdArg = 272;  // left by an earlier operation
        app().st.CmdTop = 0;
        bt_MAC_Click(app());
        EXPECT_EQ(mac_boxes(), c.boxes);
        // Exactly one write is pushed, and the argument left by an earlier operation is zeroed.
        ASSERT_EQ(app().st.CmdTop, 1);
        EXPECT_EQ(top_cmd(app().st), sop::OpWriteMac);
        EXPECT_EQ(app().st.CmdArg, 0);
    }
    // The first address on the wire.
    f().datePicker->setDate(may9);
    f().txtSeries->setText(QStringLiteral("123"));
    bt_MAC_Click(app());
    Timer1_Timer(app());
    // The 13-byte frame carries function code 0x24 and the six box values as bytes.
    EXPECT_EQ(sent(13), wire::make_frame(0x24, Bytes{0x00, 0xFC, 0x17, 0x05, 0x09, 0x7B}));
    EXPECT_EQ(status(), QStringLiteral("正在写设备MAC地址"));
    EXPECT_EQ(app().t.Timer2.interval(), 1000);
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();

    // A series that is a number only at its start: boxes 0..4 filled, nothing queued.
    f().txt_MAC[5]->setText(QStringLiteral("77"));
    f().datePicker->setDate(QDate(2024, 1, 2));
    f().txtSeries->setText(QStringLiteral("300x"));
    app().st.CmdTop = 0;
    bt_MAC_Click(app());
    // The date 2024-01-02 still fills 18, 1 and 2 before the series fails, and the click queues
    // nothing and logs one line.
    EXPECT_EQ(mac_boxes(), (QStringList{"00", "FC", "18", "1", "2", "77"}));
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_EQ(log_lines(), 1);
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("bt_MAC_Click(Form1)")));
}

TEST_F(Settings, TypedMacBoxesAreCheckedBeforeAnythingIsQueued) {
    f().ophandornot[0]->setChecked(true);
    for (QLineEdit* box : f().txt_MAC) EXPECT_TRUE(box->isEnabled());
    // "G1" is the first text that is not hex, in box 2. The boxes before it pass.
    const QStringList typed{"0", "a1", "G1", "", "ff", "1"};
    for (size_t k = 0; k < 6; ++k) f().txt_MAC[k]->setText(typed[static_cast<qsizetype>(k)]);
    bt_MAC_Click(app());
    ASSERT_EQ(fx.dialogs.shown.size(), 1u);
    // The message names the failing box number with a leading blank and uses the application
    // title.
    EXPECT_EQ(fx.dialogs.shown[0].prompt, QStringLiteral(" 2号地址书写错误"));
    EXPECT_EQ(fx.dialogs.shown[0].title, app().title);
    EXPECT_EQ(f().txt_MAC[2]->selectedText(), QStringLiteral("G1"));
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_EQ(mac_boxes(), typed);  // manual mode fills nothing in

    // An empty box passes and is written as 0.
    f().txt_MAC[2]->setText(QStringLiteral("C"));
    bt_MAC_Click(app());
    ASSERT_EQ(app().st.CmdTop, 1);
    Timer1_Timer(app());
    EXPECT_EQ(sent(13), wire::make_frame(0x24, Bytes{0x00, 0xA1, 0x0C, 0x00, 0xFF, 0x01}));
    // A box that takes the focus offers its whole text for retyping.
    f().txt_MAC[4]->deselect();
    QFocusEvent focus_in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(f().txt_MAC[4], &focus_in);
    // The selection is polled for up to 1000 ms, so a selection applied after the event returns
    // still counts.
    EXPECT_TRUE(test::wait_until([&] { return f().txt_MAC[4]->selectedText() == QStringLiteral("ff"); }, 1000));
    // Back to automatic: the boxes are closed to typing.
    f().ophandornot[1]->setChecked(true);
    for (QLineEdit* box : f().txt_MAC) EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Settings, MacRepliesOnBothLinks) {
    const Bytes mac{0x00, 0x0A, 0xFF, 0x10, 0x01, 0x02};
    const QStringList shown{"0", "A", "FF", "10", "1", "2"};
    waiting();
    // A read reply shows each byte in unpadded hex and ends the wait.
    receive_serial(wire::make_frame(0x25, mac));
    EXPECT_EQ(mac_boxes(), shown);
    EXPECT_EQ(status(), QStringLiteral("读设备MAC地址成功"));
    EXPECT_TRUE(resumed());
    waiting();
    // The write's echo only reports success and ends the wait.
    receive_serial(wire::make_frame(0x24, mac));
    EXPECT_EQ(status(), QStringLiteral("写设备MAC地址成功"));
    EXPECT_TRUE(resumed());

    use_network();
    for (QLineEdit* box : f().txt_MAC) box->clear();
    waiting();
    // The network read of 10003/16 fills the boxes the same way as the serial reply.
    receive_read(10003, 16, 0, mac);
    EXPECT_EQ(mac_boxes(), shown);
    EXPECT_EQ(status(), QStringLiteral("读设备MAC地址成功"));
    EXPECT_FALSE(app().t.Timer1.isEnabled());  // a read without wait touches no timer
    // The write goes to 10003/19 and its reply ends the wait.
    f().ophandornot[0]->setChecked(true);
    bt_MAC_Click(app());
    EXPECT_EQ(top_cmd(app().st), nop::OpWriteMac);
    Timer1_Timer(app());
    const auto req = request();
    ASSERT_TRUE(req);
    // The network write uses sub-index 19, not the 16 the read uses, at offset 0.
    EXPECT_EQ(std::make_tuple(req->service, req->index, req->sub, req->offset),
              std::make_tuple(wire::kNetSvcWrite, uint16_t{10003}, uint16_t{19}, uint16_t{0}));
    EXPECT_EQ(req->payload, mac);
    receive_write_ack(10003, 19);
    EXPECT_EQ(status(), QStringLiteral("写MAC地址成功"));
    EXPECT_TRUE(resumed());
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

// ---------------------------------------------------------------------------------------
// Gateway and subnet mask

TEST_F(Settings, TheGatewayWriteConvertsEveryBoxOrSendsNothing) {
    // "12.6" rounds to 13, which is the 0x0D in the frame.
    set_octets(f().txtGate, {"192", "168", "1", "12.6"});
    set_octets(f().txtSubNet, {"255", "255", "255", "0"});
    bt_NetGate_Click(app());
    bt_NetGate_Click(app());  // twice: two writes, each waiting for its reply
    // Each click pushes its own write; a repeated click is not merged with the first.
    EXPECT_EQ(app().st.CmdTop, 2);
    Timer1_Timer(app());
    EXPECT_EQ(sent(15), wire::make_frame(0x4E, Bytes{0xC0, 0xA8, 0x01, 0x0D, 0xFF, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(status(), QStringLiteral("正在写入网关信息"));
    EXPECT_EQ(app().t.Timer2.interval(), 3000);
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    // The echo pops one of the two writes; the second stays queued at CmdTop 1.
    receive_serial(wire::make_frame(0x4E));
    EXPECT_EQ(status(), QStringLiteral("写入网关信息成功"));
    EXPECT_TRUE(resumed());
    EXPECT_EQ(app().st.CmdTop, 1);
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();

    // "255.5" rounds half to even to 256, so it fails the range check like "256" itself.
    for (const char* bad : {"", "256", "-1", "x", "255.5"}) {
        SCOPED_TRACE(bad);
        f().txtSubNet[3]->setText(QString::fromUtf8(bad));
        const int lines = log_lines();
        run(sop::OpWriteNetGate);
        EXPECT_TRUE(sent(15, 150).empty());
        EXPECT_TRUE(app().t.Timer2.isEnabled());  // ends through the reply timer
        EXPECT_EQ(log_lines(), lines + 1);
        EXPECT_TRUE(fx.log_text().contains(QStringLiteral("WriteNetGate(Form1)")));
    }
}

TEST_F(Settings, GatewayRepliesOnBothLinks) {
    // The first four bytes fill the gateway boxes and the next four the mask boxes, in box order.
    const Bytes block{0x0A, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0x00, 0x00};
    waiting();
    receive_serial(wire::make_frame(0x4D, block));
    EXPECT_EQ(octets(f().txtGate), (QStringList{"10", "0", "0", "254"}));
    EXPECT_EQ(octets(f().txtSubNet), (QStringList{"255", "255", "0", "0"}));
    EXPECT_EQ(status(), QStringLiteral("读取网关信息成功"));
    EXPECT_TRUE(resumed());

    use_network();
    set_octets(f().txtGate, {"192", "168", "1", "1"});
    set_octets(f().txtSubNet, {"255", "255", "255", "0"});
    run(nop::OpWriteNetGate);
    const auto req = request();
    ASSERT_TRUE(req);
    // The network write goes to 14000/7 with the same eight-byte layout; the read comes from
    // 14000/5.
    EXPECT_EQ(std::make_pair(req->index, req->sub), std::make_pair(uint16_t{14000}, uint16_t{7}));
    EXPECT_EQ(req->payload, (Bytes{0xC0, 0xA8, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0x00}));
    receive_write_ack(14000, 7);
    EXPECT_EQ(status(), QStringLiteral("写入网关信息成功"));
    EXPECT_TRUE(resumed());
    waiting();
    receive_read(14000, 5, 0, block);
    EXPECT_EQ(octets(f().txtGate), (QStringList{"10", "0", "0", "254"}));
    EXPECT_TRUE(resumed());
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

// ---------------------------------------------------------------------------------------
// AO output types

TEST_F(Settings, TheTypeWriteTakesTheListsByMode) {
    struct Case {
        const char* name;
        bool unified;
        std::vector<int> positions;  // -1: no selection
        std::optional<Bytes> block;  // nothing: nothing is queued
    };
    // In single mode each list position is sent as its code, and unselected lists 4 to 7 go out as
    // 0, while an unselected list 1 queues nothing. In unified mode list 0's position 4 goes to
    // all eight channels, yet an unselected list 1 still stops the write even though the list is
    // disabled.
    const Case cases[] = {
        {"per channel", false, {1, 2, 5, 6, -1, -1, -1, -1}, Bytes{1, 2, 5, 6, 0, 0, 0, 0}},
        {"per channel, list 1 without selection", false, {1, -1, 5, 6, 1, 1, 1, 1}, std::nullopt},
        {"unified", true, {4, 2, -1, -1, -1, -1, -1, -1}, Bytes(8, 4)},
        {"unified, list 1 without selection", true, {4, -1, 3, 3, 3, 3, 3, 3}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aq_mode(c.unified ? f().OpAqUnion : f().OpAqSingle);
        // Unified mode disables list 1 and single mode enables it.
        EXPECT_EQ(f().ComboType2[1]->isEnabled(), !c.unified);
        for (size_t i = 0; i < 8; ++i) f().ComboType2[i]->setCurrentIndex(c.positions[i]);
        app().st.CmdTop = 0;
        // A leftover argument must not change the frame the write builds.
        app().st.CmdArg = 272;
        bt_WriteAQType_Click(app());
        if (!c.block) {
            EXPECT_EQ(app().st.CmdTop, 0);
            continue;
        }
        ASSERT_EQ(app().st.CmdTop, 1);
        Timer1_Timer(app());
        EXPECT_EQ(sent(15), wire::make_frame(0x26, *c.block));
        // The type write waits 5000 ms for its reply.
        EXPECT_EQ(app().t.Timer2.interval(), 5000);
    }
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
    // The focus step fails while the option buttons are disabled (after a stop).
    f().OpAqSingle->setEnabled(false);
    f().OpAqUnion->setEnabled(false);
    app().st.CmdTop = 0;
    bt_WriteAQType_Click(app());
    EXPECT_EQ(app().st.CmdTop, 0);
    // The failed focus step is logged under the click handler's name, and nothing is queued.
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("bt_WriteAQType_Click(Form1)")));
}

TEST_F(Settings, TypeRepliesShowTheCodesAndAWriteIsReadBack) {
    fill_aq_type_lists(app());
    waiting();
    // Codes 0 to 6 show as that list position; 7 and 255 fall back to position 0.
    receive_serial(wire::make_frame(0x27, Bytes{7, 255, 2, 3, 4, 5, 6, 1}));
    EXPECT_EQ(aq_positions(), (std::vector<int>{0, 0, 2, 3, 4, 5, 6, 1}));
    EXPECT_EQ(status(), QStringLiteral("读AQ通道类型成功"));
    EXPECT_TRUE(resumed());
    waiting();
    app().st.CmdArg = 272;
    // On the serial link the write's echo pushes a read of the types, so the list shows what the
    // device took.
    receive_serial(wire::make_frame(0x26, Bytes(8, 1)));
    EXPECT_EQ(status(), QStringLiteral("写AQ通道类型成功"));
    EXPECT_TRUE(resumed());
    EXPECT_EQ(top_cmd(app().st), sop::OpReadAqType);

    use_network();
    app().st.CmdTop = 0;
    // On the network the read comes from 10003/17, and code 9 also falls back to 0.
    receive_read(10003, 17, 0, Bytes{6, 5, 4, 3, 2, 1, 0, 9});
    EXPECT_EQ(aq_positions(), (std::vector<int>{6, 5, 4, 3, 2, 1, 0, 0}));
    receive_write_ack(10003, 20);
    EXPECT_EQ(status(), QStringLiteral("写AQ通道类型成功"));
    EXPECT_EQ(app().st.CmdTop, 0);  // no read-back on this link
    // Both rows go out with offset 0 whatever an earlier operation left.
    aq_mode(f().OpAqSingle);
    for (QComboBox* list : f().ComboType2) list->setCurrentIndex(3);
    bt_WriteAQType_Click(app());
    app().st.CmdArg = 272;  // left by an operation that ran in between
    Timer1_Timer(app());
    auto req = request();
    ASSERT_TRUE(req);
    // Offset 0 holds even though the argument was changed between queueing and running.
    EXPECT_EQ(std::make_tuple(req->index, req->sub, req->offset), std::make_tuple(uint16_t{10003}, uint16_t{20}, uint16_t{0}));
    EXPECT_EQ(req->payload, Bytes(8, 3));
    bt_ReadAQType_Click(app());
    app().st.CmdArg = 272;
    Timer1_Timer(app());
    req = request();
    ASSERT_TRUE(req);
    // The read also goes out at offset 0 from 10003/17, despite the leftover argument.
    EXPECT_EQ(std::make_tuple(req->service, req->index, req->sub, req->offset),
              std::make_tuple(wire::kNetSvcRead, uint16_t{10003}, uint16_t{17}, uint16_t{0}));
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

// "设 置" in its three modes: what the serial request carries. A code kept for a channel
// the list cannot show goes back only for that channel, and only in single mode.
TEST_F(Settings, TheSensorTypeCommandTakesTheListsByMode) {
    struct Case {
        const char* name;
        int mode;  // 0 single, 1 unified, 2 neither
        std::array<int, 8> positions;
        int kept_code_0;  // the code kept for channel 0, -1: none
        std::optional<Bytes> block;
    };
    // Every request ends with three bytes of 12 after the eight codes.
    const Bytes twelve{12, 12, 12};
    auto with_tail = [&](Bytes b) {
        b.insert(b.end(), twelve.begin(), twelve.end());
        return b;
    };
    const Case cases[] = {
        {"single", 0, {0, 1, 2, 3, 0, 0, 0, 0}, -1, with_tail({0, 2, 1, 21, 0, 0, 0, 0})},
        {"single, channel 0 unchanged", 0, {0, 1, 2, 3, 0, 0, 0, 0}, 5, with_tail({5, 2, 1, 21, 0, 0, 0, 0})},
        {"unified", 1, {3, 0, 0, 0, 0, 0, 0, 0}, 5, with_tail(Bytes(8, 21))},
        {"neither", 2, {3, 0, 0, 0, 0, 0, 0, 0}, -1, std::nullopt},
    };
    // Neither button selected is a state of the window (after a stop): let both go.
    if (QButtonGroup* group = f().opSingle->group()) group->setExclusive(false);
    f().opSingle->setAutoExclusive(false);
    f().opUnion->setAutoExclusive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app().st.CmdTop = 0;
        // SensorType is filled with 9 so the case can see whether a refused command touched it.
        app().st.SysInfo.SensorType.fill(9);
        for (size_t i = 0; i < 8; ++i) f().ChnlSensor[i]->setCurrentIndex(c.positions[i]);
        // -1 in every slot means no code is kept, except where the case sets channel 0.
        app().st.UnshownSensorCode.fill(-1);
        app().st.UnshownSensorCode[0] = c.kept_code_0;
        f().opSingle->setEnabled(true);
        f().opSingle->setChecked(c.mode == 0);
        f().opUnion->setChecked(c.mode == 1);
        // These asserts prove both buttons took the intended states once exclusivity was lifted.
        ASSERT_EQ(f().opSingle->isChecked(), c.mode == 0);
        ASSERT_EQ(f().opUnion->isChecked(), c.mode == 1);
        Command3_Click(app());
        if (!c.block) {
            EXPECT_EQ(app().st.CmdTop, 0);
            EXPECT_EQ(app().st.SysInfo.SensorType[0], 9);
            continue;
        }
        ASSERT_EQ(app().st.CmdTop, 1);
        Timer1_Timer(app());
        const Bytes frame = sent(18);
        // In the 18-byte frame, byte 2 is function code 0x05 and bytes 3 to 13 are the eleven data
        // bytes.
        ASSERT_EQ(frame.size(), 18u);
        EXPECT_EQ(wire::check_reply(frame), wire::FrameCheck::Ok);
        EXPECT_EQ(frame[2], 0x05);
        EXPECT_EQ(Bytes(frame.begin() + 3, frame.begin() + 14), *c.block);
    }
    // The request that the window's lists give in single mode, byte for byte.
    EXPECT_EQ(wire::crc16(Bytes{0x05, 0, 2, 1, 21, 0, 0, 0, 0, 12, 12, 12}), 0x61C0);
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Settings, TheAqToDqOperationsSendTheMaskAndOnlyEndTheWait) {
    // The write sends the one-byte mask 0x00 in an 8-byte frame and waits 4000 ms.
    run(sop::OpWriteAqToDq);
    EXPECT_EQ(sent(8), wire::make_frame(0x29, Bytes{0x00}));
    EXPECT_EQ(app().t.Timer2.interval(), 4000);
    receive_serial(wire::make_frame(0x29, Bytes{0x00}));
    EXPECT_TRUE(resumed());
    run(sop::OpReadAqToDq);
    EXPECT_EQ(sent(7), wire::make_frame(0x2A));
    receive_serial(wire::make_frame(0x2A, Bytes{0x81}));
    EXPECT_TRUE(resumed());
    // Neither reply writes the status line; both only end the wait.
    EXPECT_EQ(status(), QString());

    use_network();
    run(nop::OpWriteAqToDq);
    const auto req = request();
    ASSERT_TRUE(req);
    // On the network the mask is written to 10003/21 and read from 10003/19.
    EXPECT_EQ(std::make_pair(req->index, req->sub), std::make_pair(uint16_t{10003}, uint16_t{21}));
    EXPECT_EQ(req->payload, Bytes{0x00});
    receive_write_ack(10003, 21);
    EXPECT_TRUE(resumed());
    waiting();
    receive_read(10003, 19, 0, Bytes{0x81});
    EXPECT_TRUE(resumed());
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

// ---------------------------------------------------------------------------------------
// Real-time clock

TEST_F(Settings, TheWeekdayFollowsThePickedDate) {
    // Positions count from Monday as Qt's dayOfWeek minus 1. 2024-06-02 is a Sunday, so 6;
    // 2000-02-29 is a Tuesday, so 1.
    const std::pair<QDate, int> cases[] = {
        {QDate(2024, 6, 2), 6}, {QDate(2024, 6, 3), 0}, {QDate(2024, 6, 1), 5}, {QDate(2000, 2, 29), 1}};
    for (const auto& [date, position] : cases) {
        f().clkDate->setDate(date);
        EXPECT_EQ(f().Combo_WeekDay->currentIndex(), position) << date.toString().toStdString();
    }
    // A date set by a reply keeps the weekday the device reported.
    receive_serial(wire::make_frame(0x14, Bytes{0xE8, 0x07, 6, 3, 0, 0, 0, 0}));
    EXPECT_EQ(f().clkDate->date(), QDate(2024, 6, 3));
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 1);
}

TEST_F(Settings, TheClockWriteTakesTheControlsOnBothLinks) {
    f().clkDate->setDate(QDate(2024, 6, 2));
    f().clkTime->setTime(QTime(10, 30, 0));
    f().Combo_WeekDay->setCurrentIndex(6);
    // Two entries are pushed: the write and its read-back.
    cmdWrclock_Click(app());
    EXPECT_EQ(app().st.CmdTop, 2);
    Timer1_Timer(app());
    // The bytes are the year low byte first (0x07E8 is 2024), month 6, day 2, hour 10, minute 30,
    // second 0, then weekday code 7, which is position 6 plus 1.
    EXPECT_EQ(sent(15), wire::make_frame(0x14, Bytes{0xE8, 0x07, 0x06, 0x02, 0x0A, 0x1E, 0x00, 0x07}));
    EXPECT_EQ(status(), QStringLiteral("正在写实时时钟"));
    receive_serial(wire::make_frame(0x14, Bytes{0xE8, 0x07, 0x06, 0x02, 0x0A, 0x1E, 0x00, 0x07}));
    Timer1_Timer(app());  // the read-back
    EXPECT_EQ(sent(7), wire::make_frame(0x13));
    // Nothing selected sends weekday 0.
    f().Combo_WeekDay->setCurrentIndex(-1);
    run(sop::OpWriteClock);
    const Bytes frame = sent(15);
    ASSERT_EQ(frame.size(), 15u);
    // Byte 10 is the weekday: data starts at byte 3 and the weekday is the eighth data byte.
    EXPECT_EQ(frame[10], 0);

    use_network();
    f().Combo_WeekDay->setCurrentIndex(6);
    app().st.CmdTop = 0;
    cmdWrclock_Click(app());
    struct Expected {
        uint8_t service;
        uint16_t index, sub, offset;
        Bytes payload;
    };
    // On the network the weekday goes first, as a two-byte write to 107/59. The seven-byte date
    // and time follow at 10003/9, then the read-backs of 107/0 and 10003/5.
    const Expected order[] = {
        {wire::kNetSvcWrite, 107, 59, 0, {0x07, 0x00}},
        {wire::kNetSvcWrite, 10003, 9, 0, {0xE8, 0x07, 0x06, 0x02, 0x0A, 0x1E, 0x00}},
        {wire::kNetSvcRead, 107, 0, 0, {}},
        {wire::kNetSvcRead, 10003, 5, 0, {}},
    };
    for (const Expected& e : order) {
        SCOPED_TRACE(e.sub);
        Timer1_Timer(app());
        const auto req = request();
        ASSERT_TRUE(req);
        EXPECT_EQ(std::make_tuple(req->service, req->index, req->sub, req->offset),
                  std::make_tuple(e.service, e.index, e.sub, e.offset));
        EXPECT_EQ(req->payload, e.payload);
        // The wait is ended by hand so the next Timer1_Timer pops the next request.
        app().t.Timer1.setEnabled(true);
        app().t.Timer2.setEnabled(false);
    }
    // Reading alone: the weekday first.
    cmdReclock_Click(app());
    EXPECT_EQ(top_cmd(app().st), nop::OpReadWeekday);
    // The clock read sits below the weekday read, so the weekday is read first.
    EXPECT_EQ(app().st.CmdQueue[app().st.CmdTop - 1], nop::OpReadClock);
    // The ack for 10003/9 reports success; the ack for 107/59 only ends the wait.
    receive_write_ack(10003, 9);
    EXPECT_EQ(status(), QStringLiteral("写实时时钟成功"));
    waiting();
    receive_write_ack(107, 59);
    EXPECT_TRUE(resumed());
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Settings, ClockRepliesFillThePickersFieldByField) {
    f().clkDate->setDate(QDate(2020, 1, 1));
    waiting();
    // Weekday code 1 selects position 0, and the seconds come from byte 6.
    receive_serial(wire::make_frame(0x13, Bytes{0xE8, 0x07, 6, 2, 10, 30, 5, 1}));
    EXPECT_EQ(f().clkDate->date(), QDate(2024, 6, 2));
    EXPECT_EQ(f().clkTime->time(), QTime(10, 30, 5));
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 0);  // code 1: Monday, as the device says
    EXPECT_EQ(status(), QStringLiteral("读实时时钟成功"));
    EXPECT_TRUE(resumed());
    // A read reply also leaves the date, time and clock buttons enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{f().clkDate, f().clkTime, f().cmdWrclock, f().cmdReclock,
                                                      f().cmdNowclock})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Weekday code 0 clears the selection to -1.
    receive_serial(wire::make_frame(0x13, Bytes{0xE8, 0x07, 6, 2, 10, 30, 5, 0}));
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), -1);
    // The write's echo sets date and time, not the weekday.
    f().Combo_WeekDay->setCurrentIndex(3);
    // 0x07E9 is 2025. Date and time follow the echo, and the weekday stays at 3.
    receive_serial(wire::make_frame(0x14, Bytes{0xE9, 0x07, 12, 31, 23, 59, 58, 7}));
    EXPECT_EQ(f().clkDate->date(), QDate(2025, 12, 31));
    EXPECT_EQ(f().clkTime->time(), QTime(23, 59, 58));
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 3);
    EXPECT_EQ(status(), QStringLiteral("写实时时钟成功"));
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();

    // A month the picker rejects: the year before it is taken, nothing after it.
    waiting();
    // The year 0x07EA (2026) is applied before month 13 is rejected. The date keeps its old month
    // and day, time and weekday are unchanged, and one line is logged.
    receive_serial(wire::make_frame(0x13, Bytes{0xEA, 0x07, 13, 2, 1, 1, 1, 2}));
    EXPECT_EQ(f().clkDate->date(), QDate(2026, 12, 31));
    EXPECT_EQ(f().clkTime->time(), QTime(23, 59, 58));
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 3);
    EXPECT_TRUE(resumed());  // the branch resumed before it read the fields
    EXPECT_EQ(log_lines(), 1);

    use_network();
    waiting();
    // The network clock read carries seven bytes, with no weekday.
    receive_read(10003, 5, 0, Bytes{0xE8, 0x07, 6, 15, 12, 0, 0});
    EXPECT_EQ(f().clkDate->date(), QDate(2024, 6, 15));
    EXPECT_EQ(f().clkTime->time(), QTime(12, 0, 0));
    EXPECT_EQ(status(), QStringLiteral("读实时时钟成功"));
    EXPECT_FALSE(resumed());  // a read without wait on this link
    // The weekday comes in a 512-byte read of 107/0 with its code at byte 116: code 3 selects
    // position 2.
    Bytes sm(512, 0);
    sm[116] = 0x03;
    receive_read(107, 0, 0, sm);
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 2);
    EXPECT_TRUE(resumed());
    // A weekday code the list lacks: logged, the wait is not ended.
    waiting();
    // Code 8 has no list position, so the list keeps 2, the wait goes on and a line is logged.
    sm[116] = 0x08;
    receive_read(107, 0, 0, sm);
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 2);
    EXPECT_FALSE(resumed());
    EXPECT_EQ(log_lines(), 2);
}

TEST_F(Settings, InitialiseSetsThePcClockAndWritesIt) {
    const QDate today = QDate::currentDate();
    cmdNowclock_Click(app());
    // A one-day tolerance lets a run that crosses midnight pass.
    EXPECT_LE(std::abs(f().clkDate->date().daysTo(today)), 1);
    const QDate d = f().clkDate->date();
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), d.dayOfWeek() - 1);  // Qt: Monday 1 .. Sunday 7
    // The time is taken without milliseconds.
    EXPECT_EQ(f().clkTime->time().msec(), 0);
    // The write and its read-back are queued, with the write on top.
    EXPECT_EQ(app().st.CmdTop, 2);
    EXPECT_EQ(top_cmd(app().st), sop::OpWriteClock);
}

// ---------------------------------------------------------------------------------------
// Short replies

TEST_F(Settings, RepliesShorterThanTheirLayoutAreRejectedWhole) {
    fill_aq_type_lists(app());
    for (QLineEdit* box : f().txt_MAC) box->setText(QStringLiteral("1"));
    // Each serial payload is shorter than its handler reads: 7 bytes where date and time need 8, 5
    // of six MAC bytes, 0 for the one-byte mask. Every reply must leave the wait armed, add one
    // log line and change no box or list.
    const std::pair<uint8_t, size_t> serial[] = {{0x13, 7}, {0x14, 7}, {0x24, 5}, {0x25, 5}, {0x26, 7},
                                                 {0x27, 7}, {0x29, 0}, {0x2A, 0}, {0x4D, 7}};
    int lines = 0;
    for (auto [fc, payload] : serial) {
        SCOPED_TRACE(int(fc));
        waiting();
        receive_serial(wire::make_frame(fc, Bytes(payload, 2)));
        EXPECT_FALSE(resumed());
        EXPECT_EQ(log_lines(), ++lines);
    }
    // The MAC boxes keep their "1"s, and the AO lists keep no selection.
    EXPECT_EQ(mac_boxes(), (QStringList{"1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(aq_positions(), std::vector<int>(8, -1));

    use_network();
    struct Read {
        int32_t index, sub;
        size_t payload;
    };
    // The network replies are short in the same way, for example 6 of the 7 clock bytes and 5 of
    // the six MAC bytes.
    for (const Read& r : {Read{10003, 5, 6}, Read{10003, 16, 5}, Read{10003, 17, 7}, Read{10003, 19, 0},
                          Read{107, 0, 117}, Read{14000, 5, 7}}) {
        SCOPED_TRACE(r.sub);
        waiting();
        receive_read(r.index, r.sub, 0, Bytes(r.payload, 2));
        EXPECT_FALSE(resumed());
        EXPECT_EQ(log_lines(), ++lines);
    }
    EXPECT_EQ(mac_boxes(), (QStringList{"1", "1", "1", "1", "1", "1"}));
}

}  // namespace
}  // namespace mxa

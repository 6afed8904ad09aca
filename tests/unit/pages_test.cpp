// The configuration pages against replies handed to the dispatchers and requests read
// back from the line and the socket: opening, closing and reopening a page, what each
// read shows, what each write sends, the writes that send nothing, and replies too
// short for their page.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "support/calib_fixture.h"
#include "support/check_box_click.h"
#include "wire/page_blocks.h"

namespace mxa {
namespace {

using wire::Bytes;

struct Pages : ::testing::Test {
    App& app() { return c.app(); }
    // One tick of the executor with id on top.
    void run(int16_t id) {
        push_cmd(app().st, id);
        Timer1_Timer(app());
    }
    QWidget* page(const char* name) {
        for (QWidget* w : app().f.Form1->findChildren<QWidget*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly))
            if (w->isWindow()) return w;
        return nullptr;
    }
    template <class T>
    T* control(const char* window, const QString& name) {
        QWidget* w = page(window);
        return w ? w->findChild<T*>(name) : nullptr;
    }
    QLineEdit* box(const char* window, const QString& name) { return control<QLineEdit>(window, name); }
    QComboBox* list(const char* window, const QString& name) { return control<QComboBox>(window, name); }
    QCheckBox* check(const char* window, const QString& name) { return control<QCheckBox>(window, name); }
    void close(const char* window) {
        page(window)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A positive network reply to the read or write last sent on index/sub (offset).
    void net_reply(bool write, int32_t index, int32_t sub, wire::ByteView payload, int32_t offset = 0) {
        auto& st = app().st;
        const uint16_t seq = 91;
        (write ? st.NetWriteSeq : st.NetReadSeq) = seq;
        (write ? st.LastWriteRequest : st.LastReadRequest) = {seq, index, sub, offset};
        const Bytes d = wire::make_reply(write ? wire::kNetSvcWrite : wire::kNetSvcRead, true, seq, payload);
        app().trap("wsckR_W_DataArrival(Form1)", [&] { dispatch_net_reply(app(), d); });
    }
    bool waiting() const { return c.fx.app->t.Timer2.isEnabled(); }
    void clear_log() { QFile::remove(c.fx.dir.filePath(QStringLiteral("KVR1500ErrorLog.ini"))); }
    QString status() { return app().f.Text2->text(); }

    test::CalibFixture c;
};

// A control-information block with something in every byte the page cannot show.
Bytes ctrl_block() {
    Bytes b(wire::kCtrlInfoLength, 0);
    for (size_t i = 36; i < 76; ++i) b[i] = static_cast<uint8_t>(i);  // reserved range
    b[0] = 1;
    b[1] = 2;  // not in its list: cb_sm keeps its selection
    b[2] = 0x5A;
    b[3] = 0x33;
    const uint8_t code[10] = {0x0A, 0x1B, 0x00, 0xFF, 0x4E, 0x5F, 0x60, 0x71, 0x82, 0x93};
    std::copy(code, code + 10, b.begin() + 4);
    b[16] = 0x0F;
    b[23] = 0xA0;
    wire::put_i32le(b, 24, -5);
    wire::put_i16le(b, 76, 1024);  // V-area hold segment 0
    wire::put_i16le(b, 78, 512);
    wire::put_u16le(b, 180, 0xFFFF);
    b[182] = 200;
    wire::put_u16le(b, 206, 0x0106);  // auto-negotiated, full duplex, bit 8 the device's own
    b[216] = 0x21;
    b[224] = 0xE5;  // boxes 0 and 2, bits 5-7 the device's own
    wire::put_i16le(b, 240, 7);
    return b;
}

TEST_F(Pages, ControlPageShowsAReadAndWritesBackWhatItCannotShow) {
    c.use_serial();
    click(app().f.bt_Ctrl);
    ASSERT_NE(page("Form_Ctrl"), nullptr);
    EXPECT_TRUE(page("Form_Ctrl")->isVisible());
    EXPECT_EQ(page("Form_Ctrl")->windowTitle(), QStringLiteral("控制信息"));
    Timer1_Timer(app());
    EXPECT_EQ(c.sent_frame(7), wire::make_frame(0x4B, {}));
    EXPECT_EQ(status(), QStringLiteral("正在读取控制参数"));
    EXPECT_EQ(app().t.Timer2.interval(), 10000);

    const Bytes block = ctrl_block();
    c.serial_reply(0x4B, block);
    EXPECT_EQ(status(), QStringLiteral("读取控制参数成功"));
    EXPECT_FALSE(waiting());
    const char* F = "Form_Ctrl";
    EXPECT_EQ(box(F, "txt_fbdCheck")->text(), QStringLiteral("0A1B00FF4E5F60718293"));
    EXPECT_EQ(box(F, "txt_QAQ")->text(), QStringLiteral("0F000000000000A0"));
    EXPECT_EQ(box(F, "txt_fbdCount")->text(), QStringLiteral("-5"));
    EXPECT_EQ(box(F, "txt_resendKeepTime")->text(), QStringLiteral("-1"));
    EXPECT_EQ(box(F, "txt_resendFreshTime")->text(), QStringLiteral("200"));
    EXPECT_EQ(box(F, "txt_VKeepAddr_0")->text(), QStringLiteral("1024"));
    EXPECT_EQ(box(F, "txt_rySlave")->text(), QStringLiteral("7"));
    EXPECT_EQ(list(F, "cb_Run")->currentText(), QStringLiteral("运行"));
    EXPECT_EQ(list(F, "cb_sm")->currentIndex(), 0);  // code 2 is not in the list
    EXPECT_EQ(list(F, "cb_bandWidth")->currentText(), QStringLiteral("自适应"));
    EXPECT_EQ(list(F, "cb_workType")->currentText(), QStringLiteral("全双工"));
    EXPECT_EQ(list(F, "cb_DQAQ")->currentIndex(), 0);
    // Mapping byte 0x21: "AI" of slave 0 and "AQ" of slave 1.
    for (int s = 0; s < 2; ++s)
        for (const char* col : {"ck_ai", "ck_aq", "ck_di", "ck_dq"}) {
            const bool on = (s == 0 && QByteArray(col) == "ck_ai") || (s == 1 && QByteArray(col) == "ck_aq");
            EXPECT_EQ(check(F, QStringLiteral("%1_%2").arg(QLatin1String(col)).arg(s))->isChecked(), on) << col << s;
        }
    EXPECT_TRUE(check(F, "ck_zigbee_0")->isChecked());
    EXPECT_FALSE(check(F, "ck_zigbee_1")->isChecked());
    EXPECT_TRUE(check(F, "ck_zigbee_2")->isChecked());

    // Unchanged, the write sends the block back as it came, but for the list whose code
    // the list lacks; typing into the mask box changes nothing.
    box(F, "txt_QAQ")->setText(QStringLiteral("FFFF"));
    click(control<QPushButton>(F, "bt_writeCtrl"));
    Timer1_Timer(app());
    Bytes expected = block;
    expected[1] = 0;
    EXPECT_EQ(c.sent_frame(249), wire::make_frame(0x4C, expected));
    c.serial_reply(0x4C, {});
    EXPECT_EQ(status(), QStringLiteral("写入控制参数成功"));

    // An edited field changes only its bytes; the duplex list only bit 2 of the mode word.
    box(F, "txt_delayTime")->setText(QStringLiteral(" 12.5 "));
    list(F, "cb_workType")->setCurrentIndex(0);
    check(F, "ck_dq_3")->setChecked(true);
    run(sop::OpWriteCtrl);
    wire::put_i16le(expected, 30, 12);
    wire::put_u16le(expected, 206, 0x0102);
    expected[217] = 0x80;
    EXPECT_EQ(c.sent_frame(249), wire::make_frame(0x4C, expected));
}

TEST_F(Pages, ControlModeWordWithBandwidthThreeLeavesTheList) {
    c.use_network();
    click(app().f.bt_Ctrl);
    Bytes block = ctrl_block();
    wire::put_u16le(block, 206, 0x0003);
    net_reply(false, 11008, 0, block);
    EXPECT_EQ(status(), QStringLiteral("读取控制参数成功"));
    EXPECT_EQ(list("Form_Ctrl", "cb_bandWidth")->currentIndex(), 0);
    EXPECT_EQ(list("Form_Ctrl", "cb_workType")->currentText(), QStringLiteral("半双工"));
    // The network write payload: the 242 bytes behind an 18-byte header.
    run(nop::OpWriteCtrl);
    const auto sent = c.sent_datagram();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->index, 11008);
    EXPECT_EQ(sent->sub, 0);
    ASSERT_EQ(sent->payload.size(), wire::kCtrlInfoLength);
    EXPECT_EQ(wire::get_u16le(sent->payload, 206), 0x0000);
}

// Each page's write with boxes that do not convert: nothing goes out, the status line
// names the page, the error log names the routine, and the executor does not wait.
TEST_F(Pages, AWriteThatDoesNotConvertSendsNothingAndEndsAtOnce) {
    struct Case {
        QPushButton* Form1Controls::*open;
        const char* window;
        int16_t op;
        const char* caption;
        const char* where;
    };
    const Case cases[] = {
        {&Form1Controls::bt_Ctrl, "Form_Ctrl", sop::OpWriteCtrl, "控制信息", "WriteCtrl(Form_Ctrl)"},
        {&Form1Controls::bt_SM, "Form_SM", sop::OpWriteSm, "SM区信息", "WriteSM(Form_SM)"},
        {&Form1Controls::bt_Resend, "Form_Resend", sop::OpWriteResend, "转发配置", "WriteResend(Form_Resend)"},
        {&Form1Controls::bt_Rongyu, "Form_Rongyu", sop::OpWriteRongyu, "冗余信息", "WriteRongyu(Form_Rongyu)"},
        {nullptr, "Form_Resend_Slave", sop::OpWriteResendSlave, "从设备转发映射表",
         "WriteSlave(Form_Resend_Slave)"},
    };
    for (bool serial : {true, false}) {
        serial ? c.use_serial() : c.use_network();
        for (const Case& k : cases) {
            SCOPED_TRACE(k.window);
            // Each case writes its own log line, on either link.
            clear_log();
            // Opened, but its read not answered yet: the boxes are empty.
            if (k.open) click(app().f.*k.open);
            app().st.CmdTop = 0;
            run(k.op);
            EXPECT_TRUE(serial ? c.sent_frame(7, 100).empty() : !c.sent_datagram(100));
            EXPECT_FALSE(waiting());
            EXPECT_TRUE(status().startsWith(QString::fromUtf8(k.caption))) << status().toStdString();
            EXPECT_TRUE(c.fx.log_text().contains(QString::fromUtf8(k.where)));
        }
    }
}

TEST_F(Pages, TheForwardingWriteCarriesTheChosenEntries) {
    c.use_serial();
    click(app().f.bt_Resend);
    const char* F = "Form_Resend";
    // After loading: octets "0" shown, port enabled, no serial-port box, no count.
    EXPECT_FALSE(box(F, "txt_ipS0_0")->isHidden());
    EXPECT_TRUE(box(F, "txt_serialS_0")->isHidden());
    EXPECT_TRUE(box(F, "txt_portS_0")->isEnabled());
    EXPECT_EQ(box(F, "txt_ipD3_19")->text(), QStringLiteral("0"));
    EXPECT_EQ(list(F, "cb_resendCount")->currentIndex(), -1);

    list(F, "cb_resendCount")->setCurrentIndex(0);
    run(sop::OpWriteResend);
    EXPECT_EQ(c.sent_frame(15), wire::make_frame(0x45, Bytes(8, 0)));

    // Source on "串口1": the serial-port box replaces the first octet only.
    list(F, "cb_resendCount")->setCurrentIndex(1);
    list(F, "cb_infS_0")->setCurrentIndex(2);
    EXPECT_TRUE(box(F, "txt_ipS0_0")->isHidden());
    EXPECT_FALSE(box(F, "txt_serialS_0")->isHidden());
    EXPECT_FALSE(box(F, "txt_portS_0")->isEnabled());
    const char* octets[] = {"192", "168", "1", "10"};
    for (int i = 0; i < 4; ++i) box(F, QStringLiteral("txt_ipS%1_0").arg(i))->setText(QLatin1String(octets[i]));
    box(F, "txt_serialS_0")->setText(QStringLiteral("2"));
    box(F, "txt_portD_0")->setText(QStringLiteral("65535"));
    run(sop::OpWriteResend);
    Bytes payload(32, 0);
    payload[0] = 1;
    payload[9] = 2;
    payload[12] = 2;
    payload[13] = 168;
    payload[14] = 1;
    payload[15] = 10;
    payload[28] = 0xFF;
    payload[29] = 0xFF;
    EXPECT_EQ(c.sent_frame(39), wire::make_frame(0x45, payload));

    c.use_network();
    run(nop::OpWriteResend);
    const auto sent = c.sent_datagram();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->sub, 6);
    EXPECT_EQ(sent->payload, payload);

    // A port beyond 16 bits sends nothing.
    box(F, "txt_portD_0")->setText(QStringLiteral("65536"));
    run(nop::OpWriteResend);
    EXPECT_FALSE(c.sent_datagram(100));
}

wire::ResendBlock entries(uint16_t count, uint8_t first_octet) {
    wire::ResendBlock r;
    r.count = count;
    for (uint16_t k = 0; k < count; ++k)
        r.entries[k] = {{1, 0, {first_octet, 0, 0, uint8_t(k)}, uint16_t(40000 + k)}, {2, 1, {3, 0, 0, 0}, 0}};
    return r;
}

TEST_F(Pages, AForwardingReadAppliesItsCountAndStopsAtABadEntry) {
    c.use_network();
    click(app().f.bt_Resend);
    const char* F = "Form_Resend";
    const auto read = [&](const wire::ResendBlock& r) {
        wire::ResendBlock all = r;
        all.count = 20;
        Bytes p = wire::encode_resend(all);
        wire::put_u16le(p, 0, r.count);
        net_reply(false, 14000, 4, p);
    };
    read(entries(8, 10));
    EXPECT_EQ(status(), QStringLiteral("读取转发信息成功"));
    EXPECT_EQ(box(F, "txt_portS_7")->text(), QStringLiteral("40007"));
    EXPECT_EQ(list(F, "cb_infD_7")->currentText(), QStringLiteral("串口0"));
    EXPECT_TRUE(box(F, "txt_ipD0_7")->isHidden());
    EXPECT_EQ(box(F, "txt_serialD_7")->text(), QStringLiteral("3"));

    read(entries(3, 20));
    EXPECT_EQ(list(F, "cb_resendCount")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(box(F, "txt_ipS0_2")->text(), QStringLiteral("20"));
    EXPECT_EQ(box(F, "txt_ipS0_3")->text(), QStringLiteral("10"));  // beyond the count: as before

    // A count of 21 leaves the page as it was.
    Bytes over(488, 0);
    over[0] = 21;
    net_reply(false, 14000, 4, over);
    EXPECT_EQ(list(F, "cb_resendCount")->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(c.fx.log_text().contains(QStringLiteral("OnReadResend(Form_Resend)")));

    // Protocol 7 in the second entry: the count and the first slot change, the rest not.
    wire::ResendBlock bad = entries(5, 30);
    bad.entries[1].src.protocol = 7;
    read(bad);
    EXPECT_EQ(list(F, "cb_resendCount")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(box(F, "txt_ipS0_0")->text(), QStringLiteral("30"));
    EXPECT_EQ(box(F, "txt_ipS0_1")->text(), QStringLiteral("20"));
    EXPECT_FALSE(waiting());
}

TEST_F(Pages, TheSlaveMapRefusesAnAddressBeyondSixteenBits) {
    c.use_serial();
    click(app().f.bt_Resend);
    click(control<QPushButton>("Form_Resend", "bt_resendSlave"));
    ASSERT_NE(page("Form_Resend_Slave"), nullptr);
    EXPECT_TRUE(page("Form_Resend_Slave")->isVisible());
    EXPECT_EQ(top_cmd(app().st), sop::OpReadResendSlave);
    Timer1_Timer(app());
    EXPECT_EQ(c.sent_frame(7), wire::make_frame(0x42, {}));
    EXPECT_EQ(app().t.Timer2.interval(), 3000);
    wire::SlaveMapBlock m;
    m.start[0] = 0xFFFF;
    m.end[15] = 7;
    c.serial_reply(0x42, wire::encode_slave_map(m));
    EXPECT_EQ(status(), QStringLiteral("读取从设备转发参数成功"));
    const char* F = "Form_Resend_Slave";
    EXPECT_EQ(box(F, "txt_start_0")->text(), QStringLiteral("65535"));
    EXPECT_EQ(box(F, "txt_end_15")->text(), QStringLiteral("7"));

    run(sop::OpWriteResendSlave);
    EXPECT_EQ(c.sent_frame(71), wire::make_frame(0x43, wire::encode_slave_map(m)));
    for (const char* bad : {"65536", "-1"}) {
        box(F, "txt_start_0")->setText(QLatin1String(bad));
        run(sop::OpWriteResendSlave);
        EXPECT_TRUE(c.sent_frame(7, 100).empty()) << bad;
    }
}

TEST_F(Pages, RedundancyAreasFlagsAndPorts) {
    c.use_serial();
    click(app().f.bt_Rongyu);
    const char* F = "Form_Rongyu";
    for (int s = 0; s < 16; ++s) {
        box(F, QStringLiteral("txt_maxError_%1").arg(s))->setText(QStringLiteral("0"));
        box(F, QStringLiteral("txt_switchTime_%1").arg(s))->setText(QStringLiteral("0"));
        box(F, QStringLiteral("txt_rongyuAddr_%1").arg(s))->setText(QStringLiteral("0"));
    }
    // Every area unchecked, slave 0: "使能", "COM1", "使能", "COM0", "不使能".
    list(F, "cb_enabled_0")->setCurrentIndex(1);
    list(F, "cb_aliveS_0")->setCurrentIndex(2);
    list(F, "cb_aliveZ_0")->setCurrentIndex(1);
    list(F, "cb_deadS_0")->setCurrentIndex(1);
    box(F, "txt_switchTime_0")->setText(QStringLiteral("-1"));
    run(sop::OpWriteRongyu);
    wire::RongyuBlock r;
    r.mask0 = 0x7FFFFF;
    r.mask1 = 0x7FFF;
    r.slaves[0] = {0x0F, 0x01, 0, -1, 0};
    EXPECT_EQ(c.sent_frame(215), wire::make_frame(0x47, wire::encode_rongyu(r)));

    click(control<QPushButton>(F, "by_selAll"));
    run(sop::OpWriteRongyu);
    r.mask0 = r.mask1 = 0;
    EXPECT_EQ(c.sent_frame(215), wire::make_frame(0x47, wire::encode_rongyu(r)));
    click(control<QPushButton>(F, "bt_selNone"));
    EXPECT_FALSE(check(F, "ch_keepArea1_14")->isChecked());

    // A read: greyed start, only "SMW0~255" kept, slave 1 backup serial on COM1, and a
    // port bit without its enable that the next write clears.
    wire::RongyuBlock in;
    in.start = 2;
    in.mask0 = 0xFFFFFFFE;
    in.slaves[1] = {0x08, 0x11, 1, 2, 3};
    in.slaves[2] = {0x00, 0x01, 0, 0, 0};
    c.serial_reply(0x46, wire::encode_rongyu(in));
    EXPECT_EQ(status(), QStringLiteral("读取冗余信息成功"));
    EXPECT_EQ(check(F, "ck_rongyu")->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(check(F, "ch_keepArea0_0")->isChecked());
    EXPECT_EQ(check(F, "ch_keepArea0_0")->text(), QStringLiteral("SMW0~255"));
    EXPECT_FALSE(check(F, "ch_keepArea0_1")->isChecked());
    EXPECT_TRUE(check(F, "ch_keepArea1_0")->isChecked());
    EXPECT_EQ(list(F, "cb_deadS_1")->currentText(), QStringLiteral("COM1"));
    EXPECT_EQ(list(F, "cb_aliveS_1")->currentText(), QStringLiteral("不使能"));
    EXPECT_EQ(list(F, "cb_aliveS_2")->currentText(), QStringLiteral("不使能"));
    run(sop::OpWriteRongyu);
    const Bytes sent = c.sent_frame(215);
    ASSERT_EQ(sent.size(), 215u);
    const wire::RongyuBlock out = wire::decode_rongyu(wire::frame_payload(sent));
    EXPECT_EQ(out.start, 2);
    // Slave 1's active COM1 bit has no enable: it goes out cleared, as does slave 2's.
    EXPECT_EQ(out.slaves[1], (wire::RongyuSlaveEntry{0x08, 0x10, 1, 2, 3}));
    EXPECT_EQ(out.slaves[2].ports, 0);

    // A switch-over time beyond 16 bits sends nothing; a level the list lacks stops the read.
    box(F, "txt_switchTime_3")->setText(QStringLiteral("40000"));
    run(sop::OpWriteRongyu);
    EXPECT_TRUE(c.sent_frame(7, 100).empty());
    in.level = 4;
    in.slaves[1].address = 99;
    c.serial_reply(0x46, wire::encode_rongyu(in));
    EXPECT_TRUE(c.fx.log_text().contains(QStringLiteral("OnReadRongyu(Form_Rongyu)")));
    EXPECT_EQ(box(F, "txt_rongyuAddr_1")->text(), QStringLiteral("3"));
}

// "冗余启动" as the engineer works it: a click or the space key turns it on or off, never
// to greyed; greyed comes only from a read, and a click from there turns it on.
TEST_F(Pages, TheStartBoxIsGreyedOnlyByARead) {
    c.use_serial();
    click(app().f.bt_Rongyu);
    const char* F = "Form_Rongyu";
    for (int s = 0; s < 16; ++s)
        for (const char* name : {"txt_maxError", "txt_switchTime", "txt_rongyuAddr"})
            box(F, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(s))->setText(QStringLiteral("0"));
    QCheckBox* start = check(F, "ck_rongyu");
    ASSERT_NE(start, nullptr);
    enum class Act { Click, Space, ReadGreyed };
    const std::pair<Act, uint8_t> steps[] = {
        {Act::Click, 1}, {Act::Click, 0}, {Act::Space, 1}, {Act::Space, 0}, {Act::Click, 1},
        {Act::ReadGreyed, 2}, {Act::Click, 1}, {Act::Click, 0}, {Act::ReadGreyed, 2}, {Act::Space, 1},
    };
    wire::RongyuBlock greyed;
    greyed.start = 2;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const auto [act, sent] = steps[i];
        if (act == Act::Click) {
            test::click_check_mark(start);
        } else if (act == Act::Space) {
            QTest::keyClick(start, Qt::Key_Space);
        } else {
            c.serial_reply(0x46, wire::encode_rongyu(greyed));
        }
        run(sop::OpWriteRongyu);
        const Bytes frame = c.sent_frame(215);
        ASSERT_EQ(frame.size(), 215u) << i;
        EXPECT_EQ(int{frame[3]}, int{sent}) << "step " << i;
    }
}

TEST_F(Pages, TheSmAreaOnTheNetwork) {
    c.use_network();
    click(app().f.bt_SM);
    const char* F = "Form_SM";
    EXPECT_EQ(control<QLabel>(F, "lb_sm_0")->text(), QStringLiteral("SMD256"));
    EXPECT_EQ(control<QLabel>(F, "lb_sm_127")->text(), QStringLiteral("SMD510"));
    Timer1_Timer(app());
    const auto read = c.sent_datagram();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->index, 107);
    EXPECT_EQ(read->offset, 256);
    wire::SmBlock sm{};
    sm[0] = -1;
    sm[127] = 123456;
    net_reply(false, 107, 0, wire::encode_sm(sm), 256);
    EXPECT_EQ(status(), QStringLiteral("正在读取SM区信息"));  // no success text on this link
    EXPECT_FALSE(waiting());
    EXPECT_EQ(box(F, "txt_sm_0")->text(), QStringLiteral("-1"));
    EXPECT_EQ(box(F, "txt_sm_127")->text(), QStringLiteral("123456"));

    // The write: a 16-byte header (no reserved word for index 107) and 512 bytes.
    run(nop::OpWriteSm);
    const auto write = c.sent_datagram();
    ASSERT_TRUE(write);
    EXPECT_EQ(write->length, 528);
    EXPECT_EQ(write->index, 107);
    EXPECT_EQ(write->sub, 257);
    ASSERT_EQ(write->payload.size(), 512u);
    EXPECT_EQ(Bytes(write->payload.begin(), write->payload.begin() + 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    net_reply(true, 107, 257, {});
    EXPECT_EQ(status(), QStringLiteral("写SM区信息成功"));
}

TEST_F(Pages, APageOpensReadsClosesAndComesBackFresh) {
    // No link: the button queues nothing, but the page opens.
    QButtonGroup* links = app().f.optComm[0]->group();
    if (links) links->setExclusive(false);
    app().f.optComm[0]->setAutoExclusive(false);
    app().f.optComm[0]->setChecked(false);
    app().f.optComm[1]->setChecked(false);
    app().st.CmdTop = 0;
    click(app().f.bt_SM);
    EXPECT_EQ(app().st.CmdTop, 0);
    ASSERT_NE(page("Form_SM"), nullptr);
    EXPECT_TRUE(page("Form_SM")->isVisible());
    app().f.optComm[0]->setAutoExclusive(true);
    if (links) links->setExclusive(true);

    // Open already: another read, the same window.
    c.use_serial();
    QWidget* first = page("Form_SM");
    app().st.CmdTop = 0;
    click(app().f.bt_SM);
    click(app().f.bt_SM);
    EXPECT_EQ(app().st.CmdTop, 2);
    EXPECT_EQ(page("Form_SM"), first);
    app().st.CmdTop = 0;

    wire::SmBlock sm{};
    sm[5] = 55;
    c.serial_reply(0x49, wire::encode_sm(sm));
    EXPECT_EQ(status(), QStringLiteral("读取SM区数据成功"));
    EXPECT_EQ(box("Form_SM", "txt_sm_5")->text(), QStringLiteral("55"));

    // Closing discards; a reply for the closed page fills a hidden new one, which the
    // next opening shows until its own read replaces it.
    close("Form_SM");
    EXPECT_EQ(page("Form_SM"), nullptr);
    sm[5] = 66;
    c.serial_reply(0x49, wire::encode_sm(sm));
    ASSERT_NE(page("Form_SM"), nullptr);
    EXPECT_FALSE(page("Form_SM")->isVisible());
    EXPECT_EQ(box("Form_SM", "txt_sm_5")->text(), QStringLiteral("66"));
    click(app().f.bt_SM);
    EXPECT_TRUE(page("Form_SM")->isVisible());
    EXPECT_EQ(top_cmd(app().st), sop::OpReadSm);

    // Reopened after a close: defaults again (the forwarding page has no count yet).
    click(app().f.bt_Resend);
    list("Form_Resend", "cb_resendCount")->setCurrentIndex(4);
    close("Form_Resend");
    click(app().f.bt_Resend);
    EXPECT_EQ(list("Form_Resend", "cb_resendCount")->currentIndex(), -1);
}

// A reply too short for its page, or a serial block with a bad CRC, is refused whole:
// nothing shown, and the operation still waits for its time-out. A short datagram's
// error-log line names the read routine.
TEST_F(Pages, AReplyTooShortForItsPageIsRefusedWhole) {
    struct Case {
        const char* window;
        int32_t index, sub, offset;
        size_t length;  // one byte short of what the page reads
        const char* where;
    };
    Bytes resend_head(8, 0);
    resend_head[0] = 2;  // two entries announced
    const Case cases[] = {
        {"Form_Ctrl", 11008, 0, 0, wire::kCtrlInfoLength - 1, "OnReadCtrl(Form_Ctrl)"},
        {"Form_SM", 107, 0, 256, wire::kSmLength - 1, "OnReadSM(Form_SM)"},
        {"Form_Resend", 14000, 4, 0, 8 + 48 - 1, "OnReadResend(Form_Resend)"},
        {"Form_Resend_Slave", 14000, 3, 0, wire::kSlaveMapLength - 1, "OnReadSlave(Form_Resend_Slave)"},
        {"Form_Rongyu", 15000, 0, 0, wire::kRongyuLength - 1, "OnReadRongyu(Form_Rongyu)"},
    };
    // The long serial blocks are CRC-checked like every frame: one bit off, nothing shown.
    c.use_serial();
    for (uint8_t fc : {0x49, 0x44, 0x4B}) {
        const size_t length = fc == 0x49 ? wire::kSmLength : fc == 0x44 ? wire::kResendReadLength : wire::kCtrlInfoLength;
        Bytes frame = wire::make_frame(fc, Bytes(length, 0));
        frame[100] ^= 0x01;
        app().t.Timer2.setEnabled(true);
        app().trap("comm1_OnComm(Form1)", [&] { dispatch_serial_frame(app(), frame); });
        EXPECT_EQ(status(), QStringLiteral("CRC 校验错误")) << int(fc);
        EXPECT_TRUE(waiting());
    }
    EXPECT_EQ(page("Form_SM"), nullptr);
    EXPECT_EQ(page("Form_Resend"), nullptr);
    EXPECT_EQ(page("Form_Ctrl"), nullptr);

    c.use_network();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        app().set_status(QStringLiteral("-"));
        app().t.Timer2.setEnabled(true);
        Bytes p(k.length, 0x11);
        p[0] = 2;
        p[1] = 0;
        net_reply(false, k.index, k.sub, p, k.offset);
        EXPECT_EQ(page(k.window), nullptr);
        EXPECT_EQ(status(), QStringLiteral("-"));
        EXPECT_TRUE(waiting());
        EXPECT_TRUE(c.fx.log_text().contains(QString::fromUtf8(k.where)));
    }
}

}  // namespace
}  // namespace mxa

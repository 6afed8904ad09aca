// The frame "ZigBee参数" and the dialog "Zigbee高级参数配置": the checks of a write and
// their messages, what the builders send on each link, what a read shows, the edit rules
// of the boxes and the dialog's checks and result.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "pages/zigbee_param.h"
#include "pages/zigbee_timing.h"
#include "platform/controls.h"
#include "support/check_box_click.h"
#include "support/link_fixture.h"
#include "support/zigbee_sample.h"
#include "ui/zigbee_advance_param.h"
#include "wire/serial_frame.h"
#include "wire/zigbee_block.h"

namespace mxa {
namespace {

using wire::Bytes;
using wire::ZigbeeParamBlock;

ZigbeeParamBlock sample() { return test::zigbee_sample(); }

struct Zigbee : ::testing::Test, test::LinkFixture {
    // The frame as a first read leaves it.
    void shown(const ZigbeeParamBlock& z) {
        app().st.Zigbee = z;
        ShowZigbeeParam(app());
    }
    // The controls of the sample, typed as a user would leave them over a set that holds
    // the sample's timing values.
    void type_sample() {
        ZigbeeParamBlock timing;
        timing.ZigbeeReadInterval = 50;
        timing.ZigbeeWriteInterval = 100;
        timing.ZigbeeMaxWait = 1000;
        timing.ZigbeeSelfCheckTime = 60000;
        shown(timing);
        f().Text_DNO->setText(QStringLiteral("4464"));
        f().Check1[0]->setChecked(true);
        f().Check1[15]->setChecked(true);
        f().Zigbee_Enable->setChecked(true);
        f().txt_AC[0]->setText(QStringLiteral("1"));
        for (size_t i = 1; i < 8; ++i) f().txt_AC[i]->clear();
        f().txt_EXPAN[7]->setText(QStringLiteral("AB"));
        f().Text_ChainAddr->setText(QStringLiteral("5"));
    }
    std::vector<QString> prompts() {
        std::vector<QString> out;
        for (const auto& s : fx.dialogs.shown) out.push_back(s.prompt);
        return out;
    }
    QStringList boxes(const std::array<QLineEdit*, 8>& b) {
        QStringList out;
        for (QLineEdit* box : b) out << box->text();
        return out;
    }
    void waiting() {
        app().t.Timer1.setEnabled(false);
        app().t.Timer2.setEnabled(true);
    }
    bool resumed() { return app().t.Timer1.isEnabled() && !app().t.Timer2.isEnabled(); }
};

// ---------------------------------------------------------------------------------------
// The write's checks

TEST_F(Zigbee, TheWriteChecksGatherTheirMessagesAndAFailedWriteKeepsTheSet) {
    struct Case {
        const char* what;
        bool enable;
        bool channel;
        QStringList mac, exp;
        const char* message;  // nullptr: the write is queued
    };
    const QStringList zeros{"0", "", "0", "", "", "", "", "00"};
    const QStringList mac{"1", "", "", "", "", "", "", ""};
    const QStringList bad_mac{"1", "", "G1", "", "", "", "", ""};
    const Case cases[] = {
        {"all three", true, false, zeros, zeros, "至少选择一个通信信道\n\rMAC地址不能全为零\n\rEXPANID地址不能全为零"},
        {"channel", true, false, mac, mac, "至少选择一个通信信道\n\r"},
        {"exp zero", true, true, mac, zeros, "EXPANID地址不能全为零"},
        {"mac syntax wins", true, false, bad_mac, zeros, "zigbee参数中的 2号Mac地址书写错误"},
        {"exp syntax", false, false, mac, bad_mac, " 2号EXPANID地址书写错误"},
        {"disabled without channel", false, false, mac, mac, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown(sample());
        fx.dialogs.shown.clear();
        app().st.CmdTop = 0;
        f().Combo_zlogic->setCurrentIndex(2);  // a change the set must not take unless the write goes
        f().Zigbee_Enable->setChecked(c.enable);
        for (QCheckBox* box : f().Check1) box->setChecked(false);
        f().Check1[3]->setChecked(c.channel);
        for (size_t i = 0; i < 8; ++i) {
            f().txt_AC[i]->setText(c.mac[static_cast<qsizetype>(i)]);
            f().txt_EXPAN[i]->setText(c.exp[static_cast<qsizetype>(i)]);
        }
        Cmd_WritezParam_Click(app());
        if (c.message) {
            ASSERT_EQ(prompts(), std::vector<QString>{QString::fromUtf8(c.message)});
            EXPECT_EQ(fx.dialogs.shown[0].title, app().title);
            EXPECT_EQ(fx.dialogs.shown[0].icon, MsgIcon::None);
            EXPECT_EQ(app().st.CmdTop, 0);
            EXPECT_EQ(app().st.Zigbee, sample());
        } else {
            EXPECT_TRUE(prompts().empty());
            ASSERT_EQ(app().st.CmdTop, 1);
            EXPECT_EQ(top_cmd(app().st), sop::OpWriteZigbee);
            EXPECT_EQ(app().st.Zigbee.ZigbeeRole, 2);
            EXPECT_EQ(app().st.Zigbee.ZigbeeChannelMask, 0u);
        }
    }
    // A syntax error puts the focus on its box with the text selected.
    f().txt_AC[2]->setText(QStringLiteral("G1"));
    Cmd_WritezParam_Click(app());
    EXPECT_EQ(fx.form->focusWidget(), f().txt_AC[2]);
    EXPECT_EQ(f().txt_AC[2]->selectedText(), QStringLiteral("G1"));
}

// While the box of a refused write is open the executor runs on: a write queued earlier
// goes out with the set as it was, none of the refused edits in it.
TEST_F(Zigbee, AQueuedWriteSendsTheSetAsItWasWhileTheRefusalIsOpen) {
    shown(sample());
    push_cmd(app().st, sop::OpWriteZigbee);
    f().Combo_zlogic->setCurrentIndex(1);
    f().Text_DNO->setText(QStringLiteral("9"));
    for (QLineEdit* box : f().txt_AC) box->setText(QStringLiteral("0"));
    app().t.Timer1.setInterval(20);
    app().t.Timer1.setEnabled(true);
    fx.dialogs.hold_ms = 400;
    Cmd_WritezParam_Click(app());
    ASSERT_EQ(prompts(), std::vector<QString>{QStringLiteral("MAC地址不能全为零\n\r")});
    EXPECT_EQ(app().st.CmdTop, 0);  // sent behind the box
    EXPECT_EQ(sent(41), wire::make_frame(0x40, wire::encode_zigbee_block(sample())));
    EXPECT_EQ(app().st.Zigbee, sample());
}

// A read reply shown while the chain-address box is open is not overwritten by the
// box's reset.
TEST_F(Zigbee, AReadShownBehindTheChainAddressBoxStays) {
    fx.dialogs.hold_ms = 100;
    QTimer::singleShot(0, [&] { receive_serial(wire::make_frame(0x39, test::kZigbeeSampleBytes)); });
    f().Text_ChainAddr->setText(QStringLiteral("300"));
    ASSERT_EQ(fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(f().Text_ChainAddr->text(), QStringLiteral("5"));
    fx.dialogs.hold_ms = 0;
    f().Text_ChainAddr->setText(QStringLiteral("300"));
    EXPECT_EQ(f().Text_ChainAddr->text(), QStringLiteral("0"));
}

TEST_F(Zigbee, AWriteStopsSilentlyAtAListWithoutChoiceOrAnEmptyDeviceNumber) {
    shown(sample());
    f().Text_DNO->clear();
    Cmd_WritezParam_Click(app());
    f().Text_DNO->setText(QStringLiteral("1"));
    f().Combo_Nettype->setCurrentIndex(-1);
    Cmd_WritezParam_Click(app());
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_EQ(app().st.Zigbee, sample());
    EXPECT_EQ(log_lines(), 2);
    EXPECT_EQ(fx.log_text().count(QStringLiteral("Cmd_WritezParam_Click(Form1)")), 2);
}

// ---------------------------------------------------------------------------------------
// The builder and the replies on both links

TEST_F(Zigbee, TheSerialWriteSendsTheSetWhenItsTurnComes) {
    type_sample();
    Cmd_WritezParam_Click(app());
    ASSERT_EQ(top_cmd(app().st), sop::OpWriteZigbee);
    Timer1_Timer(app());
    EXPECT_EQ(sent(41), wire::make_frame(0x40, wire::encode_zigbee_block(sample())));
    EXPECT_EQ(status(), QStringLiteral("正在写入zigbee配置参数"));
    EXPECT_EQ(app().t.Timer2.interval(), 1000);

    // The reply's content is not read; the wait ends.
    receive_serial(wire::make_frame(0x40, Bytes(34, 0xEE)));
    EXPECT_EQ(status(), QStringLiteral("写入zigbee参数成功"));
    EXPECT_TRUE(resumed());
    EXPECT_EQ(app().st.Zigbee, sample());
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Zigbee, TheNetworkWriteSendsFortyTwoBytes) {
    use_network();
    type_sample();
    Cmd_WritezParam_Click(app());
    ASSERT_EQ(top_cmd(app().st), nop::OpWriteZigbee);
    Timer1_Timer(app());
    const auto req = request();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->service, wire::kNetSvcWrite);
    EXPECT_EQ(std::tuple(req->index, req->sub, req->offset), std::tuple(14000, 1, 0));
    EXPECT_EQ(req->payload, wire::encode_zigbee_net_write(sample()));
    EXPECT_EQ(status(), QStringLiteral("写入以太网zigbee参数"));

    receive_write_ack(14000, 1);
    EXPECT_EQ(status(), QStringLiteral("写入zigbee参数成功"));
    EXPECT_TRUE(resumed());
}

TEST_F(Zigbee, AReadShowsTheSetAndEnablesTheFrame) {
    for (QWidget* w : std::initializer_list<QWidget*>{f().Combo_zlogic, f().Text_DNO, f().txt_AC[0], f().Check1[15],
                                                      f().Cmd_Advance})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(f().Text_ChainAddr->isEnabled());
    ZigbeeParamBlock z = sample();
    z.ZigbeeRole = 2;
    z.ZigbeeNetType = 5;
    z.ZigbeeMac = {0x0A, 0xFF, 0x1F, 0, 1, 2, 3, 4};
    z.ZigbeeChannelMask |= 0x80000401;  // bits outside 11..26 are not shown
    waiting();
    receive_serial(wire::make_frame(0x39, wire::encode_zigbee_block(z)));
    EXPECT_EQ(status(), QStringLiteral("读取zigbee参数成功"));
    EXPECT_TRUE(resumed());
    EXPECT_EQ(app().st.Zigbee, z);
    EXPECT_EQ(f().Combo_zlogic->currentIndex(), 2);
    EXPECT_EQ(f().Combo_Nettype->currentIndex(), 5);
    EXPECT_EQ(f().Text_DNO->text(), QStringLiteral("4464"));
    EXPECT_EQ(boxes(f().txt_AC), (QStringList{"A", "FF", "1F", "0", "1", "2", "3", "4"}));
    EXPECT_EQ(boxes(f().txt_EXPAN), (QStringList{"0", "0", "0", "0", "0", "0", "0", "AB"}));
    EXPECT_TRUE(f().Zigbee_Enable->isChecked());
    for (size_t k = 0; k < 16; ++k) EXPECT_EQ(f().Check1[k]->isChecked(), k == 0 || k == 15) << k;
    EXPECT_EQ(f().Text_ChainAddr->text(), QStringLiteral("5"));
    for (QWidget* w : std::initializer_list<QWidget*>{f().Combo_zlogic, f().Text_DNO, f().txt_AC[0], f().Check1[15],
                                                      f().Zigbee_Enable, f().Cmd_Advance, f().Cmd_TestZigbee})
        EXPECT_TRUE(w->isEnabled());

    // Written back unchanged: 0x0A again, and only the mask bits the boxes show.
    Cmd_WritezParam_Click(app());
    EXPECT_EQ(app().st.Zigbee.ZigbeeMac[0], 0x0A);
    EXPECT_EQ(app().st.Zigbee.ZigbeeChannelMask, 0x04000800u);

    // The same on the network link.
    use_network();
    z.ZigbeeChainAddr = 200;
    waiting();
    receive_read(14000, 1, 0, wire::encode_zigbee_block(z));
    EXPECT_EQ(status(), QStringLiteral("读取zigbee参数成功"));
    EXPECT_TRUE(resumed());
    EXPECT_EQ(f().Text_ChainAddr->text(), QStringLiteral("200"));
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Zigbee, ABlockTheFrameCannotShowStopsAtThatControl) {
    shown(sample());
    ZigbeeParamBlock z = sample();
    z.ZigbeeRole = 3;
    z.ZigbeeDeviceNo = 9;
    receive_serial(wire::make_frame(0x39, wire::encode_zigbee_block(z)));
    EXPECT_EQ(app().st.Zigbee, z);  // the set holds the whole block
    EXPECT_EQ(f().Combo_zlogic->currentIndex(), 0);
    EXPECT_EQ(f().Text_DNO->text(), QStringLiteral("4464"));
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("ShowZigbeeParam(Form1)")));

    // An enable value of 2 shows greyed and goes back as 2; above 2 stops before the channels.
    z = sample();
    z.ZigbeeEnable = 2;
    receive_serial(wire::make_frame(0x39, wire::encode_zigbee_block(z)));
    EXPECT_EQ(f().Zigbee_Enable->checkState(), Qt::PartiallyChecked);
    z.ZigbeeEnable = 3;
    z.ZigbeeChannelMask = 0;
    receive_serial(wire::make_frame(0x39, wire::encode_zigbee_block(z)));
    EXPECT_TRUE(f().Check1[0]->isChecked());
    EXPECT_EQ(log_lines(), 2);
}

// "ZigBee使能" as the engineer works it: greyed comes only from a read of 2; a click or
// the space key turns the box on or off, and from greyed turns it on.
TEST_F(Zigbee, TheEnableBoxIsGreyedOnlyByARead) {
    ZigbeeParamBlock greyed = sample();
    greyed.ZigbeeEnable = 2;
    enum class Act { Click, Space, ReadGreyed };
    const std::pair<Act, uint8_t> steps[] = {
        {Act::ReadGreyed, 2}, {Act::Click, 1}, {Act::Click, 0}, {Act::Click, 1},
        {Act::Space, 0},      {Act::Space, 1}, {Act::ReadGreyed, 2}, {Act::Space, 1},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const auto [act, value] = steps[i];
        if (act == Act::Click) {
            test::click_check_mark(f().Zigbee_Enable);
        } else if (act == Act::Space) {
            QTest::keyClick(f().Zigbee_Enable, Qt::Key_Space);
        } else {
            receive_serial(wire::make_frame(0x39, wire::encode_zigbee_block(greyed)));
        }
        Cmd_WritezParam_Click(app());
        Timer1_Timer(app());
        const Bytes frame = sent(41);
        ASSERT_EQ(frame.size(), 41u) << "step " << i;
        EXPECT_EQ(wire::decode_zigbee_block(wire::frame_payload(frame)).ZigbeeEnable, value) << "step " << i;
        receive_serial(wire::make_frame(0x40, {}));
    }
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Zigbee, AReplyTooShortForTheBlockIsRejectedWhole) {
    shown(sample());
    waiting();
    Bytes cut = wire::encode_zigbee_block(ZigbeeParamBlock{});
    cut.resize(33);
    use_network();
    receive_read(14000, 1, 0, cut);
    EXPECT_EQ(app().st.Zigbee, sample());
    EXPECT_FALSE(resumed());
    EXPECT_NE(status(), QStringLiteral("读取zigbee参数成功"));
    EXPECT_EQ(log_lines(), 1);
}

TEST_F(Zigbee, TheSerialTestShowsTheResultByItsCode) {
    struct Case {
        uint8_t code;
        const char* text;
    };
    const Case cases[] = {{0, "测试zigbee成功"},
                          {1, "测试zigbee失败:  设备未上线"},
                          {2, "测试zigbee失败:  设备不通信"},
                          {7, "测试zigbee失败:  未知错误"},
                          {255, "测试zigbee失败:  未知错误"}};
    for (const Case& c : cases) {
        waiting();
        receive_serial(wire::make_frame(0x41, Bytes{c.code, 0x55}));
        EXPECT_EQ(status(), QString::fromUtf8(c.text)) << int(c.code);
        EXPECT_TRUE(resumed());
    }
    // The request: no payload, 12 s to answer.
    Cmd_TestZigbee_Click(app());
    Timer1_Timer(app());
    EXPECT_EQ(sent(7), wire::make_frame(0x41, Bytes{}));
    EXPECT_EQ(status(), QStringLiteral("正在进行zigbee通信测试"));
    EXPECT_EQ(app().t.Timer2.interval(), 12000);
}

// The write's acknowledgement is not read and the link test reads only its result byte:
// a whole frame that carries that much is the reply as soon as it is on the line, while a
// full-length reply is still taken whole however the line cuts it up.
TEST_F(Zigbee, SerialAcknowledgementsNeedOnlyWhatTheirBranchReads) {
    struct Case {
        const char* what;
        int16_t op;
        Bytes reply;
        size_t first_piece;  // 0: the reply arrives in one piece
        const char* text;
    };
    const Bytes echo = wire::make_frame(0x40, Bytes(34, 0xEE));
    const Case cases[] = {
        {"write, no payload", sop::OpWriteZigbee, wire::make_frame(0x40, {}), 0, "写入zigbee参数成功"},
        {"write, two bytes", sop::OpWriteZigbee, wire::make_frame(0x40, Bytes{0, 0}), 0, "写入zigbee参数成功"},
        {"write, the 41-byte echo", sop::OpWriteZigbee, echo, 0, "写入zigbee参数成功"},
        {"write, the echo in two pieces", sop::OpWriteZigbee, echo, 9, "写入zigbee参数成功"},
        {"test, the result byte alone", sop::OpTestZigbee, wire::make_frame(0x41, Bytes{1}), 0,
         "测试zigbee失败:  设备未上线"},
        {"test, the 9-byte reply", sop::OpTestZigbee, wire::make_frame(0x41, Bytes{2, 0x55}), 0,
         "测试zigbee失败:  设备不通信"},
        {"test, the reply in two pieces", sop::OpTestZigbee, wire::make_frame(0x41, Bytes{0, 0}), 5,
         "测试zigbee成功"},
    };
    const auto send = [&](int16_t op) {
        app().t.Timer1.setEnabled(false);  // no idle poll between the cases
        push_cmd(app().st, op);
        Timer1_Timer(app());
        sent(op == sop::OpWriteZigbee ? 41 : 7);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        send(c.op);
        const auto cut = static_cast<std::ptrdiff_t>(c.first_piece ? c.first_piece : c.reply.size());
        line.write(Bytes(c.reply.begin(), c.reply.begin() + cut));
        if (c.first_piece) {
            // The first piece waits in the port for the rest.
            ASSERT_TRUE(test::wait_until([&] { return app().Comm1.inBufferCount() == cut; }, 2000));
            line.write(Bytes(c.reply.begin() + cut, c.reply.end()));
        }
        EXPECT_TRUE(test::wait_until([&] { return status() == QString::fromUtf8(c.text); }, 2000)) << status().toStdString();
        EXPECT_TRUE(resumed());
    }
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();

    // A test reply without its result byte is not the reply: the port keeps waiting, and
    // the branch handed one refuses it.
    send(sop::OpTestZigbee);
    const Bytes bare = wire::make_frame(0x41, {});
    line.write(bare);
    ASSERT_TRUE(test::wait_until([&] { return app().Comm1.inBufferCount() == 7; }, 2000));
    EXPECT_EQ(status(), QStringLiteral("正在进行zigbee通信测试"));
    receive_serial(bare);
    EXPECT_FALSE(resumed());
    EXPECT_EQ(log_lines(), 1);
}

// The short-frame rule is the request's own: during a Zigbee write a whole frame of
// another function code (a late reply to an earlier request) waits for the full length,
// and the next request, a control-parameter read (0x4B, 249 bytes), has no rule at all.
TEST_F(Zigbee, OnlyAShortFrameOfTheRequestsOwnFunctionCodeIsTakenEarly) {
    const auto send = [&](int16_t op, size_t length) {
        app().t.Timer1.setEnabled(false);  // no idle poll between the steps
        push_cmd(app().st, op);
        Timer1_Timer(app());
        ASSERT_EQ(sent(length).size(), length);
    };
    const auto waits_whole = [&](const Bytes& frame, const char* status_text) {
        line.write(frame);
        ASSERT_TRUE(test::wait_until([&] { return app().Comm1.inBufferCount() == static_cast<qsizetype>(frame.size()); }, 2000));
        test::pump_for(100);
        EXPECT_EQ(app().Comm1.inBufferCount(), static_cast<qsizetype>(frame.size()));
        EXPECT_EQ(status(), QString::fromUtf8(status_text));
        EXPECT_FALSE(resumed());
    };
    send(sop::OpWriteZigbee, 41);
    waits_whole(wire::make_frame(0x41, Bytes{0, 0}), "正在写入zigbee配置参数");
    send(66, 7);
    waits_whole(wire::make_frame(0x4B), "正在读取控制参数");
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Zigbee, TheButtonsQueueByLinkAndTheTestOnlyOnTheSerialLink) {
    Cmd_ReadzParam_Click(app());
    Cmd_TestZigbee_Click(app());
    EXPECT_EQ(std::tuple(app().st.CmdQueue[1], app().st.CmdQueue[2]), std::tuple(sop::OpReadZigbee, sop::OpTestZigbee));
    app().st.CmdTop = 0;
    use_network();
    EXPECT_TRUE(f().Cmd_TestZigbee->isHidden());
    Cmd_TestZigbee_Click(app());
    EXPECT_EQ(app().st.CmdTop, 0);
    Cmd_ReadzParam_Click(app());
    EXPECT_EQ(top_cmd(app().st), nop::OpReadZigbee);
    f().optComm[0]->setChecked(true);
    EXPECT_FALSE(f().Cmd_TestZigbee->isHidden());
}

// ---------------------------------------------------------------------------------------
// Edit rules

TEST_F(Zigbee, TheDeviceNumberBoxKeepsTheLow16BitsOfTheNumberItStartsWith) {
    const std::pair<const char*, const char*> cases[] = {
        {"70000", "4464"}, {"-1", "65535"}, {"12ab", "12"}, {"", ""},         {"abc", "0"},
        {"4464.5", "4464"}, {"4465.5", "4466"}, {"65536", "0"}, {"1e30", "0"}, {"  7", "7"},
    };
    for (const auto& [typed, kept] : cases) {
        f().Text_DNO->setText(QString::fromUtf8(typed));
        EXPECT_EQ(f().Text_DNO->text(), QString::fromUtf8(kept)) << typed;
    }
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Zigbee, TheChainAddressBoxTakesZeroTo255) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"255", "255", false}, {"256", "0", true}, {"", "0", false}, {"-1", "0", true}, {"x", "0", true},
    };
    for (const auto& [typed, kept, message] : cases) {
        fx.dialogs.shown.clear();
        f().Text_ChainAddr->setText(QString::fromUtf8(typed));
        EXPECT_EQ(f().Text_ChainAddr->text(), QString::fromUtf8(kept)) << typed;
        EXPECT_EQ(prompts(), message ? std::vector<QString>{QStringLiteral("输入地址错，请重新输入")}
                                     : std::vector<QString>{})
            << typed;
    }
}

TEST_F(Zigbee, AThirdCharacterTypedInAnAddressBoxMovesTheFocusOn) {
    shown(sample());
    for (size_t i = 0; i < 8; ++i) f().txt_AC[i]->clear();
    set_focus(f().txt_AC[2]);
    QTest::keyClicks(f().txt_AC[2], QStringLiteral("123"));
    EXPECT_EQ(f().txt_AC[2]->text(), QStringLiteral("12"));
    EXPECT_EQ(fx.form->focusWidget(), f().txt_AC[3]);

    set_focus(f().txt_EXPAN[7]);
    f().txt_EXPAN[7]->clear();
    QTest::keyClicks(f().txt_EXPAN[7], QStringLiteral("ABC"));
    EXPECT_EQ(f().txt_EXPAN[7]->text(), QStringLiteral("AB"));
    EXPECT_EQ(fx.form->focusWidget(), f().Cmd_WritezParam);
    EXPECT_EQ(app().st.CmdTop, 0);  // the write button is not pressed
}

// ---------------------------------------------------------------------------------------
// The timing dialog's rules

TEST(ZigbeeTiming, OkReportsOnlyTheFirstFailure) {
    const std::pair<ZigbeeTimingTexts, const char*> cases[] = {
        {{"49", "100", "1", "1"}, "读时间间隔不合法，请重新输入。该值至少为50"},
        {{"10", "10", "0", "0"}, "读时间间隔不合法，请重新输入。该值至少为50"},
        {{"50", "49", "0", "1"}, "写时间间隔不合法，请重新输入。该值至少为50"},
        {{"50", "50", "0", "0"}, "最大等待时间不能为0，请重新输入"},
        {{"50", "50", "1", "0"}, "在线自检时间不能为0，请重新输入"},
        {{"50", "", "1", "1"}, "写时间间隔不合法，请重新输入。该值至少为50"},
        {{"50", "50", "1", "1"}, nullptr},
    };
    for (const auto& [texts, message] : cases) {
        const std::optional<QString> refusal = timing_refusal(texts);
        if (message)
            EXPECT_EQ(refusal, QString::fromUtf8(message)) << texts[0].toStdString() << " " << texts[1].toStdString();
        else
            EXPECT_FALSE(refusal);
    }
}

TEST(ZigbeeTiming, TypingChecksReplaceValuesOutsideTheWordRange) {
    const QString interval_msg = QStringLiteral("该数据不合法，请重新输入。该值至少为50");
    const QString time_msg = QStringLiteral("该数据不合法，请重新输入");
    struct Case {
        int box;
        const char* typed;
        std::optional<QString> message, replacement;
    };
    const Case cases[] = {
        {0, "70000", interval_msg, QStringLiteral("50")},
        {2, "70000", time_msg, QStringLiteral("0")},
        {1, "-1", interval_msg, QStringLiteral("50")},
        {3, "x", time_msg, QStringLiteral("0")},
        {0, "", std::nullopt, QStringLiteral("0")},
        {0, " 80 ", std::nullopt, QStringLiteral("80")},
        {0, "49", std::nullopt, std::nullopt},  // only "确定" enforces the lower limits
        {2, "0", std::nullopt, std::nullopt},
        {1, "", std::nullopt, std::nullopt},
        {3, "65535", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const TimingBoxCheck check = check_timing_box(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(check.message, c.message) << c.box << " " << c.typed;
        EXPECT_EQ(check.replacement, c.replacement) << c.box << " " << c.typed;
    }
}

TEST(ZigbeeTiming, ValuesAreShownAndTakenAsUnsignedWords) {
    ZigbeeParamBlock z;
    z.ZigbeeReadInterval = 40000;
    z.ZigbeeWriteInterval = 65535;
    z.ZigbeeMaxWait = 1;
    z.ZigbeeSelfCheckTime = 0;
    const ZigbeeTimingTexts texts = timing_texts(z);
    EXPECT_EQ(texts, (ZigbeeTimingTexts{"40000", "65535", "1", "0"}));
    const ZigbeeTiming t = timing_values(texts);
    EXPECT_EQ(std::tuple(t.read_interval, t.write_interval, t.max_wait, t.self_check_time),
              std::tuple(uint16_t{40000}, uint16_t{65535}, uint16_t{1}, uint16_t{0}));
}

// The dialog driven as a user drives it: act runs once the dialog is open.
struct ZigbeeDialog : Zigbee {
    QPointer<ZigbeeAdvanceParam> dialog;
    void open_and(std::function<void(ZigbeeAdvanceParam&)> act) {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(test::wait_until([&] { return dialog && dialog->isVisible(); }, 3000));
            acted = true;
            act(*dialog);
        });
        Cmd_Advance_Click(app(), dialog, fx.form.get());
        EXPECT_TRUE(acted);
    }
};

TEST_F(ZigbeeDialog, ConfirmedValuesAreWrittenWithTheFrame) {
    ZigbeeParamBlock z = sample();
    z.ZigbeeReadInterval = 40000;
    shown(z);
    open_and([](ZigbeeAdvanceParam& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zigbee高级参数配置"));
        EXPECT_EQ(d.Text[0]->text(), QStringLiteral("40000"));
        EXPECT_EQ(d.Text[3]->text(), QStringLiteral("60000"));
        d.Text[1]->setText(QStringLiteral("65535"));
        d.Cmd_Ok->click();
    });
    ASSERT_EQ(top_cmd(app().st), sop::OpWriteZigbee) << fx.log_text().toStdString();
    Timer1_Timer(app());
    const Bytes frame = sent(41);
    ASSERT_EQ(frame.size(), 41u);
    EXPECT_EQ(Bytes(frame.begin() + 29, frame.begin() + 33), (Bytes{0x40, 0x9C, 0xFF, 0xFF}));
    EXPECT_TRUE(dialog);  // hidden, not destroyed
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ZigbeeDialog, AFailedOkKeepsTheDialogOpenAndCancelOrCloseSendNothing) {
    shown(sample());
    fx.dialogs.hold_ms = 200;  // the refusal stays open a while, as a real box does
    open_and([this](ZigbeeAdvanceParam& d) {
        d.Text[0]->setText(QStringLiteral("49"));
        d.Cmd_Ok->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(prompts(), std::vector<QString>{QStringLiteral("读时间间隔不合法，请重新输入。该值至少为50")});
        d.Cmd_Cancel->click();
    });
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_EQ(app().st.Zigbee, sample());

    // Confirmed once, so the kept dialog says "1"; closing it with its close box is a cancel.
    open_and([](ZigbeeAdvanceParam& d) { d.Cmd_Ok->click(); });
    app().st.CmdTop = 0;
    open_and([](ZigbeeAdvanceParam& d) {
        d.Text[0]->setText(QStringLiteral("500"));
        d.close();
    });
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_EQ(app().st.Zigbee.ZigbeeReadInterval, 50);
    EXPECT_TRUE(test::wait_until([&] { return dialog.isNull(); }, 1000));
}

// The dialog's values pass its own checks at "确定" and are stored there: a write the frame
// refuses keeps them in the set (the frame's own edits are not taken), and the next write
// that passes sends them.
TEST_F(ZigbeeDialog, ConfirmedValuesOutliveARefusedWriteAndGoWithTheNextOne) {
    shown(sample());
    for (QLineEdit* box : f().txt_AC) box->setText(QStringLiteral("0"));
    const QStringList typed{"300", "1200", "7", "40000"};
    open_and([&typed](ZigbeeAdvanceParam& d) {
        for (size_t i = 0; i < 4; ++i) {
            QLineEdit* box = d.Text[i];
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, typed[static_cast<qsizetype>(i)]);
        }
        QTest::mouseClick(d.Cmd_Ok, Qt::LeftButton);
    });
    EXPECT_EQ(prompts(), std::vector<QString>{QStringLiteral("MAC地址不能全为零\n\r")});
    EXPECT_EQ(app().st.CmdTop, 0);
    ZigbeeParamBlock expected = sample();
    expected.ZigbeeReadInterval = 300;
    expected.ZigbeeWriteInterval = 1200;
    expected.ZigbeeMaxWait = 7;
    expected.ZigbeeSelfCheckTime = 40000;
    EXPECT_EQ(app().st.Zigbee, expected);  // the timing values, and not the zeroed MAC

    // MAC box 0 typed back to "1": the frame's write passes and carries the dialog's values.
    set_focus(f().txt_AC[0]);
    QTest::keyClick(f().txt_AC[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f().txt_AC[0], QStringLiteral("1"));
    QTest::mouseClick(f().Cmd_WritezParam, Qt::LeftButton);
    ASSERT_EQ(top_cmd(app().st), sop::OpWriteZigbee) << fx.log_text().toStdString();
    Timer1_Timer(app());
    const Bytes frame = sent(41);
    EXPECT_EQ(frame, wire::make_frame(0x40, wire::encode_zigbee_block(expected)));
    ASSERT_EQ(frame.size(), 41u);
    EXPECT_EQ(Bytes(frame.begin() + 29, frame.begin() + 37), (Bytes{0x2C, 0x01, 0xB0, 0x04, 0x07, 0x00, 0x40, 0x9C}));
}

}  // namespace
}  // namespace mxa

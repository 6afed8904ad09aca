// The live values: the idle poll on both links and in the editing modes, the live row
// and its average, the AO/DI/DO block and the rejection of short replies.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "calib/ao_scaling.h"
#include "calib/idle_poll.h"
#include "calib/live_values.h"
#include "core/connection.h"
#include "core/executor.h"
#include "platform/controls.h"
#include "support/calib_fixture.h"
#include "wire/calib_blocks.h"

namespace mxa {
namespace {

// Each test gets a fresh window whose serial port is a pseudo-terminal and whose command socket
// talks to a loopback peer; the helpers below run one poll tick and read back what it sent.
struct LiveValues : ::testing::Test {
    App& app() { return c.app(); }
    QString cell(int i) { return app().f.ChnlDis[static_cast<size_t>(i)]->text(); }
    // The array is value-initialised, so channels the list leaves out go out as zero.
    wire::Bytes linear(std::initializer_list<int16_t> v) {
        wire::I16Channels a{};
        std::copy(v.begin(), v.end(), a.begin());
        return wire::encode_i16_channels(a);
    }
    // A tick of the idle poll on the serial link: the function code it sent.
    int poll_fc() {
        // One serial idle-poll tick; byte 2 of the seven-byte request is its function code, and -1
        // means fewer than seven bytes came within the default second.
        ReadData(app());
        const wire::Bytes f = c.sent_frame(7);
        return f.size() == 7 ? f[2] : -1;
    }
    int net_poll_sub() {
        // One network idle-poll tick; the result is the sub-index of the datagram the peer parsed,
        // or -1 when none arrived within a second.
        CircularRead(app());
        const auto r = c.sent_datagram();
        return r ? r->sub : -1;
    }

    test::CalibFixture c;
};

TEST_F(LiveValues, ThePollTakesTurnsOnEachLinkAndReadsRawCodesWhileEditing) {
    auto& st = app().st;
    c.use_serial();
    // Outside editing the serial poll alternates the linearised values (0x09) and the AO/DI/DO
    // block (0x0D), so four ticks give two full rounds.
    EXPECT_EQ((std::vector<int>{poll_fc(), poll_fc(), poll_fc(), poll_fc()}), (std::vector<int>{0x09, 0x0D, 0x09, 0x0D}));
    // Editing begins with the AO/DI/DO read pending: it goes out once, then raw codes only.
    ReadData(app());
    // This fifth tick leaves the AO/DI/DO read as the next turn, which is why editing starts with
    // one 0x0D before settling on raw codes (0x08).
    ASSERT_EQ(c.sent_frame(7)[2], 0x09);
    st.ZFMode = 1;
    EXPECT_EQ((std::vector<int>{poll_fc(), poll_fc(), poll_fc()}), (std::vector<int>{0x0D, 0x08, 0x08}));
    // Editing leaves the phase at 0, so the normal alternation restarts cleanly afterwards.
    EXPECT_EQ(st.PollPhase, 0);
    st.ZFMode = 0;

    // The network poll has its own phase and keeps alternating while editing.
    c.use_network();
    // Mode 2 (full-scale editing) is used here; on this link the poll still alternates raw codes
    // (8) and the block (13) instead of reading raw codes only.
    st.ZFMode = 2;
    EXPECT_EQ((std::vector<int>{net_poll_sub(), net_poll_sub(), net_poll_sub(), net_poll_sub()}),
              (std::vector<int>{8, 13, 8, 13}));
    st.ZFMode = 0;
    // A stale argument must not leak into the poll: the linearised read (9) still goes out with
    // offset 0.
    st.CmdArg = 272;  // left by an earlier operation
    EXPECT_EQ(net_poll_sub(), 9);
    EXPECT_EQ(st.LastReadRequest.offset, 0);
    EXPECT_EQ(net_poll_sub(), 13);
    EXPECT_EQ(st.PollPhase, 0);
    // None of the poll ticks may write to the error log.
    EXPECT_TRUE(c.fx.log_text().isEmpty()) << c.fx.log_text().toStdString();
}

// The average shown is 3000 minus the mean of the eight values, rounded half to even: seven 3000s
// and one 2980 give 20 / 8 = 2.5, shown as 2; any value outside 2000..4000 shows "Error".
TEST_F(LiveValues, TheAverageOfTheLinearisedValues) {
    const struct {
        std::initializer_list<int16_t> values;
        const char* text;
    } cases[] = {
        {{2990, 2990, 2990, 2990, 2990, 2990, 2990, 2990}, "10"},
        {{3000, 3000, 3000, 3000, 3000, 3000, 3000, 2996}, "0"},  // 0.5 goes to 0
        {{3000, 3000, 3000, 3000, 3000, 3000, 3000, 2988}, "2"},  // 1.5 goes to 2
        {{3000, 3000, 3000, 3000, 3000, 3000, 3000, 2980}, "2"},  // 2.5 goes to 2
        {{2996, 2996, 2996, 2996, 2996, 2996, 2996, 2996}, "4"},
        {{3000, 3000, 3000, 3000, 3000, 3000, 3020, 3000}, "-2"},  // -2.5 goes to -2
        {{2000, 4000, 3000, 3000, 3000, 3000, 3000, 3000}, "0"},  // the bounds are accepted
        {{3000, 3000, 1999, 3000, 3000, 3000, 3000, 3000}, "Error"},
        {{3000, 3000, 3000, 3000, 3000, 3000, 3000, 4001}, "Error"},
    };
    c.use_serial();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        // Each reply arrives with Timer2 running and Timer1 stopped, so every case checks afresh
        // that a good reply hands control back to the executor.
        app().t.Timer2.setEnabled(true);
        app().t.Timer1.setEnabled(false);
        c.serial_reply(0x09, linear(k.values));
        EXPECT_EQ(app().f.Text_Average->text(), QString::fromUtf8(k.text));
        EXPECT_EQ(cell(7), QString::number(*(k.values.begin() + 7)));  // all eight shown, also with "Error"
        EXPECT_EQ(app().f.Text2->text(), QStringLiteral("读A/D线性化值成功"));
        EXPECT_TRUE(app().t.Timer1.isEnabled());
        EXPECT_FALSE(app().t.Timer2.isEnabled());
    }
    // The network's linearised values leave the average as it was.
    c.net_reply(false, 9, linear({2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000}));
    EXPECT_EQ(cell(0), QStringLiteral("2000"));
    EXPECT_EQ(app().f.Text_Average->text(), QStringLiteral("Error"));
    EXPECT_EQ(app().f.Text2->text(), QStringLiteral("读A/D线性化值成功"));
}

TEST_F(LiveValues, RawCodesLinearisedValuesAndVoltagesShowInTheLiveRow) {
    // The int16 minimum must survive both the live row and the stored copy.
    c.serial_reply(0x09, linear({0, -32768, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(cell(1), QStringLiteral("-32768"));
    EXPECT_EQ(app().st.TemMeas[1], -32768);
    // The int32 extremes and a value in the last channel check sign, width and channel order of
    // the raw-code block.
    c.serial_reply(0x08, wire::encode_i32_channels({-1, 2147483647, 0, 0, 0, 0, 0, 123456}));
    EXPECT_EQ(app().f.Text2->text(), QStringLiteral("读A/D测量值成功"));
    EXPECT_EQ(cell(0), QStringLiteral("-1"));
    EXPECT_EQ(cell(1), QStringLiteral("2147483647"));
    EXPECT_EQ(app().st.ADMeas[7], 123456);
    // Voltages are shown in their shortest form, without an exponent even for 1234567.
    c.serial_reply(0x0C, wire::encode_f32_channels({3.3f, -0.125f, 1234567.f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(app().f.Text2->text(), QStringLiteral("读电压测量值成功"));
    EXPECT_EQ(cell(0), QStringLiteral("3.3"));
    EXPECT_EQ(cell(1), QStringLiteral("-0.125"));
    EXPECT_EQ(cell(2), QStringLiteral("1234567"));

    // On the network the raw codes (8) and voltages (12) have status texts of their own, unlike
    // the serial ones.
    const std::pair<int32_t, const char*> net[] = {{8, "读A/D转换码值成功"}, {12, "读电压值成功"}};
    c.net_reply(false, net[0].first, wire::encode_i32_channels({7, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(app().f.Text2->text(), QString::fromUtf8(net[0].second));
    EXPECT_EQ(cell(0), QStringLiteral("7"));
    c.net_reply(false, net[1].first, wire::encode_f32_channels({2.5f, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(app().f.Text2->text(), QString::fromUtf8(net[1].second));
    EXPECT_EQ(cell(0), QStringLiteral("2.5"));
    EXPECT_TRUE(c.fx.log_text().isEmpty()) << c.fx.log_text().toStdString();
}

TEST_F(LiveValues, AoReadBackTextsPerOutputType) {
    const struct {
        int type;
        uint16_t raw;
        const char* text;
    } cases[] = {
        {0, 26214, "10"}, {0, 52428, "20"}, {0, 65535, "25"},   {0, 0, "0"},
        {1, 0x8000, "2.5"}, {2, 65535, "10"}, {3, 65535, "10.8"}, {4, 0x7FFF, "5"},
        {5, 0x8000, "-10"}, {5, 0x7FFF, "10"}, {5, 0x0000, "0.0002"}, {6, 0x8000, "-10.8"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << " raw " << k.raw);
        const std::optional<double> v = ao_readback_value(k.type, k.raw);
        ASSERT_TRUE(v);
        EXPECT_EQ(ao_value_text(*v), k.text);
    }
    // Only types 0 to 6 have a conversion; anything else gives no value.
    EXPECT_FALSE(ao_readback_value(-1, 0));
    EXPECT_FALSE(ao_readback_value(7, 0));
    // A tiny negative result is shown as "0", never "-0".
    EXPECT_EQ(ao_value_text(-0.00001), "0");

    // Through the block: each output by its own list's type.
    fill_aq_type_lists(app());
    wire::AoDiDoBlock block;
    for (size_t i = 0; i < 8; ++i) {
        // Output i takes type i % 7, so output 7 wraps to type 0 and repeats output 0's text:
        // 32768 × 25 / 65535 = 12.50019, shown to four decimals as "12.5002".
        app().f.ComboType2[i]->setCurrentIndex(static_cast<int>(i) % 7);
        block.ao_raw[i] = 0x8000;
    }
    c.serial_reply(0x0D, wire::encode_aodido(block));
    const char* expected[] = {"12.5002", "2.5", "5.0001", "5.4001", "-5", "-10", "-10.8", "12.5002"};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(app().f.txtAQ[i]->text(), QString::fromUtf8(expected[i])) << i;
}

TEST_F(LiveValues, TheAoDiDoBlockShowsAddressBatteryInputsAndOutputs) {
    // Refilled lists have no type selected, so output 0 must come out blank, not keep "old".
    fill_aq_type_lists(app());  // lists refilled at a start: no type selected yet
    app().f.ComboType2[1]->setCurrentIndex(1);
    app().f.txtAQ[0]->setText(QStringLiteral("old"));
    wire::AoDiDoBlock block;
    block.ao_raw[1] = 0x8000;
    // Byte fields at 255 check they are read unsigned: a battery value of 255 tenths shows as
    // 25.5.
    block.hard_addr = 255;
    block.battery_tenths = 255;
    // Bit 15 of the DI mask lights only input 15, and bit 0 of the DO mask lights only output 0.
    block.di_mask = 0x8000;
    block.do_mask = 0x0001;
    app().t.Timer2.setEnabled(true);
    c.serial_reply(0x0D, wire::encode_aodido(block));

    const auto& f = app().f;
    EXPECT_EQ(f.txtAQ[0]->text(), QString());  // no type: no value
    EXPECT_EQ(f.txtAQ[1]->text(), QStringLiteral("2.5"));
    EXPECT_EQ(f.txt_HardAddr->text(), QStringLiteral("255"));
    EXPECT_EQ(app().st.SysInfo.HardAddr, 255);
    EXPECT_EQ(f.txtCellPressure->text(), QStringLiteral("25.5"));
    EXPECT_TRUE(f.cmdSetAO->isEnabled());
    for (size_t j = 0; j < 16; ++j) {
        EXPECT_EQ(back_color(f.shpDI[j]), j == 15 ? kColorOn : button_face()) << j;
        EXPECT_EQ(back_color(f.cmdDO[j]), j == 0 ? kColorOn : button_face()) << j;
        EXPECT_EQ(app().st.DIState[j], j == 15 ? 1 : 0);
        EXPECT_EQ(app().st.DOState[j], j == 0 ? 1 : 0);
    }
    EXPECT_EQ(f.Text2->text(), QStringLiteral("读入AO/DI/DO数值"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());  // the executor resumes
    EXPECT_FALSE(app().t.Timer2.isEnabled());

    // Tenths are divided by ten and trailing zeros dropped: 120 shows as "12" and 0 as "0".
    const std::pair<uint8_t, const char*> battery[] = {{36, "3.6"}, {120, "12"}, {0, "0"}};
    for (auto [tenths, text] : battery) {
        block.battery_tenths = tenths;
        // With the DI mask cleared, input 15 must go back to the button face, so the lamps are
        // reset as well as set.
        block.di_mask = 0;
        c.net_reply(false, 13, wire::encode_aodido(block));
        EXPECT_EQ(f.txtCellPressure->text(), QString::fromUtf8(text));
        EXPECT_EQ(back_color(f.shpDI[15]), button_face());
    }
    EXPECT_TRUE(c.fx.log_text().isEmpty()) << c.fx.log_text().toStdString();
}

// The payloads are filled with 0x11 rather than zeros so that a partial decode would visibly
// change a box.
TEST_F(LiveValues, AReplyShorterThanItsBlockChangesNothing) {
    const auto& f = app().f;
    for (int i : {0, 11, 22}) f.ChnlDis[static_cast<size_t>(i)]->setText(QStringLiteral("kept"));
    f.txt_HardAddr->setText(QStringLiteral("kept"));
    f.prjTxt[0]->setText(QStringLiteral("kept"));
    f.txt_AIUp[0]->setText(QStringLiteral("kept"));
    const struct {
        uint8_t fc;
        size_t payload;
        QLineEdit* box;
    } serial[] = {
        {0x02, 43, f.ChnlDis[11]}, {0x03, 43, f.ChnlDis[22]}, {0x08, 43, f.ChnlDis[0]}, {0x09, 21, f.ChnlDis[0]},
        {0x0C, 31, f.ChnlDis[0]},  {0x0D, 23, f.txt_HardAddr}, {0x12, 21, f.prjTxt[0]}, {0x32, 32, f.txt_AIUp[0]},
    };
    int lines = 0;
    for (const auto& k : serial) {
        SCOPED_TRACE(testing::Message() << "fc " << int(k.fc));
        app().t.Timer2.setEnabled(true);
        app().t.Timer1.setEnabled(false);
        // Each rejected reply must add exactly one log line and leave its target box as it was.
        c.serial_reply(k.fc, wire::Bytes(k.payload, 0x11));
        EXPECT_EQ(k.box->text(), QStringLiteral("kept"));
        EXPECT_EQ(c.fx.log_text().count(QLatin1Char('\n')), ++lines);
        // The poll's replies do not resume the executor then: its wait runs out.
        if (k.fc == 0x08 || k.fc == 0x09 || k.fc == 0x0D) {
            EXPECT_FALSE(app().t.Timer1.isEnabled());
        }
    }
    const struct {
        int32_t sub;
        size_t payload;
        QLineEdit* box;
        const char* where;
    } net[] = {
        {2, 31, f.ChnlDis[11], "DistributeZero(Form1)"},     {3, 31, f.ChnlDis[22], "DistributeFull(Form1)"},
        {4, 15, f.prjTxt[0], "DistriPrj(Form1)"},            {8, 31, f.ChnlDis[0], "DistributeADMeas(Form1)"},
        {9, 15, f.ChnlDis[0], "DistributeTemMeas(Form1)"},   {12, 31, f.ChnlDis[0], "DistributeVoltMeas(Form1)"},
        {13, 23, f.txt_HardAddr, "wsckR_W_DataArrival(Form1)"}, {20, 32, f.txt_AIUp[0], "DistributeAIWarning(Form1)"},
    };
    // On the network the last log line must also name the handler that refused the reply.
    for (const auto& k : net) {
        SCOPED_TRACE(testing::Message() << "sub " << k.sub);
        c.net_reply(false, k.sub, wire::Bytes(k.payload, 0x11));
        EXPECT_EQ(k.box->text(), QStringLiteral("kept"));
        EXPECT_EQ(c.fx.log_text().count(QLatin1Char('\n')), ++lines);
        EXPECT_TRUE(c.fx.log_text().trimmed().split(QLatin1Char('\n')).last().contains(QString::fromUtf8(k.where)));
    }
    // A datagram needs the value bytes alone, not the reserved bytes behind them.
    const struct {
        int32_t sub;
        size_t payload;
        QLineEdit* box;
    } whole[] = {{4, 16, f.prjTxt[0]}, {2, 32, f.ChnlDis[11]}, {3, 32, f.ChnlDis[22]}, {8, 32, f.ChnlDis[0]},
                 {9, 16, f.ChnlDis[1]}};
    for (const auto& k : whole) {
        k.box->setText(QStringLiteral("kept"));
        // These payloads are exactly the value block's length (16 or 32 bytes) and zero-filled, so
        // each is accepted and its box shows "0".
        c.net_reply(false, k.sub, wire::Bytes(k.payload, 0));
        EXPECT_EQ(k.box->text(), QStringLiteral("0")) << "sub " << k.sub;
    }
    // Accepted replies add no log lines, so the count still equals the rejections above.
    EXPECT_EQ(c.fx.log_text().count(QLatin1Char('\n')), lines);
}

}  // namespace
}  // namespace mxa

// The outputs and device commands as the executor sends them on both links: AO codes by
// output type, the DO mask, the lamps, the AQ and internal calibrations, the cold-junction
// value, self-calibration, run/stop, stop-and-clear and the restores; their checks and
// refusals, and the replies that follow.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "calib/analog_outputs.h"
#include "calib/ao_scaling.h"
#include "calib/aq_calibration.h"
#include "calib/device_commands.h"
#include "calib/digital_outputs.h"
#include "calib/inner_calibration.h"
#include "calib/lamps.h"
#include "calib/self_calibration.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "platform/controls.h"
#include "support/calib_fixture.h"
#include "support/pumping_dialogs.h"
#include "wire/output_blocks.h"

namespace mxa {
namespace {

using wire::Bytes;

void set_texts(const std::array<QLineEdit*, 8>& boxes, const std::array<const char*, 8>& texts) {
    for (size_t i = 0; i < 8; ++i) boxes[i]->setText(QString::fromUtf8(texts[i]));
}

struct Outputs : ::testing::Test {
    App& app() { return c.app(); }
    AppState& st() { return c.app().st; }
    Form1Controls& f() { return c.app().f; }
    // One tick of the executor with id on top.
    void run(int16_t id) {
        push_cmd(st(), id);
        Timer1_Timer(app());
    }
    // The ids queued above the idle poll, bottom first; the stack is emptied.
    std::vector<int16_t> take_queue() {
        std::vector<int16_t> ids(st().CmdQueue.begin() + 1, st().CmdQueue.begin() + 1 + st().CmdTop);
        st().CmdTop = 0;
        return ids;
    }
    QString status() { return f().Text2->text(); }
    int log_lines() { return static_cast<int>(c.fx.log_text().count(QLatin1Char('\n'))); }
    // The request of the next datagram: index/sub-index/offset and payload.
    wire::NetRequest datagram() {
        const auto r = c.sent_datagram();
        EXPECT_TRUE(r);
        return r.value_or(wire::NetRequest{});
    }
    // The seven output types in every list (the start of a connection fills them), t chosen.
    void types(int t) {
        for (QComboBox* b : f().ComboType2) {
            if (b->count() == 0)
                for (int k = 0; k < kAoTypeCount; ++k) b->addItem(QString::number(k));
            b->setCurrentIndex(t);
        }
    }

    test::CalibFixture c;
};

TEST(AoWriteCode, ScalesByTypeRoundsHalvesToEvenAndHoldsToTheTypesRange) {
    const struct {
        int type;
        double value;
        std::optional<uint16_t> code;
    } cases[] = {
        {0, 10, 0x8000},   // 32767.5 goes to the even 32768: the write spans 0..65535 for 0..20 mA
        {0, 20, 0xFFFF},   {0, 0, 0x0000},
        {1, 2.5, 0x8000},  {1, 5, 0xFFFF},
        {1, -1, 0x0000},   // below the range: the bottom code, not the wrapped 0xCCCD
        {2, 10, 0xFFFF},   {3, 10.8, 0xFFFF},
        {4, 0, 0x0000},    // -0.5 goes to 0
        {4, 20, 0x7FFF},   // above the range: the top code, not 0xFFFF (-1)
        {4, -20, 0x8000},  {5, -10, 0x8000}, {5, 10, 0x7FFF}, {6, -10.8, 0x8000}, {6, 10.8, 0x7FFF},
        {-1, 5, std::nullopt},  // no type chosen
        {7, 5, std::nullopt},
    };
    for (const auto& k : cases) EXPECT_EQ(ao_write_code(k.type, k.value), k.code) << k.type << " " << k.value;
    // The read-back keeps its own 0..20 mA row: the code written for 10 mA shows 12.5002.
    EXPECT_EQ(ao_readback_value(0, 0x8000), 12.5002);
}

TEST_F(Outputs, SetValuesAreCheckedAndWrittenAsCodesOnBothLinks) {
    types(1);
    f().ComboType2[4]->setCurrentIndex(4);
    f().ComboType2[5]->setCurrentIndex(5);
    f().ComboType2[6]->setCurrentIndex(-1);
    set_texts(f().txtAQ_Set, {"2.5", " 5 ", "-1", "0", "20", "-10", "3", "-20"});
    cmdSetAO_Click(app());
    EXPECT_TRUE(c.fx.dialogs.shown.empty());
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpReadDiDo, sop::OpWriteAo}));
    st().AORaw[6] = 0x1234;  // the output without a type keeps the code it has
    const Bytes codes{0x00, 0x80, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x34, 0x12, 0x00, 0x00};
    c.use_serial();
    run(sop::OpWriteAo);
    EXPECT_EQ(c.sent_frame(23), wire::make_frame(0x10, codes));
    EXPECT_EQ(status(), QStringLiteral("正在写入AO数据，请等待"));
    EXPECT_EQ(app().t.Timer2.interval(), 5000);
    EXPECT_EQ(st().AORaw[1], 0xFFFF);
    c.serial_reply(0x10, codes);
    EXPECT_EQ(status(), QStringLiteral("写AO值成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());

    c.use_network();
    run(nop::OpWriteAo);
    const wire::NetRequest r = datagram();
    EXPECT_EQ(std::tuple(r.service, r.index, r.sub, r.offset, r.payload),
              std::tuple(wire::kNetSvcWrite, 10003, 16, 0, codes));
    c.net_reply(true, 16);
    EXPECT_EQ(status(), QStringLiteral("写AO值成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    EXPECT_TRUE(c.fx.log_text().isEmpty()) << c.fx.log_text().toStdString();
}

TEST_F(Outputs, ASetBoxOutOfRangeStopsTheClickAtItsBox) {
    // The boxes' tab is on screen, as when the button is clicked.
    c.fx.form->findChild<QTabWidget*>(QStringLiteral("tabAreas"))->setCurrentIndex(2);
    const struct {
        const char* text;
        bool message;  // false: no number at all, logged without a box
    } cases[] = {{"", true}, {"   ", true}, {"20.5", true}, {"-20.1", true}, {"abc", false}, {"5V", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        c.fx.dialogs.shown.clear();
        st().AOSetValue.fill(-3);
        set_texts(f().txtAQ_Set, {"1", "2", "3", "4", "5", "6", "7", "8"});
        f().txtAQ_Set[3]->setText(QString::fromUtf8(k.text));
        const int lines = log_lines();
        cmdSetAO_Click(app());
        EXPECT_EQ(st().CmdTop, 0);
        // The outputs before the box keep their new values.
        EXPECT_EQ(std::vector<double>(st().AOSetValue.begin(), st().AOSetValue.begin() + 5),
                  (std::vector<double>{1, 2, 3, -3, -3}));
        if (k.message) {
            ASSERT_EQ(c.fx.dialogs.shown.size(), 1u);
            EXPECT_EQ(c.fx.dialogs.shown[0].prompt, QStringLiteral("数值范围为-20～20之间"));
            EXPECT_EQ(c.fx.dialogs.shown[0].title, app().title);
            EXPECT_EQ(c.fx.dialogs.shown[0].icon, MsgIcon::None);
            EXPECT_TRUE(test::wait_until([&] { return f().txtAQ_Set[3]->hasFocus(); }, 1000));
        } else {
            EXPECT_TRUE(c.fx.dialogs.shown.empty());
            EXPECT_EQ(log_lines(), lines + 1);
        }
    }

    // "统一设置" copies box 0 in its shortest form.
    f().txtAQ_Set[0]->setText(QStringLiteral(" 5.50 "));
    Cmd_AQ_Unit_Click(app());
    for (QLineEdit* box : f().txtAQ_Set) EXPECT_EQ(box->text(), QStringLiteral("5.5"));
    EXPECT_EQ(st().AOSetValue[7], 5.5);
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpReadDiDo, sop::OpWriteAo}));
    f().txtAQ_Set[0]->setText(QStringLiteral("21"));
    f().txtAQ_Set[1]->setText(QStringLiteral("x"));
    Cmd_AQ_Unit_Click(app());
    EXPECT_EQ(f().txtAQ_Set[1]->text(), QStringLiteral("x"));
    EXPECT_EQ(st().CmdTop, 0);
}

TEST_F(Outputs, ADoClickFlipsItsStateAndTheWholeMaskGoesOut) {
    cmdDO_Click(app(), 3);
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpReadDiDo, sop::OpWriteDo}));
    EXPECT_EQ(back_color(f().cmdDO[3]), back_color(f().cmdDO[4]));  // the colour waits for the read-back
    c.use_serial();
    run(sop::OpWriteDo);
    EXPECT_EQ(c.sent_frame(9), wire::make_frame(0x0E, Bytes{0x08, 0x00}));
    EXPECT_EQ(status(), QStringLiteral("正在写入DO数据，请等待"));
    c.serial_reply(0x0E, Bytes{0x08, 0x00});
    EXPECT_EQ(status(), QString());
    EXPECT_TRUE(app().t.Timer1.isEnabled());

    cmdDO_Click(app(), 15);
    c.use_network();
    run(nop::OpWriteDo);
    wire::NetRequest r = datagram();
    EXPECT_EQ(std::tuple(r.index, r.sub, r.payload), std::tuple(10003, 14, Bytes{0x08, 0x80}));
    c.net_reply(true, 14);
    EXPECT_EQ(status(), QStringLiteral("写DO值成功"));
    // A second click before the read-back sends the output as off again.
    cmdDO_Click(app(), 15);
    run(nop::OpWriteDo);
    EXPECT_EQ(datagram().payload, (Bytes{0x08, 0x00}));
}

TEST_F(Outputs, ALampClickShowsAtOnceAndTheReadsFollowTheirLinksColourRule) {
    const QColor face = button_face();
    c.use_serial();
    LightState_Click(app(), 16);
    EXPECT_EQ(back_color(f().LightState[16]), kColorOn);
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpReadLamps, sop::OpWriteLamps}));
    run(sop::OpWriteLamps);
    Bytes lamps(18, 0);
    lamps[16] = 1;
    EXPECT_EQ(c.sent_frame(25), wire::make_frame(0x18, lamps));
    EXPECT_EQ(status(), QStringLiteral("正在写入小灯状态"));
    c.serial_reply(0x18, lamps);
    EXPECT_EQ(status(), QStringLiteral("写入小灯状态成功"));

    // A state byte of 2: button face on the serial link, the colour kept on the network.
    Bytes read(18, 0);
    read[5] = 2;
    read[17] = 1;
    set_back_color(f().LightState[5], kColorOn);
    c.serial_reply(0x17, read);
    EXPECT_EQ(status(), QStringLiteral("读出小灯状态"));
    EXPECT_EQ(back_color(f().LightState[5]), face);
    EXPECT_EQ(back_color(f().LightState[16]), face);
    EXPECT_EQ(back_color(f().LightState[17]), kColorOn);
    EXPECT_EQ(st().LightStateData[5], 2);
    set_back_color(f().LightState[5], kColorOn);
    read[17] = 0;
    c.net_reply(false, 10, read);
    EXPECT_EQ(status(), QStringLiteral("读小灯状态成功"));
    EXPECT_EQ(back_color(f().LightState[5]), kColorOn);
    EXPECT_EQ(back_color(f().LightState[17]), face);
    // A click on a lamp in state 2 changes nothing but still writes and reads back.
    LightState_Click(app(), 5);
    EXPECT_EQ(st().LightStateData[5], 2);
    EXPECT_EQ(back_color(f().LightState[5]), kColorOn);
    EXPECT_EQ(take_queue().size(), 2u);

    c.use_network();
    run(nop::OpWriteLamps);
    const wire::NetRequest r = datagram();
    EXPECT_EQ(std::tuple(r.index, r.sub, r.payload), std::tuple(10003, 12, read));
    EXPECT_FALSE(app().t.Timer2.isEnabled());  // no wait on the network
    c.net_reply(true, 12);
    EXPECT_EQ(status(), QStringLiteral("写小灯成功"));
}

TEST_F(Outputs, AqCalibrationTakesTheLeadingNumberAndRefusesABoxWithout) {
    set_texts(f().txt_AQjust, {"12.5", "13.5", "7mA", " -3 ", "32767", "-32768", "0", "1"});
    bt_AQAdjust_Click(app());
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpWriteAqPrjval}));
    const Bytes block{12, 0, 14, 0, 7, 0, 0xFD, 0xFF, 0xFF, 0x7F, 0x00, 0x80, 0, 0, 1, 0};
    c.use_serial();
    run(sop::OpWriteAqPrjval);
    EXPECT_EQ(c.sent_frame(23), wire::make_frame(0x0A, block));
    EXPECT_EQ(status(), QStringLiteral("正在写入AQ工程校准值"));
    EXPECT_EQ(app().t.Timer2.interval(), 2000);
    app().t.timMscon.setInterval(8000);
    c.serial_reply(0x0A, block);
    EXPECT_EQ(status(), QStringLiteral("写AQ工程校准值成功"));
    EXPECT_EQ(app().t.timMscon.interval(), 5000);
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    c.use_network();
    run(nop::OpWriteAqPrjval);
    const wire::NetRequest r = datagram();
    EXPECT_EQ(std::tuple(r.index, r.sub, r.payload), std::tuple(10003, 10, block));
    c.net_reply(true, 10);
    EXPECT_EQ(status(), QStringLiteral("写AQ工程校准值成功"));

    // A refused box stops the click there: the channels before it are taken, none after.
    for (const char* bad : {"40000", "", "abc", "-"}) {
        SCOPED_TRACE(bad);
        st().SysInfo.AQPrjVal.fill(9);
        set_texts(f().txt_AQjust, {"1", "2", bad, "4", "5", "6", "7", "8"});
        const int lines = log_lines();
        bt_AQAdjust_Click(app());
        EXPECT_EQ(st().CmdTop, 0);
        EXPECT_EQ(log_lines(), lines + 1);
        EXPECT_EQ((std::array<int16_t, 4>{st().SysInfo.AQPrjVal[0], st().SysInfo.AQPrjVal[1], st().SysInfo.AQPrjVal[2],
                                          st().SysInfo.AQPrjVal[3]}),
                  (std::array<int16_t, 4>{1, 2, 9, 9}));
    }
}

TEST_F(Outputs, InternalCalibrationIsCheckedWholeBeforeAnythingIsSent) {
    set_texts(f().txt_LeiCkeck, {"1", "-1", "0", "32767", "-32768", "12.5", "100", " 0 "});
    const Bytes block{0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x0C, 0x00, 0x64, 0x00, 0x00, 0x00};
    c.use_serial();
    Cmd_LeiCheck_Click(app());
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpWriteInnerCal}));
    run(sop::OpWriteInnerCal);
    EXPECT_EQ(c.sent_frame(23), wire::make_frame(0x3D, block));
    EXPECT_EQ(status(), QStringLiteral("正在写入内部AI工程校准值"));
    c.serial_reply(0x3D, {});
    EXPECT_EQ(status(), QStringLiteral("写入内部工程校准值成功"));
    c.use_network();
    Cmd_LeiCheck_Click(app());
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{nop::OpWriteInnerCal}));
    run(nop::OpWriteInnerCal);
    wire::NetRequest r = datagram();
    EXPECT_EQ(std::tuple(r.index, r.sub, r.offset, r.payload), std::tuple(10003, 27, 0, block));
    c.net_reply(true, 27);
    EXPECT_EQ(status(), QStringLiteral("写内部AI校准值成功"));

    // One bad box refuses the whole write at once: one log line, a status text, the
    // operation off the stack and no wait, on either link.
    for (const char* bad : {"", "x", "65536", "-32769"}) {
        for (const bool serial : {true, false}) {
            SCOPED_TRACE(std::string(bad) + (serial ? " serial" : " network"));
            serial ? c.use_serial() : c.use_network();
            set_texts(f().txt_LeiCkeck, {"1", "2", "3", "4", "5", "6", "7", bad});
            const int lines = log_lines();
            run(serial ? sop::OpWriteInnerCal : nop::OpWriteInnerCal);
            EXPECT_TRUE(serial ? c.sent_frame(1, 100).empty() : !c.sent_datagram(100));
            EXPECT_EQ(log_lines(), lines + 1);
            EXPECT_TRUE(c.fx.log_text().contains(QStringLiteral("\"Timer1_Timer(Form1)\"")));
            EXPECT_EQ(status(), QStringLiteral("内部校准值有误，未写入"));
            EXPECT_EQ(st().CmdTop, 0);
            EXPECT_FALSE(app().t.Timer2.isEnabled());
        }
    }

    // The reads fill the row, a value above 32767 as the negative it is on the wire.
    const Bytes read{0x40, 0x9C, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0};
    app().t.Timer2.setEnabled(true);
    c.serial_reply(0x3E, read);
    EXPECT_EQ(status(), QStringLiteral("读取内部工程校准值成功"));
    EXPECT_EQ(f().txt_LeiCkeck[0]->text(), QStringLiteral("-25536"));
    EXPECT_EQ(f().txt_LeiCkeck[1]->text(), QStringLiteral("-1"));
    EXPECT_EQ(f().txt_LeiCkeck[7]->text(), QStringLiteral("7"));
    EXPECT_FALSE(app().t.Timer2.isEnabled());
    app().t.Timer2.setEnabled(true);
    c.net_reply(false, 21, Bytes(16, 0));
    EXPECT_EQ(status(), QStringLiteral("读内部AI校准值成功"));
    EXPECT_EQ(f().txt_LeiCkeck[0]->text(), QStringLiteral("0"));
    EXPECT_FALSE(app().t.Timer2.isEnabled());
}

// A box of the internal calibration goes out as the low 16 bits of its rounded number:
// -32768..65535 are sent (both spellings of the same 16 bits), anything else refuses the
// write. Typed into box 3, "内部校准" clicked and the write run, on both links.
TEST_F(Outputs, InternalCalibrationSendsTheLow16BitsOfMinus32768To65535) {
    const struct {
        const char* typed;
        std::optional<std::array<uint8_t, 2>> bytes;
    } cases[] = {
        {"40000", {{0x40, 0x9C}}}, {"65535", {{0xFF, 0xFF}}}, {"32768", {{0x00, 0x80}}}, {"-32768", {{0x00, 0x80}}},
        {"-1", {{0xFF, 0xFF}}},    {"32767", {{0xFF, 0x7F}}}, {" 7 ", {{0x07, 0x00}}},   {"65534.5", {{0xFE, 0xFF}}},
        {"1e3", {{0xE8, 0x03}}},   {"65535.5", std::nullopt}, {"65536", std::nullopt},   {"-32769", std::nullopt},
        {"", std::nullopt},        {"x", std::nullopt},       {"7mA", std::nullopt},     {"- 5", std::nullopt},
    };
    set_texts(f().txt_LeiCkeck, {"1", "2", "3", "4", "5", "6", "7", "8"});
    QLineEdit* box = f().txt_LeiCkeck[3];
    box->setEnabled(true);
    f().Cmd_LeiCheck->setEnabled(true);
    for (const bool serial : {true, false}) {
        serial ? c.use_serial() : c.use_network();
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(serial ? "serial, " : "network, ") + "typed \"" + k.typed + "\"");
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, QString::fromUtf8(k.typed));
            QTest::mouseClick(f().Cmd_LeiCheck, Qt::LeftButton);
            ASSERT_EQ(take_queue(), (std::vector<int16_t>{serial ? sop::OpWriteInnerCal : nop::OpWriteInnerCal}));
            const int lines = log_lines();
            run(serial ? sop::OpWriteInnerCal : nop::OpWriteInnerCal);
            if (k.bytes) {
                const Bytes block{1, 0, 2, 0, 3, 0, (*k.bytes)[0], (*k.bytes)[1], 5, 0, 6, 0, 7, 0, 8, 0};
                if (serial) {
                    EXPECT_EQ(c.sent_frame(23), wire::make_frame(0x3D, block));
                } else {
                    const wire::NetRequest r = datagram();
                    EXPECT_EQ(std::tuple(r.index, r.sub, r.offset, r.payload), std::tuple(10003, 27, 0, block));
                }
                EXPECT_EQ(log_lines(), lines);
            } else {
                EXPECT_TRUE(serial ? c.sent_frame(1, 100).empty() : !c.sent_datagram(100));
                EXPECT_EQ(status(), QStringLiteral("内部校准值有误，未写入"));
                EXPECT_EQ(log_lines(), lines + 1);
            }
            st().CmdTop = 0;
            app().t.Timer2.setEnabled(false);
        }
    }
}

TEST_F(Outputs, TheColdJunctionValueComesFromTheLiveValuesAndTheCompensation) {
    const struct {
        int32_t channel0;
        std::optional<int32_t> correction;
    } cases[] = {{3000, 0}, {2996, 0}, {2988, 2}, {2980, 2}, {3004, 0}, {0, 375}, {6000, -375},
                 {6001, std::nullopt}, {-1, std::nullopt}};
    for (const auto& k : cases) {
        std::array<int32_t, 8> live{};
        live.fill(3000);
        live[0] = k.channel0;
        EXPECT_EQ(cold_junction_correction(live), k.correction) << k.channel0;
    }

    for (int i = 0; i < 8; ++i) f().ChnlDis[static_cast<size_t>(i)]->setText(QStringLiteral("2990"));
    f().txtTempComp->setText(QStringLiteral("-15"));
    c.use_serial();
    Cmd_Wtite_Temprature_Click(app());
    EXPECT_EQ(st().ColdJunctionCal, -5);
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpReadSysInfo, sop::OpWriteColdJunction}));
    run(sop::OpWriteColdJunction);
    EXPECT_EQ(c.sent_frame(9), wire::make_frame(0x3C, Bytes{0xFB, 0xFF}));
    EXPECT_EQ(status(), QStringLiteral("正在写入冷端校准值"));
    c.serial_reply(0x3C, Bytes{0xFB, 0xFF});
    EXPECT_EQ(status(), QStringLiteral("写入冷端校准成功"));

    // A channel outside 0..6000: the message, nothing kept or queued.
    f().ChnlDis[6]->setText(QStringLiteral("6001"));
    f().ChnlDis[7]->setText(QStringLiteral("abc"));
    Cmd_Wtite_Temprature_Click(app());
    ASSERT_EQ(c.fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(c.fx.dialogs.shown[0].prompt, QStringLiteral("通道温度值存在问题，请检查"));
    EXPECT_EQ(c.fx.dialogs.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(st().ColdJunctionCal, -5);
    EXPECT_EQ(st().CmdTop, 0);
    // Texts that are no number, or a result beyond 16 bits, end in the error log.
    f().ChnlDis[6]->setText(QStringLiteral("3000"));
    Cmd_Wtite_Temprature_Click(app());
    f().ChnlDis[7]->setText(QStringLiteral("3000"));
    f().txtTempComp->setText(QStringLiteral("32767"));
    f().ChnlDis[0]->setText(QStringLiteral("0"));
    Cmd_Wtite_Temprature_Click(app());
    EXPECT_EQ(log_lines(), 2);
    EXPECT_EQ(st().ColdJunctionCal, -5);
    EXPECT_EQ(st().CmdTop, 0);
    // The network link keeps the value and queues nothing.
    f().txtTempComp->setText(QStringLiteral("10"));
    c.use_network();
    Cmd_Wtite_Temprature_Click(app());
    // S = 3000 + 5 * 10, A = 381.25 rounded.
    EXPECT_EQ(st().ColdJunctionCal, 10 + 381);
    EXPECT_EQ(st().CmdTop, 0);
}

TEST_F(Outputs, RunStopSendsTheFlagOfTheButtonsColourAndItsReplyTurnsTheColourOver) {
    const QColor face = button_face();
    set_back_color(f().bt_RunStop, face);
    c.use_serial();
    bt_RunStop_Click(app());
    bt_RunStop_Click(app());
    EXPECT_EQ(st().CmdTop, 2);
    Timer1_Timer(app());
    const Bytes run_frame = c.sent_frame(8);
    EXPECT_EQ(run_frame, wire::make_frame(0x31, Bytes{0x01}));
    EXPECT_EQ(Bytes(run_frame.begin(), run_frame.begin() + 4), (Bytes{0x55, 0x55, 0x31, 0x01}));
    EXPECT_EQ(status(), QStringLiteral("正在启动下位机运行或停止状态"));
    EXPECT_EQ(app().t.Timer2.interval(), 3000);
    c.serial_reply(0x31, Bytes{0x01});
    EXPECT_EQ(status(), QStringLiteral("启动成功"));
    EXPECT_EQ(back_color(f().bt_RunStop), kColorOn);
    // The second click's request takes the colour its predecessor's reply left.
    Timer1_Timer(app());
    EXPECT_EQ(c.sent_frame(8), wire::make_frame(0x31, Bytes{0x00}));
    c.serial_reply(0x31, Bytes{0x00});
    EXPECT_EQ(back_color(f().bt_RunStop), face);

    c.use_network();
    st().CmdArg = 5;  // left by an earlier operation: the entry's own argument (none) goes out
    run(nop::OpRunStop);
    const wire::NetRequest r = datagram();
    EXPECT_EQ(std::tuple(r.index, r.sub, r.offset, r.payload), std::tuple(10003, 25, 0, Bytes{0x01}));
    c.net_reply(true, 25);
    EXPECT_EQ(status(), QStringLiteral("启动成功"));
    EXPECT_EQ(back_color(f().bt_RunStop), kColorOn);
    EXPECT_TRUE(app().t.Timer1.isEnabled());
}

TEST_F(Outputs, RunStopReadsTheRunningColourWhateverThePaletteBecomes) {
    struct RestorePalette {
        QPalette saved = QApplication::palette();
        ~RestorePalette() { QApplication::setPalette(saved); }
    } restore;
    const auto with_button = [](const QColor& face) {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Button, face);
        return p;
    };
    QPushButton* b = f().bt_RunStop;
    b->setEnabled(true);
    c.use_serial();
    set_back_color(b, button_face());  // stopped, as the system information shows it
    // The click's flag after each change of the theme: run while stopped, stop while running.
    const struct {
        QColor face;
        bool app_wide;  // else the button's own palette
        uint8_t flag;
    } cases[] = {
        {QColor(40, 44, 52), true, 0x01},
        {QColor(200, 200, 190), true, 0x00},
        {QColor(90, 90, 120), false, 0x01},
        {QColor(10, 10, 10), true, 0x00},
    };
    for (const auto& t : cases) {
        if (t.app_wide)
            QApplication::setPalette(with_button(t.face));
        else
            b->setPalette(with_button(t.face));
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_EQ(st().CmdTop, 1);
        Timer1_Timer(app());
        const Bytes frame = c.sent_frame(8);
        ASSERT_EQ(frame.size(), 8u);
        EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 4), (Bytes{0x55, 0x55, 0x31, t.flag})) << t.face.name().toStdString();
        c.serial_reply(0x31, Bytes{t.flag});
        EXPECT_EQ(back_color(b) == kColorOn, t.flag == 0x01);  // run turns it green, stop back to face
    }
}

TEST_F(Outputs, StopAndClearAsksFirstAndSendsNoLeftoverPayload) {
    const QString question = QStringLiteral("停止下位机运行并清除下位机指令\r\n\r\n是否确认？");
    c.use_serial();
    c.fx.dialogs.answers = {MsgResult::No};
    cmdClearCode_Click(app());
    EXPECT_EQ(st().CmdTop, 0);
    ASSERT_EQ(c.fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(c.fx.dialogs.shown[0].prompt, question);
    EXPECT_EQ(c.fx.dialogs.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(c.fx.dialogs.shown[0].icon, MsgIcon::None);
    st().CmdArg = 9;
    cmdClearCode_Click(app());
    EXPECT_EQ(st().CmdArg, 0);
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpStopAndClear}));
    app().t.Timer1.setInterval(300);
    run(sop::OpStopAndClear);
    EXPECT_EQ(c.sent_frame(7), wire::make_frame(0x2B));
    EXPECT_EQ(status(), QStringLiteral("正在写停止下位机运行并清除下位机指令命令"));
    c.serial_reply(0x2B, {});
    EXPECT_EQ(status(), QStringLiteral("写停止下位机运行并清空下位机程序命令成功"));
    EXPECT_EQ(app().t.Timer1.interval(), 300);

    // An earlier write left its payload behind; the command still goes out empty.
    c.use_network();
    st().NetTxData = Bytes(18, 0x77);
    cmdClearCode_Click(app());
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{nop::OpStopAndClear}));
    app().t.Timer1.setInterval(300);
    run(nop::OpStopAndClear);
    const wire::NetRequest r = datagram();
    EXPECT_EQ(std::tuple(r.service, r.index, r.sub, r.offset, r.length), std::tuple(wire::kNetSvcWrite, 10003, 22, 0, 18));
    EXPECT_TRUE(r.payload.empty());
    EXPECT_EQ(status(), QStringLiteral("正在写停止下位机指令运行并清除指令命令"));
    c.net_reply(true, 22);
    EXPECT_EQ(status(), QStringLiteral("写停止下位机运行并清除下位机命令成功"));
    EXPECT_FALSE(app().t.Timer2.isEnabled());
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    EXPECT_EQ(app().t.Timer1.interval(), 7000);
}

TEST_F(Outputs, RestoringSelectedAreasSendsTheGuardPairAndTheMaskOfTheLastConfirmation) {
    c.use_serial();
    f().Check_SysParam[0]->setChecked(true);
    Cmd_ResumeParam_Click(app());
    ASSERT_EQ(c.fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(c.fx.dialogs.shown[0].prompt, QStringLiteral("是否要恢复选中参数？"));
    EXPECT_EQ(c.fx.dialogs.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(st().ResumeMask, 0x01);
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpResumeSelected}));
    run(sop::OpResumeSelected);
    EXPECT_EQ(c.sent_frame(10), (Bytes{0x55, 0x55, 0x38, 0x55, 0xAA, 0x01, 0xA2, 0x34, 0xAA, 0xAA}));
    EXPECT_EQ(status(), QStringLiteral("正在恢复默认参数"));
    EXPECT_EQ(app().t.Timer2.interval(), 12000);
    c.serial_reply(0x38, {});
    EXPECT_EQ(status(), QStringLiteral("恢复系统参数成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());

    // Two confirmed clicks before the first runs: both carry the second mask.
    f().Check_SysParam[4]->setChecked(true);
    f().Check_SysParam[7]->setChecked(true);
    Cmd_ResumeParam_Click(app());
    f().Check_SysParam[0]->setChecked(false);
    Cmd_ResumeParam_Click(app());
    EXPECT_EQ(st().ResumeMask, 0x90);
    c.fx.dialogs.answers = {MsgResult::Cancel};
    f().Check_SysParam[1]->setChecked(true);
    Cmd_ResumeParam_Click(app());
    EXPECT_EQ(st().ResumeMask, 0x90);
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpResumeSelected, sop::OpResumeSelected}));

    c.use_network();
    st().CmdArg = 3;  // left by an earlier operation: the entry's own argument (none) goes out
    run(nop::OpResumeSelected);
    const wire::NetRequest r = datagram();
    EXPECT_EQ(std::tuple(r.index, r.sub, r.offset, r.payload), std::tuple(10003, 28, 0, Bytes{0x55, 0xAA, 0x90}));
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(app().t.Timer2.interval(), 5000);
    // The reply ends the operation with its text instead of the time-out.
    c.net_reply(true, 28);
    EXPECT_EQ(status(), QStringLiteral("恢复系统参数成功"));
    EXPECT_FALSE(app().t.Timer2.isEnabled());
    EXPECT_TRUE(app().t.Timer1.isEnabled());
}

TEST_F(Outputs, RestoringDefaultsIsASerialCommandAfterItsQuestion) {
    c.use_network();
    Cmd_SetDefault_Click(app());
    EXPECT_EQ(st().CmdTop, 0);
    ASSERT_EQ(c.fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(c.fx.dialogs.shown[0].prompt, QStringLiteral("是否确定要恢复默认参数？"));
    c.use_serial();
    c.fx.dialogs.answers = {MsgResult::Cancel};
    Cmd_SetDefault_Click(app());
    EXPECT_EQ(st().CmdTop, 0);
    Cmd_SetDefault_Click(app());
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpSetDefault}));
    run(sop::OpSetDefault);
    EXPECT_EQ(c.sent_frame(7), wire::make_frame(0x34));
    EXPECT_EQ(status(), QStringLiteral("正在恢复默认参数"));
    EXPECT_EQ(app().t.Timer2.interval(), 12000);
    c.serial_reply(0x34, {});
    EXPECT_EQ(status(), QStringLiteral("恢复默认参数成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
}

TEST_F(Outputs, SelfCalibrationQueuesItsModeAndEndsOnTheReply) {
    c.use_network();
    c.fx.dialogs.answers = {MsgResult::Cancel};
    CmdGainD_Click(app());
    EXPECT_EQ(st().CmdTop, 0);
    EXPECT_EQ(st().SelfCalMode, 0);
    CmdGainD_Click(app());
    EXPECT_EQ(c.fx.dialogs.shown.back().prompt, QStringLiteral("确定要执行自偏移校准？"));
    EXPECT_EQ(c.fx.dialogs.shown.back().buttons, MsgButtons::OkCancel);
    EXPECT_EQ(st().SelfCalMode, 1);
    EXPECT_EQ((std::vector<int16_t>{st().CmdQueue[1], st().CmdQueue[2]}),
              (std::vector<int16_t>{nop::OpReadSysInfo, nop::OpSelfGain}));
    Timer1_Timer(app());
    const wire::NetRequest r = datagram();
    EXPECT_EQ(std::tuple(r.index, r.sub, r.payload), std::tuple(10003, 11, Bytes{0x01}));
    EXPECT_EQ(status(), QStringLiteral("正在写入自增益校准值，请等待"));
    EXPECT_EQ(app().t.Timer2.interval(), 20000);
    c.net_reply(true, 11);
    EXPECT_EQ(status(), QStringLiteral("写自增益校准成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    st().CmdTop = 0;

    c.use_serial();
    CmdGainE_Click(app());
    EXPECT_EQ(c.fx.dialogs.shown.back().prompt, QStringLiteral("确定要执行自增益校准？"));
    EXPECT_EQ(take_queue(), (std::vector<int16_t>{sop::OpSelfGain}));
    run(sop::OpSelfGain);
    const Bytes frame = c.sent_frame(8);
    EXPECT_EQ(frame, wire::make_frame(0x0B, Bytes{0x00}));
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 4), (Bytes{0x55, 0x55, 0x0B, 0x00}));
    app().t.timMscon.setInterval(8000);
    c.serial_reply(0x0B, Bytes(7, 0));
    EXPECT_EQ(status(), QStringLiteral("执行自增益校准成功"));
    EXPECT_EQ(app().t.timMscon.interval(), 5000);
    // The answer ends the wait at once: the stack does not stay paused for 20 s.
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    EXPECT_FALSE(app().t.Timer2.isEnabled());
}

// Each handler that asks or warns, with a box that keeps the event loop (and the command
// timer) running for a while: the executor goes on behind the box, and the handler still
// queues its operation once, from what the controls hold when the box is closed.
TEST(OutputBoxes, HandlersQueueOnceBehindABoxThatRunsTheEventLoop) {
    test::PumpingWindow w;
    App& app = *w.app;
    auto& dialogs = w.dialogs;
    app.f.optComm[0]->setChecked(true);
    int ticks = 0;
    const auto tick = app.t.Timer1.onTimer;
    app.t.Timer1.onTimer = [&] {
        ++ticks;
        tick();
    };
    app.t.Timer1.setInterval(20);
    app.t.Timer1.setEnabled(true);
    QCheckBox* area = app.f.Check_SysParam[3];
    dialogs.while_open = [&] {
        area->setChecked(true);  // ticked while the question is open: counts
        test::pump_for(150);
    };
    for (int i = 0; i < 8; ++i) app.f.ChnlDis[static_cast<size_t>(i)]->setText(QStringLiteral("6001"));
    app.f.txtAQ_Set[0]->setText(QStringLiteral("21"));

    const struct {
        const char* name;
        std::function<void(App&)> click;
        std::optional<int16_t> queued;
    } cases[] = {
        {"stop and clear", cmdClearCode_Click, sop::OpStopAndClear},
        {"restore selected", Cmd_ResumeParam_Click, sop::OpResumeSelected},
        {"restore defaults", Cmd_SetDefault_Click, sop::OpSetDefault},
        {"self-gain", CmdGainE_Click, sop::OpSelfGain},
        {"AO out of range", cmdSetAO_Click, std::nullopt},
        {"cold junction out of range", Cmd_Wtite_Temprature_Click, std::nullopt},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A read that waits for nothing keeps the timer ticking behind the box.
        app.st.CmdTop = 0;
        app.st.CmdQueue[0] = sop::OpReadZero;
        const int before = ticks;
        const size_t shown = dialogs.shown.size();
        k.click(app);
        EXPECT_EQ(dialogs.shown.size(), shown + 1);
        EXPECT_GT(ticks, before);
        if (k.queued) {
            EXPECT_EQ(app.st.CmdTop, 1);
            EXPECT_EQ(app.st.CmdQueue[1], *k.queued);
        } else {
            EXPECT_EQ(app.st.CmdTop, 0);
        }
    }
    EXPECT_EQ(app.st.ResumeMask, 0x08);
}

}  // namespace
}  // namespace mxa

// The writes of the calibration features as the executor sends them: zero and
// full-scale points, engineering calibration values and AI alarm limits on both links,
// their checks and refusals, the replies that follow, and the executor held while a
// builder's message box is open.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include <functional>

#include "calib/ai_alarms.h"
#include "calib/aq_calibration.h"
#include "calib/engineering_cal.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "platform/controls.h"
#include "support/calib_fixture.h"
#include "support/pumping_dialogs.h"
#include "wire/calib_blocks.h"

namespace mxa {
namespace {

using wire::Bytes;

// Copies the eight texts into the eight boxes by matching index, decoding each from UTF-8 so the
// Chinese and blank-padded inputs reach the boxes unchanged.
void set_texts(const std::array<QLineEdit*, 8>& boxes, const std::array<const char*, 8>& texts) {
    for (size_t i = 0; i < 8; ++i) boxes[i]->setText(QString::fromUtf8(texts[i]));
}

// Takes eight consecutive ChnlDis boxes starting at first; the tests pass 11 for the zero-point
// row and 22 for the full-scale row, so channel 3 of the zero row is ChnlDis[14] and channel 3 of
// the full row is ChnlDis[25].
std::array<QLineEdit*, 8> row(Form1Controls& f, int first) {
    std::array<QLineEdit*, 8> r{};
    for (size_t i = 0; i < 8; ++i) r[i] = f.ChnlDis[static_cast<size_t>(first) + i];
    return r;
}

// Each test drives the executor by hand: run pushes one operation and fires a single Timer1 tick,
// and the test then feeds replies through the fixture and reads status and timers.
struct Writes : ::testing::Test {
    App& app() { return c.app(); }
    // One tick of the executor with id on top.
    void run(int16_t id) {
        push_cmd(app().st, id);
        Timer1_Timer(app());
    }
    QString status() { return app().f.Text2->text(); }
    // Counts newline characters in the log, so each logged refusal adds one; tests compare the
    // count before and after an operation.
    int log_lines() { return static_cast<int>(c.fx.log_text().count(QLatin1Char('\n'))); }

    test::CalibFixture c;
};

// 100, 200, 12, 14, -7, 0, 0, 2147483647, then twelve zero bytes.
const Bytes kPointsPayload{100, 0, 0, 0, 200, 0, 0, 0, 12, 0, 0, 0, 14, 0, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,
                           0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Blanks are trimmed and halves go to the even neighbour, so "12.5" becomes 12 and "13.5" becomes
// 14; "-7" is F9 FF FF FF and 2147483647 is FF FF FF 7F, matching the 44-byte payload above.
const std::array<const char*, 8> kPointTexts{"100", " 200 ", "12.5", "13.5", "-7", "0", "0", "2147483647"};

TEST_F(Writes, ZeroAndFullPointsGoOutAsTheCellsStandOnBothLinks) {
    auto& f = app().f;
    c.use_serial();
    run(sop::OpReadZero);
    // A read request carries no payload, so it is a seven-byte frame whose index 2 holds the
    // function code, here 0x02, the same code as the zero-point read reply in PointReads.
    EXPECT_EQ(c.sent_frame(7), (Bytes{0x55, 0x55, 0x02, 0x3E, 0x81, 0xAA, 0xAA}));
    run(sop::OpReadFull);
    EXPECT_EQ(c.sent_frame(7), (Bytes{0x55, 0x55, 0x03, 0xFF, 0x41, 0xAA, 0xAA}));

    app().st.ZeroData[0] = 555;  // the cells are sent, not the array
    set_texts(row(f, 11), kPointTexts);
    run(sop::OpWriteZero);
    // The frame is 51 bytes because the 44-byte payload is wrapped by the same seven bytes a bare
    // read request uses.
    EXPECT_EQ(c.sent_frame(51), wire::make_frame(0x06, kPointsPayload));
    EXPECT_EQ(status(), QStringLiteral("正在写入零点数据，请等待"));
    // Sending arms Timer2 as the reply wait, five seconds for a point write.
    EXPECT_TRUE(app().t.Timer2.isEnabled());
    EXPECT_EQ(app().t.Timer2.interval(), 5000);
    // The cell values are also stored into ZeroData as they are converted, overwriting the 555 set
    // above.
    EXPECT_EQ(app().st.ZeroData[0], 100);
    EXPECT_EQ(app().st.ZeroData[7], 2147483647);
    // Any 44-byte reply with code 0x06 ends the wait: success text, Timer1 back on, Timer2 off.
    c.serial_reply(0x06, Bytes(44, 0));
    EXPECT_EQ(status(), QStringLiteral("写零点数据成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    EXPECT_FALSE(app().t.Timer2.isEnabled());

    set_texts(row(f, 22), kPointTexts);
    run(sop::OpWriteFull);
    EXPECT_EQ(c.sent_frame(51), wire::make_frame(0x07, kPointsPayload));
    EXPECT_EQ(status(), QStringLiteral("正在写入满度数据，请等待"));
    c.serial_reply(0x07, Bytes(44, 0));
    // The serial success text for the full-scale write differs from the network one checked
    // further down, so each link is checked on its own.
    EXPECT_EQ(status(), QStringLiteral("写入满度成功"));

    c.use_network();
    run(nop::OpWriteZero);
    auto r = c.sent_datagram();
    ASSERT_TRUE(r);
    // On the network the same payload goes out as a write datagram at index 10003, sub-index 6 for
    // zero points and 7 for full-scale.
    EXPECT_EQ(r->service, wire::kNetSvcWrite);
    EXPECT_EQ(std::tuple(r->index, r->sub, r->offset), std::tuple(10003, 6, 0));
    EXPECT_EQ(r->payload, kPointsPayload);
    EXPECT_EQ(status(), QStringLiteral("正在写入零点数据，请等待"));
    // In these tests net_reply is called with true for write acknowledgements and false for read
    // replies that carry data.
    c.net_reply(true, 6);
    EXPECT_EQ(status(), QStringLiteral("写零点数据成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    run(nop::OpWriteFull);
    r = c.sent_datagram();
    ASSERT_TRUE(r);
    EXPECT_EQ(std::tuple(r->sub, r->payload), std::tuple(7, kPointsPayload));
    c.net_reply(true, 7);
    EXPECT_EQ(status(), QStringLiteral("写满度数据成功"));
    // A run in which every write succeeds leaves the log empty.
    EXPECT_TRUE(c.fx.log_text().isEmpty()) << c.fx.log_text().toStdString();
}

TEST_F(Writes, ACellThatDoesNotConvertSendsNothingAndEndsTheWrite) {
    auto& st = app().st;
    st.ZeroData.fill(-9);
    // The fifth cell is empty, so conversion stops there.
    set_texts(row(app().f, 11), {"1", "2", "3", "4", "", "6", "7", "8"});
    c.use_serial();
    run(sop::OpWriteZero);
    EXPECT_TRUE(c.sent_frame(1, 300).empty());
    // Cells are stored in order until the first one that fails, so the first four are stored and
    // the last four keep their -9.
    EXPECT_EQ((std::vector<int32_t>(st.ZeroData.begin(), st.ZeroData.begin() + 8)),
              (std::vector<int32_t>{1, 2, 3, 4, -9, -9, -9, -9}));
    // Nothing went out: no progress text, no wait for a reply that cannot come.
    EXPECT_EQ(status(), QString());
    EXPECT_FALSE(app().t.Timer2.isEnabled());
    // The refused operation is still popped off the stack, so the executor does not retry it.
    EXPECT_EQ(st.CmdTop, 0);
    // The log line names the builder that refused the write.
    EXPECT_TRUE(c.fx.log_text().contains(QStringLiteral("\"SetZero(Form1)\"")));

    c.use_network();
    // Box 25 is channel 3 of the full-scale row.
    app().f.ChnlDis[25]->setText(QStringLiteral("abc"));
    run(nop::OpWriteFull);
    EXPECT_FALSE(c.sent_datagram(300));
    EXPECT_TRUE(c.fx.log_text().contains(QStringLiteral("\"StoreFullPoint(Form1)\"")));
    app().f.ChnlDis[25]->setText(QStringLiteral("2147483648"));  // beyond the 32-bit range
    run(nop::OpWriteFull);
    EXPECT_FALSE(c.sent_datagram(300));
    // Three refusals (one serial zero write, two network full-scale writes) give exactly three log
    // lines.
    EXPECT_EQ(log_lines(), 3);
}

TEST_F(Writes, PointReadsFillTheirRowWithoutTouchingTheTimers) {
    // INT32_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // int32_t.
    wire::I32Channels v{0, 1, 2, -1, 4, 5, 6, -2147483647 - 1};
    Bytes payload = wire::encode_i32_channels(v);
    std::fill(payload.begin() + 32, payload.end(), 0xAB);  // reserved bytes change nothing
    // Timer1 is turned off first so the test can show that replies to reads do not turn it back
    // on.
    app().t.Timer1.setEnabled(false);
    c.serial_reply(0x02, payload);
    EXPECT_EQ(status(), QStringLiteral("读入零点数据"));
    EXPECT_EQ(app().f.ChnlDis[14]->text(), QStringLiteral("-1"));
    EXPECT_EQ(app().st.ZeroData[3], -1);
    // ChnlDis[18] is channel 7 of the zero row (11 + 7), which shows the most negative value in
    // full.
    EXPECT_EQ(app().f.ChnlDis[18]->text(), QStringLiteral("-2147483648"));
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    c.serial_reply(0x03, payload);
    EXPECT_EQ(status(), QStringLiteral("读入满度数据"));
    EXPECT_EQ(app().f.ChnlDis[25]->text(), QStringLiteral("-1"));
    EXPECT_EQ(app().st.FullData[3], -1);
    // On the network the point reads arrive as sub-index 2 (zero) and 3 (full-scale), with status
    // texts that differ from the serial ones.
    c.net_reply(false, 2, wire::encode_i32_channels({9, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(status(), QStringLiteral("读零点数据成功"));
    EXPECT_EQ(app().f.ChnlDis[11]->text(), QStringLiteral("9"));
    c.net_reply(false, 3, wire::encode_i32_channels({8, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(status(), QStringLiteral("读满度数据成功"));
    EXPECT_EQ(app().f.ChnlDis[22]->text(), QStringLiteral("8"));
    EXPECT_FALSE(app().t.Timer1.isEnabled());
}

TEST_F(Writes, EngineeringCalibrationValuesAreCheckedWhenTheWriteIsBuilt) {
    const struct {
        const char* name;
        std::array<const char*, 8> boxes;
        const char* message;  // nullptr: sent
    } cases[] = {
        {"bounds and halves", {"-32768", "32767", "12.5", "13.5", " 7 ", "-1", "0", "1e2"}, nullptr},
        {"above the range", {"0", "32768", "0", "0", "0", "0", "0", "0"}, "工程校准值超出范围!"},
        {"below the range", {"0", "0", "0", "0", "0", "0", "0", "-32769"}, "工程校准值超出范围!"},
        {"letters", {"0", "0", "abc", "0", "0", "0", "0", "0"}, "工程校准值错误!"},
        {"empty", {"0", "0", "0", "0", "", "0", "0", "0"}, "工程校准值错误!"},
        {"bad channel 5 only", {"1", "2", "3", "4", "5", "x", "40000", ""}, "工程校准值错误!"},
    };
    // Eight 16-bit little-endian values and then six zero bytes: -32768 is 00 80, 32767 is FF 7F,
    // halves round to even (12, 14), " 7 " is 7, -1 is FF FF and "1e2" is 100.
    const Bytes sent_payload{0x00, 0x80, 0xFF, 0x7F, 12, 0, 14, 0, 7, 0, 0xFF, 0xFF, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0};
    c.use_serial();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.fx.dialogs.shown.clear();
        set_texts(app().f.prjTxt, k.boxes);
        // Timer2 is cleared before each case so its state afterwards reflects only this write.
        app().t.Timer2.setEnabled(false);
        run(sop::OpWritePrjval);
        EXPECT_EQ(status(), QStringLiteral("写工程校准值"));
        EXPECT_EQ(app().t.Timer2.interval(), 1000);
        // A refused write sent nothing and waits for nothing.
        EXPECT_EQ(app().t.Timer2.isEnabled(), k.message == nullptr);
        // Whether sent or refused, the write leaves the stack empty.
        EXPECT_EQ(app().st.CmdTop, 0);
        if (k.message) {
            ASSERT_EQ(c.fx.dialogs.shown.size(), 1u);
            EXPECT_EQ(c.fx.dialogs.shown[0].prompt, QString::fromUtf8(k.message));
            EXPECT_EQ(c.fx.dialogs.shown[0].title, QStringLiteral("提示"));
            EXPECT_EQ(c.fx.dialogs.shown[0].icon, MsgIcon::Exclamation);
            // A refused write puts nothing on the line: no byte arrives within 200 ms.
            EXPECT_TRUE(c.sent_frame(1, 200).empty());
        } else {
            EXPECT_TRUE(c.fx.dialogs.shown.empty());
            // 29 bytes: the 22-byte payload plus the seven framing bytes.
            EXPECT_EQ(c.sent_frame(29), wire::make_frame(0x11, sent_payload));
        }
    }
    // A 22-byte reply with code 0x11 completes the engineering write and restarts Timer1.
    c.serial_reply(0x11, Bytes(22, 0));
    EXPECT_EQ(status(), QStringLiteral("置工程校准值成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());

    // A number beyond the 32-bit range ends the builder through its trap, without a box.
    c.fx.dialogs.shown.clear();
    set_texts(app().f.prjTxt, {"1e10", "0", "0", "0", "0", "0", "0", "0"});
    run(sop::OpWritePrjval);
    EXPECT_TRUE(c.fx.dialogs.shown.empty());
    EXPECT_TRUE(c.fx.log_text().contains(QStringLiteral("\"SetPrjval(Form1)\"")));

    c.use_network();
    // The valid first case goes out on the network as sub-index 8 at index 10003 with the same 22
    // bytes.
    set_texts(app().f.prjTxt, cases[0].boxes);
    run(nop::OpWritePrjval);
    const auto r = c.sent_datagram();
    ASSERT_TRUE(r);
    EXPECT_EQ(std::tuple(r->index, r->sub, r->offset, r->payload), std::tuple(10003, 8, 0, sent_payload));
    c.net_reply(true, 8);
    EXPECT_EQ(status(), QStringLiteral("写工程校准值成功"));
    // The out-of-range case is refused on the network too, with the same box.
    set_texts(app().f.prjTxt, cases[1].boxes);
    run(nop::OpWritePrjval);
    EXPECT_FALSE(c.sent_datagram(200));
    EXPECT_EQ(c.fx.dialogs.shown.back().prompt, QStringLiteral("工程校准值超出范围!"));
}

TEST_F(Writes, EngineeringCalibrationReadsAndTheButtonsQueue) {
    auto& f = app().f;
    // The write button stays disabled until values have been read.
    EXPECT_FALSE(f.cmdWriteprj->isEnabled());  // nothing read yet
    Bytes payload = wire::encode_i16_channels({-1, -32768, 32767, 0, 0, 0, 0, 5});
    // Bytes 16 onward follow the eight 16-bit values; filling them with 0xAB shows that they are
    // ignored.
    std::fill(payload.begin() + 16, payload.end(), 0xAB);
    app().t.Timer1.setEnabled(false);
    c.serial_reply(0x12, payload);
    EXPECT_EQ(status(), QStringLiteral("读工程校准值成功"));
    EXPECT_EQ(f.prjTxt[0]->text(), QStringLiteral("-1"));
    EXPECT_EQ(f.prjTxt[1]->text(), QStringLiteral("-32768"));
    EXPECT_EQ(f.prjTxt[7]->text(), QStringLiteral("5"));
    EXPECT_TRUE(f.cmdWriteprj->isEnabled());
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    // The network read reply for these values uses sub-index 4 and shows the same success text as
    // the serial reply with code 0x12.
    c.net_reply(false, 4, wire::encode_i16_channels({3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(status(), QStringLiteral("读工程校准值成功"));
    EXPECT_EQ(f.prjTxt[0]->text(), QStringLiteral("3"));

    auto& st = app().st;
    c.use_serial();
    cmdWriteprj_Click(app());
    // The click pushes the read-back first and the write above it, so the write runs first and the
    // values are then read back.
    EXPECT_EQ(std::tuple(st.CmdTop, st.CmdQueue[1], st.CmdQueue[2]), std::tuple(2, sop::OpReadPrjval, sop::OpWritePrjval));
    // The stack is emptied so that the network click starts from the same state.
    st.CmdTop = 0;
    c.use_network();
    cmdWriteprj_Click(app());
    EXPECT_EQ(std::tuple(st.CmdTop, st.CmdQueue[1], st.CmdQueue[2]), std::tuple(2, nop::OpReadPrjval, nop::OpWritePrjval));
}

TEST_F(Writes, AlarmLimitsAreWrittenFromTheBoxesAndReadIntoLampsAndBoxes) {
    auto& f = app().f;
    set_texts(f.txt_AIUp, {"1000", "12.5", "0", "0", " -7 ", "1 2", "32767", "0"});
    set_texts(f.txt_AIDown, {"-50", "13.5", "3x", "0", "0", "0", "-32768", "0"});
    // Each channel sends its upper limit and then its lower limit as 16-bit little-endian values:
    // E8 03 is 1000, CE FF is -50, "3x" reads as 3, "1 2" reads as 1, and FF 7F and 00 80 are the
    // int16 bounds.
    const Bytes expected{0xE8, 0x03, 0xCE, 0xFF, 12, 0, 14, 0, 0, 0, 3, 0,    0, 0, 0, 0,
                         0xF9, 0xFF, 0,    0,    1,  0, 0,  0, 0xFF, 0x7F, 0x00, 0x80, 0, 0, 0, 0};
    c.use_serial();
    run(sop::OpWriteAiAlarm);
    // 39 bytes: the 32-byte block plus seven framing bytes; the reply wait is three seconds.
    EXPECT_EQ(c.sent_frame(39), wire::make_frame(0x33, expected));
    EXPECT_EQ(status(), QStringLiteral("正在写AI报警上下限值"));
    EXPECT_EQ(app().t.Timer2.interval(), 3000);
    c.serial_reply(0x33, expected);
    EXPECT_EQ(status(), QStringLiteral("写入AI通道报警值成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());

    // Both alarm rows send offset 0 whatever an earlier operation left.
    c.use_network();
    app().st.CmdArg = 272;
    run(nop::OpWriteAiAlarm);
    auto r = c.sent_datagram();
    ASSERT_TRUE(r);
    // The write goes out as sub-index 26 with offset 0 even though CmdArg still holds 272.
    EXPECT_EQ(std::tuple(r->index, r->sub, r->offset, r->payload), std::tuple(10003, 26, 0, expected));
    EXPECT_EQ(status(), QStringLiteral("正在写AI上下限报警值"));
    c.net_reply(true, 26);
    EXPECT_EQ(status(), QStringLiteral("写AI报警值成功"));
    app().st.CmdArg = 272;
    run(nop::OpReadAiAlarm);
    r = c.sent_datagram();
    ASSERT_TRUE(r);
    EXPECT_EQ(std::tuple(r->service, r->sub, r->offset), std::tuple(wire::kNetSvcRead, 20, 0));

    // 40000 does not fit, and a box without a number is refused rather than sent as 0:
    // nothing goes out and nothing waits.
    for (const char* bad : {"40000", "1e999", "", "abc", " - "}) {
        SCOPED_TRACE(bad);
        f.txt_AIDown[3]->setText(QString::fromUtf8(bad));
        // The line count is taken for each input so that each refusal must add exactly one line.
        const int lines = log_lines();
        app().t.Timer2.setEnabled(false);
        run(nop::OpWriteAiAlarm);
        EXPECT_FALSE(c.sent_datagram(100));
        EXPECT_FALSE(app().t.Timer2.isEnabled());
        EXPECT_EQ(log_lines(), lines + 1);
    }
    EXPECT_TRUE(c.fx.log_text().contains(QStringLiteral("\"WriteAIWarning(Form1)\"")));

    // Mask 0x05 sets bits 0 and 2, so only lamps 0 and 2 take the error colour below.
    wire::AiAlarmBlock block;
    block.mask = 0x05;
    block.up[0] = -100;
    block.down[7] = 2500;
    // Timer2 is armed so the test can show that the read reply disarms it.
    app().t.Timer2.setEnabled(true);
    c.net_reply(false, 20, wire::encode_ai_alarm(block));
    EXPECT_EQ(status(), QStringLiteral("读AI上下限报警状态成功"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    EXPECT_FALSE(app().t.Timer2.isEnabled());
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(back_color(f.sapAI[i]), i == 0 || i == 2 ? kColorError : kColorWhite) << i;
    EXPECT_EQ(f.txt_AIUp[0]->text(), QStringLiteral("-100"));
    // The read replaces the refused text left by the loop with the block's lower limit for channel
    // 3.
    EXPECT_EQ(f.txt_AIDown[3]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txt_AIDown[7]->text(), QStringLiteral("2500"));
    // Mask 0x80 sets only bit 7, so on the serial read (code 0x32) lamp 0 turns white and lamp 7
    // shows the error colour.
    block.mask = 0x80;
    c.serial_reply(0x32, wire::encode_ai_alarm(block));
    EXPECT_EQ(status(), QStringLiteral("读取AI通道报警灯成功"));
    EXPECT_EQ(back_color(f.sapAI[0]), kColorWhite);
    EXPECT_EQ(back_color(f.sapAI[7]), kColorError);

    // "写入" queues the write above the read; "读取" and "刷新AI状态" queue the read.
    auto& st = app().st;
    st.CmdTop = 0;
    cmd_WriteAIWarning_Click(app());
    // The write button pushes 50 and then 51 above it; the read and refresh buttons below each
    // push only 50, which takes CmdTop from 2 to 4.
    EXPECT_EQ(std::tuple(st.CmdTop, st.CmdQueue[1], st.CmdQueue[2]), std::tuple(2, int16_t{50}, int16_t{51}));
    cmd_ReadAIWarning_Click(app());
    cmdFreshAI_Click(app());
    EXPECT_EQ(std::tuple(st.CmdTop, st.CmdQueue[3], st.CmdQueue[4]), std::tuple(4, int16_t{50}, int16_t{50}));
}

// The AQ calibration boxes ("校准设置") and the alarm-limit boxes ("写入") read the number a
// text starts with, after leading blanks; a text from which that reading takes no number
// is refused (one log line, nothing sent), and everything else goes out as read. Typed
// into box 2 of each row, then the button clicked and the write run on the serial link.
TEST_F(Writes, CalibrationAndLimitBoxesRefuseExactlyWhatReadsAsNoNumber) {
    auto& f = app().f;
    c.use_serial();
    const struct {
        const char* typed;
        std::optional<int16_t> sent;
    } cases[] = {
        {"- 5", std::nullopt}, {"+ 7", std::nullopt}, {". 5", std::nullopt}, {"-", std::nullopt},
        {"  ", std::nullopt},  {"", std::nullopt},    {"e5", std::nullopt},  {"-.", std::nullopt},
        {" -5", -5},           {"+7", 7},             {".5", 0},             {"-.5", 0},
        {"1.5", 2},            {"7 mA", 7},           {"1 2", 1},            {"-3e2", -300},
    };
    // Select-all and backspace empty the box, and the text is then typed key by key so the box
    // receives it as real input.
    auto type_into = [](QLineEdit* box, const char* text) {
        box->setEnabled(true);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromUtf8(text));
    };
    f.bt_AQAdjust->setEnabled(true);  // as the system information leaves them
    f.cmd_WriteAIWarning->setEnabled(true);
    // Every box starts at "1", so every 16-bit value in the expected blocks except the one under
    // test is 1.
    set_texts(f.txt_AQjust, {"1", "1", "1", "1", "1", "1", "1", "1"});
    set_texts(f.txt_AIUp, {"1", "1", "1", "1", "1", "1", "1", "1"});
    set_texts(f.txt_AIDown, {"1", "1", "1", "1", "1", "1", "1", "1"});
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string("typed \"") + k.typed + "\"");
        // The value at payload offset 4 of the AQ block and 8 of the limit block.
        auto block = [&](size_t size, size_t at) {
            Bytes b(size, 0);
            // A low byte of 1 at each even index makes each 16-bit little-endian value 1, matching
            // the boxes.
            for (size_t i = 0; i < size; i += 2) b[i] = 1;
            if (k.sent) wire::put_i16le(b, at, *k.sent);
            return b;
        };

        type_into(f.txt_AQjust[2], k.typed);
        ASSERT_EQ(f.txt_AQjust[2]->text(), QString::fromUtf8(k.typed));
        int lines = log_lines();
        // The AQ button checks its boxes at click time: a text that reads as a number queues one
        // write, and anything else is refused at once with one log line.
        QTest::mouseClick(f.bt_AQAdjust, Qt::LeftButton);
        if (k.sent) {
            ASSERT_EQ(app().st.CmdTop, 1);
            Timer1_Timer(app());
            // 23 bytes: the 16-byte AQ block plus seven framing bytes; box 2 sits at offset 4.
            EXPECT_EQ(c.sent_frame(23), wire::make_frame(0x0A, block(16, 4)));
        } else {
            EXPECT_EQ(app().st.CmdTop, 0);
            EXPECT_EQ(log_lines(), lines + 1);
            app().st.CmdTop = 0;
        }

        type_into(f.txt_AIUp[2], k.typed);
        lines = log_lines();
        QTest::mouseClick(f.cmd_WriteAIWarning, Qt::LeftButton);
        // The limit button always queues the read and the write; refusal happens only when the
        // write itself runs.
        ASSERT_EQ(app().st.CmdTop, 2);
        Timer1_Timer(app());  // the write, pushed last
        if (k.sent) {
            // Box 2 of the upper row sits at offset 8: channel 2 times four bytes per channel,
            // upper limit first.
            EXPECT_EQ(c.sent_frame(39), wire::make_frame(0x33, block(32, 8)));
        } else {
            EXPECT_TRUE(c.sent_frame(1, 100).empty());
            EXPECT_EQ(log_lines(), lines + 1);
        }
        // The stack and the reply wait are cleared so a wait armed by a sent frame does not carry
        // into the next case.
        app().st.CmdTop = 0;
        app().t.Timer2.setEnabled(false);
    }
    const QString log = c.fx.log_text();
    EXPECT_TRUE(log.contains(QStringLiteral("\"bt_AQAdjust_Click(Form1)\""))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\"WriteAIWarning(Form1)\""))) << log.toStdString();
}

using test::PumpingDialogs;

TEST(BuilderBox, TheExecutorStartsNoTickWhileABuildersBoxIsOpen) {
    test::PumpingWindow w;
    App& app = *w.app;
    auto& dialogs = w.dialogs;
    auto& line = w.line;
    app.f.prjTxt[0]->setText(QStringLiteral("abc"));
    int ticks_while_open = 0;
    // The original Timer1 handler is kept and wrapped, so every firing is counted if
    // BuilderBoxOpen is set and then runs as usual.
    const auto tick = app.t.Timer1.onTimer;
    app.t.Timer1.onTimer = [&] {
        if (app.st.BuilderBoxOpen) ++ticks_while_open;
        tick();
    };
    // While the box is open the event loop is pumped for 400 ms; with the 20 ms interval set
    // below, Timer1 fires many times during that span.
    dialogs.while_open = [&] { test::pump_for(400); };
    app.t.Timer1.setInterval(20);
    app.t.Timer1.setEnabled(true);
    push_cmd(app.st, sop::OpReadPrjval);
    // The write is on top, and the text "abc" in its first box makes the builder open its box; the
    // read-back lies underneath.
    push_cmd(app.st, sop::OpWritePrjval);
    Timer1_Timer(app);
    // The box was shown once, the timer fired meanwhile, and nothing was sent.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    // The timer kept firing while the box was open, yet no byte was sent, so those ticks did no
    // executor work.
    EXPECT_GT(ticks_while_open, 5);
    EXPECT_TRUE(line.read(1, 100).empty());
    // Then the write ends: popped, and as nothing was sent no reply wait is armed.
    EXPECT_EQ(app.st.CmdTop, 1);
    EXPECT_TRUE(app.t.Timer1.isEnabled());
    EXPECT_FALSE(app.t.Timer2.isEnabled());
    EXPECT_FALSE(app.st.BuilderBoxOpen);
    // The read-back goes out at the next tick.
    Bytes next;
    // Bytes are gathered in 10 ms reads until a whole seven-byte request has arrived, allowing up
    // to three seconds.
    ASSERT_TRUE(test::wait_until(
        [&] {
            const Bytes b = line.read(1, 10);
            next.insert(next.end(), b.begin(), b.end());
            return next.size() >= 7;
        },
        3000));
    // Index 2 holds 0x12, the engineering-value read code also used by that read's reply.
    EXPECT_EQ(next[2], 0x12);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace mxa

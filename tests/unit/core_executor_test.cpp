/*
 * Tests the executor that drives the window's commands. Operation ids sit on a stack (CmdQueue and
 * CmdTop), and each Timer1 tick, run here by hand, serves the top entry. Slot 0 holds the idle
 * poll, which is never popped. Further tests cover the Timer2 time-out, the pause button,
 * SendCommand's framing and the timMscon silence check. Each test builds a FormFixture window
 * whose Comm1 is open on a pseudo-terminal, so every request can be read back byte by byte.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "core/command_stack.h"
#include "core/connection.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "support/form_fixture.h"
#include "support/pty.h"
#include "support/wait.h"
#include "wire/error.h"
#include "wire/serial_frame.h"
#include "wire/sysinfo_write.h"

namespace mxa {
namespace {

// A window whose serial port is open on a pseudo-terminal, with the command timer
// left to the test: each tick is run by hand.
struct ExecutorTest : ::testing::Test {
    // The port opens on the pseudo-terminal's path so sent_fc can read what each tick writes. With
    // CmdTop 0, only the idle poll in slot 0 is on the stack.
    ExecutorTest() {
        App& a = *fx.app;
        a.Comm1.setPortName(line.path());
        a.Comm1.open();
        a.st.CmdQueue[0] = sop::OpPoll;
        a.st.CmdTop = 0;
    }
    App& app() { return *fx.app; }
    QString status() { return app().f.Text2->text(); }
    // The function code of the request the last tick wrote.
    int sent_fc() {
        // Reads up to 7 bytes within 1000 ms. The function code is the third byte, after the 0x55
        // 0x55 pair SendCommand puts first. It returns -1 when fewer than 3 bytes arrive, as when
        // nothing was written.
        const auto bytes = line.read(7, 1000);
        return bytes.size() >= 3 ? bytes[2] : -1;
    }

    // Declared before fx, so the pseudo-terminal is built before the window and destroyed after
    // it.
    test::Pty line;
    test::FormFixture fx;
};

TEST(Executor, ExtendedLayoutVersionWords) {
    // Per these edges, the short layout covers words up to 0x1106 and from 0x2000 to 0x2553, while
    // 0x1107 to 0x1FFF and 0x2554 upward are extended.
    const std::pair<uint32_t, bool> cases[] = {{0x1106, false}, {0x1107, true},  {0x1FFF, true},
                                               {0x2000, false}, {0x2553, false}, {0x2554, true},
                                               {0x0000, false}, {0xFFFF, true}};
    for (auto [w, extended] : cases) EXPECT_EQ(wire::extended_sysinfo_form(static_cast<uint16_t>(w)), extended) << std::hex << w;
}

TEST_F(ExecutorTest, LastPushedRunsFirstAndTheIdleOperationStays) {
    push_cmd(app().st, sop::OpReadZero);
    push_cmd(app().st, sop::OpReadFull);
    EXPECT_EQ(app().st.CmdTop, 2);
    // Last in, first out: the first tick sends OpReadFull's 0x03 and the second sends OpReadZero's
    // 0x02.
    Timer1_Timer(app());
    EXPECT_EQ(sent_fc(), 0x03);
    Timer1_Timer(app());
    EXPECT_EQ(sent_fc(), 0x02);
    EXPECT_EQ(app().st.CmdTop, 0);
    Timer1_Timer(app());
    EXPECT_EQ(sent_fc(), 0x09);  // the idle poll, never popped
    EXPECT_EQ(status(), QStringLiteral("读AD转换码"));
    EXPECT_EQ(app().st.CmdTop, 0);
    push_cmd(app().st, sop::OpReadZero);
    EXPECT_EQ(app().st.CmdTop, 1);
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(ExecutorTest, AnIdTheLinkLacksShowsItsTextAndIsPopped) {
    // An id with no serial builder is popped without sending anything, so the line stays empty for
    // 100 ms.
    push_cmd(app().st, sop::NotOnSerialLink);
    Timer1_Timer(app());
    EXPECT_EQ(status(), QStringLiteral("无此功能号"));
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_TRUE(line.read(1, 100).empty());
}

TEST_F(ExecutorTest, AWaitingOperationHoldsTheTimerUntilItsTimeOut) {
    app().t.Timer1.setInterval(300);
    app().t.Timer1.setEnabled(true);
    push_cmd(app().st, sop::OpReadClock);
    // Starting the read disables Timer1 and arms Timer2 for 2000 ms. Calling Timer2_Timer by hand
    // stands in for that expiry.
    Timer1_Timer(app());
    EXPECT_EQ(status(), QStringLiteral("正在读实时时钟"));
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    EXPECT_TRUE(app().t.Timer2.isEnabled());
    EXPECT_EQ(app().t.Timer2.interval(), 2000);
    Timer2_Timer(app());
    EXPECT_EQ(status(), QStringLiteral("通讯超时"));
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    EXPECT_FALSE(app().t.Timer2.isEnabled());
    EXPECT_EQ(app().st.CmdTop, 0);  // no retry
}

TEST_F(ExecutorTest, UpgradeTimeOutAbortsTheUpgrade) {
    app().Comm1.setSettings(QStringLiteral("115200,N,8,1"));
    app().t.Timer1.setInterval(10);
    app().st.UpgradeFlag = 1;
    app().st.UpgradeBlockIndex = 5;
    // Two upgrade entries with UpgradeFlag set. The time-out empties the stack, zeroes the block
    // index, puts Timer1 back to 300 ms and the port back to 9600 baud, and shows one dialog
    // titled with the window title.
    push_cmd(app().st, 47);
    push_cmd(app().st, 47);
    Timer2_Timer(app());
    EXPECT_EQ(status(), QStringLiteral("系统升级超时"));
    ASSERT_EQ(fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(fx.dialogs.shown[0].prompt, QStringLiteral("通讯超时，系统升级失败！"));
    EXPECT_EQ(fx.dialogs.shown[0].title, app().title);
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_EQ(app().st.UpgradeBlockIndex, 0);
    EXPECT_EQ(app().t.Timer1.interval(), 300);
    EXPECT_EQ(app().Comm1.settings(), QStringLiteral("9600,N,8,1"));
}

TEST_F(ExecutorTest, AnErrorInTheTickIsLoggedAndLeavesTheStack) {
    // The builder is swapped for one that throws overflow. The tick's trap logs
    // Timer1_Timer(Form1) with the overflow text and leaves the entry on the stack.
    app().serial_builders[sop::OpWriteInnerCal] = [](App&) { throw Error::overflow(); };
    push_cmd(app().st, sop::OpWriteInnerCal);
    Timer1_Timer(app());
    EXPECT_EQ(app().st.CmdTop, 1);
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("\"Timer1_Timer(Form1)\""))) << fx.log_text().toStdString();
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("\"溢出\"")));
}

TEST_F(ExecutorTest, AFullStackKeepsItsTopAndLogsThePush) {
    app().st.CmdTop = kCmdQueueLast;
    EXPECT_THROW(push_cmd(app().st, 1), Error);
    EXPECT_EQ(app().st.CmdTop, kCmdQueueLast);
    app().st.CmdTop = kCmdQueueLast - 3;
    // Three pushes fit below kCmdQueueLast and the fourth throws. The click's error appears in the
    // log exactly once.
    cmdGetSys_Click(app());  // twelve pushes; the fourth fails
    EXPECT_EQ(app().st.CmdTop, kCmdQueueLast);
    EXPECT_EQ(fx.log_text().count(QStringLiteral("cmdGetSys_Click(Form1)")), 1);
    Timer1_Timer(app());  // still runs the top entry
    // One tick pops exactly one entry.
    EXPECT_EQ(app().st.CmdTop, kCmdQueueLast - 1);
}

TEST_F(ExecutorTest, PauseHoldsTheTimerAndAReplyEndsThePauseOfTheTimer) {
    app().f.cmdPause->setEnabled(true);
    app().t.Timer1.setInterval(300);
    app().t.Timer1.setEnabled(true);
    // Pausing stops both Timer1 and timCheckDevice, and the button then reads 继续.
    cmdPause_Click(app());
    EXPECT_EQ(app().f.cmdPause->text(), QStringLiteral("继续"));
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    EXPECT_FALSE(app().t.timCheckDevice.isEnabled());
    resume_executor(app());  // a reply that ends a wait
    EXPECT_TRUE(app().t.Timer1.isEnabled());
    // A reply restarts Timer1 but leaves the button paused. Only the second click restores its
    // label and timCheckDevice.
    EXPECT_EQ(app().f.cmdPause->text(), QStringLiteral("继续"));
    cmdPause_Click(app());
    EXPECT_EQ(app().f.cmdPause->text(), QStringLiteral("暂停"));
    EXPECT_TRUE(app().t.timCheckDevice.isEnabled());
}

TEST_F(ExecutorTest, SendCommandFramesTheRequestAndArmsTheSilenceTimer) {
    app().t.timMscon.setInterval(8000);
    app().st.SendLength = 10;
    app().st.ReplyLength = 7;
    app().st.ComBuf = {0, 0, 0x38, 0x55, 0xAA, 0x01, 0, 0, 0, 0};
    SendCommand(app());
    // Bytes 0 and 1 become 0x55 sync bytes, the last two become 0xAA, and the zero bytes 6 and 7
    // go out as A2 34. The read threshold takes ReplyLength 7, and function code 0x38 keeps the
    // 8000 ms interval.
    EXPECT_EQ(line.read(10, 1000), (std::vector<uint8_t>{0x55, 0x55, 0x38, 0x55, 0xAA, 0x01, 0xA2, 0x34, 0xAA, 0xAA}));
    EXPECT_TRUE(app().t.timMscon.isEnabled());
    EXPECT_EQ(app().t.timMscon.interval(), 8000);
    EXPECT_EQ(app().Comm1.rThreshold(), 7);
    // Function codes 0x04, 0x0A and 0x0B put the silence interval back to 5000 ms.
    app().st.SendLength = 7;
    app().st.ComBuf = {0, 0, 0x0A, 0, 0, 0, 0};
    SendCommand(app());
    EXPECT_EQ(app().t.timMscon.interval(), 5000);
}

TEST_F(ExecutorTest, SilenceExpiryCountsAndDropsAPartialReply) {
    // A threshold of 100 leaves the three bytes waiting in the input buffer as a partial reply.
    app().Comm1.setRThreshold(100);
    line.write({0x55, 0x55, 0x01});
    ASSERT_TRUE(test::wait_until([&] { return app().Comm1.inBufferCount() == 3; }, 2000));
    app().t.timMscon.setEnabled(true);
    // The expiry raises the count in Text3 to " 1", with a leading space. It also flushes the
    // three bytes and stops timMscon.
    timMscon_Timer(app());
    EXPECT_EQ(app().f.Text3->text(), QStringLiteral(" 1"));
    EXPECT_EQ(app().Comm1.inBufferCount(), 0);
    EXPECT_FALSE(app().t.timMscon.isEnabled());
    // On the Ethernet link the count goes on but no serial buffer is touched.
    app().f.optComm[1]->setChecked(true);
    line.write({0x55});
    ASSERT_TRUE(test::wait_until([&] { return app().Comm1.inBufferCount() == 1; }, 2000));
    timMscon_Timer(app());
    EXPECT_EQ(app().f.Text3->text(), QStringLiteral(" 2"));
    EXPECT_EQ(app().Comm1.inBufferCount(), 1);
}

}  // namespace
}  // namespace mxa

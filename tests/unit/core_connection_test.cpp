#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>

#include "core/command_stack.h"
#include "core/connection.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "core/serial_dispatch.h"
#include "core/serial_link.h"
#include "platform/dialogs.h"
#include "support/form_fixture.h"
#include "support/pty.h"
#include "support/wait.h"
#include "ui/form1.h"
#include "wire/serial_frame.h"
#include "wire/sysinfo_reply.h"

namespace mxa {
namespace {

TEST(FormLoad, LeavesTheSerialLinkChosenAndEverythingIdle) {
    test::Pty line;
    test::FormFixture fx({line.path(), QStringLiteral("/dev/does-not-exist-mxa")});
    App& app = *fx.app;
    EXPECT_EQ(fx.form->windowTitle(), QStringLiteral("MXA4500设置软件 V1.2.5 (用户版)"));
    EXPECT_TRUE(app.f.optComm[0]->isChecked());
    ASSERT_EQ(app.f.ComPort->count(), 1);  // only the port that opens
    EXPECT_EQ(app.f.ComPort->currentText(), line.path());
    EXPECT_EQ(app.f.Text2->text(), QStringLiteral("确保接线无误后，选择通信方式，点击“开始”按钮"));
    EXPECT_TRUE(app.f.Text2->font().bold());
    EXPECT_FALSE(app.t.Timer1.isEnabled());
    EXPECT_FALSE(app.t.timMscon.isEnabled());
    EXPECT_EQ(app.t.timMscon.interval(), 0);
    EXPECT_TRUE(app.t.DisTimer.isEnabled());
    EXPECT_TRUE(app.f.ComboADRate->isHidden());
    EXPECT_FALSE(app.f.ComboCold->isEnabled());
    EXPECT_EQ(app.f.Text_InterTimeComm2->text(), QStringLiteral("100"));
    EXPECT_TRUE(fx.log_text().isEmpty());

    app.f.optComm[1]->setChecked(true);
    EXPECT_EQ(app.f.Text2->text(), QStringLiteral("点击“开始”后，请选择设备IP"));
    EXPECT_TRUE(app.f.ComPort->isHidden());
    EXPECT_TRUE(app.f.bt_CheckRAM->isHidden());
    app.f.optComm[0]->setChecked(true);
    EXPECT_FALSE(app.f.ComPort->isHidden());
    EXPECT_FALSE(app.f.bt_CheckRAM->isHidden());

    DisTimer_Timer(app);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}年\\d\\d月\\d\\d日    \\d\\d:\\d\\d:\\d\\d$"))
                    .match(app.f.NowDis->text())
                    .hasMatch())
        << app.f.NowDis->text().toStdString();
}

// An unknown code page stops the program at start-up: named on stderr and, where a user can
// answer it, in a box; the known one opens.
TEST(StartUp, AnUnknownCodePageIsNamedOnStderrAndInABox) {
    ScriptedDialogs dialogs;
    dialogs.hold_ms = 50;
    std::ostringstream err;
    EXPECT_FALSE(open_code_page("NO-SUCH-PAGE", dialogs, true, err).has_value());
    EXPECT_EQ(err.str(), "mxa4500-setup: unknown code page 'NO-SUCH-PAGE' (MXA4500_CODEPAGE)\n");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].prompt, QStringLiteral("无法使用代码页 NO-SUCH-PAGE（环境变量 MXA4500_CODEPAGE），程序退出。"));
    EXPECT_EQ(dialogs.shown[0].title, application_title());
    EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::Ok);

    ScriptedDialogs unseen;
    EXPECT_FALSE(open_code_page("NO-SUCH-PAGE", unseen, false, err).has_value());
    EXPECT_TRUE(unseen.shown.empty());

    ScriptedDialogs none;
    std::ostringstream quiet;
    const std::optional<CodePage> cp = open_code_page("CP936", none, true, quiet);
    ASSERT_TRUE(cp.has_value());
    EXPECT_EQ(cp->name(), "CP936");
    EXPECT_TRUE(quiet.str().empty());
    EXPECT_TRUE(none.shown.empty());
}

// A code page that does not write ASCII as its own bytes (UTF-16, EBCDIC) stops the program
// the same way, named with what is wrong with it; a name with iconv's suffixes opens.
TEST(StartUp, ACodePageThatDoesNotKeepAsciiIsNamedOnStderrAndInABox) {
    for (const std::string page : {"UTF-16", "IBM037//IGNORE"}) {
        ScriptedDialogs dialogs;
        dialogs.hold_ms = 50;
        std::ostringstream err;
        EXPECT_FALSE(open_code_page(page, dialogs, true, err).has_value()) << page;
        EXPECT_EQ(err.str(), "mxa4500-setup: code page '" + page +
                                 "' does not write ASCII as its own single bytes (MXA4500_CODEPAGE)\n");
        ASSERT_EQ(dialogs.shown.size(), 1u) << page;
        EXPECT_EQ(dialogs.shown[0].prompt,
                  QStringLiteral("无法使用代码页 %1（环境变量 MXA4500_CODEPAGE），程序退出。").arg(QString::fromStdString(page)));
    }
    ScriptedDialogs none;
    std::ostringstream quiet;
    const std::optional<CodePage> cp = open_code_page("ASCII//IGNORE", none, true, quiet);
    ASSERT_TRUE(cp.has_value());
    EXPECT_EQ(cp->name(), "ASCII//IGNORE");
    EXPECT_EQ(cp->encode_lossy(QStringLiteral("a中b")), (wire::Bytes{'a', '?', 'b'}));
    EXPECT_TRUE(quiet.str().empty());
}

TEST(PortText, ComNamesPathsAndTheLastMatch) {
    test::FormFixture fx;
    App& app = *fx.app;
    EXPECT_EQ(app.f.ComPort->count(), 0);
    // No port at all: COM1.
    EXPECT_EQ(resolve_com_port(app), QStringLiteral("/dev/ttyS0"));
    app.f.ComPort->setEditText(QStringLiteral("COM12"));
    EXPECT_EQ(resolve_com_port(app), QStringLiteral("/dev/ttyS11"));
    EXPECT_EQ(app.st.ComPortIndex, 11);
    app.f.ComPort->setEditText(QStringLiteral("COM129"));  // no such COM name: the last match stays
    EXPECT_EQ(resolve_com_port(app), QStringLiteral("/dev/ttyS11"));
    app.f.ComPort->setEditText(QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(resolve_com_port(app), QStringLiteral("/dev/ttyUSB3"));
    app.f.ComPort->setEditText(QStringLiteral("nonsense"));
    EXPECT_EQ(resolve_com_port(app), QStringLiteral("/dev/ttyUSB3"));
}

// The ports named in MXA4500_PORTS come first, in their order and once each, so the port
// box opens on the first of them that opens, ahead of the machine's own ports.
TEST(PortList, NamedPortsComeFirstAndTheBoxOpensOnTheFirstThatOpens) {
    test::Pty line;
    const QString missing = QStringLiteral("/dev/mxa-no-such-port");
    qputenv("MXA4500_PORTS", (missing + ':' + line.path() + "::" + missing).toLocal8Bit());
    const QStringList candidates = serial_port_candidates();
    EXPECT_EQ(candidates.mid(0, 2), (QStringList{missing, line.path()}));
    EXPECT_EQ(candidates.count(missing), 1);
    QTemporaryDir dir;
    CodePage cp;
    ScriptedDialogs dialogs;
    App app(dialogs, cp, dir.filePath(QStringLiteral("KVR1500ErrorLog.ini")));
    Form1 form(app, QString());
    qunsetenv("MXA4500_PORTS");
    EXPECT_EQ(app.f.ComPort->currentText(), line.path());
    EXPECT_EQ(app.f.ComPort->findText(missing), -1);
}

TEST(StartRun, AMissingPortShowsTheSerialErrorAndAllowsANewStart) {
    test::FormFixture fx;
    App& app = *fx.app;
    app.f.ComPort->setEditText(QStringLiteral("/dev/does-not-exist-mxa"));
    StartRun_Click(app);
    ASSERT_EQ(fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(fx.dialogs.shown[0].prompt, QStringLiteral("无效的端口号,请选择存在的串口号"));
    EXPECT_EQ(fx.dialogs.shown[0].title, QStringLiteral("请注意串行口错误!"));
    EXPECT_EQ(fx.dialogs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(app.f.Text2->text(), QStringLiteral("请确认设置正确后,重新开始"));
    EXPECT_TRUE(app.f.StartRun->isEnabled());
    EXPECT_TRUE(app.f.ComPort->isEnabled());
    EXPECT_TRUE(app.f.optComm[1]->isEnabled());
    EXPECT_FALSE(app.f.cmdStop->isEnabled());
    EXPECT_FALSE(app.t.Timer1.isEnabled());
    EXPECT_TRUE(fx.log_text().isEmpty());  // the box replaces the log line
}

TEST(StartRun, ASerialStartOpensThePortAndSeedsTheStartUpReads) {
    test::Pty line;
    test::FormFixture fx({line.path()});
    App& app = *fx.app;
    StartRun_Click(app);
    EXPECT_TRUE(fx.dialogs.shown.empty());
    EXPECT_TRUE(app.Comm1.isOpen());
    EXPECT_EQ(app.Comm1.settings(), QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(app.Comm1.portName(), line.path());
    EXPECT_FALSE(app.f.StartRun->isEnabled());
    EXPECT_FALSE(app.f.optComm[0]->isEnabled());
    EXPECT_TRUE(app.f.cmdStop->isEnabled());
    EXPECT_TRUE(app.f.cmdGetSys->isEnabled());
    EXPECT_TRUE(app.st.VersionCheckPending);
    EXPECT_EQ(app.f.ComboType2[7]->count(), 7);
    EXPECT_EQ(app.f.ComboType2[0]->itemText(6), QStringLiteral("-10.8-10.8v电压输出"));
    const std::vector<int16_t> expected = {8, 50, 35, 39, 37, 75, 9, 3, 2, 23, 18, 1, 15, 62, 57};
    ASSERT_EQ(app.st.CmdTop, 14);
    EXPECT_EQ(std::vector<int16_t>(app.st.CmdQueue.begin(), app.st.CmdQueue.begin() + 15), expected);
    EXPECT_TRUE(app.t.Timer1.isEnabled());
    EXPECT_EQ(app.t.Timer1.interval(), 300);
    EXPECT_EQ(app.t.timMscon.interval(), 5000);
}

TEST(StartRun, ALostLineStopsTheConnectionAndKeepsItsMessage) {
    test::Pty line;
    test::FormFixture fx({line.path()});
    App& app = *fx.app;
    StartRun_Click(app);
    ASSERT_TRUE(app.Comm1.isOpen());
    // What the port reports when the device vanishes (it has closed itself already).
    app.Comm1.onFault(comm_err::ReadError, QStringLiteral("Input/output error"));
    const QString message = app.f.Text2->text();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(app.t.Timer1.isEnabled());
    EXPECT_FALSE(app.t.timMscon.isEnabled());
    EXPECT_EQ(app.st.CmdTop, 0);
    EXPECT_TRUE(app.f.StartRun->isEnabled());
    EXPECT_FALSE(app.f.cmdStop->isEnabled());
    EXPECT_FALSE(app.Comm1.isOpen());
    // Nothing ticks on: the message stays and no further line is logged.
    const QString log = fx.log_text();
    EXPECT_EQ(log.count(QLatin1Char('\n')), 1);
    test::pump_for(800);
    EXPECT_EQ(app.f.Text2->text(), message);
    EXPECT_EQ(fx.log_text(), log);
}

// The line goes away just as a request is written (after the input was flushed): the port
// reports the fault from inside the write, and the connection stops as on any lost line.
// Nothing counts as sent and no reply wait is armed behind the stop, so no time-out
// follows, the executor stays off and the log keeps its one line.
TEST(StartRun, ALineLostInsideAWriteStopsTheConnectionForGood) {
    test::Pty line;
    test::FormFixture fx({line.path()});
    App& app = *fx.app;
    StartRun_Click(app);
    ASSERT_TRUE(app.Comm1.isOpen());
    app.t.Timer1.setEnabled(false);  // the test runs the tick itself
    app.Comm1.refuseWrite = [&](wire::ByteView) {
        line.close_master();
        return false;
    };
    Timer1_Timer(app);
    EXPECT_FALSE(app.Comm1.isOpen());
    EXPECT_TRUE(app.f.StartRun->isEnabled());
    EXPECT_EQ(app.st.RequestsSent, 0u);
    for (const Timer* t : {&app.t.Timer1, &app.t.Timer2, &app.t.timMscon})
        EXPECT_FALSE(t->isEnabled()) << t->objectName().toStdString();
    const QString message = app.f.Text2->text();
    EXPECT_FALSE(message.isEmpty());
    test::pump_for(3500);  // longer than the reply wait of the request
    EXPECT_EQ(app.f.Text2->text(), message);
    EXPECT_EQ(app.f.Text3->text(), QStringLiteral("0"));
    EXPECT_EQ(fx.log_text().count(QLatin1Char('\n')), 1) << fx.log_text().toStdString();
}

// A reply taken out of the port just before "停止通讯" is handled after it: it belongs to
// the connection that ended and changes nothing (the record is not shown, the executor
// is not restarted).
TEST(StartRun, AReplyTakenBeforeAStopChangesNothingAfterIt) {
    test::Pty line;
    test::FormFixture fx({line.path()});
    App& app = *fx.app;
    StartRun_Click(app);
    app.t.Timer1.setEnabled(false);
    replace_cmds(app.st, {sop::OpPoll, sop::OpReadSysInfo});
    Timer1_Timer(app);
    ASSERT_EQ(line.read(7, 1000).size(), 7u);
    // The click on "停止通讯" comes in between the port's receive event and the branch.
    app.Comm1.onComm = [&] {
        Comm1_OnComm(app);
        QTest::mouseClick(app.f.cmdStop, Qt::LeftButton);
    };
    wire::SysInfoReply r;
    r.rec.DeviceType = 12;
    line.write(wire::make_frame(0x01, wire::encode_sysinfo_reply(r, wire::Link::Serial)));
    ASSERT_TRUE(test::wait_until([&] { return app.f.StartRun->isEnabled(); }, 2000));
    test::pump_for(700);
    EXPECT_TRUE(app.f.txtDeviceType->text().isEmpty());
    EXPECT_TRUE(app.f.Text2->text().isEmpty());
    EXPECT_FALSE(app.t.Timer1.isEnabled());
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

}  // namespace
}  // namespace mxa

// "置参数(F7)" and its check-free variant: the checks and their messages, the write
// sequence by link and firmware word, the serial number refresh, the channel-enable
// buttons.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "core/connection.h"
#include "core/net_dispatch.h"
#include "core/serial_dispatch.h"
#include "params/set_parameters.h"
#include "platform/controls.h"
#include "support/form_fixture.h"
#include "wire/net_frame.h"
#include "wire/serial_frame.h"
#include "wire/sysinfo_reply.h"

namespace mxa {
namespace {

// The fixture builds the state a real system-info read leaves. A serial reply carrying the record
// goes through dispatch_serial_frame, then every box and list gets a valid value, so
// cmdSetPara_Click passes all its checks unless a test breaks one.
struct SetParameters : ::testing::Test {
    SetParameters() {
        // A record as the device sent it, then the boxes the other features fill.
        wire::SysInfoReply r;
        r.rec.DeviceType = 12;
        r.rec.Series = 12;
        // The year is stored low byte first: 0x07E8 is 2024.
        r.rec.ProdYear = {0xE8, 0x07};
        r.rec.ProdTime = {6, 15, 8, 0, 0};
        r.rec.ChnlEnable = {1, 1, 1, 1, 1, 1, 1, 1};
        r.rec.MasterSlave = {0, 1};
        const auto frame = wire::make_frame(0x01, wire::encode_sysinfo_reply(r, wire::Link::Serial));
        app().trap("comm1_OnComm(Form1)", [&] { dispatch_serial_frame(app(), frame); });
        fill_aq_type_lists(app());
        auto& f = app().f;
        for (size_t i = 0; i < 8; ++i) {
            f.prjTxt[i]->setText(QStringLiteral("0"));
            f.txt_AIUp[i]->setText(QStringLiteral("3500"));
            f.txt_AIDown[i]->setText(QStringLiteral("2500"));
            f.ComboType2[i]->setCurrentIndex(1);
        }
        for (QLineEdit* box : f.txt_MAC) box->setText(QStringLiteral("0A"));
        f.OpAqSingle->setEnabled(true);  // as after "通讯开始"
        f.OpAqSingle->setChecked(true);
        fx.dialogs.shown.clear();
    }
    App& app() { return *fx.app; }
    Form1Controls& f() { return fx.app->f; }
    // The stack runs from the base entry up to CmdTop inclusive, so the last element is the next
    // command to run.
    std::vector<int16_t> stack() const {
        const auto& st = fx.app->st;
        return std::vector<int16_t>(st.CmdQueue.begin(), st.CmdQueue.begin() + st.CmdTop + 1);
    }
    // Checks the link's option button and cuts the queue down to one base entry: 8 on serial, 100
    // on the network. Every expected stack starts with that entry.
    void link(int which) {
        f().optComm[which]->setChecked(true);
        app().st.CmdQueue[0] = which == 0 ? 8 : 100;
        app().st.CmdTop = 0;
    }

    test::FormFixture fx;
};

TEST_F(SetParameters, OneVersionRuleChoosesSequenceAndBlock) {
    struct Case {
        uint16_t version;
        std::vector<int16_t> serial;  // bottom first; the last entry runs first
        std::vector<int16_t> network;
    };
    const std::vector<int16_t> short_serial = {8, 15, 4, 38, 51, 5, 76};
    const std::vector<int16_t> short_network = {100, 101, 4, 29, 51, 5, 76};
    const Case cases[] = {
        {0x0000, short_serial, short_network}, {0x1006, short_serial, short_network},
        // 0x1007..0x1106 send the short block, so they get the short sequence too.
        {0x1007, short_serial, short_network}, {0x1106, short_serial, short_network},
        {0x1107, {8, 4}, {100, 4}},            {0x1FFF, {8, 4}, {100, 4}},
        {0x2000, short_serial, short_network}, {0x2553, short_serial, short_network},
        {0x2554, {8, 4}, {100, 4}},
    };
    for (const Case& c : cases) {
        app().st.SysInfo.InnerVersion = c.version;
        link(0);
        ASSERT_TRUE(cmdSetPara_Click(app())) << std::hex << c.version;
        EXPECT_EQ(stack(), c.serial) << std::hex << c.version;
        link(1);
        // The flag is cleared before each network click so the case shows whether the click sets
        // it. It is set exactly when the sequence is longer than its two-entry form.
        app().st.IdReadForWrite = false;
        ASSERT_TRUE(cmdSetPara_Click(app()));
        EXPECT_EQ(stack(), c.network) << std::hex << c.version;
        EXPECT_EQ(app().st.IdReadForWrite, c.network.size() > 2);
    }
    EXPECT_EQ(f().Text2->text(), QStringLiteral("正在设置系统信息，请稍候"));
    EXPECT_TRUE(fx.dialogs.shown.empty());
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(SetParameters, ChecksStopBeforeAnythingIsQueued) {
    struct Case {
        QLineEdit* box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {f().prjTxt[4], "", "工程校准值错误！"},
        {f().prjTxt[4], "x1", "工程校准值错误！"},
        {f().prjTxt[4], "32768", "工程校准值超出范围!"},
        {f().txtIp[0], "", "部分参数为空，不能写入！请核查后再操作"},
        {f().txt_AIDown[7], "", "部分参数为空，不能写入！请核查后再操作"},
        {f().txtIp[1], "256", "IP地址数据错误，不能写入！请核查后再操作"},
        {f().txtModuleAddr, "-1", "模块地址数据错误，不能写入！请核查后再操作"},
    };
    link(0);
    for (const Case& c : cases) {
        const QString old = c.box->text();
        // The snapshot shows that a failed check leaves the IP and the module address in SysInfo
        // as they were.
        const SysInfoRec before = app().st.SysInfo;
        c.box->setText(QString::fromUtf8(c.text));
        fx.dialogs.shown.clear();
        EXPECT_FALSE(cmdSetPara_Click(app())) << c.text;
        ASSERT_EQ(fx.dialogs.shown.size(), 1u) << c.text;
        EXPECT_EQ(fx.dialogs.shown[0].prompt, QString::fromUtf8(c.message));
        // Only the base entry remains, so the check stopped the click before anything was pushed.
        EXPECT_EQ(stack(), std::vector<int16_t>{8});
        EXPECT_EQ(app().st.SysInfo.IP, before.IP);
        EXPECT_EQ(app().st.SysInfo.ModuleAddr, before.ModuleAddr);
        // Restoring the box keeps each case to a single bad field.
        c.box->setText(old);
    }
    // A blank passes the emptiness check; 1e3 is a number.
    f().txtSubErr->setText(QStringLiteral(" "));
    f().prjTxt[0]->setText(QStringLiteral("1e3"));
    EXPECT_TRUE(cmdSetPara_Click(app()));
}

TEST_F(SetParameters, SerialNumberAndCalibrationValuesAreRefreshedFirst) {
    f().txtSeries->setText(QStringLiteral("1234"));
    f().datePicker->setDate(QDate(2012, 3, 4));
    // 70000 wraps to 16 bits (70000 - 65536 = 4464). 2.5 and 3.5 round half to even, to 2 and 4,
    // and "abc" reads as 0 as in read_lenient.
    const std::pair<const char*, int16_t> aq[] = {{"70000", 4464}, {"2.5", 2}, {"3.5", 4}, {"abc", 0}};
    for (size_t i = 0; i < std::size(aq); ++i) f().txt_AQjust[i]->setText(QString::fromUtf8(aq[i].first));
    link(0);
    ASSERT_TRUE(cmdSetPara_Click(app()));
    // The prefix 101 comes from DeviceType 12 in the fixture's record, followed by 20120304 and
    // the series 1234. The DeviceID adds 2 and 15 fill characters to reach 32.
    EXPECT_EQ(f().lblNUM->text(), QStringLiteral("101201203041234"));
    EXPECT_EQ(f().txtDevID->text(), QStringLiteral("02") + QString(15, QLatin1Char('0')) + QStringLiteral("101201203041234"));
    for (size_t i = 0; i < std::size(aq); ++i) EXPECT_EQ(app().st.SysInfo.AQPrjVal[i], aq[i].second) << i;
    EXPECT_EQ(app().st.SysInfo.Series, 1234);
}

TEST_F(SetParameters, TheCheckFreeVariantQueuesTheWholeSequence) {
    f().txtIp[0]->clear();  // no check: still queued
    f().txtIp[0]->setText(QStringLiteral("10"));
    link(0);
    cmdSetPara_Vk(app());
    // Without checks the version does not shorten the sequence. On the network 101 is queued twice
    // and 102 sits between them, and the pre-read flag is set.
    EXPECT_EQ(stack(), (std::vector<int16_t>{8, 7, 6, 4, 15, 17, 38, 51, 5, 36}));
    link(1);
    cmdSetPara_Vk(app());
    EXPECT_EQ(stack(), (std::vector<int16_t>{100, 7, 6, 101, 4, 102, 101, 29, 51, 5, 26}));
    EXPECT_TRUE(app().st.IdReadForWrite);
}

TEST_F(SetParameters, AChannelEnableThatIsNotWrittenIsGivenBack) {
    link(0);
    // The first click clears channel 3's enable, relabels the button and pushes six entries.
    f().cmdChnlEnable[3]->click();
    EXPECT_EQ(app().st.SysInfo.ChnlEnable[3], 0);
    EXPECT_EQ(f().cmdChnlEnable[3]->text(), QStringLiteral("Disabled"));
    EXPECT_EQ(app().st.CmdTop, 6);  // queued
    // With an IP box empty, the second click's checks fail. Its toggle back to enabled is undone,
    // so the channel stays 0 and the button gets its face colour back.
    f().txtIp[2]->clear();
    f().cmdChnlEnable[3]->click();
    EXPECT_EQ(app().st.SysInfo.ChnlEnable[3], 0);
    EXPECT_EQ(f().cmdChnlEnable[3]->text(), QStringLiteral("Disabled"));
    EXPECT_EQ(back_color(f().cmdChnlEnable[3]), button_face());
}

TEST_F(SetParameters, TheSensorReadBackWaitsForAQueuedRecordWrite) {
    link(1);
    app().st.SysInfo.InnerVersion = 0x2105;
    ASSERT_TRUE(cmdSetPara_Click(app()));
    // 76 and 5 have run; the sensor-type reply arrives with 51, 29, 4, 101 still queued.
    app().st.CmdTop -= 2;
    // Sequence number 3 and the recorded request let the write reply be matched to a write of
    // 10003/5.
    app().st.NetWriteSeq = 3;
    app().st.LastWriteRequest = {3, 10003, 5, 0};
    app().trap("wsckR_W_DataArrival(Form1)", [&] {
        dispatch_net_reply(app(), wire::make_reply(wire::kNetSvcWrite, true, 3, {}));
    });
    // The read-back 1 is slid beneath the queued 4 so it runs after that write. The entries above
    // it keep their order.
    EXPECT_EQ(stack(), (std::vector<int16_t>{100, 101, 1, 4, 29, 51}));
    // Without a queued write the read-back simply goes on top.
    app().st.CmdTop = 0;
    app().trap("wsckR_W_DataArrival(Form1)", [&] {
        dispatch_net_reply(app(), wire::make_reply(wire::kNetSvcWrite, true, 3, {}));
    });
    EXPECT_EQ(stack(), (std::vector<int16_t>{100, 1}));
}

}  // namespace
}  // namespace mxa

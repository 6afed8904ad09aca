// The serial link against the simulated device over a pseudo-terminal: the start-up
// reads as the device receives them, replies, time-outs and CRC errors.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/app.h"
#include "sim/serial_device.h"
#include "support/sim_window.h"

namespace mxa {
namespace {

using test::wait_until;

struct SerialLink : ::testing::Test, test::SerialSimWindow {
    std::vector<int> received_fcs(size_t from = 0) const {
        std::vector<int> out;
        for (size_t i = from; i < device.received().size(); ++i) out.push_back(device.received()[i].frame[2]);
        return out;
    }
};

TEST_F(SerialLink, StartUpReadsGoOutFromTheTopOneTickApart) {
    start();
    // Fourteen start-up requests (id 35 sends nothing), then the idle poll.
    ASSERT_TRUE(wait_until([&] { return device.received().size() >= 15; }, 15000)) << device.received().size();
    const std::vector<int> expected = {0x39, 0x3E, 0x15, 0x01, 0x13, 0x17, 0x02, 0x03,
                                       0x12, 0x4D, 0x25, 0x27, 0x32, 0x09, 0x0D};
    EXPECT_EQ(received_fcs(), expected);
    for (const auto& r : device.received()) EXPECT_TRUE(r.ok);
    // Every request waits for the next tick of the 300 ms timer (a late tick shortens
    // the next gap, never to a burst); the tick of id 35 sends nothing, so the gap after
    // the AQ types read is two ticks.
    for (size_t i = 1; i < 13; ++i) {
        const qint64 gap = device.received()[i].ms - device.received()[i - 1].ms;
        EXPECT_GE(gap, i == 12 ? 450 : 150) << i;
        EXPECT_LT(gap, i == 12 ? 1500 : 1200) << i;
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("无此功能号")));
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_GE(app().st.RecvEventCount, 14);
    EXPECT_EQ(app().f.Text4->text(), QString::number(app().st.RecvEventCount));
    EXPECT_EQ(app().f.Text3->text(), QString());  // no silence expired
}

TEST_F(SerialLink, ASilentDeviceTimesOutAndTheExecutorGoesOn) {
    device.faults.silent = true;
    start();
    ASSERT_TRUE(wait_until([&] { return device.received().size() >= 2; }, 5000));
    EXPECT_EQ(received_fcs(), (std::vector<int>{0x39, 0x3E}));
    // The Zigbee read waits 1000 ms, then the next operation follows one tick later (the
    // simulator may take the first request a little late on a loaded machine).
    const qint64 gap = device.received()[1].ms - device.received()[0].ms;
    EXPECT_GE(gap, 1000 + 150);
    EXPECT_TRUE(texts.contains(QStringLiteral("通讯超时")));
    EXPECT_EQ(app().st.RecvEventCount, 0);
}

TEST_F(SerialLink, ACorruptedReplyShowsTheCrcErrorAndIsNotDispatched) {
    device.faults.corrupt_crc = true;
    start();
    ASSERT_TRUE(wait_until([&] { return texts.contains(QStringLiteral("CRC 校验错误")); }, 5000));
    EXPECT_GE(app().st.RecvEventCount, 1);
    // Not dispatched: the wait of the Zigbee read is not ended by the reply.
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    ASSERT_TRUE(wait_until([&] { return texts.contains(QStringLiteral("通讯超时")); }, 3000));
    EXPECT_TRUE(fx->log_text().isEmpty());
}

TEST_F(SerialLink, StopClosesThePortAndASecondStartWorks) {
    start();
    ASSERT_TRUE(wait_until([&] { return device.received().size() >= 3; }, 5000));
    QTest::mouseClick(app().f.cmdStop, Qt::LeftButton);
    EXPECT_FALSE(app().Comm1.isOpen());
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    EXPECT_FALSE(app().t.Timer2.isEnabled());
    EXPECT_EQ(app().st.CmdTop, 0);
    EXPECT_EQ(app().f.Text2->text(), QString());
    EXPECT_EQ(app().f.Text4->text(), QStringLiteral("0"));
    EXPECT_TRUE(app().f.StartRun->isEnabled());
    const size_t before = device.received().size();
    test::pump_for(700);
    EXPECT_EQ(device.received().size(), before);  // nothing goes out after the stop

    device.clearReceived();
    start();
    ASSERT_TRUE(wait_until([&] { return device.received().size() >= 2; }, 5000));
    EXPECT_EQ(received_fcs(), (std::vector<int>{0x39, 0x3E}));
    EXPECT_TRUE(app().Comm1.isOpen());
}

// A reply branch's message box runs a nested event loop: the replies that come in while
// it is open are handled there, none of them lost.
TEST_F(SerialLink, RepliesArriveWhileABranchShowsItsBox) {
    state.sysinfo.no_program = 1;
    fx->dialogs.hold_ms = 2500;
    QStringList during_box;
    QObject::connect(f().Text2, &QLineEdit::textChanged, [&](const QString& t) {
        if (fx->dialogs.holding) during_box << t;
    });
    start();
    ASSERT_TRUE(wait_until([&] { return !fx->dialogs.shown.empty(); }, 8000));
    EXPECT_EQ(fx->dialogs.shown[0].prompt, QStringLiteral("无用户程序，请升级用户程序"));
    ASSERT_TRUE(wait_until([&] { return !fx->dialogs.holding; }, 5000));
    // The clock and zero-point reads went out and were answered behind the box.
    EXPECT_TRUE(during_box.contains(QStringLiteral("读实时时钟成功"))) << during_box.join(u'|').toStdString();
    EXPECT_TRUE(during_box.contains(QStringLiteral("读入零点数据"))) << during_box.join(u'|').toStdString();
    EXPECT_FALSE(during_box.contains(QStringLiteral("通讯超时")));
    // The start-up goes on to the idle poll with every reply handled.
    ASSERT_TRUE(wait_until([&] { return app().st.CmdTop == 0 && device.received().size() >= 15; }, 15000));
    EXPECT_GE(app().st.RecvEventCount, 14);
    EXPECT_FALSE(texts.contains(QStringLiteral("通讯超时")));
    EXPECT_TRUE(fx->log_text().isEmpty()) << fx->log_text().toStdString();
}

TEST_F(SerialLink, TheStartUpAndReadAllShowTheDevicesSystemParameters) {
    start();
    ASSERT_TRUE(wait_until([&] { return app().f.txtDeviceType->text() == QStringLiteral("MXA4500"); }, 5000));
    EXPECT_EQ(app().f.lb_BookNo->text(), QStringLiteral("Boot: 2.1"));
    EXPECT_EQ(app().f.lblNUM->text(), QStringLiteral("101202406150012"));
    EXPECT_EQ(app().f.txtDevID->text().size(), 32);
    EXPECT_EQ(app().f.txtInnerVersion->text(), QStringLiteral("2.105"));
    EXPECT_TRUE(app().f.cmdSetPara->isEnabled());
    EXPECT_FALSE(app().f.txtPD_Tag->isEnabled());
    state.sysinfo.rec.Series = 77;
    QTest::mouseClick(app().f.cmdGetSys, Qt::LeftButton);
    EXPECT_TRUE(wait_until([&] { return app().f.txtSeries->text() == QStringLiteral("0077"); }, 8000));
    EXPECT_TRUE(fx->log_text().isEmpty()) << fx->log_text().toStdString();
}

}  // namespace
}  // namespace mxa

// "置参数(F7)" against the simulated device on both links: the engineer edits the window,
// presses F7, the device takes the record, and a fresh read shows what it holds.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/app.h"
#include "sim/net_device.h"
#include "sim/serial_device.h"
#include "sim/settings_records.h"
#include "support/sim_window.h"

namespace mxa {
namespace {

using test::wait_until;

struct SetParametersSerial : ::testing::Test, test::SerialSimWindow {
    void start() {
        SerialSimWindow::start();
        ASSERT_TRUE(wait_until([&] { return window_filled(); }, 15000));
    }
    void f7() { key(Qt::Key_F7); }
};

TEST_F(SetParametersSerial, TheShortSequenceWritesTheRecordAndTheReadBackShowsIt) {
    start();
    App& app = *fx->app;
    app.f.txtModuleAddr->setText(QStringLiteral("9"));
    app.f.txtSubcommIntv->setText(QStringLiteral("250"));
    f7();
    ASSERT_TRUE(wait_until([&] { return state.sysinfo.rec.ModuleAddr == 9; }, 10000));
    EXPECT_EQ(state.sysinfo.rec.SubcommIntv, 250);
    EXPECT_FALSE(state.last_sysinfo_write_extended);
    ASSERT_TRUE(wait_until([&] { return app.f.Text2->text() == QStringLiteral("设置配置信息成功") || app.st.CmdTop == 0; }, 10000));
    app.f.txtModuleAddr->setText(QStringLiteral("5"));
    QTest::mouseClick(app.f.cmdGetSys, Qt::LeftButton);
    EXPECT_TRUE(wait_until([&] { return app.f.txtModuleAddr->text() == QStringLiteral("9"); }, 10000));
    EXPECT_TRUE(fx->dialogs.shown.empty());
    EXPECT_TRUE(fx->log_text().isEmpty()) << fx->log_text().toStdString();
}

TEST_F(SetParametersSerial, TheExtendedBlockCarriesTheOtherRecordsToo) {
    state.sysinfo.rec.InnerVersion = 0x2554;
    start();
    App& app = *fx->app;
    app.f.ophandornot[0]->setChecked(true);  // manual MAC
    app.f.txt_MAC[5]->setText(QStringLiteral("3C"));
    app.f.txt_AIUp[2]->setText(QStringLiteral("3333"));
    f7();
    ASSERT_TRUE(wait_until([&] { return state.last_sysinfo_write_extended; }, 10000));
    EXPECT_EQ(sim::mac_of(state)[5], 0x3C);
    EXPECT_EQ(state.calib.alarms.up[2], 3333);
}

struct SetParametersNetwork : ::testing::Test, test::NetworkSimWindow {};

TEST_F(SetParametersNetwork, F7WritesTheRecordOverTheNetwork) {
    start_and_select();
    App& app = this->app();
    ASSERT_TRUE(wait_until([&] { return window_filled(); }, 20000));
    app.f.txtModuleAddr->setText(QStringLiteral("11"));
    set_mark();
    key(Qt::Key_F7);
    // The short sequence: the sensor-type reply queues a read-back of the record, which
    // must not run before the record's own write.
    ASSERT_TRUE(wait_until([&] { return state.sysinfo.rec.ModuleAddr == 11; }, 15000))
        << texts.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(shows("读系统参数成功", 10000));
    EXPECT_EQ(app.f.txtModuleAddr->text(), QStringLiteral("11"));
    EXPECT_TRUE(fx->dialogs.shown.empty());
}

}  // namespace
}  // namespace mxa

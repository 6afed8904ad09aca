// Identity, MAC address, clock with its weekday and gateway on the Ethernet link against a
// simulated device on 127.0.0.2: the start-up reads fill the controls, each write changes
// the device and the read that follows shows what it holds.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/operation_ids.h"
#include "sim/net_device.h"
#include "sim/settings_records.h"
#include "support/sim_window.h"

namespace mxa {
namespace {

using test::wait_until;
using wire::Bytes;

sim::NetDevice::Options station_1() {
    sim::NetDevice::Options o = test::NetworkSimWindow::options();
    o.pd_tag = *sim::identity_field(QStringLiteral("STATION 1"), ' ');
    return o;
}

struct NetworkSettings : ::testing::Test, test::NetworkSimWindow {
    NetworkSettings() : NetworkSimWindow(station_1()) {}
    // Started, the device picked and its start-up reads answered.
    void start_and_select() {
        NetworkSimWindow::start_and_select();
        ASSERT_TRUE(wait_until([&] { return app().st.CmdTop == 0 && texts.contains(QStringLiteral("读AQ通道类型成功")); },
                               20000));
    }
    void push(int16_t id) { push_cmd(app().st, id); }
    QStringList boxes(const auto& array) {
        QStringList out;
        for (QLineEdit* box : array) out << box->text();
        return out;
    }
};

TEST_F(NetworkSettings, TheStartUpReadsShowTheDevicesSettings) {
    start_and_select();
    EXPECT_EQ(f().txtPD_Tag->text(), QStringLiteral("STATION 1") + QString(23, QLatin1Char(' ')));
    EXPECT_TRUE(texts.contains(QStringLiteral("读DeviceID、PDTag成功")));
    EXPECT_EQ(boxes(f().txt_MAC), (QStringList{"0", "FC", "18", "6", "F", "1"}));
    EXPECT_EQ(boxes(f().txtGate), (QStringList{"192", "168", "1", "1"}));
    EXPECT_EQ(f().clkDate->date(), QDate(2024, 6, 15));
    EXPECT_EQ(f().clkTime->time(), QTime(12, 0, 0));
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 5);
    EXPECT_TRUE(fx->log_text().isEmpty()) << fx->log_text().toStdString();
}

TEST_F(NetworkSettings, EachWriteChangesTheDeviceAndTheReadBackShowsIt) {
    start_and_select();

    // Identity: pre-read, write over the record read, read back; as the set-parameter
    // sequence queues them.
    set_mark();
    const Bytes before = state.net_read_payloads.at(sim::kDevDescripKey);
    f().txtPD_Tag->setText(QString::fromUtf8("测试站 2"));
    push(nop::OpReadPdtag);
    push(nop::OpWritePdtag);
    push(nop::OpReadPdtag);
    app().st.IdReadForWrite = true;
    ASSERT_TRUE(shows("写PD_Tag成功"));
    const Bytes tag{0xB2, 0xE2, 0xCA, 0xD4, 0xD5, 0xBE, ' ', '2'};
    EXPECT_EQ(sim::identity_of(state).pd_tag, wire::pad_identity_field(tag, ' '));
    // What the device describes about itself went back as it was read.
    const Bytes written = state.net_writes.at({10010, 1});
    ASSERT_EQ(written.size(), 82u);
    EXPECT_EQ(Bytes(written.begin() + 64, written.end()), Bytes(before.begin() + 64, before.end()));
    f().txtPD_Tag->clear();
    ASSERT_TRUE(shows("读DeviceID、PDTag成功"));
    EXPECT_EQ(f().txtPD_Tag->text(), QString::fromUtf8("测试站 2") + QString(24, QLatin1Char(' ')));
    // The device announces its new PD_Tag.
    wire::Announcement where;
    EXPECT_EQ(sim::announced_identity(state, where).pd_tag, wire::pad_identity_field(tag, ' '));

    // MAC address.
    set_mark();
    f().ophandornot[0]->setChecked(true);
    const QStringList mac{"2", "4B", "C", "D", "E0", "F"};
    for (size_t k = 0; k < 6; ++k) f().txt_MAC[k]->setText(mac[static_cast<qsizetype>(k)]);
    f().bt_MAC->click();
    ASSERT_TRUE(shows("写MAC地址成功"));
    EXPECT_EQ(sim::mac_of(state), (wire::MacBlock{0x02, 0x4B, 0x0C, 0x0D, 0xE0, 0x0F}));
    for (QLineEdit* box : f().txt_MAC) box->clear();
    push(nop::OpReadMac);
    ASSERT_TRUE(shows("读设备MAC地址成功"));
    EXPECT_EQ(boxes(f().txt_MAC), mac);

    // The clock and its weekday: written in two objects, read back by the same command.
    set_mark();
    f().clkDate->setDate(QDate(2031, 7, 9));  // a Wednesday
    f().clkTime->setTime(QTime(21, 22, 23));
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 2);
    f().cmdWrclock->click();
    ASSERT_TRUE(shows("写实时时钟成功"));
    EXPECT_EQ(sim::clock_of(state), (wire::ClockBlock{2031, 7, 9, 21, 22, 23, 3}));
    EXPECT_EQ(sim::sm_weekday_of(state), 3);
    f().clkTime->setTime(QTime(0, 0, 0));
    f().Combo_WeekDay->setCurrentIndex(-1);
    ASSERT_TRUE(shows("读实时时钟成功"));
    EXPECT_EQ(f().clkTime->time(), QTime(21, 22, 23));
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 2);

    // Gateway and subnet mask.
    set_mark();
    const QStringList gate{"10", "1", "2", "254"}, mask{"255", "255", "0", "0"};
    for (size_t i = 0; i < 4; ++i) {
        f().txtGate[i]->setText(gate[static_cast<qsizetype>(i)]);
        f().txtSubNet[i]->setText(mask[static_cast<qsizetype>(i)]);
    }
    f().bt_NetGate->click();
    ASSERT_TRUE(shows("写入网关信息成功"));
    EXPECT_EQ(sim::gateway_of(state).gateway, (std::array<uint8_t, 4>{10, 1, 2, 254}));
    for (QLineEdit* box : f().txtGate) box->clear();
    push(nop::OpReadNetGate);
    ASSERT_TRUE(shows("读取网关信息成功"));
    EXPECT_EQ(boxes(f().txtGate), gate);
    EXPECT_EQ(boxes(f().txtSubNet), mask);

    EXPECT_TRUE(fx->log_text().isEmpty()) << fx->log_text().toStdString();
}

}  // namespace
}  // namespace mxa

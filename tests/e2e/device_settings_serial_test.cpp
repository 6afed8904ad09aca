// Identity, MAC address, gateway, AO output types, clock and saving in the device on the
// serial link against the simulated device: the start-up reads fill the controls, each
// write changes the device and the read that follows shows what it holds.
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
#include "sim/serial_device.h"
#include "sim/settings_records.h"
#include "support/form_fixture.h"
#include "support/wait.h"

namespace mxa {
namespace {

using test::wait_until;
using wire::Bytes;

// Each test owns a simulated serial device and a form opened on its slave path; state is declared
// before device, so it exists when device is built from it.
struct SerialSettings : ::testing::Test {
    SerialSettings() {
        // EXPECT rather than ASSERT, since gtest's fatal assertions can't be used in a
        // constructor; a failed open is reported and the test goes on.
        EXPECT_TRUE(device.open());
        fx = std::make_unique<test::FormFixture>(QStringList{device.slavePath()});
        // Every change of the status line is appended, so texts keeps its history in order for
        // shows() and the contains() checks.
        QObject::connect(app().f.Text2, &QLineEdit::textChanged, [this](const QString& t) { texts << t; });
    }
    App& app() { return *fx->app; }
    Form1Controls& f() { return fx->app->f; }
    // Started, with the start-up reads answered.
    void start() {
        f().StartRun->click();
        // Waits up to 15 s for an empty command stack together with at least 14 frames at the
        // device, then up to 3 s more for the AQ type read's success text.
        ASSERT_TRUE(wait_until([&] { return app().st.CmdTop == 0 && device.received().size() >= 14; }, 15000));
        ASSERT_TRUE(wait_until([&] { return texts.contains(QStringLiteral("读AQ通道类型成功")); }, 3000));
    }
    // The status line showed text after the mark.
    bool shows(const char* text, int timeout_ms = 8000) {
        const QString t = QString::fromUtf8(text);
        // Searching from mark ignores texts from earlier steps: without it, the 读AQ通道类型成功 left by
        // start() would satisfy the AQ read-back wait at once.
        return wait_until([&] { return texts.indexOf(t, mark) >= 0; }, timeout_ms);
    }
    void set_mark() { mark = static_cast<int>(texts.size()); }
    void push(int16_t id) { push_cmd(app().st, id); }
    QStringList boxes(const auto& array) {
        QStringList out;
        for (QLineEdit* box : array) out << box->text();
        return out;
    }

    sim::DeviceState state;
    sim::SerialDevice device{state};
    std::unique_ptr<test::FormFixture> fx;
    QStringList texts;
    int mark = 0;
};

TEST_F(SerialSettings, TheStartUpReadsShowTheDevicesSettings) {
    start();
    EXPECT_EQ(boxes(f().txt_MAC), (QStringList{"0", "FC", "18", "6", "F", "1"}));
    EXPECT_EQ(boxes(f().txtGate), (QStringList{"192", "168", "1", "1"}));
    EXPECT_EQ(boxes(f().txtSubNet), (QStringList{"255", "255", "255", "0"}));
    EXPECT_EQ(f().clkDate->date(), QDate(2024, 6, 15));
    EXPECT_EQ(f().clkTime->time(), QTime(12, 0, 0));
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 5);  // Saturday, as the device says
    EXPECT_TRUE(f().cmdWrclock->isEnabled());
    // Before any write the PD_Tag box holds 32 spaces, the whole field as padding.
    EXPECT_EQ(f().txtPD_Tag->text(), QString(32, QLatin1Char(' ')));
    for (QComboBox* list : f().ComboType2) EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(fx->log_text().isEmpty()) << fx->log_text().toStdString();
}

TEST_F(SerialSettings, EachWriteChangesTheDeviceAndTheReadBackShowsIt) {
    start();

    // DeviceID and PD_Tag.
    set_mark();
    f().txtPD_Tag->setText(QString::fromUtf8("测试站TAG"));
    push(sop::OpWritePdtag);
    ASSERT_TRUE(shows("写PDTag、DeviceID成功"));
    // The expected field is these nine bytes padded with spaces; the DeviceID below is padded with
    // '0' instead.
    const Bytes tag{0xB2, 0xE2, 0xCA, 0xD4, 0xD5, 0xBE, 'T', 'A', 'G'};
    EXPECT_EQ(sim::identity_of(state).pd_tag, wire::pad_identity_field(tag, ' '));
    const QByteArray id = f().txtDevID->text().toLatin1();
    EXPECT_EQ(sim::identity_of(state).device_id, wire::pad_identity_field(Bytes(id.begin(), id.end()), '0'));
    f().txtPD_Tag->clear();
    push(sop::OpReadPdtag);
    ASSERT_TRUE(wait_until([&] { return !f().txtPD_Tag->text().isEmpty(); }, 3000));
    // Nine bytes leave 23 of the 32 as pad, which the box shows as trailing spaces.
    EXPECT_EQ(f().txtPD_Tag->text(), QString::fromUtf8("测试站TAG") + QString(23, QLatin1Char(' ')));

    // MAC address, typed by hand.
    set_mark();
    f().ophandornot[0]->setChecked(true);
    const QStringList mac{"2", "4B", "C", "D", "E0", "F"};
    for (size_t k = 0; k < 6; ++k) f().txt_MAC[k]->setText(mac[static_cast<qsizetype>(k)]);
    f().bt_MAC->click();
    ASSERT_TRUE(shows("写设备MAC地址成功"));
    // Each box is read as hex, so "C" becomes 0x0C; the read-back shows them without leading
    // zeros, which lets the boxes equal the typed list.
    EXPECT_EQ(sim::mac_of(state), (wire::MacBlock{0x02, 0x4B, 0x0C, 0x0D, 0xE0, 0x0F}));
    for (QLineEdit* box : f().txt_MAC) box->clear();
    push(sop::OpReadMac);
    ASSERT_TRUE(shows("读设备MAC地址成功"));
    EXPECT_EQ(boxes(f().txt_MAC), mac);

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
    EXPECT_EQ(sim::gateway_of(state).mask, (std::array<uint8_t, 4>{255, 255, 0, 0}));
    for (QLineEdit* box : f().txtGate) box->clear();
    push(sop::OpReadNetGate);
    ASSERT_TRUE(shows("读取网关信息成功"));
    EXPECT_EQ(boxes(f().txtGate), gate);
    EXPECT_EQ(boxes(f().txtSubNet), mask);

    // AO output types, per channel; the write's reply queues the read-back itself.
    set_mark();
    f().OpAqSingle->setChecked(true);
    // 6 - i % 7 gives 6,5,4,3,2,1,0 for channels 0..6 and wraps to 6 for channel 7, staying within
    // list positions 0..6.
    for (size_t i = 0; i < 8; ++i) f().ComboType2[i]->setCurrentIndex(static_cast<int>(6 - i % 7));
    f().bt_WriteAQType->click();
    ASSERT_TRUE(shows("写AQ通道类型成功"));
    EXPECT_EQ(sim::aq_types_of(state), (wire::AqTypeBlock{6, 5, 4, 3, 2, 1, 0, 6}));
    // Nothing is pushed after clearing: the lists can only be filled again by the read-back the
    // write's reply queues.
    for (QComboBox* list : f().ComboType2) list->setCurrentIndex(-1);
    ASSERT_TRUE(shows("读AQ通道类型成功"));
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(f().ComboType2[i]->currentIndex(), static_cast<int>(6 - i % 7)) << i;

    // The clock: written, then read back by the same command.
    set_mark();
    f().clkDate->setDate(QDate(2030, 2, 3));  // a Sunday
    f().clkTime->setTime(QTime(4, 5, 6));
    // The weekday list follows the date; its index is one below the device's weekday, Sunday being
    // index 6 and 7 on the wire.
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 6);
    f().cmdWrclock->click();
    ASSERT_TRUE(shows("写实时时钟成功"));
    EXPECT_EQ(sim::clock_of(state), (wire::ClockBlock{2030, 2, 3, 4, 5, 6, 7}));
    f().clkTime->setTime(QTime(0, 0, 0));
    // Cleared so the check below can only pass from the read-back the write command performs
    // itself.
    f().Combo_WeekDay->setCurrentIndex(-1);
    ASSERT_TRUE(shows("读实时时钟成功"));
    EXPECT_EQ(f().clkTime->time(), QTime(4, 5, 6));
    EXPECT_EQ(f().Combo_WeekDay->currentIndex(), 6);

    // Saving in the device, then returning to what was saved.
    set_mark();
    // Series is changed in the simulated record directly, so Store must copy 77 into the stored
    // record and Resume must bring it back over 88.
    state.sysinfo.rec.Series = 77;
    // A disabled button ignores click(), so each is enabled first.
    f().Command_Store->setEnabled(true);
    f().Command_Store->click();
    ASSERT_TRUE(shows("保存系统参数成功"));
    EXPECT_EQ(state.stored_sysinfo.rec.Series, 77u);
    state.sysinfo.rec.Series = 88;
    f().Command_Resume->setEnabled(true);
    f().Command_Resume->click();
    ASSERT_TRUE(shows("恢复系统参数成功"));
    EXPECT_EQ(state.sysinfo.rec.Series, 77u);
    // The box shows the restored Series as four digits, 77 as 0077.
    EXPECT_TRUE(wait_until([&] { return f().txtSeries->text() == QStringLiteral("0077"); }, 8000))
        << f().txtSeries->text().toStdString();

    // The whole sequence, writes and read-backs, leaves the log empty.
    EXPECT_TRUE(fx->log_text().isEmpty()) << fx->log_text().toStdString();
}

}  // namespace
}  // namespace mxa

// The frame "ZigBee参数" on both links against the simulated device: the first read after
// connecting shows the device's set, a write of edited controls and timing values changes
// the device byte for byte, a read shows it back; on the serial link the link test shows
// each result the device reports.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "sim/zigbee_record.h"
#include "support/sim_window.h"
#include "support/zigbee_sample.h"
#include "ui/zigbee_advance_param.h"
#include "wire/serial_frame.h"
#include "wire/zigbee_block.h"

namespace mxa {
namespace {

using test::wait_until;
using wire::Bytes;

const Bytes& kSample = test::kZigbeeSampleBytes;

// Shows the device's set, edits the frame as the sample wants, writes it through the
// timing dialog and reads it back into emptied controls.
void edit_write_and_read_back(test::SimWindowBase& w, sim::DeviceState& state) {
    auto& f = w.f();
    ASSERT_TRUE(w.shows("读取zigbee参数成功", 15000));
    EXPECT_EQ(f.Text_DNO->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txt_AC[2]->text(), QStringLiteral("4B"));
    EXPECT_TRUE(f.Check1[0]->isChecked());
    EXPECT_TRUE(f.Cmd_Advance->isEnabled());

    w.set_mark();
    f.Combo_zlogic->setCurrentIndex(0);
    f.Combo_Nettype->setCurrentIndex(0);
    f.Text_DNO->setText(QStringLiteral("70000"));
    EXPECT_EQ(f.Text_DNO->text(), QStringLiteral("4464"));
    f.Check1[15]->setChecked(true);
    f.Zigbee_Enable->setChecked(true);
    for (size_t i = 0; i < 8; ++i) {
        f.txt_AC[i]->setText(i == 0 ? QStringLiteral("1") : QString());
        f.txt_EXPAN[i]->setText(i == 7 ? QStringLiteral("AB") : QString());
    }
    f.Text_ChainAddr->setText(QStringLiteral("5"));
    QTimer::singleShot(0, [&] {
        ZigbeeAdvanceParam* d = nullptr;
        ASSERT_TRUE(wait_until(
            [&] { return (d = w.fx->form->findChild<ZigbeeAdvanceParam*>()) && d->isVisible(); }, 3000));
        const QStringList values{"50", "100", "1000", "60000"};
        for (int i = 0; i < 4; ++i) d->Text[static_cast<size_t>(i)]->setText(values[i]);
        d->Cmd_Ok->click();
    });
    f.Cmd_Advance->click();
    ASSERT_TRUE(w.shows("写入zigbee参数成功"));
    EXPECT_EQ(wire::encode_zigbee_block(state.zigbee), kSample);

    w.set_mark();
    for (QLineEdit* box : f.txt_AC) box->clear();
    f.Text_DNO->clear();
    f.Check1[15]->setChecked(false);
    state.zigbee.ZigbeeChainAddr = 6;  // changed in the device meanwhile
    f.Cmd_ReadzParam->click();
    ASSERT_TRUE(w.shows("读取zigbee参数成功"));
    EXPECT_EQ(f.Text_DNO->text(), QStringLiteral("4464"));
    EXPECT_EQ(f.txt_AC[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(f.txt_EXPAN[7]->text(), QStringLiteral("AB"));
    EXPECT_TRUE(f.Check1[15]->isChecked());
    EXPECT_EQ(f.Text_ChainAddr->text(), QStringLiteral("6"));
    EXPECT_TRUE(w.fx->dialogs.shown.empty()) << w.fx->dialogs.shown[0].prompt.toStdString();
    EXPECT_TRUE(w.fx->log_text().isEmpty()) << w.fx->log_text().toStdString();
}

struct SerialZigbee : ::testing::Test, test::SerialSimWindow {};

TEST_F(SerialZigbee, ReadEditWriteReadBack) {
    start();
    edit_write_and_read_back(*this, state);
    // The write went out as the 41-byte frame around the block.
    bool found = false;
    for (const auto& r : device.received())
        found = found || r.frame == wire::make_frame(0x40, kSample);
    EXPECT_TRUE(found);
}

TEST_F(SerialZigbee, TheLinkTestShowsEachResult) {
    start();
    ASSERT_TRUE(shows("读取zigbee参数成功", 15000));
    const std::pair<uint8_t, const char*> cases[] = {{0, "测试zigbee成功"},
                                                     {1, "测试zigbee失败:  设备未上线"},
                                                     {2, "测试zigbee失败:  设备不通信"},
                                                     {9, "测试zigbee失败:  未知错误"}};
    for (const auto& [code, text] : cases) {
        set_mark();
        state.zigbee_test_result = code;
        f().Cmd_TestZigbee->click();
        EXPECT_TRUE(shows(text)) << int(code);
    }
}

struct NetworkZigbee : ::testing::Test, test::NetworkSimWindow {};

TEST_F(NetworkZigbee, ReadEditWriteReadBack) {
    start_and_select();
    EXPECT_TRUE(f().Cmd_TestZigbee->isHidden());
    edit_write_and_read_back(*this, state);
    Bytes payload = kSample;
    payload.resize(42, 0);
    EXPECT_EQ(state.net_writes.at({14000, 1}), payload);
}

}  // namespace
}  // namespace mxa

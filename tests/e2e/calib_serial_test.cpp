// Calibration and live values on the serial link against the simulated device: the
// idle poll keeps the live row moving, a zero point taken with the keyboard reaches the
// device and comes back, engineering calibration values and alarm limits are written
// and read back, and a bad entry is refused with one message.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/app.h"
#include "platform/controls.h"
#include "sim/serial_device.h"
#include "support/form_fixture.h"
#include "support/wait.h"

namespace mxa {
namespace {

using test::wait_until;

struct CalibSerial : ::testing::Test {
    CalibSerial() {
        EXPECT_TRUE(device.open());
        fx = std::make_unique<test::FormFixture>(QStringList{device.slavePath()});
        QObject::connect(app().f.Text2, &QLineEdit::textChanged, [this](const QString& t) { texts << t; });
    }
    App& app() { return *fx->app; }
    QLineEdit* cell(int i) { return app().f.ChnlDis[static_cast<size_t>(i)]; }
    void key(Qt::Key k) { QTest::keyClick(fx->form->windowHandle(), k); }
    // Starts the link and waits for the start-up reads to be done.
    void start() {
        QTest::mouseClick(app().f.StartRun, Qt::LeftButton);
        ASSERT_TRUE(wait_until([&] { return app().st.CmdTop == 0 && app().f.cmdWriteprj->isEnabled(); }, 15000));
    }
    // Function codes the device received from index `from` on.
    std::vector<int> fcs(size_t from = 0) const {
        std::vector<int> out;
        for (size_t i = from; i < device.received().size(); ++i) out.push_back(device.received()[i].frame[2]);
        return out;
    }
    bool received_fc(int fc, size_t from = 0) const {
        const auto v = fcs(from);
        return std::find(v.begin(), v.end(), fc) != v.end();
    }

    sim::DeviceState state;
    sim::SerialDevice device{state};
    std::unique_ptr<test::FormFixture> fx;
    QStringList texts;
};

TEST_F(CalibSerial, TheLiveRowMovesAndTheIoBlockShows) {
    start();
    const auto& f = app().f;
    ASSERT_TRUE(wait_until([&] { return !cell(0)->text().isEmpty(); }, 5000));
    const QString first = cell(0)->text();
    EXPECT_TRUE(wait_until([&] { return cell(0)->text() != first; }, 5000)) << first.toStdString();
    const int v = cell(0)->text().toInt();
    EXPECT_GE(v, 2998);
    EXPECT_LE(v, 3002);
    EXPECT_NE(f.Text_Average->text(), QStringLiteral("Error"));
    ASSERT_TRUE(wait_until([&] { return f.txtCellPressure->text() == QStringLiteral("3.6"); }, 5000));
    EXPECT_EQ(f.txt_HardAddr->text(), QStringLiteral("1"));
    EXPECT_EQ(back_color(f.shpDI[0]), kColorOn);
    EXPECT_EQ(back_color(f.shpDI[2]), button_face());
    // The zero, full-scale, calibration and alarm rows of the start-up reads.
    EXPECT_EQ(cell(11)->text(), QStringLiteral("1000"));
    EXPECT_EQ(cell(29)->text(), QStringLiteral("800000"));
    EXPECT_EQ(f.prjTxt[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txt_AIUp[0]->text(), QStringLiteral("3500"));
    EXPECT_EQ(f.txt_AIDown[7]->text(), QStringLiteral("2500"));
    // Nothing else queued: linearised values and the AO/DI/DO block take turns.
    const size_t from = device.received().size();
    ASSERT_TRUE(wait_until([&] { return device.received().size() >= from + 4; }, 5000));
    const auto tail = fcs(from);
    for (size_t i = 1; i < 4; ++i) EXPECT_NE(tail[i], tail[i - 1]) << i;
    for (int fc : tail) EXPECT_TRUE(fc == 0x09 || fc == 0x0D) << fc;
    EXPECT_TRUE(fx->log_text().isEmpty()) << fx->log_text().toStdString();
}

TEST_F(CalibSerial, AZeroPointTakenWithTheKeysReachesTheDeviceAndReadsBack) {
    start();
    key(Qt::Key_F8);
    ASSERT_EQ(app().st.ZFMode, 1);
    // The poll turns to raw codes.
    ASSERT_TRUE(wait_until([&] { return cell(0)->text().toInt() >= 99000; }, 5000)) << cell(0)->text().toStdString();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    const QString taken = cell(13)->text();
    EXPECT_GE(taken.toInt(), 99000);
    const size_t before = device.received().size();
    texts.clear();
    fx->dialogs.answers = {MsgResult::Yes};
    key(Qt::Key_F2);
    ASSERT_EQ(fx->dialogs.shown.size(), 1u);
    EXPECT_EQ(fx->dialogs.shown[0].prompt, QStringLiteral("确实要保存零点？"));
    EXPECT_EQ(app().st.ZFMode, 0);

    ASSERT_TRUE(wait_until([&] { return state.calib.zero[2] == taken.toInt(); }, 5000));
    EXPECT_EQ(state.calib.zero[0], 1000);  // the channels not visited keep their points
    ASSERT_TRUE(wait_until([&] { return texts.contains(QStringLiteral("写零点数据成功")); }, 3000));
    // The read-back follows the write; then the poll reads linearised values again.
    ASSERT_TRUE(wait_until([&] { return received_fc(0x02, before) && received_fc(0x09, before); }, 5000));
    const auto after = fcs(before);
    const auto write = std::find(after.begin(), after.end(), 0x06);
    ASSERT_NE(write, after.end());
    ASSERT_NE(write + 1, after.end());
    EXPECT_EQ(*(write + 1), 0x02);
    EXPECT_EQ(cell(13)->text(), taken);
    EXPECT_EQ(app().st.ZeroData[2], taken.toInt());
    EXPECT_TRUE(wait_until([&] { return cell(0)->text().toInt() < 4000; }, 5000));
}

TEST_F(CalibSerial, EngineeringValuesAndAlarmLimitsAreWrittenAndReadBack) {
    start();
    auto& f = app().f;
    const char* values[] = {"1", "-2", "12.5", "13.5", "32767", "-32768", "0", "7"};
    for (size_t c = 0; c < 8; ++c) f.prjTxt[c]->setText(QString::fromUtf8(values[c]));
    QTest::mouseClick(f.cmdWriteprj, Qt::LeftButton);
    ASSERT_TRUE(wait_until([&] { return state.calib.prjcal[4] == 32767; }, 5000));
    EXPECT_EQ(state.calib.prjcal, (wire::I16Channels{1, -2, 12, 14, 32767, -32768, 0, 7}));
    EXPECT_TRUE(wait_until([&] { return f.prjTxt[2]->text() == QStringLiteral("12"); }, 5000));
    EXPECT_TRUE(texts.contains(QStringLiteral("置工程校准值成功")));

    f.txt_AIUp[1]->setText(QStringLiteral("3800"));
    f.txt_AIDown[1]->setText(QStringLiteral("-50"));
    QTest::mouseClick(f.cmd_WriteAIWarning, Qt::LeftButton);
    ASSERT_TRUE(wait_until([&] { return state.calib.alarms.down[1] == -50; }, 5000));
    EXPECT_EQ(state.calib.alarms.up[1], 3800);
    state.calib.alarms.mask = 0x02;
    QTest::mouseClick(f.cmdFreshAI, Qt::LeftButton);
    EXPECT_TRUE(wait_until([&] { return back_color(f.sapAI[1]) == kColorError; }, 5000));
    EXPECT_EQ(back_color(f.sapAI[0]), kColorWhite);
    EXPECT_TRUE(fx->log_text().isEmpty()) << fx->log_text().toStdString();
}

TEST_F(CalibSerial, ABadCalibrationEntryShowsItsMessageOnceAndTheDeviceKeepsItsValues) {
    start();
    auto& f = app().f;
    state.calib.prjcal[5] = 55;
    f.prjTxt[5]->setText(QStringLiteral("5x"));
    const size_t before = device.received().size();
    QTest::mouseClick(f.cmdWriteprj, Qt::LeftButton);
    ASSERT_TRUE(wait_until([&] { return fx->dialogs.shown.size() == 1u; }, 5000));
    EXPECT_EQ(fx->dialogs.shown[0].prompt, QStringLiteral("工程校准值错误!"));
    EXPECT_EQ(fx->dialogs.shown[0].title, QStringLiteral("提示"));
    // The read-back below the refused write restores the box from the device.
    EXPECT_TRUE(wait_until([&] { return f.prjTxt[5]->text() == QStringLiteral("55"); }, 5000));
    EXPECT_FALSE(received_fc(0x11, before));
    EXPECT_EQ(fx->dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace mxa

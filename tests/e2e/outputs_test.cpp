// The outputs and device commands against the simulated device, on the serial line and
// on the Ethernet link alike: an AO value set and read back, a DO toggled, the run lamp
// toggled, run/stop turning the button's colour over, and a restore of selected areas
// answered with its success text.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/app.h"
#include "platform/controls.h"
#include "support/sim_window.h"

namespace mxa {
namespace {

using test::wait_until;

// The same engineer's session on either link; `state` is what the device holds.
void outputs_session(test::SimWindowBase& w, sim::DeviceState& state) {
    Form1Controls& f = w.f();
    App& app = w.app();
    ASSERT_TRUE(wait_until([&] { return app.st.CmdTop == 0 && f.cmdWriteprj->isEnabled(); }, 15000));
    const qsizetype session = w.texts.size();

    // 2.5 V on a 0..5 V output: the code of mid-range, read back as 2.5.
    for (QComboBox* list : f.ComboType2) list->setCurrentIndex(1);
    f.txtAQ_Set[0]->setText(QStringLiteral("2.5"));
    f.txtAQ_Set[7]->setText(QStringLiteral("-1"));  // below the range: the bottom code
    QTest::mouseClick(f.cmdSetAO, Qt::LeftButton);
    ASSERT_TRUE(wait_until([&] { return state.calib.io.ao_raw[0] == 0x8000; }, 5000));
    EXPECT_EQ(state.calib.io.ao_raw[7], 0x0000);
    EXPECT_TRUE(wait_until([&] { return f.txtAQ[0]->text() == QStringLiteral("2.5"); }, 5000));
    EXPECT_TRUE(w.shows("写AO值成功"));

    QTest::mouseClick(f.cmdDO[3], Qt::LeftButton);
    ASSERT_TRUE(wait_until([&] { return state.calib.io.do_mask == 0x0008; }, 5000));
    EXPECT_TRUE(wait_until([&] { return back_color(f.cmdDO[3]) == kColorOn; }, 5000));
    EXPECT_EQ(back_color(f.cmdDO[4]), button_face());

    // The run lamp is on at the device; a click puts it out there and on the button.
    ASSERT_EQ(back_color(f.LightState[16]), kColorOn);
    QTest::mouseClick(f.LightState[16], Qt::LeftButton);
    EXPECT_EQ(back_color(f.LightState[16]), button_face());
    ASSERT_TRUE(wait_until([&] { return state.outputs.lamps[16] == 0; }, 5000));
    w.set_mark();
    EXPECT_TRUE(wait_until([&] { return app.st.CmdTop == 0; }, 5000));
    EXPECT_EQ(back_color(f.LightState[16]), button_face());

    // The device runs: green; each click turns the device and the button over.
    ASSERT_EQ(back_color(f.bt_RunStop), kColorOn);
    QTest::mouseClick(f.bt_RunStop, Qt::LeftButton);
    ASSERT_TRUE(wait_until([&] { return back_color(f.bt_RunStop) == button_face(); }, 5000));
    EXPECT_EQ(state.sysinfo.rec.RunState, 0);
    QTest::mouseClick(f.bt_RunStop, Qt::LeftButton);
    ASSERT_TRUE(wait_until([&] { return back_color(f.bt_RunStop) == kColorOn; }, 5000));
    EXPECT_EQ(state.sysinfo.rec.RunState, 1);

    w.set_mark();
    f.Check_SysParam[2]->setChecked(true);
    f.Check_SysParam[5]->setChecked(true);
    QTest::mouseClick(f.Cmd_ResumeParam, Qt::LeftButton);
    EXPECT_TRUE(w.shows("恢复系统参数成功"));
    EXPECT_EQ(state.outputs.resume_mask, std::optional<uint8_t>(0x24));
    EXPECT_EQ(w.fx->dialogs.shown.back().prompt, QStringLiteral("是否要恢复选中参数？"));
    // Every operation of the session ended on its reply.
    EXPECT_LT(w.texts.indexOf(QStringLiteral("通讯超时"), session), 0) << w.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w.fx->log_text().isEmpty()) << w.fx->log_text().toStdString();
}

struct OutputsSerial : ::testing::Test, test::SerialSimWindow {};
struct OutputsNetwork : ::testing::Test, test::NetworkSimWindow {};

TEST_F(OutputsSerial, OutputsLampsRunStopAndRestore) {
    start();
    outputs_session(*this, state);
}

TEST_F(OutputsNetwork, OutputsLampsRunStopAndRestore) {
    start_and_select();
    outputs_session(*this, state);
}

}  // namespace
}  // namespace mxa

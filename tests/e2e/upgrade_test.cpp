// The firmware upgrade, the RAM test and the lamp-board check against the simulated
// device on both links. Message boxes keep the event loop running while they are open,
// as real modal boxes do, so a request sent behind a box would be seen.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "core/app.h"
#include "files/upgrade_procedure.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "sim/net_device.h"
#include "sim/serial_device.h"
#include "support/pumping_dialogs.h"
#include "support/wait.h"
#include "ui/form1.h"
#include "wire/net_frame.h"

namespace mxa {
namespace {

using test::wait_until;
using wire::Bytes;
using Kind = sim::UpgradeFault::Kind;
using Step = sim::UpgradeStep;

// byte k = k mod 256 (a firmware of n bytes), and the same padded to whole blocks with 0xFF.
Bytes firmware(size_t n) {
    // Fills byte k with k mod 256, so every byte's place in the image can be checked; for example,
    // byte 300 holds 44.
    Bytes b(n);
    for (size_t k = 0; k < n; ++k) b[k] = static_cast<uint8_t>(k % 256);
    return b;
}
Bytes padded(Bytes b) {
    // Rounds the size up to a multiple of 512 and fills the new bytes with 0xFF; 1100 bytes become
    // (1100 + 511) / 512 = 3 blocks, so 1536 bytes with 436 of padding.
    b.resize((b.size() + 511) / 512 * 512, 0xFF);
    return b;
}

// Builds the application and its main form over a temporary directory, the pumping dialogs and a
// code page, records every text shown in Text2, and counts requests the device receives while a
// box is open.
struct Window {
    explicit Window(QStringList ports) {
        // The error-log file is placed in the temporary directory, and dir, cp and dialogs are
        // declared before app, so they are built before it and destroyed after it.
        app = std::make_unique<App>(dialogs, cp, dir.filePath(QStringLiteral("KVR1500ErrorLog.ini")));
        // The port list is fixed to what the fixture passes: the simulator's slave path on the
        // serial link, an empty list on the network link.
        app->port_candidates = [ports] { return ports; };
        form = std::make_unique<Form1>(*app, QString());
        form->show();
        // Texts accumulate for the whole run; tests search them with contains, so an earlier
        // message still counts.
        QObject::connect(app->f.Text2, &QLineEdit::textChanged, [this](const QString& t) { texts << t; });
        // Each box stays open for a while; what the device received meanwhile is counted.
        dialogs.while_open = [this] {
            // requests is assigned by the fixture after construction, so an empty function counts
            // as zero requests.
            const size_t before = requests ? requests() : 0;
            // Each box keeps the event loop running for 400 ms, which gives a request sent behind
            // the box time to reach the device.
            test::pump_for(400);
            // Only the requests that arrived during this box are added, so sent_while_open sums
            // the requests from all boxes.
            if (requests) sent_while_open += requests() - before;
        };
    }
    ~Window() {
        // The form was built over a reference to *app, so it is destroyed first.
        form.reset();
        app.reset();
    }
    // Writes the firmware file and puts its path into the path box.
    void choose_file(const Bytes& bytes) {
        const QString path = dir.filePath(QStringLiteral("fw.bin"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The write result is not checked; only the file's opening is asserted.
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        app->f.txt_UpdataAddr->setText(path);
    }
    bool box_shown(const QString& prompt, int timeout_ms) {
        return wait_until(
            [&] {
                // Matches whole prompts only, among every box shown so far, including boxes that
                // are already closed.
                for (const auto& s : dialogs.shown)
                    if (s.prompt == prompt) return true;
                return false;
            },
            timeout_ms);
    }
    // The upgrade went back to normal: nothing queued, pace, port speed, progress display.
    void expect_idle_again() {
        EXPECT_EQ(app->st.CmdTop, 0);
        EXPECT_FALSE(app->st.UpgradeHoldsStack);
        // 300 ms is the normal pace of Timer1 and 9600,N,8,1 the normal port setting that the
        // upgrade must restore.
        EXPECT_EQ(app->t.Timer1.interval(), 300);
        EXPECT_EQ(app->Comm1.settings(), QStringLiteral("9600,N,8,1"));
        EXPECT_FALSE(app->f.ProgressBar->isVisible());
        EXPECT_FALSE(app->f.lb_ProgProc->isVisible());
        // Any request that reached the device while a box was open fails this check.
        EXPECT_EQ(sent_while_open, 0u);
    }

    QTemporaryDir dir;
    CodePage cp;
    test::PumpingDialogs dialogs;
    std::function<size_t()> requests;  // how many requests the device has received
    size_t sent_while_open = 0;
    std::unique_ptr<App> app;
    std::unique_ptr<Form1> form;
    QStringList texts;
};

struct SerialUpgrade : ::testing::Test {
    SerialUpgrade() {
        EXPECT_TRUE(device.open());
        w = std::make_unique<Window>(QStringList{device.slavePath()});
        // Counts every frame the serial simulator has received, whatever its function code.
        w->requests = [this] { return device.received().size(); };
    }
    void start() {
        QTest::mouseClick(w->app->f.StartRun, Qt::LeftButton);
        // Start-up is finished when nothing is queued and the write-project button is enabled
        // again.
        ASSERT_TRUE(wait_until([&] { return w->app->st.CmdTop == 0 && w->app->f.cmdWriteprj->isEnabled(); }, 15000));
    }
    // The speeds the device saw the requests of function code fc come at.
    std::vector<int> bauds(uint8_t fc) const {
        std::vector<int> out;
        for (const auto& r : device.received())
            if (r.frame.size() > 2 && r.frame[2] == fc) out.push_back(r.baud);
        return out;
    }

    sim::DeviceState state;
    sim::SerialDevice device{state};
    std::unique_ptr<Window> w;
};

// 1100 bytes pad to 3 blocks, so function code 0x2F is expected three times at 115200 baud, and
// the two other codes once each at 9600.
TEST_F(SerialUpgrade, ThreeBlocksReachTheDeviceAtTheirSpeedsAndThePortReturnsTo9600) {
    start();
    const Bytes fw = firmware(1100);
    w->choose_file(fw);
    bt_Updata_Click(*w->app);
    EXPECT_TRUE(w->app->f.ProgressBar->isVisible());
    ASSERT_TRUE(w->box_shown(QStringLiteral("升级成功！"), 20000)) << w->texts.join(u'|').toStdString();
    EXPECT_EQ(state.upgrade.image(), padded(fw));
    EXPECT_EQ(std::tuple(state.upgrade.starts, state.upgrade.announced_blocks, state.upgrade.wrong_speed),
              std::tuple(1, 3, 0));
    EXPECT_EQ(bauds(0x2D), std::vector<int>{9600});
    EXPECT_EQ(bauds(0x2E), std::vector<int>{9600});
    EXPECT_EQ(bauds(0x2F), std::vector<int>(3, 115200));
    w->expect_idle_again();
    // The idle poll runs again, at 9600 baud.
    const size_t from = device.received().size();
    ASSERT_TRUE(wait_until([&] { return device.received().size() > from; }, 3000));
    // Only the last frame is checked, because the poll resumes on its own after the upgrade.
    EXPECT_EQ(device.received().back().baud, 9600);
}

TEST_F(SerialUpgrade, ASilentDeviceAtAnyStepEndsTheUpgradeWithThePortBackAt9600) {
    const struct {
        const char* what;
        Step step;
        int block;
        size_t blocks_taken;
    } cases[] = {{"start", Step::Start, 0, 0}, {"block count", Step::Size, 0, 0}, {"block 1", Step::Block, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim::DeviceState st;
        sim::SerialDevice dev{st};
        ASSERT_TRUE(dev.open());
        // Each case builds its own device and window, so no state carries over from one step to
        // the next.
        Window win(QStringList{dev.slavePath()});
        win.requests = [&dev] { return dev.received().size(); };
        // The fault holds the kind, the step, the block index and a delay in milliseconds.
        st.upgrade.fault = {Kind::Silent, c.step, c.block, 0};
        QTest::mouseClick(win.app->f.StartRun, Qt::LeftButton);
        ASSERT_TRUE(wait_until([&] { return win.app->st.CmdTop == 0 && win.app->f.cmdWriteprj->isEnabled(); }, 15000));
        win.choose_file(firmware(3 * 512));
        bt_Updata_Click(*win.app);
        ASSERT_TRUE(win.box_shown(QStringLiteral("通讯超时，系统升级失败！"), 12000));
        EXPECT_TRUE(win.texts.contains(QStringLiteral("系统升级超时")));
        EXPECT_EQ(st.upgrade.blocks.size(), c.blocks_taken);
        win.expect_idle_again();
        // The block counter must be reset even though the upgrade ended by a time-out.
        EXPECT_EQ(win.app->st.UpgradeBlockCount, 0);
    }
}

// The port refuses block 1 of 3: the upgrade ends by its time-out, block 2 never goes out
// and no success is announced.
TEST_F(SerialUpgrade, ABlockThePortRefusesEndsTheUpgradeAndNothingAfterItIsSent) {
    start();
    int blocks = 0;
    // The counter advances only on 0x2F frames; block 0 sees 0 and is allowed, block 1 sees 1 and
    // is refused, and later blocks see 2 and more and would pass.
    w->app->Comm1.refuseWrite = [&blocks](wire::ByteView b) { return b.size() > 2 && b[2] == 0x2F && blocks++ == 1; };
    w->choose_file(firmware(3 * 512));
    bt_Updata_Click(*w->app);
    ASSERT_TRUE(w->box_shown(QStringLiteral("通讯超时，系统升级失败！"), 12000)) << w->texts.join(u'|').toStdString();
    EXPECT_FALSE(w->box_shown(QStringLiteral("升级成功！"), 0));
    EXPECT_TRUE(w->texts.contains(QStringLiteral("系统升级超时")));
    EXPECT_EQ(state.upgrade.blocks.size(), 1u);
    // Exactly one 0x2F frame reached the device, so block 2 was never sent after the refusal.
    EXPECT_EQ(bauds(0x2F), std::vector<int>{115200});
    w->expect_idle_again();
    EXPECT_EQ(w->app->st.UpgradeBlockCount, 0);
}

TEST_F(SerialUpgrade, RamTestPaintsTheDevicesMaskAndTheLampBoardFollowsItsButtons) {
    start();
    auto& f = w->app->f;
    // Bits 0 and 7 of 0x81 are set, and these are the two lamps expected to show kColorError.
    state.reply_payloads[0x28] = {0x81};
    ASSERT_TRUE(f.bt_CheckRAM->isEnabled());
    QTest::mouseClick(f.bt_CheckRAM, Qt::LeftButton);
    ASSERT_TRUE(wait_until([&] { return w->texts.contains(QStringLiteral("读测试扩展RAM结束")); }, 5000));
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(back_color(f.ram_sap[i]), i == 0 || i == 7 ? kColorError : kColorOn) << i;
    EXPECT_TRUE(f.ProgressBar->isVisible());  // the timed bar runs on by itself

    ASSERT_TRUE(f.cmdCheckLight->isEnabled());
    QTest::mouseClick(f.cmdCheckLight, Qt::LeftButton);
    // The lamp-board state follows the buttons: 1 after Check, 0 after Stop.
    ASSERT_TRUE(wait_until([&] { return state.lamp_board_check == 1; }, 5000));
    QTest::mouseClick(f.cmdStopCheck, Qt::LeftButton);
    ASSERT_TRUE(wait_until([&] { return state.lamp_board_check == 0; }, 5000));
    EXPECT_TRUE(wait_until([&] { return w->texts.contains(QStringLiteral("灯板自动检测通信成功")); }, 3000));
}

struct NetworkUpgrade : ::testing::Test {
    NetworkUpgrade() {
        sim::NetDevice::Options o;
        // Shortens the simulator's announce interval so the device list fills within the wait
        // below.
        o.announce_ms = 200;
        device = std::make_unique<sim::NetDevice>(state, o);
        EXPECT_TRUE(device->open());
        w = std::make_unique<Window>(QStringList{});
        w->requests = [this] { return device->received().size(); };
    }
    void start_and_select() {
        auto& f = w->app->f;
        f.optComm[1]->setChecked(true);
        QTest::mouseClick(f.StartRun, Qt::LeftButton);
        ASSERT_TRUE(wait_until([&] { return f.cmbDevice->count() > 0; }, 5000));
        // Emits activated directly, as a user's pick of the first listed device would.
        emit f.cmbDevice->activated(0);
        ASSERT_TRUE(wait_until([&] { return w->app->st.CmdTop == 0 && f.cmdWriteprj->isEnabled(); }, 15000));
    }
    // The upgrade writes the device received: sub-index and offset field, in order.
    std::vector<std::pair<int, int>> upgrade_writes() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : device->received())
            if (auto q = wire::parse_request(r.datagram); q && q->service == wire::kNetSvcWrite && q->index == 10003 && q->sub <= 2)
                out.emplace_back(q->sub, q->offset);
        return out;
    }

    sim::DeviceState state;
    std::unique_ptr<sim::NetDevice> device;
    std::unique_ptr<Window> w;
};

TEST_F(NetworkUpgrade, ThreeBlocksCompleteWithOffsetZeroFromTheFirstRequest) {
    start_and_select();
    const Bytes fw = firmware(1100);
    w->choose_file(fw);
    // A leftover CmdArg of 5 must not leak into the offsets, which are all expected to be 0.
    w->app->st.CmdArg = 5;  // left by an earlier request: the upgrade's entries carry 0
    bt_Updata_Click(*w->app);
    ASSERT_TRUE(w->box_shown(QStringLiteral("升级成功！"), 20000)) << w->texts.join(u'|').toStdString();
    EXPECT_EQ(state.upgrade.image(), padded(fw));
    EXPECT_EQ(state.upgrade.announced_blocks, 3);
    // Sub-index 0 comes once, then sub-index 1 once, then sub-index 2 once for each of the three
    // blocks, every offset 0.
    EXPECT_EQ(upgrade_writes(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}}));
    w->expect_idle_again();
    // The device-check timer must be back at its 7000 ms interval once the upgrade is over.
    EXPECT_EQ(w->app->t.timCheckDevice.interval(), 7000);
}

TEST_F(NetworkUpgrade, ARefusedBlockEndsTheUpgradeAndTheNextBlockIsNeverSent) {
    start_and_select();
    state.upgrade.fault = {Kind::Refuse, Step::Block, 1, 0};
    w->choose_file(firmware(3 * 512));
    bt_Updata_Click(*w->app);
    ASSERT_TRUE(w->box_shown(QStringLiteral("设备拒绝了升级数据，系统升级失败！"), 15000));
    // Leaves time for a stray block 2 to arrive before the writes are counted.
    test::pump_for(300);
    EXPECT_EQ(upgrade_writes().size(), 4u);  // start, count, block 0, the refused block 1
    EXPECT_EQ(state.upgrade.blocks.size(), 1u);
    w->expect_idle_again();
}

// The socket refuses block 1 of 3: as on the serial link.
TEST_F(NetworkUpgrade, ABlockTheSocketRefusesEndsTheUpgradeAndNothingAfterItIsSent) {
    start_and_select();
    int blocks = 0;
    // Counts only block writes (sub-index 2 of index 10003), so the second block is refused, as on
    // the serial link.
    w->app->wsckR_W.refuseSend = [&blocks](wire::ByteView b) {
        const auto q = wire::parse_request(b);
        return q && q->service == wire::kNetSvcWrite && q->index == 10003 && q->sub == 2 && blocks++ == 1;
    };
    w->choose_file(firmware(3 * 512));
    bt_Updata_Click(*w->app);
    ASSERT_TRUE(w->box_shown(QStringLiteral("通讯超时，系统升级失败！"), 15000)) << w->texts.join(u'|').toStdString();
    EXPECT_FALSE(w->box_shown(QStringLiteral("升级成功！"), 0));
    EXPECT_TRUE(w->texts.contains(QStringLiteral("系统升级超时")));
    // The refused block never reaches the device, so only one sub-2 write shows.
    EXPECT_EQ(upgrade_writes(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(state.upgrade.blocks.size(), 1u);
    w->expect_idle_again();
    EXPECT_EQ(w->app->st.UpgradeBlockCount, 0);
}

TEST_F(NetworkUpgrade, AStartAnsweredLateIsNotAbortedAndASilentCountIs) {
    start_and_select();
    // 4.5 s: inside the start's 9 s wait, but its pause would end after it.
    state.upgrade.fault = {Kind::Late, Step::Start, 0, 4500};
    w->choose_file(firmware(512));
    bt_Updata_Click(*w->app);
    ASSERT_TRUE(w->box_shown(QStringLiteral("升级成功！"), 20000)) << w->texts.join(u'|').toStdString();
    EXPECT_EQ(state.upgrade.blocks.size(), 1u);

    state.upgrade.fault = {Kind::Silent, Step::Size, 0, 0};
    bt_Updata_Click(*w->app);
    ASSERT_TRUE(w->box_shown(QStringLiteral("通讯超时，系统升级失败！"), 15000));
    w->expect_idle_again();
}

}  // namespace
}  // namespace mxa

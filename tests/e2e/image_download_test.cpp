// "保存镜像" and "导入并下载" against the simulated device on both links: the engineer saves
// the window, the window changes, the image is imported and downloaded, and the device
// holds the saved values; the writes reach it in the order the stack gives them.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <set>

#include "core/app.h"
#include "core/network_operations.h"
#include "core/serial_operations.h"
#include "files/image_commands.h"
#include "support/sim_window.h"
#include "wire/net_frame.h"

namespace mxa {
namespace {

using test::wait_until;

// Saves the window with distinct values, changes it, then imports and downloads.
void save_change_and_download(test::SimWindowBase& w, const QString& file) {
    auto& f = w.f();
    f.opUnion->setChecked(true);
    f.OpAqUnion->setChecked(true);
    f.txtModuleAddr->setText(QStringLiteral("9"));
    f.txt_AIUp[2]->setText(QStringLiteral("3333"));
    f.ChnlDis[12]->setText(QStringLiteral("2222"));
    f.ChnlDis[23]->setText(QStringLiteral("777777"));
    w.fx->dialogs.files.push_back(file);
    cmdSave_Click(w.app());
    ASSERT_EQ(f.Text2->text(), QStringLiteral("信息存盘成功"));
    f.txtModuleAddr->setText(QStringLiteral("3"));
    f.txt_AIUp[2]->setText(QStringLiteral("100"));
    f.ChnlDis[12]->setText(QStringLiteral("5"));
    f.ChnlDis[23]->setText(QStringLiteral("6"));
    f.txtISOAddr->setText(file);
    ReadTxtAndDown_Click(w.app());
    EXPECT_EQ(f.txtModuleAddr->text(), QStringLiteral("9"));
}

// The run order of the download (the stack read from the top), kept to the operations
// whose builder this program has.
std::vector<int16_t> sent_order(App& app, const std::vector<int16_t>& stack_top_down, bool serial) {
    std::vector<int16_t> out;
    for (int16_t id : stack_top_down) {
        const bool known = serial ? find_serial_op(id) && (find_serial_op(id)->build != SerialOpRow::Build::Feature ||
                                                          app.serial_builders.count(id))
                                  : find_net_op(id) && (find_net_op(id)->build == NetOpRow::Build::Read ||
                                                       app.net_builders.count(id));
        if (known) out.push_back(id);
    }
    return out;
}

struct DownloadSerial : ::testing::Test, test::SerialSimWindow {};

TEST_F(DownloadSerial, TheDeviceTakesTheSavedImageInStackOrder) {
    start();
    ASSERT_TRUE(wait_until([&] { return window_filled() && app().st.CmdTop == 0; }, 15000));
    const size_t mark = device.received().size();
    save_change_and_download(*this, fx->dir.filePath(QStringLiteral("serial.qmz")));
    ASSERT_TRUE(wait_until([&] { return state.calib.full[1] == 777777; }, 20000)) << texts.join('|').toStdString();
    EXPECT_EQ(state.sysinfo.rec.ModuleAddr, 9);
    EXPECT_EQ(state.calib.alarms.up[2], 3333);
    EXPECT_EQ(state.calib.zero[1], 2222);

    // The function codes of the download's operations, in the order they arrived.
    const std::vector<int16_t> ids = {61, 10, 38, 5, 36, 5, 51, 38, 17, 15, 4, 6, 7};
    std::vector<int> expected, got;
    std::set<int> fcs;
    for (int16_t id : sent_order(app(), ids, true)) {
        expected.push_back(find_serial_op(id)->fc);
        fcs.insert(find_serial_op(id)->fc);
    }
    for (size_t i = mark; i < device.received().size(); ++i)
        if (fcs.count(device.received()[i].frame[2])) got.push_back(device.received()[i].frame[2]);
    got.resize(std::min(got.size(), expected.size()));
    EXPECT_EQ(got, expected);
}

struct DownloadNetwork : ::testing::Test, test::NetworkSimWindow {};

TEST_F(DownloadNetwork, TheDeviceTakesTheSavedImageInStackOrder) {
    start_and_select();
    ASSERT_TRUE(wait_until([&] { return window_filled() && app().st.CmdTop == 0; }, 20000));
    const size_t mark = device->received().size();
    save_change_and_download(*this, fx->dir.filePath(QStringLiteral("net.qmz")));
    ASSERT_TRUE(wait_until([&] { return state.calib.full[1] == 777777; }, 25000)) << texts.join('|').toStdString();
    EXPECT_EQ(state.sysinfo.rec.ModuleAddr, 9);
    EXPECT_EQ(state.calib.alarms.up[2], 3333);
    EXPECT_EQ(state.calib.zero[1], 2222);

    // The writes of the download, by index and sub-index, in the order they arrived.
    const std::vector<int16_t> ids = {180, 10, 29, 5, 26, 5, 51, 29, 101, 102, 4, 101, 6, 7};
    std::vector<std::pair<int, int>> expected, got;
    std::set<std::pair<int, int>> keys;
    for (int16_t id : sent_order(app(), ids, false)) {
        const NetOpRow* row = find_net_op(id);
        if (!row->write) continue;
        expected.emplace_back(row->index, row->sub);
        keys.insert({row->index, row->sub});
    }
    for (size_t i = mark; i < device->received().size(); ++i) {
        const auto req = wire::parse_request(device->received()[i].datagram);
        if (req && req->service == 0x0D && keys.count({req->index, req->sub})) got.emplace_back(req->index, req->sub);
    }
    got.resize(std::min(got.size(), expected.size()));
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace mxa

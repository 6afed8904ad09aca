// Calibration and live values on the Ethernet link against a simulated device on
// 127.0.0.2: the network poll and its phases, and a zero point taken with the keys,
// written and read back.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/app.h"
#include "sim/net_device.h"
#include "support/sim_window.h"
#include "wire/net_frame.h"

namespace mxa {
namespace {

using test::wait_until;

struct CalibNetwork : ::testing::Test, test::NetworkSimWindow {
    QLineEdit* cell(int i) { return app().f.ChnlDis[static_cast<size_t>(i)]; }
    void start_and_select() {
        NetworkSimWindow::start_and_select();
        ASSERT_TRUE(wait_until([&] { return app().st.CmdTop == 0 && app().f.cmdWriteprj->isEnabled(); }, 15000));
    }
    // Index/sub-index of the requests from `from` on: sub-index, negative for writes.
    std::vector<int> subs(size_t from = 0) const {
        std::vector<int> out;
        for (size_t i = from; i < device->received().size(); ++i)
            if (auto r = wire::parse_request(device->received()[i].datagram); r && r->index == 10003)
                out.push_back(r->service == wire::kNetSvcWrite ? -r->sub : r->sub);
        return out;
    }
};

TEST_F(CalibNetwork, ThePollAlternatesAndAZeroPointIsWrittenAndReadBack) {
    start_and_select();
    const auto& f = app().f;
    ASSERT_TRUE(wait_until([&] { return f.txtCellPressure->text() == QStringLiteral("3.6"); }, 5000));
    const QString live = cell(1)->text();
    EXPECT_TRUE(wait_until([&] { return cell(1)->text() != live; }, 5000));
    EXPECT_EQ(cell(11)->text(), QStringLiteral("1000"));
    size_t from = device->received().size();
    ASSERT_TRUE(wait_until([&] { return subs(from).size() >= 4; }, 5000));
    auto tail = subs(from);
    EXPECT_TRUE((tail[0] == 9 && tail[1] == 13) || (tail[0] == 13 && tail[1] == 9)) << tail[0] << " " << tail[1];
    EXPECT_EQ(tail[2], tail[0]);

    // Editing: raw codes and the AO/DI/DO block take turns.
    key(Qt::Key_F8);
    from = device->received().size();
    ASSERT_TRUE(wait_until([&] { return cell(0)->text().toInt() >= 99000; }, 5000));
    ASSERT_TRUE(wait_until([&] { return subs(from).size() >= 5; }, 5000));
    tail = subs(from);
    for (size_t i = 1; i < tail.size(); ++i) {
        EXPECT_TRUE(tail[i] == 8 || tail[i] == 13) << tail[i];
        EXPECT_NE(tail[i], tail[i - 1]);
    }
    key(Qt::Key_Return);
    const QString taken = cell(11)->text();
    from = device->received().size();
    texts.clear();
    key(Qt::Key_F2);
    ASSERT_TRUE(wait_until([&] { return state.calib.zero[0] == taken.toInt(); }, 5000));
    ASSERT_TRUE(wait_until([&] { return texts.contains(QStringLiteral("写零点数据成功")); }, 5000));
    ASSERT_TRUE(wait_until([&] { return texts.contains(QStringLiteral("读零点数据成功")); }, 5000));
    tail = subs(from);
    const auto write = std::find(tail.begin(), tail.end(), -6);
    ASSERT_NE(write, tail.end());
    ASSERT_NE(write + 1, tail.end());
    EXPECT_EQ(*(write + 1), 2) << ::testing::PrintToString(tail);
    EXPECT_EQ(cell(11)->text(), taken);
    // The only line: the focus step of F8, which the disabled cell refuses.
    const QString log = fx->log_text();
    EXPECT_EQ(log.count(QLatin1Char('\n')), log.count(QStringLiteral("\"SetZFMode(Form1)\""))) << log.toStdString();
}

}  // namespace
}  // namespace mxa

// The Ethernet link against a simulated device on 127.0.0.2: discovery, selection, the
// start-up requests as the device receives them, foreign datagrams, bad status, stop.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/app.h"
#include "core/discovery.h"
#include "sim/net_device.h"
#include "support/sim_window.h"
#include "wire/net_frame.h"

namespace mxa {
namespace {

using test::wait_until;

// The fixture's requests() parses every datagram the simulated device received, in arrival order,
// and drops any that parse_request does not accept, so its indices count only well-formed
// requests.
struct NetworkLink : ::testing::Test, test::NetworkSimWindow {
    std::vector<wire::NetRequest> requests() const {
        std::vector<wire::NetRequest> out;
        for (const auto& r : device->received())
            if (auto req = wire::parse_request(r.datagram)) out.push_back(*req);
        return out;
    }
};

TEST_F(NetworkLink, APickedDeviceGetsTheStartUpReadsFromItsOwnPort) {
    start_and_select();
    EXPECT_EQ(app().f.txtIp[3]->text(), QStringLiteral("2")) << fx->log_text().toStdString();
    ASSERT_TRUE(wait_until([&] { return requests().size() >= 2; }, 5000));
    const auto r = requests();
    EXPECT_EQ(r[0].service, wire::kNetSvcRead);
    EXPECT_EQ(std::make_pair(r[0].index, r[0].sub), std::make_pair(uint16_t{14000}, uint16_t{1}));
    EXPECT_EQ(std::make_pair(r[1].index, r[1].sub), std::make_pair(uint16_t{10003}, uint16_t{21}));
    // The cast keeps the comparison in 16 bits, so a first sequence of 65535 expects 0 next.
    EXPECT_EQ(r[1].seq, static_cast<uint16_t>(r[0].seq + 1));
    // The tool talks from the port number the device announced.
    EXPECT_EQ(device->received()[0].from_port, device->port());
    // The reply count must equal the datagrams received, less one once more than two have arrived:
    // 2 received expects 2, while 5 received expects 4.
    EXPECT_EQ(app().st.NetReplyCount, static_cast<int>(device->received().size()) - (device->received().size() > 2));
    EXPECT_GE(app().st.NetReplyCount, 1);
}

TEST_F(NetworkLink, DatagramsFromAnyoneButTheDeviceAreNotHeard) {
    start_and_select();
    ASSERT_TRUE(wait_until([&] { return app().st.NetReplyCount >= 1; }, 5000));
    const int replies = app().st.NetReplyCount;
    // The reply carries the tool's current read sequence, so only the sender's address can decide
    // whether it is heard.
    const auto reply = wire::make_reply(wire::kNetSvcRead, false, static_cast<uint16_t>(app().st.NetReadSeq), {});
    ASSERT_TRUE(device->sendFromStranger(reply, QHostAddress(QStringLiteral("127.0.0.9"))));
    ASSERT_TRUE(wait_until([&] { return app().st.ForeignDatagramCount == 1; }, 3000));
    EXPECT_FALSE(texts.contains(QStringLiteral("读服务响应错误")));
    // The device's address is heard whatever port it answers from.
    set_mark();
    // The same reply from the device's address is now taken as an answer: the error text appears,
    // the foreign count stays at 1 and the reply count grows.
    ASSERT_TRUE(device->sendFromStranger(reply));
    EXPECT_TRUE(shows("读服务响应错误", 3000));
    EXPECT_EQ(app().st.ForeignDatagramCount, 1);
    EXPECT_GT(app().st.NetReplyCount, replies);
}

// A reply branch's message box runs a nested event loop: the datagrams that come in while
// it is open are handled there and pass the sequence check, none of them lost.
TEST_F(NetworkLink, RepliesArriveWhileABranchShowsItsBox) {
    // The device reports no user program, which makes the start-up sequence open a box; hold_ms
    // keeps that box open for 2.5 s.
    state.sysinfo.no_program = 1;
    fx->dialogs.hold_ms = 2500;
    QStringList during_box;
    // Only texts shown while the box is held are collected, so each one proves a reply was handled
    // inside the nested loop.
    QObject::connect(f().Text2, &QLineEdit::textChanged, [&](const QString& t) {
        if (fx->dialogs.holding) during_box << t;
    });
    start_and_select();
    ASSERT_TRUE(wait_until([&] { return !fx->dialogs.shown.empty(); }, 8000));
    EXPECT_EQ(fx->dialogs.shown[0].prompt, QStringLiteral("无用户程序，请升级用户程序"));
    // The checks wait until the box has closed, so that every text shown during it has been
    // collected.
    ASSERT_TRUE(wait_until([&] { return !fx->dialogs.holding; }, 5000));
    EXPECT_TRUE(during_box.contains(QStringLiteral("读零点数据成功"))) << during_box.join(u'|').toStdString();
    EXPECT_TRUE(during_box.contains(QStringLiteral("读实时时钟成功"))) << during_box.join(u'|').toStdString();
    EXPECT_FALSE(during_box.contains(QStringLiteral("通讯超时")));
    EXPECT_TRUE(fx->log_text().isEmpty()) << fx->log_text().toStdString();
}

TEST_F(NetworkLink, StopClosesBothSocketsAndANewStartListensAgain) {
    start_and_select();
    ASSERT_TRUE(wait_until([&] { return !device->received().empty(); }, 5000));
    QTest::mouseClick(app().f.cmdStop, Qt::LeftButton);
    EXPECT_FALSE(app().wsckR_W.isBound());
    EXPECT_FALSE(app().wsckDeviceQuery.isBound());
    EXPECT_EQ(app().f.cmbDevice->count(), 0);
    EXPECT_TRUE(app().f.cmbDevice->isHidden());
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    const size_t before = device->received().size();
    // With both sockets closed, 700 ms of event processing must add no datagram at the device.
    test::pump_for(700);
    EXPECT_EQ(device->received().size(), before);
    QTest::mouseClick(app().f.StartRun, Qt::LeftButton);
    ASSERT_TRUE(fx->dialogs.shown.empty());
    // A new start must bind again and list the device without any dialog.
    EXPECT_TRUE(wait_until([&] { return app().f.cmbDevice->count() == 1; }, 5000));
}

TEST_F(NetworkLink, ThePortOfAnotherProgramShowsTheSocketError) {
    // Holding the announcement port first makes the tool's own bind fail, and that must show
    // exactly one Winsock box and leave Start enabled for a retry.
    UdpSocket holder(QStringLiteral("holder"));
    holder.bind(kAnnouncementPort, false);
    app().f.optComm[1]->setChecked(true);
    QTest::mouseClick(app().f.StartRun, Qt::LeftButton);
    ASSERT_EQ(fx->dialogs.shown.size(), 1u);
    EXPECT_EQ(fx->dialogs.shown[0].prompt, QStringLiteral("指定的端口被其他程序占用"));
    EXPECT_EQ(fx->dialogs.shown[0].title, QStringLiteral("请注意Winsock错误!"));
    EXPECT_EQ(app().f.Text2->text(), QStringLiteral("请排除错误原因后,重新开始"));
    EXPECT_TRUE(app().f.StartRun->isEnabled());
}

TEST_F(NetworkLink, SelectionAndReadAllShowTheDevicesSystemParameters) {
    start_and_select();
    ASSERT_TRUE(wait_until([&] { return app().f.txtDeviceType->text() == QStringLiteral("MXA4500"); }, 8000));
    EXPECT_EQ(app().f.txtIp[3]->text(), QStringLiteral("2"));
    EXPECT_EQ(app().f.uPortTxt->text(), QString::number(device->port()));
    EXPECT_EQ(app().f.lblNUM->text(), QStringLiteral("101202406150012"));
    // The state changes only after selection, so the zero-padded "0077" can come only from the
    // read that cmdGetSys triggers.
    state.sysinfo.rec.Series = 77;
    QTest::mouseClick(app().f.cmdGetSys, Qt::LeftButton);
    EXPECT_TRUE(wait_until([&] { return app().f.txtSeries->text() == QStringLiteral("0077"); }, 15000));
}

}  // namespace
}  // namespace mxa

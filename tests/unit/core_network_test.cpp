// The Ethernet link without sockets: request sequence numbers, the reply checks and
// the dispatch by the request a reply answers, discovery and its silence check.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "core/command_stack.h"
#include "core/discovery.h"
#include "core/executor.h"
#include "core/net_dispatch.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "support/form_fixture.h"
#include "wire/net_frame.h"

namespace mxa {
namespace {

struct Network : ::testing::Test {
    Network() {
        app().time_of_day = [this] { return clock; };
        // The loss of the last device selects the first entry of the compensation list.
        if (app().f.ComboCold->count() == 0) app().f.ComboCold->addItems({QStringLiteral("NO"), QStringLiteral("YES")});
        app().st.DeviceList = std::vector<AppState::DeviceRecord>{AppState::DeviceRecord{}};
    }
    App& app() { return *fx.app; }
    QString status() { return app().f.Text2->text(); }
    void announce(std::array<uint8_t, 4> ip, uint16_t port = 40000, const char* tag = "TAG") {
        wire::Announcement a;
        a.ip = ip;
        a.port = port;
        for (size_t i = 0; tag[i] && i < 32; ++i) a.pd_tag[i] = static_cast<uint8_t>(tag[i]);
        wsckDeviceQuery_DataArrival(app(), wire::make_announcement(a));
    }
    QStringList items() {
        QStringList out;
        for (int i = 0; i < app().f.cmbDevice->count(); ++i) out << app().f.cmbDevice->itemText(i);
        return out;
    }

    test::FormFixture fx;
    QTime clock{12, 0, 0};
};

TEST_F(Network, SequenceNumbersPerServiceWrapAfter65535) {
    auto& st = app().st;
    st.NetReadSeq = 65534;
    st.NetIndex = 10003;
    st.NetSubIndex = 14;
    st.CmdArg = 256;
    ReadCmd(app());  // no socket: logged, but the counters move as on the wire
    EXPECT_EQ(st.NetReadSeq, 65535);
    EXPECT_EQ(st.CmdArg, 257);  // slave-record reads step their own offset
    st.NetSubIndex = 13;
    ReadCmd(app());
    EXPECT_EQ(st.NetReadSeq, 0);
    EXPECT_EQ(st.CmdArg, 257);
    EXPECT_EQ(st.NetWriteSeq, 0);
    app().t.timMscon.setInterval(5000);
    st.NetSubIndex = 4;
    WriteCmd(app());
    EXPECT_EQ(st.NetWriteSeq, 1);
    EXPECT_EQ(app().t.timMscon.interval(), 10000);
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("\"ReadCmd(Form1)\"")));
}

TEST_F(Network, RepliesAreDispatchedByTheRequestTheyAnswer) {
    std::vector<std::string> hits;
    auto record = [&](const char* name) { return [&hits, name](App&, const wire::Bytes&) { hits.push_back(name); }; };
    app().net_branches[NetKey{false, 10003, 2}] = record("read zero");
    app().net_branches[NetKey{true, 10003, 6}] = record("write zero");
    app().net_branches[NetKey{false, 107, 256}] = record("read sm");
    auto& st = app().st;
    st.NetReadSeq = 5;
    st.LastReadRequest = {5, 10003, 2, 0};
    st.NetWriteSeq = 9;
    st.LastWriteRequest = {9, 10003, 6, 0};
    // The request now current is another one: the reply still goes to its own request.
    st.NetIndex = 14000;
    st.NetSubIndex = 5;
    dispatch_net_reply(app(), wire::make_reply(wire::kNetSvcRead, true, 5, wire::Bytes(44, 0)));
    dispatch_net_reply(app(), wire::make_reply(wire::kNetSvcWrite, true, 9, {}));
    // A late reply (an older number) is dropped.
    dispatch_net_reply(app(), wire::make_reply(wire::kNetSvcRead, true, 4, wire::Bytes(44, 0)));
    // Reads of the SM area are told apart by their offset.
    st.NetReadSeq = 6;
    st.LastReadRequest = {6, 107, 0, 256};
    dispatch_net_reply(app(), wire::make_reply(wire::kNetSvcRead, true, 6, wire::Bytes(512, 0)));
    EXPECT_EQ(hits, (std::vector<std::string>{"read zero", "write zero", "read sm"}));
    EXPECT_EQ(st.NetReplyCount, 4);
    EXPECT_EQ(app().f.Text4->text(), QStringLiteral("4"));
}

TEST_F(Network, BadStatusShowsItsTextAndResumesWithoutTheSequenceTest) {
    app().t.Timer2.setEnabled(true);
    app().st.NetReadSeq = 5;
    for (uint8_t b0 : {0x8C, 0x0C}) {
        app().t.Timer1.setEnabled(false);
        dispatch_net_reply(app(), wire::Bytes{b0, 0, 0, 0, 0, 0, 77, 0, 0, 0, 0, 0});
        EXPECT_EQ(status(), QStringLiteral("读服务响应错误"));
        EXPECT_TRUE(app().t.Timer1.isEnabled());
        EXPECT_FALSE(app().t.Timer2.isEnabled());
    }
    dispatch_net_reply(app(), wire::Bytes{0x8D, 0, 0, 0, 0, 0, 77, 0});
    EXPECT_EQ(status(), QStringLiteral("写服务失败"));
    // A reply without a row leaves a waiting operation to its time-out.
    app().t.Timer1.setEnabled(false);
    app().st.LastWriteRequest = {3, 10003, 17, 0};
    app().st.NetWriteSeq = 3;
    dispatch_net_reply(app(), wire::make_reply(wire::kNetSvcWrite, true, 3, {}));
    EXPECT_FALSE(app().t.Timer1.isEnabled());
    // Too short for the sequence number: the handler's trap logs it.
    wsckR_W_DataArrival(app(), wire::Bytes{0x4C, 0, 0}, QHostAddress(), 0);
    EXPECT_TRUE(fx.log_text().isEmpty());  // not from the selected device: not even looked at
    EXPECT_EQ(app().st.ForeignDatagramCount, 1);
}

TEST_F(Network, ConfigurationImageBlocksGoToASafeFileName) {
    EXPECT_EQ(image_file_name(QStringLiteral("MXA-01_x")), QStringLiteral("MXA-01_x.DAT"));
    EXPECT_EQ(image_file_name(QStringLiteral("../../etc/passwd")), QStringLiteral("______etc_passwd.DAT"));
    EXPECT_EQ(image_file_name(QStringLiteral("中/文")), QStringLiteral("___.DAT"));
    const QString old = QDir::currentPath();
    QDir::setCurrent(fx.dir.path());
    app().f.optComm[1]->setChecked(true);
    app().f.txtDevID->setText(QStringLiteral("DEV1"));
    QFile f(fx.dir.filePath(QStringLiteral("DEV1.DAT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("left over from an earlier read");
    f.close();
    // The read empties the file as it goes out; every reply to it appends.
    push_cmd(app().st, nop::OpReadUserBlock);
    Timer1_Timer(app());
    EXPECT_EQ(QFileInfo(f).size(), 0);
    auto& st = app().st;
    EXPECT_EQ(st.LastReadRequest.index, 10003);
    EXPECT_EQ(st.LastReadRequest.sub, 0);
    EXPECT_EQ(st.LastReadRequest.offset, 0);
    for (int block = 0; block < 2; ++block) {
        wire::Bytes payload(1026, static_cast<uint8_t>('a' + block));
        dispatch_net_reply(app(), wire::make_reply(wire::kNetSvcRead, true, st.LastReadRequest.seq, payload));
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    ASSERT_EQ(data.size(), 2048);
    EXPECT_TRUE(data.startsWith("aaaa"));
    EXPECT_TRUE(data.endsWith("bbbb"));
    QDir::setCurrent(old);
}

TEST_F(Network, AnnouncementsFillTheDeviceList) {
    announce({192, 168, 0, 7});
    EXPECT_EQ(items(), QStringList{QStringLiteral("192.168.0.7")});
    EXPECT_EQ(status(), QStringLiteral("当前有设备在线,请选择设备IP"));
    EXPECT_FALSE(app().f.cmbDevice->isHidden());
    EXPECT_TRUE(app().t.timCheckDevice.isEnabled());
    announce({192, 168, 0, 8}, 40000, "OTHER");
    EXPECT_EQ(status(), QStringLiteral("有新设备上线"));
    // The same address again refreshes port and time, not the PD_Tag.
    clock = clock.addSecs(5);
    announce({192, 168, 0, 7}, 40001, "NEW");
    ASSERT_EQ(app().st.DeviceList->size(), 2u);
    const auto& first = app().st.DeviceList->front();
    EXPECT_EQ(first.UdpPort, 40001);
    EXPECT_EQ(first.LastSeen, 12 * 3600 + 5);
    EXPECT_EQ(first.PD_Tag[0], 'T');
    // Not an announcement: wrong length or kind.
    wire::Announcement a;
    a.ip = {10, 0, 0, 1};
    wire::Bytes d = wire::make_announcement(a);
    d[0] = 5;
    wsckDeviceQuery_DataArrival(app(), d);
    wsckDeviceQuery_DataArrival(app(), wire::Bytes(90, 4));
    wsckDeviceQuery_DataArrival(app(), wire::Bytes(92, 4));
    EXPECT_EQ(items().size(), 2);
}

TEST_F(Network, AnAddressOfZeroWhileNothingIsListedOnlyRefreshesTheEmptyEntry) {
    announce({0, 0, 0, 0}, 1234);
    EXPECT_TRUE(items().isEmpty());
    EXPECT_FALSE(app().f.cmbDevice->isHidden());
    EXPECT_EQ(app().st.DeviceList->front().UdpPort, 1234);
    EXPECT_TRUE(app().t.timCheckDevice.isEnabled());
}

TEST_F(Network, SilentDevicesAreDropped) {
    announce({192, 168, 0, 7});
    announce({192, 168, 0, 8});
    announce({192, 168, 0, 9});
    app().f.txtIp[0]->setText(QStringLiteral("192"));
    app().f.txtIp[1]->setText(QStringLiteral("168"));
    app().f.txtIp[2]->setText(QStringLiteral("0"));
    app().f.txtIp[3]->setText(QStringLiteral("8"));
    clock = clock.addSecs(10);
    timCheckDevice_Timer(app());
    EXPECT_EQ(items().size(), 3);  // 10 s is not silent yet
    clock = clock.addSecs(1);
    announce({192, 168, 0, 9});
    timCheckDevice_Timer(app());
    // .7 dropped; .8 moved into its place and is looked at by the next tick.
    EXPECT_EQ(items(), (QStringList{QStringLiteral("192.168.0.8"), QStringLiteral("192.168.0.9")}));
    EXPECT_EQ(status(), QStringLiteral("有设备下线"));
    timCheckDevice_Timer(app());
    EXPECT_EQ(items(), QStringList{QStringLiteral("192.168.0.9")});
    EXPECT_EQ(status(), QStringLiteral("当前设备下线"));
    EXPECT_TRUE(app().f.txtIp[0]->text().isEmpty());  // the window was reset
    clock = clock.addSecs(20);
    timCheckDevice_Timer(app());
    EXPECT_TRUE(items().isEmpty());
    EXPECT_TRUE(app().f.cmbDevice->isHidden());
    EXPECT_FALSE(app().t.timCheckDevice.isEnabled());
    EXPECT_EQ(status(), QStringLiteral("当前无在线设备,请检查设备状态"));
    EXPECT_EQ(app().st.DeviceList->size(), 1u);
    EXPECT_TRUE(fx.log_text().isEmpty()) << fx.log_text().toStdString();
}

TEST_F(Network, AgeAcrossMidnightIsTheDifferenceOfTheTimesOfDay) {
    clock = QTime(23, 59, 58);
    announce({192, 168, 0, 7});
    announce({192, 168, 0, 8});
    clock = QTime(0, 0, 3);
    timCheckDevice_Timer(app());
    EXPECT_EQ(items(), QStringList{QStringLiteral("192.168.0.8")});
}

TEST_F(Network, ACheckWithoutAnyListLogsAndChangesNothing) {
    app().st.DeviceList.reset();
    timCheckDevice_Timer(app());
    EXPECT_TRUE(fx.log_text().contains(QStringLiteral("\"timCheckDevice_Timer(Form1)\"")));
}

}  // namespace
}  // namespace mxa

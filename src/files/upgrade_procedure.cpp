#include "files/upgrade_procedure.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include <vector>

#include "core/app.h"
#include "core/builder_box.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "core/progress_display.h"
#include "core/serial_link.h"
#include "files/upgrade_file.h"
#include "platform/dialogs.h"
#include "wire/upgrade_frames.h"

namespace mxa {

namespace {

constexpr int32_t kDevice = 10003;

// The file dialog's Cancel, as the dialog reports it with CancelError on.
Error cancelled() { return Error(32755, "已选择“取消”"); }

// The upgrade's boxes hold the executor while they are open: no request goes out
// between the question and the queuing, or behind a failure.
MsgResult upgrade_box(App& app, const QString& text, MsgButtons buttons = MsgButtons::Ok) {
    return builder_box(app, text, buttons, MsgIcon::None, app.title);
}

void pick_upgrade_file(App& app, const char* where) {
    app.trap(where, [&] {
        FileDialogOptions options;
        options.filter = QStringLiteral("升级文件 BIN (*.bin)");
        const std::optional<QString> path = app.dialogs.OpenFile(options);
        if (!path) throw cancelled();
        if (!path->isEmpty()) app.f.txt_UpdataAddr->setText(*path);
    });
}

bool connection_open(const App& app) {
    if (app.serial_link_selected()) return app.Comm1.isOpen();
    return app.st.DeviceSelected && app.wsckR_W.isBound();
}

// A serial request: the frame into ComBuf, the lengths, then SendCommand.
void send_frame(App& app, wire::Bytes frame, int16_t reply_length) {
    auto& st = app.st;
    st.SendLength = static_cast<int16_t>(frame.size());
    st.ReplyLength = reply_length;
    st.ComBuf = std::move(frame);
    SendCommand(app);
}

bool network_selected(const App& app) { return app.f.optComm[1]->isChecked(); }

// Completion: the positive reply to the last block, not the bar reaching its end (the
// RAM test's timer can fill the bar early). The command pace, the port speed and the
// device check are back to normal before the box opens, and no tick runs behind it.
void complete_if_last(App& app, bool serial) {
    auto& st = app.st;
    if (st.UpgradeFlag != 1 || st.UpgradeBlockCount <= 0 || st.UpgradeBlockIndex < st.UpgradeBlockCount) return;
    st.UpgradeFlag = 0;
    st.UpgradeHoldsStack = false;
    app.f.ProgressBar->setValue(0);
    app.f.ProgressBar->hide();
    app.f.lb_ProgProc->hide();
    app.t.Timer1.setInterval(300);
    if (serial) {
        app.trap("comm1_OnComm(Form1)", [&] { app.Comm1.setSettings(QStringLiteral("9600,N,8,1")); });
    } else {
        app.t.timCheckDevice.setEnabled(false);
        app.t.timCheckDevice.setInterval(7000);
        app.t.timCheckDevice.setEnabled(true);
    }
    upgrade_box(app, QStringLiteral("升级成功！"));
}

// The size and block replies of both links, and the serial start reply.
void upgrade_reply(App& app, const char* text) {
    resume_executor(app);
    app.st.CmdArg = 0;
    app.set_status(QString::fromUtf8(text));
}

void net_start_reply(App& app) {
    app.st.CmdArg = 0;
    app.set_status(QStringLiteral("开始升级，请等待..."));
    // The device answered: its 9000 ms wait must not end the upgrade during the pause.
    app.t.Timer2.setEnabled(false);
    Sleeping(app, 5000);
}

}  // namespace

void bt_FindUpdataFile_Click(App& app) { pick_upgrade_file(app, "bt_FindUpdataFile_Click(Form1)"); }

void Command1_Click(App& app) { pick_upgrade_file(app, "Command1_Click(Form1)"); }

bool ReadUpgradeFile(App& app, const QString& path) {
    app.set_status(QStringLiteral("正在读取并解析升级文件"));
    std::optional<std::vector<wire::Bytes>> blocks =
        read_upgrade_blocks(std::filesystem::path(QFile::encodeName(path.trimmed()).toStdString()));
    if (!blocks) {
        upgrade_box(app, QStringLiteral("文件已损坏，读取失败！"));
        return false;
    }
    app.st.UpgradeBlockCount = static_cast<int16_t>(blocks->size());
    app.st.UpgradeBlocks = std::move(*blocks);
    app.set_status(QStringLiteral("读取并解析升级文件成功"));
    return true;
}

bool upgrade_under_way(const App& app) { return app.st.UpgradeHoldsStack; }

void bt_Updata_Click(App& app) {
    app.trap("bt_Updata_Click(Form1)", [&] {
        auto& st = app.st;
        if (!connection_open(app)) {
            upgrade_box(app, QStringLiteral("请先开始通讯，再升级"));
            return;
        }
        // The blocks in memory are those being sent: a second read must not replace them.
        if (upgrade_under_way(app)) {
            upgrade_box(app, QStringLiteral("正在升级，请等待本次升级结束"));
            return;
        }
        const QString path = app.f.txt_UpdataAddr->text().trimmed();
        if (path.isEmpty()) {
            upgrade_box(app, QStringLiteral("升级文件地址不能为空"));
            return;
        }
        if (!ReadUpgradeFile(app, path)) return;
        const int n = st.UpgradeBlockCount;
        if (n > kMaxQueuedUpgradeBlocks) {
            upgrade_box(app, QStringLiteral("升级文件过大（最多%1字节），无法升级").arg(kMaxQueuedUpgradeBlocks * 512));
            return;
        }
        const MsgResult answer =
            upgrade_box(app, QStringLiteral("升级将冲掉原来的程序\r\n\r\n是否确认？"), MsgButtons::YesNo);
        if (answer != MsgResult::Yes) return;
        // The connection may have ended while the question was open.
        if (!connection_open(app) || upgrade_under_way(app)) return;
        ProgressStart(app, static_cast<int16_t>(n + 3), false);
        st.UpgradeBlockIndex = 0;
        // Every entry carries argument 0: the first request's offset field is 0 too.
        const bool serial = app.serial_link_selected();
        std::vector<int16_t> ids(static_cast<size_t>(n + 3), serial ? sop::OpUpgradeBlock : nop::OpUpgradeBlock);
        ids.front() = serial ? sop::OpPoll : nop::OpPoll;
        ids[static_cast<size_t>(n + 1)] = serial ? sop::OpUpgradeSize : nop::OpUpgradeSize;
        ids.back() = serial ? sop::OpUpgradeStart : nop::OpUpgradeStart;
        replace_cmds(st, ids);
        st.UpgradeHoldsStack = true;
    });
}

void StartUpgrade(App& app) {
    app.trap("StartUpgrade(Form1)", [&] {
        if (app.serial_link_selected()) {
            send_frame(app, wire::upgrade_start_frame(), 7);
        } else if (network_selected(app)) {
            app.st.NetTxData = wire::upgrade_start_payload();
            WriteCmd(app);
        }
    });
}

void SendUpgradeSize(App& app) {
    app.trap("SendUpgradeSize(Form1)", [&] {
        const auto n = static_cast<uint16_t>(app.st.UpgradeBlockCount);
        if (app.serial_link_selected()) {
            send_frame(app, wire::upgrade_size_frame(n), 9);
        } else if (network_selected(app)) {
            app.st.NetTxData = wire::upgrade_size_payload(n);
            WriteCmd(app);
        }
    });
}

void SendUpgradeBlock(App& app) {
    app.trap("SendUpgradeBlock(Form1)", [&] {
        auto& st = app.st;
        const bool serial = app.serial_link_selected();
        if (!serial && !network_selected(app)) return;
        if (st.UpgradeBlockIndex < 0 || static_cast<size_t>(st.UpgradeBlockIndex) >= st.UpgradeBlocks.size())
            throw Error::subscript();
        const wire::Bytes& block = st.UpgradeBlocks[static_cast<size_t>(st.UpgradeBlockIndex)];
        const uint32_t sent_before = st.RequestsSent;
        if (serial) {
            send_frame(app, wire::upgrade_block_frame(block), 7);
        } else {
            st.NetTxData = wire::upgrade_block_payload(block);
            WriteCmd(app);
        }
        // Only a block handed to the link counts: one the port or socket refused is not
        // passed over, the upgrade ends through its time-out.
        if (st.RequestsSent != sent_before) ++st.UpgradeBlockIndex;
    });
}

void install_upgrade(App& app) {
    using namespace wire;
    app.serial_builders[sop::OpUpgradeStart] = StartUpgrade;
    app.serial_builders[sop::OpUpgradeSize] = SendUpgradeSize;
    app.serial_builders[sop::OpUpgradeBlock] = SendUpgradeBlock;
    const auto net = [](void (*build)(App&)) {
        return [build](App& a) {
            build(a);
            return true;
        };
    };
    app.net_builders[nop::OpUpgradeStart] = net(StartUpgrade);
    app.net_builders[nop::OpUpgradeSize] = net(SendUpgradeSize);
    app.net_builders[nop::OpUpgradeBlock] = net(SendUpgradeBlock);

    app.serial_branches[kFcUpgradeStart] = [](App& a, const Bytes&) { upgrade_reply(a, "开始升级，请等待..."); };
    app.serial_branches[kFcUpgradeSize] = [](App& a, const Bytes&) { upgrade_reply(a, "下载升级包大小成功"); };
    app.serial_branches[kFcUpgradeBlock] = [](App& a, const Bytes&) {
        upgrade_reply(a, "发送升级数据成功");
        complete_if_last(a, true);
    };
    app.net_branches[NetKey{true, kDevice, 0}] = [](App& a, const Bytes&) { net_start_reply(a); };
    app.net_branches[NetKey{true, kDevice, 1}] = [](App& a, const Bytes&) { upgrade_reply(a, "下载升级包大小成功"); };
    app.net_branches[NetKey{true, kDevice, 2}] = [](App& a, const Bytes&) {
        upgrade_reply(a, "发送升级数据成功");
        complete_if_last(a, false);
    };
}

}  // namespace mxa

#include "core/executor.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <string_view>

#include "core/app.h"
#include "core/builder_box.h"
#include "core/command_stack.h"
#include "core/net_link.h"
#include "core/network_operations.h"
#include "core/operation_ids.h"
#include "core/progress_display.h"
#include "core/serial_dispatch.h"
#include "core/serial_link.h"
#include "core/serial_operations.h"
#include "platform/dialogs.h"

namespace mxa {

uint32_t firmware_word(const AppState& st) { return st.SysInfo.InnerVersion; }


namespace {

const QString kNoSuchOperation = QStringLiteral("无此功能号");

void arm_wait(App& app, int wait_ms) {
    if (wait_ms <= 0) return;
    app.t.Timer2.setInterval(wait_ms);
    app.t.Timer1.setEnabled(false);
    app.t.Timer2.setEnabled(true);
}

QString row_text(const App& app, const SerialOpRow& row) {
    if (row.id == 44) {
        if (app.st.CmdArg == 1) return QStringLiteral("正在写使能灯板自动检测功能");
        if (app.st.CmdArg == 0) return QStringLiteral("正在写禁止灯板自动检测功能");
        return {};
    }
    return row.text ? QString::fromUtf8(row.text) : QString();
}

void write_text(App& app, const SerialOpRow& row) {
    const QString text = row_text(app, row);
    if (!text.isEmpty()) app.set_status(text);
}

// The RAM test waits 8000 ms, with the receive-silence timer stretched to match.
void arm_ram_test_wait(App& app) {
    app.t.timMscon.setEnabled(false);
    app.t.timMscon.setInterval(8000);
    arm_wait(app, 8000);
    app.t.timMscon.setEnabled(true);
}

// After an upgrade request has gone out: the pace of the next tick and one progress step.
void upgrade_request_sent(App& app, int pace_ms) {
    if (pace_ms > 0) app.t.Timer1.setInterval(pace_ms);
    ProgressStep(app, 1);
}

// A request that did not go out ends its operation at once: no wait for a reply that
// cannot come. An upgrade request is the exception: its wait runs all the same, so the
// upgrade ends through its time-out and never goes on without the missing request.
void nothing_sent(App& app, int wait_ms) {
    if (app.st.UpgradeFlag == 1) arm_wait(app, wait_ms);
}

// The blocks go at 115200 baud. The reopen has no trap of its own: its failure is the
// tick's. A port that cannot be reopened is left closed, so the upgrade ends and the
// connection stops as on a lost line, the port's message staying in the status line;
// tried again on every tick it would log a failure every 100 ms for ever.
bool reopen_for_blocks(App& app) {
    if (app.st.UpgradeBlockIndex != 0) return true;
    int number = 0;
    QString description;
    const bool reopened = app.trap("Timer1_Timer(Form1)", [&] {
        try {
            ReopenComm(app, QStringLiteral("115200,N,8,1"));
        } catch (const Error& e) {
            number = e.number();
            description = QString::fromStdString(e.description());
            throw;
        }
    });
    if (reopened) return true;
    reset_upgrade(app);
    stop_for_port_fault(app, number, description);
    builder_box(app, QStringLiteral("串口无法以115200波特率打开，系统升级失败！"), MsgButtons::Ok, MsgIcon::None, app.title);
    return false;
}

// Whether the connection stopped while the tick ran (a port fault inside the send stops
// it): the stop has ended everything, and nothing of the tick may arm a wait or restart a
// timer after it.
bool stopped_since(const App& app, uint32_t session) { return app.st.LinkSession != session; }

// Runs one serial operation; false when the link has no such operation.
bool run_serial(App& app, int16_t id, uint32_t session) {
    const SerialOpRow* row = find_serial_op(id);
    if (!row) return false;
    SerialBuilder feature;
    if (row->build == SerialOpRow::Build::Feature) {
        const auto it = app.serial_builders.find(id);
        if (it == app.serial_builders.end()) return false;  // its feature is not part of this program
        feature = it->second;
    }
    // The operations that take an argument read the one stored with their entry.
    if (id == 32 || id == 44) app.st.CmdArg = top_arg(app.st);
    if (row->text_first) write_text(app, *row);
    if (id >= 45 && id <= 47) app.st.UpgradeFlag = 1;
    if (id == sop::OpUpgradeBlock && !reopen_for_blocks(app)) return true;
    if (id == sop::OpTestRam) arm_ram_test_wait(app);
    const uint32_t sent_before = app.st.RequestsSent;
    if (feature) {
        feature(app);
    } else if (std::string_view(row->builder) == "inline") {
        send_plain_request(app, *row);  // errors end the tick through its trap
    } else {
        const std::string where = std::string(row->builder) + "(Form1)";
        app.trap(where.c_str(), [&] { send_plain_request(app, *row); });
    }
    if (stopped_since(app, session)) return true;
    // A request that did not go out shows no progress text.
    if (app.st.RequestsSent == sent_before) {
        nothing_sent(app, row->wait_ms);
        return true;
    }
    if (id == sop::OpTestRam) ProgressStart(app, 9, true);
    if (!row->text_first) write_text(app, *row);
    arm_wait(app, row->wait_ms);
    if (id == sop::OpUpgradeStart) upgrade_request_sent(app, 0);
    if (id == sop::OpUpgradeSize) upgrade_request_sent(app, 100);
    if (id == sop::OpUpgradeBlock) upgrade_request_sent(app, 10);
    return true;
}

void write_net_text(App& app, const NetOpRow& row) {
    if (row.id == 33) {
        if (app.st.CmdArg == 1) app.set_status(QStringLiteral("正在写使能灯板自动检测功能"));
        if (app.st.CmdArg == 0) app.set_status(QStringLiteral("正在写禁止灯板自动检测功能"));
        return;
    }
    if (row.text) app.set_status(QString::fromUtf8(row.text));
}

// Runs one network operation; false when the link has no such operation.
bool run_net(App& app, int16_t id, uint32_t session) {
    const NetOpRow* row = find_net_op(id);
    if (!row) return false;
    NetBuilder feature;
    if (row->build != NetOpRow::Build::Read) {
        const auto it = app.net_builders.find(id);
        if (it == app.net_builders.end()) return false;  // its feature is not part of this program
        feature = it->second;
    }
    auto& st = app.st;
    if (row->offset == NetOpRow::Offset::Kept) st.CmdArg = top_arg(st);
    if (row->text_first) write_net_text(app, *row);
    if (id == nop::OpTestRam) arm_ram_test_wait(app);
    if (id >= 34 && id <= 36) st.UpgradeFlag = 1;
    st.NetIndex = row->index;
    st.NetSubIndex = row->sub;
    if (row->offset == NetOpRow::Offset::Zero) st.CmdArg = 0;
    if (row->offset == NetOpRow::Offset::Value) st.CmdArg = row->offset_value;
    // The idle poll also ends the 10 ms pace of an upgrade.
    if (id == nop::OpPoll) app.t.Timer1.setInterval(300);
    const uint32_t sent_before = st.RequestsSent;
    switch (row->build) {
        case NetOpRow::Build::Read:
            ReadCmd(app);
            break;
        case NetOpRow::Build::Feature:
            feature(app);
            break;
        case NetOpRow::Build::FeatureWrite:
            // Only a whole payload is sent.
            if (feature(app)) WriteCmd(app);
            break;
    }
    if (stopped_since(app, session)) return true;
    if (st.RequestsSent == sent_before) {  // as on the serial link
        nothing_sent(app, row->wait_ms);
        return true;
    }
    if (id == nop::OpTestRam) ProgressStart(app, 9, true);
    if (!row->text_first) write_net_text(app, *row);
    if (id == nop::OpUpgradeStart) {
        // The device erases its flash before it answers: the silence timer waits longer.
        app.t.timMscon.setEnabled(false);
        app.t.timMscon.setInterval(10000);
        arm_wait(app, row->wait_ms);
        app.t.timMscon.setEnabled(true);
        upgrade_request_sent(app, 0);
        return true;
    }
    arm_wait(app, row->wait_ms);
    if (id == nop::OpUpgradeSize || id == nop::OpUpgradeBlock) upgrade_request_sent(app, 10);
    return true;
}

bool stays_on_top(App& app, bool serial, int16_t id) {
    const auto& rules = serial ? app.serial_stays : app.net_stays;
    const auto it = rules.find(id);
    return it != rules.end() && it->second(app);
}

}  // namespace

void Timer1_Timer(App& app) {
    // A builder of an earlier tick still shows its message box: the tick that opened it
    // ends when the box is closed, and no other operation starts before.
    if (app.st.BuilderBoxOpen) return;
    app.trap("Timer1_Timer(Form1)", [&] {
        auto& st = app.st;
        app.set_status(QString());
        st.UpgradeFlag = 0;
        const int16_t id = top_cmd(st);
        const bool serial = app.serial_link_selected();
        const uint32_t session = st.LinkSession;
        const bool ran = serial ? run_serial(app, id, session) : run_net(app, id, session);
        if (stopped_since(app, session)) return;
        if (!ran) app.set_status(kNoSuchOperation);
        if (ran && stays_on_top(app, serial, id)) return;
        if (st.CmdTop > 0) --st.CmdTop;
    });
}

void Timer2_Timer(App& app) {
    app.trap("Timer2_Timer(Form1)", [&] {
        if (app.st.UpgradeFlag != 0) {
            abort_upgrade(app, QStringLiteral("系统升级超时"), QStringLiteral("通讯超时，系统升级失败！"));
            return;
        }
        app.set_status(QStringLiteral("通讯超时"));
        // No retry: the operation was popped when its request went out.
        app.t.Timer1.setEnabled(true);
        app.t.Timer2.setEnabled(false);
    });
}

void abort_upgrade(App& app, const QString& status, const QString& message) {
    app.set_status(status);
    // Everything is back to normal before the box opens, and its nested event loop runs
    // no tick: a request going out behind it would still find the port at 115200 baud.
    reset_upgrade(app);
    app.t.Timer1.setEnabled(true);
    app.t.Timer2.setEnabled(false);
    builder_box(app, message, MsgButtons::Ok, MsgIcon::None, app.title);
}

void reset_upgrade(App& app) {
    auto& st = app.st;
    st.UpgradeBlocks.assign(2, wire::Bytes(512, 0));
    if (app.f.ProgressBar) app.f.ProgressBar->hide();
    if (app.f.lb_ProgProc) app.f.lb_ProgProc->hide();
    st.UpgradeBlockCount = 0;
    st.UpgradeBlockIndex = 0;
    st.UpgradeFlag = 0;
    app.t.Timer1.setInterval(300);
    st.UpgradeHoldsStack = false;
    clear_cmds(st);
    app.trap("Timer2_Timer(Form1)", [&] { app.Comm1.setSettings(QStringLiteral("9600,N,8,1")); });
}

void resume_executor(App& app) {
    app.t.Timer2.setEnabled(false);
    app.t.Timer1.setEnabled(true);
}

bool Sleeping(App& app, int32_t ms) {
    app.t.timCheckDevice.setEnabled(false);
    app.t.Timer1.setEnabled(false);
    app.t.Sleep_Timer.setInterval(ms);
    app.t.Sleep_Timer.setEnabled(true);
    return true;
}

void Sleep_Timer_Timer(App& app) {
    app.trap("Sleep_Timer_Timer(Form1)", [&] {
        app.t.timCheckDevice.setEnabled(false);
        app.t.Timer2.setEnabled(false);
        app.t.Timer1.setEnabled(true);
        app.t.Sleep_Timer.setEnabled(false);
        app.t.timCheckDevice.setInterval(5000);
        app.t.timCheckDevice.setEnabled(true);
    });
}

void cmdPause_Click(App& app) {
    app.trap("cmdPause_Click(Form1)", [&] {
        const bool pausing = app.f.cmdPause->text() == QStringLiteral("暂停");
        app.f.cmdPause->setText(pausing ? QStringLiteral("继续") : QStringLiteral("暂停"));
        app.t.Timer1.setEnabled(!pausing);
        app.t.timCheckDevice.setEnabled(!pausing);
    });
}

}  // namespace mxa

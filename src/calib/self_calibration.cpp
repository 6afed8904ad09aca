#include "calib/self_calibration.h"

#include <QRadioButton>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "platform/dialogs.h"

namespace mxa {

namespace {

static_assert(sop::OpSelfGain == nop::OpSelfGain);

void queue_self_calibration(App& app, const QString& question, uint8_t mode) {
    if (app.dialogs.MsgBox(question, MsgButtons::OkCancel, MsgIcon::None, app.title) != MsgResult::Ok) return;
    // On the Ethernet link the system parameters are read after the calibration.
    if (app.f.optComm[1]->isChecked()) push_cmd(app.st, nop::OpReadSysInfo);
    push_cmd(app.st, sop::OpSelfGain);
    app.st.SelfCalMode = mode;
}

}  // namespace

void CmdGainE_Click(App& app) {
    app.trap("CmdGainE_Click(Form1)",
             [&] { queue_self_calibration(app, QStringLiteral("确定要执行自增益校准？"), 0); });
}

void CmdGainD_Click(App& app) {
    app.trap("CmdGainD_Click(Form1)",
             [&] { queue_self_calibration(app, QStringLiteral("确定要执行自偏移校准？"), 1); });
}

void ExecuteSelfGain(App& app) {
    app.trap("ExecuteSelfGain(Form1)", [&] {
        send_serial_request(app, 0x0B, wire::Bytes{app.st.SelfCalMode}, 14);
    });
}

bool StoreSelfGain(App& app) {
    return app.trap("StoreSelfGain(Form1)", [&] { app.st.NetTxData = wire::Bytes{app.st.SelfCalMode}; });
}

void serial_self_gain_reply(App& app, const wire::Bytes&) {
    app.set_status(QStringLiteral("执行自增益校准成功"));
    app.t.timMscon.setInterval(5000);
    // The reply ends the operation: the stack does not stay paused for the rest of the
    // 20 s wait once the device has answered.
    resume_executor(app);
}

}  // namespace mxa

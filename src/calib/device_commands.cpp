#include "calib/device_commands.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "calib/link_choice.h"
#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "wire/output_blocks.h"

namespace mxa {

namespace {

static_assert(sop::OpRunStop == nop::OpRunStop);

bool confirmed(App& app, const QString& question, MsgButtons buttons) {
    const MsgResult r = app.dialogs.MsgBox(question, buttons, MsgIcon::None, app.title);
    return r == (buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok);
}

// A request of the serial link without payload beyond `payload`.
void send_serial(App& app, uint8_t fc, uint16_t length, uint16_t reply_length, const wire::Bytes& payload = {}) {
    auto& st = app.st;
    st.SendLength = static_cast<int16_t>(length);
    st.ReplyLength = static_cast<int16_t>(reply_length);
    st.ComBuf.assign(length, 0);
    st.ComBuf[2] = fc;
    std::copy(payload.begin(), payload.end(), st.ComBuf.begin() + 3);
    SendCommand(app);
}

}  // namespace

void bt_RunStop_Click(App& app) {
    app.trap("bt_RunStop_Click(Form1)", [&] { push_cmd(app.st, sop::OpRunStop); });
}

bool WriteRunStop(App& app) {
    return app.trap("WriteRunStop(Form1)", [&] {
        const uint8_t flag = back_color(app.f.bt_RunStop) == button_face() ? 1 : 0;
        if (app.f.optComm[0]->isChecked()) {
            send_serial(app, 0x31, 8, 8, {flag});
        } else if (app.f.optComm[1]->isChecked()) {
            app.st.NetTxData = {flag};
            WriteCmd(app);
        }
    });
}

void run_stop_reply(App& app) {
    resume_executor(app);
    app.set_status(QStringLiteral("启动成功"));
    QPushButton* b = app.f.bt_RunStop;
    set_back_color(b, back_color(b) == button_face() ? kColorOn : button_face());
}

void cmdClearCode_Click(App& app) {
    app.trap("cmdClearCode_Click(Form1)", [&] {
        if (!confirmed(app, QStringLiteral("停止下位机运行并清除下位机指令\r\n\r\n是否确认？"), MsgButtons::YesNo))
            return;
        if (!app.f.optComm[0]->isChecked() && !app.f.optComm[1]->isChecked()) return;
        push_for_link(app, sop::OpStopAndClear, nop::OpStopAndClear);
        app.st.CmdArg = 0;
    });
}

bool WriteClearCode(App& app) {
    return app.trap("WriteClearCode(Form1)", [&] {
        if (app.f.optComm[0]->isChecked()) {
            send_serial(app, 0x2B, 7, 7);
        } else if (app.f.optComm[1]->isChecked()) {
            // The command carries nothing; never the bytes an earlier write left behind.
            app.st.NetTxData.clear();
            WriteCmd(app);
        }
    });
}

void Cmd_ResumeParam_Click(App& app) {
    app.trap("Cmd_ResumeParam_Click(Form1)", [&] {
        if (!confirmed(app, QStringLiteral("是否要恢复选中参数？"), MsgButtons::OkCancel)) return;
        uint8_t mask = 0;
        for (size_t i = 0; i < app.f.Check_SysParam.size(); ++i)
            if (app.f.Check_SysParam[i]->isChecked()) mask = static_cast<uint8_t>(mask | (1u << i));
        app.st.ResumeMask = mask;
        push_for_link(app, sop::OpResumeSelected, nop::OpResumeSelected);
    });
}

void write_resume_selected(App& app) {
    app.trap("Timer1_Timer(Form1)", [&] { send_serial(app, 0x38, 10, 7, wire::encode_resume(app.st.ResumeMask)); });
}

bool ResumeParam_E(App& app) {
    return app.trap("ResumeParam_E(Form1)", [&] {
        if (!app.f.optComm[1]->isChecked() || app.f.optComm[0]->isChecked()) return;
        app.st.NetTxData = wire::encode_resume(app.st.ResumeMask);
        WriteCmd(app);
    });
}

void Cmd_SetDefault_Click(App& app) {
    app.trap("Cmd_SetDefault_Click(Form1)", [&] {
        if (!confirmed(app, QStringLiteral("是否确定要恢复默认参数？"), MsgButtons::OkCancel)) return;
        if (app.f.optComm[0]->isChecked()) push_cmd(app.st, sop::OpSetDefault);
    });
}

}  // namespace mxa

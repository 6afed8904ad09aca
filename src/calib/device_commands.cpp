/*
 * Commands the device's program and its stored parameters over the selected link. Clicks ask for
 * confirmation where needed, then queue an operation. The matching builder sends it when the
 * operation runs. The run state is held only in bt_RunStop's colour: the builder reads that colour
 * to pick the flag, and the reply flips it.
 */
#include "calib/device_commands.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/link_choice.h"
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

// The run state is the colour the program set for "running"; anything else is stopped.
// The button face comes from the palette, which a change of theme moves.
bool shows_running(const QPushButton* b) { return back_color(b) == kColorOn; }

// With YesNo only Yes counts; with any other button set only Ok counts, so No, Cancel or closing
// the box gives false.
bool confirmed(App& app, const QString& question, MsgButtons buttons) {
    const MsgResult r = app.dialogs.MsgBox(question, buttons, MsgIcon::None, app.title);
    return r == (buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok);
}

}  // namespace

void bt_RunStop_Click(App& app) {
    app.trap("bt_RunStop_Click(Form1)", [&] { push_cmd(app.st, sop::OpRunStop); });
}

bool WriteRunStop(App& app) {
    return app.trap("WriteRunStop(Form1)", [&] {
        // Green (running) sends 0 to stop; any other colour sends 1 to run.
        const uint8_t flag = shows_running(app.f.bt_RunStop) ? 0 : 1;
        if (app.f.optComm[0]->isChecked()) {
            send_serial_request(app, 0x31, wire::Bytes{flag}, 8);
        } else if (app.f.optComm[1]->isChecked()) {
            send_net_write(app, wire::Bytes{flag});
        }
    });
}

void run_stop_reply(App& app) {
    resume_executor(app);
    app.set_status(QStringLiteral("启动成功"));
    QPushButton* b = app.f.bt_RunStop;
    // The reply flips the colour whatever flag was sent: green becomes the palette's button face,
    // anything else becomes green.
    set_back_color(b, shows_running(b) ? button_face() : kColorOn);
}

void cmdClearCode_Click(App& app) {
    app.trap("cmdClearCode_Click(Form1)", [&] {
        if (!confirmed(app, QStringLiteral("停止下位机运行并清除下位机指令\r\n\r\n是否确认？"), MsgButtons::YesNo))
            return;
        // The question comes first, so with no link selected the user still confirms but nothing
        // is queued.
        if (!app.f.optComm[0]->isChecked() && !app.f.optComm[1]->isChecked()) return;
        push_for_link(app, sop::OpStopAndClear, nop::OpStopAndClear);
        app.st.CmdArg = 0;
    });
}

bool WriteClearCode(App& app) {
    return app.trap("WriteClearCode(Form1)", [&] {
        if (app.f.optComm[0]->isChecked()) {
            send_serial_request(app, 0x2B, {}, 7);
        } else if (app.f.optComm[1]->isChecked()) {
            // The command carries nothing; never the bytes an earlier write left behind.
            send_net_write(app, {});
        }
    });
}

void Cmd_ResumeParam_Click(App& app) {
    app.trap("Cmd_ResumeParam_Click(Form1)", [&] {
        if (!confirmed(app, QStringLiteral("是否要恢复选中参数？"), MsgButtons::OkCancel)) return;
        uint8_t mask = 0;
        // Bit i follows box i; boxes 0 and 3 ticked give mask 0x09.
        for (size_t i = 0; i < app.f.Check_SysParam.size(); ++i)
            if (app.f.Check_SysParam[i]->isChecked()) mask = static_cast<uint8_t>(mask | (1u << i));
        // Kept in the state because the builder runs later, from the queue.
        app.st.ResumeMask = mask;
        push_for_link(app, sop::OpResumeSelected, nop::OpResumeSelected);
    });
}

void write_resume_selected(App& app) {
    app.trap("Timer1_Timer(Form1)", [&] { send_serial_request(app, 0x38, wire::encode_resume(app.st.ResumeMask), 7); });
}

bool ResumeParam_E(App& app) {
    return app.trap("ResumeParam_E(Form1)", [&] {
        // Sends only when Ethernet is checked and serial is not.
        if (!app.f.optComm[1]->isChecked() || app.f.optComm[0]->isChecked()) return;
        send_net_write(app, wire::encode_resume(app.st.ResumeMask));
    });
}

void Cmd_SetDefault_Click(App& app) {
    app.trap("Cmd_SetDefault_Click(Form1)", [&] {
        if (!confirmed(app, QStringLiteral("是否确定要恢复默认参数？"), MsgButtons::OkCancel)) return;
        // Queued only on the serial link; on the other link the confirmation leads to nothing.
        if (app.f.optComm[0]->isChecked()) push_cmd(app.st, sop::OpSetDefault);
    });
}

}  // namespace mxa

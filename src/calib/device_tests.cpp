/*
 * Runs the device's RAM test and switches the lamp board's automatic check on or off.
 * install_device_tests registers the builders by operation id, and the reply handlers by serial
 * function code and by network key. Clicks push operations. The builders send them, and the
 * registered branches resume the executor, set the status and paint the RAM result lamps.
 */
#include "calib/device_tests.h"

#include <QLabel>
#include <QRadioButton>

#include "core/app.h"
#include "core/command_stack.h"
#include "core/executor.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "core/serial_operations.h"
#include "platform/controls.h"
#include "wire/net_frame.h"
#include "wire/serial_frame.h"

namespace mxa {

namespace {

constexpr int32_t kDevice = 10003;
constexpr uint8_t kFcTestRam = 0x28;
constexpr uint8_t kFcLampBoardCheck = 0x2C;

// The lamp-board buttons: the on/off value is one setting for every queued check, so
// clicks queued together all send the last click's value and the device ends as the
// last click asked (the later push runs first: per-click values would leave the first).
void queue_lamp_board_check(App& app, const char* where, int32_t on) {
    // With neither link radio checked the click queues nothing.
    app.trap(where, [&] {
        int16_t id = 0;
        if (app.f.optComm[0]->isChecked()) id = sop::OpLampBoardCheck;
        else if (app.f.optComm[1]->isChecked()) id = nop::OpLampBoardCheck;
        else return;
        // After the push, set_queued_args rewrites every queued check of this id; an on click then
        // an off click both send 0.
        push_cmd(app.st, id, on);
        set_queued_args(app.st, id, on);
    });
}

// The RAM test's reply, either link: the silence timer back to 5000 ms, restarted.
void restart_silence_timer(App& app) {
    // Switched off before the interval is set and back on after, so the wait starts again from a
    // full 5000 ms.
    app.t.timMscon.setEnabled(false);
    app.t.timMscon.setInterval(5000);
    app.t.timMscon.setEnabled(true);
}

}  // namespace

void bt_CheckRAM_Click(App& app) {
    app.trap("bt_CheckRAM_Click(Form1)", [&] {
        // The RAM test is queued only on the serial link.
        if (!app.f.optComm[0]->isChecked()) return;
        push_cmd(app.st, sop::OpTestRam, 0);
    });
}

void cmdCheckLight_Click(App& app) { queue_lamp_board_check(app, "cmdCheckLight_Click(Form1)", 1); }

void cmdStopCheck_Click(App& app) { queue_lamp_board_check(app, "cmdStopCheck_Click(Form1)", 0); }

void TestRAM_S(App& app) { send_plain_request(app, *find_serial_op(sop::OpTestRam)); }

void WriteCheckLight(App& app) {
    app.trap("WriteCheckLight(Form1)", [&] {
        auto& st = app.st;
        // An argument that is no byte sends nothing; the operation ends through its wait.
        if (st.CmdArg < 0 || st.CmdArg > 255) throw Error::overflow();
        const auto on = static_cast<uint8_t>(st.CmdArg);
        if (app.f.optComm[0]->isChecked()) {
            // One payload byte in a frame of 8 bytes out and 8 back.
            st.SendLength = 8;
            st.ReplyLength = 8;
            st.ComBuf = wire::make_frame(kFcLampBoardCheck, wire::Bytes{on});
            SendCommand(app);
        } else if (app.f.optComm[1]->isChecked()) {
            st.NetTxData = wire::Bytes{on};
            WriteCmd(app);
        }
    });
}

void DistributeRAMTest(App& app, wire::ByteView payload) {
    app.trap("DistributeRAMTest(Form1)", [&] {
        // Only byte 0 of the payload is read.
        const uint8_t mask = wire::get_u8(payload, 0);
        for (size_t i = 0; i < app.f.ram_sap.size(); ++i)
            set_back_color(app.f.ram_sap[i], (mask >> i) & 1 ? kColorError : kColorOn);
    });
}

void install_device_tests(App& app) {
    app.serial_builders[sop::OpTestRam] = TestRAM_S;
    // On the network the RAM test is a plain read, and the builder always reports success.
    app.net_builders[nop::OpTestRam] = [](App& a) {
        ReadCmd(a);
        return true;
    };
    app.serial_builders[sop::OpLampBoardCheck] = WriteCheckLight;
    app.net_builders[nop::OpLampBoardCheck] = [](App& a) {
        WriteCheckLight(a);
        return true;
    };
    // The serial branch resumes the executor first; the network branch below paints first and
    // resumes last.
    app.serial_branches[kFcTestRam] = [](App& a, const wire::Bytes& frame) {
        resume_executor(a);
        restart_silence_timer(a);
        a.set_status(QStringLiteral("读测试扩展RAM结束"));
        DistributeRAMTest(a, wire::frame_payload(frame));
    };
    app.net_branches[NetKey{false, kDevice, 18}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("测试RAM结束"));
        DistributeRAMTest(a, wire::reply_payload(d));
        restart_silence_timer(a);
        resume_executor(a);
    };
    app.serial_branches[kFcLampBoardCheck] = [](App& a, const wire::Bytes&) {
        resume_executor(a);
        // The argument goes back to 0 once the device has answered.
        a.st.CmdArg = 0;
        a.set_status(QStringLiteral("灯板自动检测通信成功"));
    };
    app.net_branches[NetKey{true, kDevice, 23}] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("灯板检测通信成功"));
        resume_executor(a);
        a.st.CmdArg = 0;
    };
}

}  // namespace mxa

/*
 * Fills the application's dispatch tables. Each operation gets a serial and a network builder.
 * Each serial reply gets a branch keyed by function code, and each network reply a branch keyed by
 * write flag, device 10003 and sub-index. Each table is filled by assignment, so keys must stay
 * distinct within a table or a later entry replaces an earlier one. Branches that end an operation
 * call resume_executor so the next queued operation can go out.
 */
#include "calib/install.h"

#include "calib/ai_alarms.h"
#include "calib/analog_outputs.h"
#include "calib/aq_calibration.h"
#include "calib/device_commands.h"
#include "calib/digital_outputs.h"
#include "calib/inner_calibration.h"
#include "calib/lamps.h"
#include "calib/self_calibration.h"
#include "calib/device_tests.h"
#include "calib/engineering_cal.h"
#include "calib/idle_poll.h"
#include "calib/live_values.h"
#include "calib/zero_full_points.h"
#include "core/app.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "wire/net_frame.h"
#include "wire/serial_frame.h"

namespace mxa {

namespace {

// Every network key here uses this one device index; only the write flag and the sub-index tell
// the replies apart.
constexpr int32_t kDevice = 10003;


// A write acknowledgement of the Ethernet link: its text, then the executor resumes.
NetBranch written(const char* text) {
    // Only the pointer is captured, so text must outlive the branch; the string literals passed
    // below have static storage.
    return [text](App& a, const wire::Bytes&) {
        a.set_status(QString::fromUtf8(text));
        resume_executor(a);
    };
}

void install_live_values(App& app) {
    app.serial_builders[sop::OpPoll] = ReadData;
    app.net_builders[nop::OpPoll] = CircularRead;
    // 0x08, 0x09 and 0x0D answer the reads the serial idle poll sends.
    app.serial_branches[0x08] = serial_ad_codes_reply;
    app.serial_branches[0x09] = serial_linear_reply;
    app.serial_branches[0x0C] = serial_volt_reply;
    app.serial_branches[0x0D] = serial_aodido_reply;
    // The read flag is false here, so these keys stay apart from write acknowledgements that reuse
    // sub-indexes 8 and 12.
    app.net_branches[NetKey{false, kDevice, 8}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读A/D转换码值成功"));
        DistributeADMeas(a, d);
    };
    app.net_branches[NetKey{false, kDevice, 9}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读A/D线性化值成功"));
        DistributeTemMeas(a, d);
    };
    app.net_branches[NetKey{false, kDevice, 12}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读电压值成功"));
        DistributeVoltMeas(a, d);
    };
    app.net_branches[NetKey{false, kDevice, 13}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读AO/DI/DO值成功"));
        // Only the AO/DI/DO branch cuts the datagram to its payload here, because DistributeAODIDO
        // also serves the serial frame payload.
        DistributeAODIDO(a, wire::reply_payload(d));
    };
}

void install_zero_full(App& app) {
    app.serial_builders[sop::OpWriteZero] = SetZero;
    app.serial_builders[sop::OpWriteFull] = SetFull;
    app.net_builders[nop::OpWriteZero] = StoreZeroPoint;
    app.net_builders[nop::OpWriteFull] = StoreFullPoint;
    app.serial_branches[0x02] = serial_zero_reply;
    app.serial_branches[0x03] = serial_full_reply;
    app.serial_branches[0x06] = serial_zero_written;
    app.serial_branches[0x07] = serial_full_written;
    app.net_branches[NetKey{false, kDevice, 2}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读零点数据成功"));
        DistributeZero(a, d);
    };
    app.net_branches[NetKey{false, kDevice, 3}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读满度数据成功"));
        DistributeFull(a, d);
    };
    // Write acknowledgements carry the flag true; their sub-index numbers differ from the read
    // sub-indexes of the same values.
    app.net_branches[NetKey{true, kDevice, 6}] = written("写零点数据成功");
    app.net_branches[NetKey{true, kDevice, 7}] = written("写满度数据成功");
}

void install_engineering_cal(App& app) {
    app.serial_builders[sop::OpWritePrjval] = SetPrjval;
    app.net_builders[nop::OpWritePrjval] = StorPrj;
    app.serial_branches[0x11] = serial_prjval_written;
    app.serial_branches[0x12] = serial_prjval_reply;
    app.net_branches[NetKey{false, kDevice, 4}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读工程校准值成功"));
        DistriPrj(a, d);
    };
    // Sub-index 8 is also the raw-code read above; the write flag keeps the two keys apart.
    app.net_branches[NetKey{true, kDevice, 8}] = written("写工程校准值成功");
}

void install_ai_alarms(App& app) {
    // WriteAIWarning serves both links; the lambda drops its result so it fits the serial table,
    // while the network table keeps it.
    app.serial_builders[sop::OpWriteAiAlarm] = [](App& a) { WriteAIWarning(a); };
    app.net_builders[nop::OpWriteAiAlarm] = WriteAIWarning;
    app.serial_branches[0x32] = serial_ai_alarm_reply;
    app.serial_branches[0x33] = serial_ai_alarm_written;
    app.net_branches[NetKey{false, kDevice, 20}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读AI上下限报警状态成功"));
        DistributeAIWarning(a, wire::reply_payload(d));
        // This read branch resumes the executor itself after the alarms are shown.
        resume_executor(a);
    };
    app.net_branches[NetKey{true, kDevice, 26}] = written("写AI报警值成功");
}

// A serial reply that only ends its operation: the executor resumes, then its text.
SerialBranch resumed(const char* text) {
    // Unlike written, this resumes the executor before the status text is set.
    return [text](App& a, const wire::Bytes&) {
        resume_executor(a);
        a.set_status(QString::fromUtf8(text));
    };
}

void install_outputs(App& app) {
    app.serial_builders[sop::OpWriteAo] = [](App& a) { WriteAO(a); };
    app.net_builders[nop::OpWriteAo] = WriteAO;
    app.serial_branches[0x10] = resumed("写AO值成功");
    app.net_branches[NetKey{true, kDevice, 16}] = written("写AO值成功");

    app.serial_builders[sop::OpWriteDo] = WriteDo;
    app.net_builders[nop::OpWriteDo] = StoreDOstate;
    // The serial DO acknowledgement sets no status text; it only ends the operation.
    app.serial_branches[0x0E] = [](App& a, const wire::Bytes&) { resume_executor(a); };
    app.net_branches[NetKey{true, kDevice, 14}] = written("写DO值成功");

    app.serial_builders[sop::OpWriteLamps] = WriteLightState_S;
    app.net_builders[nop::OpWriteLamps] = StoreLightState;
    app.serial_branches[0x17] = serial_lamps_reply;
    app.serial_branches[0x18] = resumed("写入小灯状态成功");
    app.net_branches[NetKey{false, kDevice, 10}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读小灯状态成功"));
        DistributeLightState(a, d);
    };
    // Sub-index 12 is also the voltage read; the write flag true keeps this key apart from it.
    app.net_branches[NetKey{true, kDevice, 12}] = written("写小灯成功");
}

void install_output_calibrations(App& app) {
    app.serial_builders[sop::OpWriteAqPrjval] = SetAQPrjval;
    app.net_builders[nop::OpWriteAqPrjval] = StorAQPrj;
    app.serial_branches[0x0A] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("写AQ工程校准值成功"));
        resume_executor(a);
        // timMscon goes back to 5000 ms after this reply, as in the self-gain reply.
        a.t.timMscon.setInterval(5000);
    };
    // Sub-index 10 is also the lamp read; the write flag keeps the two keys apart.
    app.net_branches[NetKey{true, kDevice, 10}] = written("写AQ工程校准值成功");

    app.serial_builders[sop::OpWriteInnerCal] = write_inner_cal_serial;
    app.net_builders[nop::OpWriteInnerCal] = write_inner_cal_net;
    app.serial_branches[0x3D] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("写入内部工程校准值成功"));
        resume_executor(a);
    };
    app.net_branches[NetKey{true, kDevice, 27}] = written("写内部AI校准值成功");
    app.serial_branches[0x3E] = [](App& a, const wire::Bytes& frame) {
        a.set_status(QStringLiteral("读取内部工程校准值成功"));
        // The serial reply is cut with frame_payload and the network one below with reply_payload;
        // both then reach the same show_inner_cal.
        show_inner_cal(a, wire::frame_payload(frame));
        resume_executor(a);
    };
    app.net_branches[NetKey{false, kDevice, 21}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读内部AI校准值成功"));
        show_inner_cal(a, wire::reply_payload(d));
        resume_executor(a);
    };
    // Serial only: the Ethernet link has no cold-junction write, so no network builder or branch
    // is installed for it.
    app.serial_builders[sop::OpWriteColdJunction] = write_cold_junction;
    app.serial_branches[0x3C] = resumed("写入冷端校准成功");

    app.serial_builders[sop::OpSelfGain] = ExecuteSelfGain;
    app.net_builders[nop::OpSelfGain] = StoreSelfGain;
    app.serial_branches[0x0B] = serial_self_gain_reply;
    app.net_branches[NetKey{true, kDevice, 11}] = written("写自增益校准成功");
}

void install_device_commands(App& app) {
    app.serial_builders[sop::OpRunStop] = [](App& a) { WriteRunStop(a); };
    app.net_builders[nop::OpRunStop] = WriteRunStop;
    app.serial_branches[0x31] = [](App& a, const wire::Bytes&) { run_stop_reply(a); };
    // Both links end the run/stop write through the same run_stop_reply, which ignores the reply
    // bytes.
    app.net_branches[NetKey{true, kDevice, 25}] = [](App& a, const wire::Bytes&) { run_stop_reply(a); };

    app.serial_builders[sop::OpStopAndClear] = [](App& a) { WriteClearCode(a); };
    app.net_builders[nop::OpStopAndClear] = WriteClearCode;
    app.serial_branches[0x2B] = resumed("写停止下位机运行并清空下位机程序命令成功");
    // The operations still queued go out 7 s apart until the idle poll restores the pace.
    app.net_branches[NetKey{true, kDevice, 22}] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("写停止下位机运行并清除下位机命令成功"));
        // This branch does not call resume_executor; Timer1 at 7000 ms takes over the pacing
        // instead.
        a.t.Timer2.setEnabled(false);
        a.t.Timer1.setInterval(7000);
        a.t.Timer1.setEnabled(true);
    };

    // The serial reply 0x38 is the restore branch of the saved system parameters.
    app.serial_builders[sop::OpResumeSelected] = write_resume_selected;
    app.net_builders[nop::OpResumeSelected] = ResumeParam_E;
    app.net_branches[NetKey{true, kDevice, 28}] = written("恢复系统参数成功");
    app.serial_branches[0x34] = [](App& a, const wire::Bytes&) {
        a.set_status(QStringLiteral("恢复默认参数成功"));
        resume_executor(a);
    };
}

}  // namespace

void install_calib(App& app) {
    install_live_values(app);
    install_zero_full(app);
    install_engineering_cal(app);
    install_ai_alarms(app);
    install_outputs(app);
    install_output_calibrations(app);
    install_device_commands(app);
    install_device_tests(app);
    // The import-and-download command queues the two calibration writes through them.
    app.hooks.bt_AQAdjust_Click = [&app] { bt_AQAdjust_Click(app); };
    app.hooks.Cmd_LeiCheck_Click = [&app] { Cmd_LeiCheck_Click(app); };
}

}  // namespace mxa

#include "calib/install.h"

#include "calib/ai_alarms.h"
#include "calib/device_tests.h"
#include "calib/engineering_cal.h"
#include "calib/idle_poll.h"
#include "calib/live_values.h"
#include "calib/zero_full_points.h"
#include "core/app.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "wire/net_frame.h"

namespace mxa {

namespace {

constexpr int32_t kDevice = 10003;


// A write acknowledgement of the Ethernet link: its text, then the executor resumes.
NetBranch written(const char* text) {
    return [text](App& a, const wire::Bytes&) {
        a.set_status(QString::fromUtf8(text));
        resume_executor(a);
    };
}

void install_live_values(App& app) {
    app.serial_builders[sop::OpPoll] = ReadData;
    app.net_builders[nop::OpPoll] = CircularRead;
    app.serial_branches[0x08] = serial_ad_codes_reply;
    app.serial_branches[0x09] = serial_linear_reply;
    app.serial_branches[0x0C] = serial_volt_reply;
    app.serial_branches[0x0D] = serial_aodido_reply;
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
    app.net_branches[NetKey{true, kDevice, 8}] = written("写工程校准值成功");
}

void install_ai_alarms(App& app) {
    app.serial_builders[sop::OpWriteAiAlarm] = [](App& a) { WriteAIWarning(a); };
    app.net_builders[nop::OpWriteAiAlarm] = WriteAIWarning;
    app.serial_branches[0x32] = serial_ai_alarm_reply;
    app.serial_branches[0x33] = serial_ai_alarm_written;
    app.net_branches[NetKey{false, kDevice, 20}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读AI上下限报警状态成功"));
        DistributeAIWarning(a, wire::reply_payload(d));
        resume_executor(a);
    };
    app.net_branches[NetKey{true, kDevice, 26}] = written("写AI报警值成功");
}

}  // namespace

void install_calib(App& app) {
    install_live_values(app);
    install_zero_full(app);
    install_engineering_cal(app);
    install_ai_alarms(app);
    install_device_tests(app);
}

}  // namespace mxa

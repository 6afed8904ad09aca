// Commands to the program inside the device and to its stored parameters: run/stop
// (bt_RunStop, whose colour is the run state), stop-and-clear ("清除指令"), restoring the
// ticked areas ("恢复选中参数") and restoring the defaults ("恢复默认参数").
#pragma once

#include "wire/bytes.h"

namespace mxa {

class App;

void bt_RunStop_Click(App& app);
// Builder of OpRunStop on both links: 0 (stop) while the button shows the running green,
// else 1 (run).
bool WriteRunStop(App& app);
// The run/stop reply of either link: "启动成功" and the colour turned over.
void run_stop_reply(App& app);

void cmdClearCode_Click(App& app);
// Builder of OpStopAndClear: serial frame 0x2B; on the Ethernet link the write of
// 10003/22 with an empty payload.
bool WriteClearCode(App& app);

void Cmd_ResumeParam_Click(App& app);
// Serial builder of OpResumeSelected (frame 0x38 with the guard pair and ResumeMask) and
// the network one (ResumeParam_E, the write of 10003/28).
void write_resume_selected(App& app);
bool ResumeParam_E(App& app);

void Cmd_SetDefault_Click(App& app);

}  // namespace mxa

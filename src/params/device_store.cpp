#include "params/device_store.h"

#include "core/app.h"
#include "core/command_stack.h"
#include "core/connection.h"
#include "core/executor.h"
#include "core/operation_ids.h"
#include "params/settings_io.h"

namespace mxa {

namespace {

constexpr uint8_t kFcStoreSysParam = 0x37;
constexpr uint8_t kFcResumeSysParam = 0x38;
constexpr size_t kReplyLength = 7;

}  // namespace

// Neither command looks at the link: on the Ethernet link the executor finds no such
// operation and shows so.
void Command_Store_Click(App& app) {
    app.trap("Command_Store_Click(Form1)", [&] { push_cmd(app.st, sop::OpStoreSysParam); });
}

void Command_Resume_Click(App& app) {
    app.trap("Command_Resume_Click(Form1)", [&] {
        cmdGetSys_Click(app);
        push_cmd(app.st, sop::OpResumeSysParam);
    });
}

void install_device_store(App& app) {
    app.serial_branches[kFcStoreSysParam] = [](App& a, const wire::Bytes& frame) {
        serial_reply_payload(frame, kReplyLength);
        resume_executor(a);
        a.set_status(QStringLiteral("保存系统参数成功"));
    };
    // Also the reply to the restore of selected areas, which shares the function code.
    app.serial_branches[kFcResumeSysParam] = [](App& a, const wire::Bytes& frame) {
        serial_reply_payload(frame, kReplyLength);
        resume_executor(a);
        a.set_status(QStringLiteral("恢复系统参数成功"));
    };
}

}  // namespace mxa

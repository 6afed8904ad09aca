#include "params/install.h"

#include "core/app.h"
#include "params/option_lists.h"
#include "params/sysinfo_display.h"
#include "params/sysinfo_reader.h"

namespace mxa {

void install_params(App& app) {
    app.hooks.InitVersionLimits = [&app] { InitVersionLimits(app); };
    app.hooks.InitialComboBox = [&app] { InitialComboBox(app); };
    app.serial_branches[0x01] = serial_sysinfo_reply;
    app.net_branches[NetKey{false, 10003, 1}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读系统参数成功"));
        DistributeSysParam(a, d);
    };
}

}  // namespace mxa

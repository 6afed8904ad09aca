#include "params/install.h"

#include "core/app.h"
#include "core/operation_ids.h"
#include "params/aq_types.h"
#include "params/device_clock.h"
#include "params/device_store.h"
#include "params/gateway.h"
#include "params/identity.h"
#include "params/mac_address.h"
#include "params/option_lists.h"
#include "params/sensor_types.h"
#include "params/set_parameters.h"
#include "params/sysinfo_display.h"
#include "params/sysinfo_reader.h"
#include "params/sysinfo_write.h"

namespace mxa {

void install_params(App& app) {
    app.hooks.InitVersionLimits = [&app] { InitVersionLimits(app); };
    app.hooks.InitialComboBox = [&app] { InitialComboBox(app); };
    app.serial_branches[0x01] = serial_sysinfo_reply;

    // The system-parameter write, in the form the firmware word asks for.
    app.serial_builders[sop::OpWriteSysInfo] = SetSysInfo_Serial;
    app.net_builders[nop::OpWriteSysInfo] = StoreSysInfo_Network;
    app.serial_branches[0x04] = serial_sysinfo_write_reply;
    app.net_branches[NetKey{true, 10003, 4}] = net_sysinfo_write_reply;

    // The sensor types alone.
    app.serial_builders[sop::OpWriteSensorType] = SetSensorType;
    app.net_builders[nop::OpWriteSensorType] = StoreSensortype;
    app.serial_branches[0x05] = serial_sensor_type_reply;
    app.net_branches[NetKey{true, 10003, 5}] = net_sensor_type_reply;
    app.net_branches[NetKey{false, 10003, 1}] = [](App& a, const wire::Bytes& d) {
        a.set_status(QStringLiteral("读系统参数成功"));
        DistributeSysParam(a, d);
    };

    // Identity, addresses, AO types, clock, saving in the device.
    install_identity(app);
    install_mac_address(app);
    install_gateway(app);
    install_aq_types(app);
    install_device_clock(app);
    install_device_store(app);

    // "置参数(F7)": also the F7 key of the window's key preview.
    app.hooks.cmdSetPara_Click = [&app] { cmdSetPara_Click(app); };
}

}  // namespace mxa

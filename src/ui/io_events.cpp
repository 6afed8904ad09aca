// Wiring of the output and command controls: the AQ set buttons and the AQ calibration,
// the internal and cold-junction calibration, the DO buttons and the lamps, run/stop,
// stop-and-clear and the two restores.
#include <QPushButton>

#include "calib/analog_outputs.h"
#include "calib/aq_calibration.h"
#include "calib/device_commands.h"
#include "calib/digital_outputs.h"
#include "calib/inner_calibration.h"
#include "calib/lamps.h"
#include "core/app.h"
#include "ui/events.h"

namespace mxa {

void wire_io_events(App& app, QObject* ctx) {
    auto& f = app.f;
    App* a = &app;
    const auto on_click = [ctx](QPushButton* b, auto handler) { QObject::connect(b, &QPushButton::clicked, ctx, handler); };
    on_click(f.cmdSetAO, [a] { cmdSetAO_Click(*a); });
    on_click(f.Cmd_AQ_Unit, [a] { Cmd_AQ_Unit_Click(*a); });
    on_click(f.bt_AQAdjust, [a] { bt_AQAdjust_Click(*a); });
    on_click(f.Cmd_LeiCheck, [a] { Cmd_LeiCheck_Click(*a); });
    on_click(f.Cmd_Wtite_Temprature, [a] { Cmd_Wtite_Temprature_Click(*a); });
    for (int j = 0; j < static_cast<int>(f.cmdDO.size()); ++j)
        on_click(f.cmdDO[static_cast<size_t>(j)], [a, j] { cmdDO_Click(*a, j); });
    for (int i = 0; i < static_cast<int>(f.LightState.size()); ++i)
        on_click(f.LightState[static_cast<size_t>(i)], [a, i] { LightState_Click(*a, i); });
    on_click(f.bt_RunStop, [a] { bt_RunStop_Click(*a); });
    on_click(f.cmdClearCode, [a] { cmdClearCode_Click(*a); });
    on_click(f.Cmd_ResumeParam, [a] { Cmd_ResumeParam_Click(*a); });
    on_click(f.Cmd_SetDefault, [a] { Cmd_SetDefault_Click(*a); });
}

}  // namespace mxa

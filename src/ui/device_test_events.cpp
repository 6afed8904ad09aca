// Wiring of the self-test buttons of "灯板/RAM测试": the RAM test and the lamp-board check.
#include <QPushButton>

#include "calib/device_tests.h"
#include "core/app.h"
#include "ui/events.h"

namespace mxa {

void wire_device_test_events(App& app, QObject* ctx) {
    auto& f = app.f;
    App* a = &app;
    QObject::connect(f.bt_CheckRAM, &QPushButton::clicked, ctx, [a] { bt_CheckRAM_Click(*a); });
    QObject::connect(f.cmdCheckLight, &QPushButton::clicked, ctx, [a] { cmdCheckLight_Click(*a); });
    QObject::connect(f.cmdStopCheck, &QPushButton::clicked, ctx, [a] { cmdStopCheck_Click(*a); });
}

}  // namespace mxa

// Wiring of the firmware upgrade's buttons: the two browse buttons and "升级".
#include <QPushButton>

#include "core/app.h"
#include "files/upgrade_procedure.h"
#include "ui/events.h"

namespace mxa {

void wire_upgrade_events(App& app, QObject* ctx) {
    auto& f = app.f;
    App* a = &app;
    QObject::connect(f.bt_FindUpdataFile, &QPushButton::clicked, ctx, [a] { bt_FindUpdataFile_Click(*a); });
    QObject::connect(f.Command1, &QPushButton::clicked, ctx, [a] { Command1_Click(*a); });
    QObject::connect(f.bt_Updata, &QPushButton::clicked, ctx, [a] { bt_Updata_Click(*a); });
}

}  // namespace mxa

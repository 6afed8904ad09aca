// Wiring of the system-parameter controls: a value set by code (list selections, option
// buttons, text changes) runs the same handlers as a user's change.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/app.h"
#include "params/option_lists.h"
#include "params/sensor_types.h"
#include "params/serial_number.h"
#include "params/set_parameters.h"
#include "ui/events.h"

namespace mxa {

void wire_params_events(App& app, QObject* ctx) {
    auto& f = app.f;
    App* a = &app;
    for (int p = 0; p < 2; ++p)
        QObject::connect(f.Combo9[static_cast<size_t>(p)], &QComboBox::currentIndexChanged, ctx,
                         [a, p] { Combo9_Click(*a, p); });
    QObject::connect(f.lblNUM, &QLineEdit::textChanged, ctx, [a] { lblNUM_Change(*a); });
    QObject::connect(f.opSingle, &QRadioButton::toggled, ctx, [a] { opSingle_Click(*a); });
    QObject::connect(f.opUnion, &QRadioButton::toggled, ctx, [a] { opUnion_Click(*a); });
    QObject::connect(f.Command3, &QPushButton::clicked, ctx, [a] { Command3_Click(*a); });
    QObject::connect(f.cmdSetPara, &QPushButton::clicked, ctx, [a] { cmdSetPara_Click(*a); });
    for (int i = 0; i < static_cast<int>(f.cmdChnlEnable.size()); ++i)
        QObject::connect(f.cmdChnlEnable[static_cast<size_t>(i)], &QPushButton::clicked, ctx,
                         [a, i] { cmdChnlEnable_Click(*a, i); });
    // The user's own choice of a sensor type replaces a code the list could not show.
    for (size_t i = 0; i < f.ChnlSensor.size(); ++i)
        QObject::connect(f.ChnlSensor[i], &QComboBox::activated, ctx, [a, i] { a->st.UnshownSensorCode[i] = -1; });
}

}  // namespace mxa

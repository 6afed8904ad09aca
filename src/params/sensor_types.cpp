#include "params/sensor_types.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/app.h"
#include "platform/controls.h"

namespace mxa {

namespace {
// List position -> device code.
constexpr uint8_t kCodes[] = {0, 2, 1, 21};
}  // namespace

uint8_t ConvSensorType(bool toCode, uint8_t value) {
    if (toCode) return value < std::size(kCodes) ? kCodes[value] : 0;
    for (uint8_t pos = 0; pos < std::size(kCodes); ++pos)
        if (kCodes[pos] == value) return pos;
    return 0;
}

bool sensor_code_shown(uint8_t code) {
    return code == 0 || code == 1 || code == 2 || code == 21;
}

void opSingle_Click(App& app) {
    app.trap("opSingle_Click(Form1)", [&] {
        if (!app.f.opSingle->isChecked()) return;
        app.f.opUnion->setChecked(false);
        for (QComboBox* box : app.f.ChnlSensor) box->setEnabled(true);
    });
}

void opUnion_Click(App& app) {
    app.trap("opUnion_Click(Form1)", [&] {
        if (!app.f.opUnion->isChecked()) return;
        app.f.opSingle->setChecked(false);
        app.f.ChnlSensor[0]->setEnabled(true);
        for (size_t i = 1; i < app.f.ChnlSensor.size(); ++i) app.f.ChnlSensor[i]->setEnabled(false);
    });
}

void set_channel_enable_look(QPushButton* button, bool enabled) {
    button->setText(enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    set_back_color(button, enabled ? kColorOn : button_face());
    set_bold(button, false);
}

}  // namespace mxa

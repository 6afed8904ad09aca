// AI sensor types and channel enables as the window shows them: the sensor list
// position <-> device code conversion, the single/unified mode buttons and the look of
// the channel-enable buttons.
#pragma once

#include <cstdint>

class QPushButton;

namespace mxa {

class App;

// toCode: list position -> device code; else device code -> list position. Values the
// table does not know give 0.
uint8_t ConvSensorType(bool toCode, uint8_t value);

// Whether the sensor list can show a device code (others show as position 0).
bool sensor_code_shown(uint8_t code);

void opSingle_Click(App& app);
void opUnion_Click(App& app);

// "Enabled" on light green, or "Disabled" on the button face; normal weight.
void set_channel_enable_look(QPushButton* button, bool enabled);

}  // namespace mxa

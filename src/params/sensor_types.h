// AI sensor types and channel enables as the window shows them: the sensor list
// position <-> device code conversion, the single/unified mode buttons and the look of
// the channel-enable buttons.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wire/bytes.h"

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

// The code a channel's write sends: the device's own code while the list shows a code it
// cannot hold and the user has not picked another type, else the list position's code.
uint8_t sensor_code_for_channel(App& app, size_t channel, int position);

// The sensor-type command "设 置": one type for all channels or one per channel, then the write.
void Command3_Click(App& app);
// The builders of the write (serial frame 0x05; network payload of 10003/5).
void SetSensorType(App& app);
bool StoreSensortype(App& app);
// The replies: the serial echo of the codes; the network acknowledgement.
void serial_sensor_type_reply(App& app, const wire::Bytes& frame);
void net_sensor_type_reply(App& app, const wire::Bytes& datagram);

// "Enabled" on light green, or "Disabled" on the button face; normal weight.
void set_channel_enable_look(QPushButton* button, bool enabled);

}  // namespace mxa

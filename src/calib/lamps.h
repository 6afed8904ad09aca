// The 18 indicator lamps (LightState 0..15 slave lamps, 16 run, 17 SPD): a click flips a
// lamp at once, the write sends all 18 states and the read-back replaces them with the
// device's.
#pragma once

#include "wire/bytes.h"

namespace mxa {

class App;

void LightState_Click(App& app, int i);

// Serial builder of OpWriteLamps (frame 0x18) and the network one (payload of 10003/12).
void WriteLightState_S(App& app);
bool StoreLightState(App& app);

// Serial read reply 0x17: a byte of 1 is green, any other byte button face.
void serial_lamps_reply(App& app, const wire::Bytes& frame);
// Network read reply of 10003/10: 0 button face, 1 green, any other byte leaves the colour.
void DistributeLightState(App& app, const wire::Bytes& datagram);

}  // namespace mxa

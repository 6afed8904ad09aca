// Writes that change the device's records: what a write request carries goes into the
// records that the reads answer from.
#pragma once

#include <cstdint>

#include "sim/device_state.h"
#include "wire/bytes.h"

namespace mxa::sim {

// A serial write request's payload (frame bytes 3 .. n-5); false when no record takes it.
bool apply_serial_write(DeviceState& state, uint8_t fc, wire::ByteView payload);
// A network write request's payload; false when no record takes it.
bool apply_net_write(DeviceState& state, uint16_t index, uint16_t sub, wire::ByteView payload);

}  // namespace mxa::sim

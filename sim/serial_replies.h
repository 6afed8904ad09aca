// The device's answer to one serial request: pure over the device state, so the reply
// logic is tested without a pseudo-terminal.
#pragma once

#include <optional>

#include "sim/device_state.h"
#include "wire/bytes.h"

namespace mxa::sim {

// The whole reply frame to a request frame, or nothing when the device does not answer
// it (a frame that fails its checks or that the table lacks). Takes the state by
// non-const reference because writes will change it.
std::optional<wire::Bytes> serial_reply(DeviceState& state, wire::ByteView request);

}  // namespace mxa::sim

// The device's answer to one datagram on its command port: pure over the device state,
// so the reply logic is tested without sockets.
#pragma once

#include <optional>

#include "sim/device_state.h"
#include "wire/bytes.h"

namespace mxa::sim {

// The reply datagram, or nothing when the device does not answer: a datagram that is no
// well-formed request, or a read or write of an item the table lacks.
// A read is answered with its item's payload; a write is remembered in state.net_writes
// and acknowledged with an empty payload, or refused with a negative reply when its
// payload has a length the item never takes.
std::optional<wire::Bytes> net_reply(DeviceState& state, wire::ByteView datagram);

}  // namespace mxa::sim

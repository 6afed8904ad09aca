// The device's Zigbee parameter set, one copy for both links: read with 0x39 and 14000/1,
// written with 0x40 and 14000/1; and the serial link test (0x41), which answers with the
// result the test or the command line set.
#pragma once

#include <cstdint>
#include <optional>

#include "sim/device_state.h"
#include "wire/bytes.h"
#include "wire/zigbee_block.h"

namespace mxa::sim {

// The read payloads built from the set (0x39, 0x41; 14000/1); nothing for other keys. A
// payload that a test puts into reply_payloads or net_read_payloads wins over them.
std::optional<wire::Bytes> zigbee_serial_payload(const DeviceState& state, uint8_t fc);
std::optional<wire::Bytes> zigbee_net_payload(const DeviceState& state, const NetKey& key);

// A write of the set (0x40; 14000/1) into the state; false for other keys or a payload
// too short for the block, which leaves the set as it was.
bool zigbee_serial_write(DeviceState& state, uint8_t fc, wire::ByteView payload);
bool zigbee_net_write(DeviceState& state, uint16_t index, uint16_t sub, wire::ByteView payload);

}  // namespace mxa::sim

// The device's settings as the simulator keeps them: identity (DeviceID, PD_Tag), MAC,
// gateway and subnet mask, AO output types, AQ-to-DQ mask, real-time clock with its
// weekday, and the saved system parameters. They live in the read payloads of both
// links, each in its link's layout; a write on either link changes every copy, so a read
// on either link returns what was written last.
#pragma once

#include <cstdint>

#include "sim/device_state.h"
#include "wire/bytes.h"
#include "wire/clock_block.h"
#include "wire/device_settings.h"
#include "wire/identity_block.h"

namespace mxa::sim {

// A serial write of these settings (function codes 0x14, 0x16, 0x24, 0x26, 0x29, 0x37,
// 0x38, 0x4E) applied to the state; false for other codes or a payload too short.
bool settings_serial_write(DeviceState& state, uint8_t fc, wire::ByteView payload);
// The same for an accepted network write (10003/9, /19, /20, /21; 10010/1; 107/59;
// 14000/7). The device description takes the identity (bytes 0..63) only: what it says
// about the device's address and state is its own.
bool settings_net_write(DeviceState& state, uint16_t index, uint16_t sub, wire::ByteView payload);

// The identity (64 bytes) into both links' records.
void store_identity(DeviceState& state, wire::ByteView identity);

// What the device holds now.
wire::IdentityBlock identity_of(const DeviceState& state);
wire::MacBlock mac_of(const DeviceState& state);
wire::NetGateBlock gateway_of(const DeviceState& state);
wire::AqTypeBlock aq_types_of(const DeviceState& state);
uint8_t aq_to_dq_of(const DeviceState& state);
// The clock with the weekday code (serial form).
wire::ClockBlock clock_of(const DeviceState& state);
// The weekday word in the SM-area head (the network's copy of the weekday).
int16_t sm_weekday_of(const DeviceState& state);

// The clock into both links' records (weekday included).
void store_clock(DeviceState& state, const wire::ClockBlock& clock);

}  // namespace mxa::sim

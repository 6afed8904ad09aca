// What the simulated device keeps for its outputs and device commands: the lamp states,
// the internal calibration values, the last self-calibration mode, and what the
// stop-and-clear and restore commands did. The AO codes and DO mask live in the AO/DI/DO
// record, the AQ calibration values, the cold-junction value and the run state in the
// system-parameter record, so a read of either shows what the writes changed.
#pragma once

#include <cstdint>
#include <optional>

#include "wire/bytes.h"
#include "wire/calib_blocks.h"
#include "wire/output_blocks.h"

namespace mxa::sim {

struct DeviceState;

struct OutputRecords {
    wire::LampStates lamps{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    wire::I16Channels inner_cal{12, -3, 0, 5, 0, 0, -1, 2};
    std::optional<uint8_t> self_cal_mode;  // the mode byte of the last self-calibration
    int stop_and_clear_count = 0;
    // The area mask of the last restore of selected areas; nothing when its guard pair
    // was wrong.
    std::optional<uint8_t> resume_mask;
    int resume_count = 0;
    int defaults_restored = 0;
};

// A serial write of these records by function code (0x0A, 0x0B, 0x0E, 0x10, 0x18, 0x2B,
// 0x31, 0x34, 0x38 with its 3-byte block, 0x3C, 0x3D) applied, with its reply payload (the
// block echoed where the reply has room for it); nothing for other codes.
std::optional<wire::Bytes> output_serial_write(DeviceState& state, uint8_t fc, wire::ByteView request_payload);
// The reply payload of a serial read (0x17 lamps, 0x3E internal calibration) or a network
// read (10003/10, 10003/21) of these records; nothing for others.
std::optional<wire::Bytes> output_serial_read(const DeviceState& state, uint8_t fc);
std::optional<wire::Bytes> output_net_read(const DeviceState& state, uint16_t index, uint16_t sub);
// An accepted-length write of 10003/10, /11, /12, /14, /16, /22, /25, /27 or /28 applied;
// other writes change nothing here.
void output_net_write(DeviceState& state, uint16_t index, uint16_t sub, wire::ByteView payload);

}  // namespace mxa::sim

// What the simulated device measures and keeps for its 8 analogue inputs and its I/O:
// live raw A/D codes and linearised values that move a little with every read, zero and
// full-scale points, engineering calibration values, alarm limits and mask, and the
// AO/DI/DO block. One record for both links: a write on one shows on a read of the other.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "wire/bytes.h"
#include "wire/calib_blocks.h"

namespace mxa::sim {

struct CalibRecords {
    // Live values around which the readings move; each read of a live block moves every
    // channel by up to `wobble` either way (0 holds them still).
    wire::I32Channels raw_codes{100000, 101111, 102222, 103333, 104444, 105555, 106666, 107777};
    wire::I16Channels linear{3000, 2990, 3010, 3004, 2996, 3001, 2999, 3000};
    int wobble = 2;
    // Live blocks answered so far: the phase of the movement.
    uint32_t live_reads = 0;

    wire::I32Channels zero{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    wire::I32Channels full{800000, 800000, 800000, 800000, 800000, 800000, 800000, 800000};
    wire::I16Channels prjcal{};
    wire::AiAlarmBlock alarms{0, {3500, 3500, 3500, 3500, 3500, 3500, 3500, 3500},
                              {2500, 2500, 2500, 2500, 2500, 2500, 2500, 2500}};
    wire::AoDiDoBlock io{{}, 1, 36, 0x0003, 0x0000};

    // The readings a live read returns now (without moving them).
    wire::I32Channels raw_now() const;
    wire::I16Channels linear_now() const;
};

// A serial exchange of these records by function code: the reply payload of a read
// (0x02, 0x03, 0x08, 0x09, 0x0D, 0x12, 0x32) or of a write (0x06, 0x07, 0x11, 0x33, whose
// block is kept and echoed); nothing for other codes.
std::optional<wire::Bytes> calib_serial_payload(CalibRecords& rec, uint8_t fc, wire::ByteView request_payload);

// The reply payload of a read of 10003/2, /3, /4, /8, /9, /13 or /20; nothing for others.
std::optional<wire::Bytes> calib_net_read(CalibRecords& rec, uint16_t index, uint16_t sub);

// Keeps an accepted write of 10003/6, /7, /8 or /26; other writes change nothing here.
void calib_net_write(CalibRecords& rec, uint16_t index, uint16_t sub, wire::ByteView payload);

}  // namespace mxa::sim

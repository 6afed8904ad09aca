// The device blocks of the outputs and device commands: analogue-output codes, the
// digital-output mask, the 18 lamp states, the eight signed 16-bit values of the output
// and internal calibrations, and the restore-selected block with its guard pair. Each
// decoder takes the payload (serial frame byte 3 on, network datagram byte 12 on, or a
// write request's payload) and throws Error::short_buffer unless the whole block is there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "wire/bytes.h"
#include "wire/calib_blocks.h"

namespace mxa::wire {

// AOValueBlock: the raw code of output i at 2i.
inline constexpr size_t kAoValueBlockLength = 16;
using AoCodes = std::array<uint16_t, kChannels>;
AoCodes decode_ao_values(ByteView payload);
Bytes encode_ao_values(const AoCodes& codes);

// DOStateWord: bit j = output j.
inline constexpr size_t kDoStateLength = 2;
uint16_t decode_do_mask(ByteView payload);
Bytes encode_do_mask(uint16_t mask);
// The mask of 16 states (any non-zero state counts as on).
uint16_t do_mask_of(const std::array<uint8_t, 16>& states);

// LightStateBlock: the state byte of lamp i at i (0..15 slave lamps, 16 run, 17 SPD).
inline constexpr size_t kLampCount = 18;
using LampStates = std::array<uint8_t, kLampCount>;
LampStates decode_lamps(ByteView payload);
Bytes encode_lamps(const LampStates& states);

// AQPrjBlock and InnerCalBlock: the signed 16-bit value of channel c at 2c, nothing after.
inline constexpr size_t kI16ValuesBlockLength = kI16ChannelValuesLength;
Bytes encode_i16_values(const I16Channels& values);

// ResumeParamBlock: the guard pair in front of the area mask, the same on both links.
inline constexpr size_t kResumeBlockLength = 3;
inline constexpr uint8_t kResumeGuard0 = 0x55;
inline constexpr uint8_t kResumeGuard1 = 0xAA;
Bytes encode_resume(uint8_t mask);
// The mask of a request whose guard pair is right; nothing for a wrong guard.
std::optional<uint8_t> decode_resume(ByteView payload);

}  // namespace mxa::wire

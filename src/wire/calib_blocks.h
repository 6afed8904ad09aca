// The device blocks of the eight analogue input channels and of the I/O state: zero and
// full-scale points, raw A/D codes, linearised values, voltages, engineering
// calibration values, the AO/DI/DO block and the AI alarm blocks. Each decoder takes
// the payload (serial frame byte 3 on, network datagram byte 12 on) and throws
// Error::short_buffer unless the whole block is there, so a short reply is never
// half applied.
#pragma once

#include <array>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa::wire {

inline constexpr size_t kChannels = 8;

// ZeroFullBlock and ADMeasBlock: a signed 32-bit value per channel at 4i, then 12
// reserved bytes (0 in a write, never read).
inline constexpr size_t kI32ChannelBlockLength = 44;
// The values alone: what a datagram must hold, the reserved bytes are never read.
inline constexpr size_t kI32ChannelValuesLength = 32;
// TemMeasBlock and PrjCalBlock: a signed 16-bit value per channel at 2i, then 6 bytes
// (0 in a write, never read).
inline constexpr size_t kI16ChannelBlockLength = 22;
// The values alone (the Ethernet link's engineering calibration read carries no more).
inline constexpr size_t kI16ChannelValuesLength = 16;
// VoltMeasBlock: a single-precision float per channel at 4i.
inline constexpr size_t kF32ChannelBlockLength = 32;
inline constexpr size_t kAoDiDoBlockLength = 24;
inline constexpr size_t kAiAlarmBlockLength = 33;
inline constexpr size_t kAiLimitsBlockLength = 32;

using I32Channels = std::array<int32_t, kChannels>;
using I16Channels = std::array<int16_t, kChannels>;
using F32Channels = std::array<float, kChannels>;

// needed: the length the payload must hold (the whole block on the serial link, the
// values alone in a datagram).
I32Channels decode_i32_channels(ByteView payload, size_t needed = kI32ChannelBlockLength);
Bytes encode_i32_channels(const I32Channels& values);

// needed: the block's length on the link it came from (22, or 16 for the Ethernet read
// of the engineering calibration values).
I16Channels decode_i16_channels(ByteView payload, size_t needed = kI16ChannelBlockLength);
Bytes encode_i16_channels(const I16Channels& values);

F32Channels decode_f32_channels(ByteView payload);
Bytes encode_f32_channels(const F32Channels& values);

// The analogue-output codes, hardware address, battery voltage and the input and output
// masks (bit j = input or output j). Bytes 0..1 are not read.
struct AoDiDoBlock {
    std::array<uint16_t, kChannels> ao_raw{};
    uint8_t hard_addr = 0;
    uint8_t battery_tenths = 0;  // battery voltage in tenths of a volt
    uint16_t di_mask = 0;
    uint16_t do_mask = 0;
    friend bool operator==(const AoDiDoBlock&, const AoDiDoBlock&) = default;
};
AoDiDoBlock decode_aodido(ByteView payload);
Bytes encode_aodido(const AoDiDoBlock& block);

// The alarm read block: the alarm mask (bit i = channel i), then per channel the upper
// limit at 1 + 4i and the lower at 3 + 4i. The write block has no mask: the limits of
// channel i begin at 4i.
struct AiAlarmBlock {
    uint8_t mask = 0;
    I16Channels up{};
    I16Channels down{};
    friend bool operator==(const AiAlarmBlock&, const AiAlarmBlock&) = default;
};
AiAlarmBlock decode_ai_alarm(ByteView payload);
Bytes encode_ai_alarm(const AiAlarmBlock& block);

struct AiLimits {
    I16Channels up{};
    I16Channels down{};
    friend bool operator==(const AiLimits&, const AiLimits&) = default;
};
AiLimits decode_ai_limits(ByteView payload);
Bytes encode_ai_limits(const AiLimits& limits);

}  // namespace mxa::wire

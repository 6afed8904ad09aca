/*
 * Converts the channel and I/O blocks between payload bytes and their structs, with each field at
 * a fixed little-endian offset. Each decoder checks the whole length it needs once, up front. Each
 * encoder starts from a zero-filled buffer of the block's length, so reserved and skipped bytes go
 * out as 0.
 */
#include "wire/calib_blocks.h"

#include <algorithm>

namespace mxa::wire {

I32Channels decode_i32_channels(ByteView payload, size_t needed) {
    // The max makes the 32 value bytes a floor, so a smaller needed cannot allow a read past the
    // buffer. With the default of 44, a 32-byte payload throws even though only 32 bytes are read.
    need(payload, 0, std::max(needed, kI32ChannelValuesLength));
    I32Channels v{};
    for (size_t i = 0; i < kChannels; ++i) v[i] = get_i32le(payload, 4 * i);
    return v;
}

Bytes encode_i32_channels(const I32Channels& values) {
    // Only the first 32 bytes are written; the remaining 12 of the 44 stay 0.
    Bytes b(kI32ChannelBlockLength, 0);
    for (size_t i = 0; i < kChannels; ++i) put_i32le(b, 4 * i, values[i]);
    return b;
}

I16Channels decode_i16_channels(ByteView payload, size_t needed) {
    need(payload, 0, std::max(needed, kI16ChannelValuesLength));
    I16Channels v{};
    for (size_t i = 0; i < kChannels; ++i) v[i] = get_i16le(payload, 2 * i);
    return v;
}

Bytes encode_i16_channels(const I16Channels& values) {
    Bytes b(kI16ChannelBlockLength, 0);
    for (size_t i = 0; i < kChannels; ++i) put_i16le(b, 2 * i, values[i]);
    return b;
}

F32Channels decode_f32_channels(ByteView payload) {
    need(payload, 0, kF32ChannelBlockLength);
    F32Channels v{};
    for (size_t i = 0; i < kChannels; ++i) v[i] = get_f32le(payload, 4 * i);
    return v;
}

Bytes encode_f32_channels(const F32Channels& values) {
    Bytes b(kF32ChannelBlockLength, 0);
    for (size_t i = 0; i < kChannels; ++i) put_f32le(b, 4 * i, values[i]);
    return b;
}

AoDiDoBlock decode_aodido(ByteView payload) {
    need(payload, 0, kAoDiDoBlockLength);
    AoDiDoBlock x;
    // Bytes 0..1 are skipped and channel i's code sits at 2 + 2i, so channel 7 ends at byte 17,
    // just before hard_addr at 18.
    for (size_t i = 0; i < kChannels; ++i) x.ao_raw[i] = get_u16le(payload, 2 + 2 * i);
    x.hard_addr = get_u8(payload, 18);
    x.battery_tenths = get_u8(payload, 19);
    x.di_mask = get_u16le(payload, 20);
    x.do_mask = get_u16le(payload, 22);
    return x;
}

Bytes encode_aodido(const AoDiDoBlock& block) {
    Bytes b(kAoDiDoBlockLength, 0);
    for (size_t i = 0; i < kChannels; ++i) put_u16le(b, 2 + 2 * i, block.ao_raw[i]);
    put_u8(b, 18, block.hard_addr);
    put_u8(b, 19, block.battery_tenths);
    put_u16le(b, 20, block.di_mask);
    put_u16le(b, 22, block.do_mask);
    return b;
}

AiAlarmBlock decode_ai_alarm(ByteView payload) {
    need(payload, 0, kAiAlarmBlockLength);
    AiAlarmBlock x;
    x.mask = get_u8(payload, 0);
    for (size_t i = 0; i < kChannels; ++i) {
        // After the mask byte, each channel takes 4 bytes: channel 7's upper limit is at 29 and
        // its lower at 31, ending at byte 32 of the 33.
        x.up[i] = get_i16le(payload, 1 + 4 * i);
        x.down[i] = get_i16le(payload, 3 + 4 * i);
    }
    return x;
}

Bytes encode_ai_alarm(const AiAlarmBlock& block) {
    Bytes b(kAiAlarmBlockLength, 0);
    put_u8(b, 0, block.mask);
    for (size_t i = 0; i < kChannels; ++i) {
        put_i16le(b, 1 + 4 * i, block.up[i]);
        put_i16le(b, 3 + 4 * i, block.down[i]);
    }
    return b;
}

AiLimits decode_ai_limits(ByteView payload) {
    need(payload, 0, kAiLimitsBlockLength);
    AiLimits x;
    for (size_t i = 0; i < kChannels; ++i) {
        x.up[i] = get_i16le(payload, 4 * i);
        x.down[i] = get_i16le(payload, 4 * i + 2);
    }
    return x;
}

Bytes encode_ai_limits(const AiLimits& limits) {
    Bytes b(kAiLimitsBlockLength, 0);
    for (size_t i = 0; i < kChannels; ++i) {
        put_i16le(b, 4 * i, limits.up[i]);
        put_i16le(b, 4 * i + 2, limits.down[i]);
    }
    return b;
}

}  // namespace mxa::wire

/*
 * Converts the output and command blocks between typed arrays and payload bytes, each value at a
 * fixed offset and each 16-bit value little-endian. Decoders check the length before reading, and
 * encoders build a buffer of exactly the block length. The resume block adds a guard check on top
 * of the length check.
 */
#include "wire/output_blocks.h"

#include <algorithm>
#include <optional>

namespace mxa::wire {

AoCodes decode_ao_values(ByteView payload) {
    need(payload, 0, kAoValueBlockLength);
    AoCodes v{};
    // Channel i sits at 2i, so channel 3 is bytes 6..7.
    for (size_t i = 0; i < kChannels; ++i) v[i] = get_u16le(payload, 2 * i);
    return v;
}

Bytes encode_ao_values(const AoCodes& codes) {
    Bytes b(kAoValueBlockLength, 0);
    for (size_t i = 0; i < kChannels; ++i) put_u16le(b, 2 * i, codes[i]);
    return b;
}

// Only bytes 0..1 are read, and get_u16le handles the length check.
uint16_t decode_do_mask(ByteView payload) { return get_u16le(payload, 0); }

Bytes encode_do_mask(uint16_t mask) {
    Bytes b(kDoStateLength, 0);
    put_u16le(b, 0, mask);
    return b;
}

uint16_t do_mask_of(const std::array<uint8_t, 16>& states) {
    uint16_t mask = 0;
    for (size_t j = 0; j < states.size(); ++j)
        if (states[j] != 0) mask = static_cast<uint16_t>(mask | (1u << j));
    return mask;
}

LampStates decode_lamps(ByteView payload) {
    need(payload, 0, kLampCount);
    LampStates s{};
    std::copy_n(payload.begin(), kLampCount, s.begin());
    return s;
}

Bytes encode_lamps(const LampStates& states) { return Bytes(states.begin(), states.end()); }

Bytes encode_i16_values(const I16Channels& values) {
    Bytes b = encode_i16_channels(values);
    // The resize cuts off or zero-pads anything encode_i16_channels yields beyond
    // kI16ValuesBlockLength.
    b.resize(kI16ValuesBlockLength);  // nothing after the values
    return b;
}

// The guard pair 0x55, 0xAA comes first, followed by the area mask in byte 2.
Bytes encode_resume(uint8_t mask) { return Bytes{kResumeGuard0, kResumeGuard1, mask}; }

std::optional<uint8_t> decode_resume(ByteView payload) {
    need(payload, 0, kResumeBlockLength);
    // A payload shorter than 3 bytes still throws, but a wrong guard returns nothing instead.
    if (payload[0] != kResumeGuard0 || payload[1] != kResumeGuard1) return std::nullopt;
    return payload[2];
}

}  // namespace mxa::wire

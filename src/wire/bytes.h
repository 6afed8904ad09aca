// Little-endian field access over byte buffers. Every read checks the buffer's length
// and throws Error::short_buffer instead of reading past the end.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "wire/error.h"

namespace mxa::wire {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// The message names the offset, width and buffer size, e.g. "offset 10 width 4 of 12 bytes".
[[noreturn]] inline void throw_short(size_t off, size_t width, size_t size) {
    throw Error::short_buffer("offset " + std::to_string(off) + " width " + std::to_string(width) + " of " +
                              std::to_string(size) + " bytes");
}

inline void need(ByteView b, size_t off, size_t width) {
    // off > size is tested first, so size - off never wraps and off + width is never formed. Off
    // 10, width 4, size 12 gives 2 < 4 and throws; off 13 with size 12 throws before subtracting.
    if (off > b.size() || b.size() - off < width) [[unlikely]]
        throw_short(off, width, b.size());
}
inline void need(std::span<uint8_t> b, size_t off, size_t width) {
    need(ByteView(b.data(), b.size()), off, width);
}

inline uint8_t get_u8(ByteView b, size_t off) {
    need(b, off, 1);
    return b[off];
}
inline uint16_t get_u16le(ByteView b, size_t off) {
    need(b, off, 2);
    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(b[off] | (b[off + 1] << 8));
}
// Reinterprets the 16-bit pattern, so 0xFFFF reads as -1.
inline int16_t get_i16le(ByteView b, size_t off) { return static_cast<int16_t>(get_u16le(b, off)); }
inline uint32_t get_u32le(ByteView b, size_t off) {
    need(b, off, 4);
    // Each byte is widened to uint32_t before shifting, so byte 3 shifted by 24 never runs into
    // the sign bit of int.
    return static_cast<uint32_t>(b[off]) | (static_cast<uint32_t>(b[off + 1]) << 8) |
           (static_cast<uint32_t>(b[off + 2]) << 16) | (static_cast<uint32_t>(b[off + 3]) << 24);
}
inline int32_t get_i32le(ByteView b, size_t off) { return static_cast<int32_t>(get_u32le(b, off)); }
inline float get_f32le(ByteView b, size_t off) { return std::bit_cast<float>(get_u32le(b, off)); }

inline void put_u8(std::span<uint8_t> b, size_t off, uint8_t v) {
    need(b, off, 1);
    b[off] = v;
}
inline void put_u16le(std::span<uint8_t> b, size_t off, uint16_t v) {
    need(b, off, 2);
    b[off] = static_cast<uint8_t>(v & 0xFF);
    b[off + 1] = static_cast<uint8_t>(v >> 8);
}
inline void put_u32le(std::span<uint8_t> b, size_t off, uint32_t v) {
    need(b, off, 4);
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void put_i16le(std::span<uint8_t> b, size_t off, int16_t v) { put_u16le(b, off, static_cast<uint16_t>(v)); }
inline void put_i32le(std::span<uint8_t> b, size_t off, int32_t v) { put_u32le(b, off, static_cast<uint32_t>(v)); }
// bit_cast keeps the float's exact bit pattern, and put_u32le lays it out low byte first.
inline void put_f32le(std::span<uint8_t> b, size_t off, float v) { put_u32le(b, off, std::bit_cast<uint32_t>(v)); }

}  // namespace mxa::wire

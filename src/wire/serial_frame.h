// The serial frame: 0x55 0x55, function code, payload, CRC-16/MODBUS (low byte first),
// 0xAA 0xAA. The CRC covers the function code and the payload, not the markers.
#pragma once

#include <cstdint>
#include <span>

#include "wire/bytes.h"

namespace mxa::wire {

inline constexpr size_t kMinFrame = 7;     // a request without payload
inline constexpr size_t kMaxFrame = 519;   // a firmware block or the SM area

// CRC-16/MODBUS: initial 0xFFFF, reflected polynomial 0xA001, no final XOR.
uint16_t crc16(ByteView data);

// The CRC over buf[2 .. frame_len - 5], the range the frame check works on. With
// frame_len = n + 2 over a received frame of n bytes the range takes in the two CRC
// bytes, so an intact frame gives 0. Throws Error::short_buffer when the range runs
// past the buffer.
uint16_t crc_over_frame(ByteView buf, size_t frame_len);

// Fills the markers and the CRC of a request whose function code and payload are
// already in place (frame.size() >= 7).
void complete_frame(std::span<uint8_t> frame);

// A whole request: fc, payload, markers and CRC; length = payload.size() + 7.
Bytes make_frame(uint8_t fc, ByteView payload = {});

enum class FrameCheck {
    Ok,
    TooShort,    // fewer than 3 bytes (no function code)
    BadCrc,      // the CRC does not match
    BadMarkers,  // 0x55 0x55 ... 0xAA 0xAA missing
};

// The receive checks of a reply taken as one frame: length, CRC over bytes
// 2 .. n - 3, then the markers (the first two and the last two bytes).
FrameCheck check_reply(ByteView frame);

// The payload of a frame: bytes 3 .. n - 5 (empty when the frame is shorter than 7).
ByteView frame_payload(ByteView frame);

}  // namespace mxa::wire

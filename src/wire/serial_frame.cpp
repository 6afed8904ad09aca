/*
 * Builds serial requests and checks replies. make_frame zero-fills payload.size() + 7 bytes and
 * places the function code and payload, then complete_frame adds markers and CRC. Sender and
 * receiver both reach the CRC through crc_over_frame and differ only in the frame length they
 * pass.
 */
#include "wire/serial_frame.h"

namespace mxa::wire {

uint16_t crc16(ByteView data) {
    uint32_t crc = 0xFFFF;
    for (uint8_t byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return static_cast<uint16_t>(crc);
}

uint16_t crc_over_frame(ByteView buf, size_t frame_len) {
    if (frame_len < 7) return 0xFFFF;  // empty range: the register keeps its start value
    // For a request of n bytes the range is 2..n-5, the function code and payload; a 7-byte
    // request without payload covers only byte 2.
    const size_t last = frame_len - 5;  // inclusive
    need(buf, 2, last - 2 + 1);
    return crc16(buf.subspan(2, last - 2 + 1));
}

void complete_frame(std::span<uint8_t> frame) {
    const size_t n = frame.size();
    need(frame, 0, kMinFrame);
    frame[0] = 0x55;
    frame[1] = 0x55;
    frame[n - 2] = 0xAA;
    frame[n - 1] = 0xAA;
    const uint16_t crc = crc_over_frame(ByteView(frame.data(), n), n);
    frame[n - 4] = static_cast<uint8_t>(crc & 0xFF);  // CRC low byte first
    frame[n - 3] = static_cast<uint8_t>(crc >> 8);
}

Bytes make_frame(uint8_t fc, ByteView payload) {
    Bytes frame(payload.size() + kMinFrame, 0);
    frame[2] = fc;
    std::copy(payload.begin(), payload.end(), frame.begin() + 3);
    complete_frame(frame);
    return frame;
}

FrameCheck check_reply(ByteView frame) {
    const size_t n = frame.size();
    if (n < 3) return FrameCheck::TooShort;
    // Passing n + 2 widens the range to 2..n-3, so the two received CRC bytes are included and an
    // intact frame leaves 0. The CRC is tested before the markers, so a frame failing both reports
    // BadCrc.
    if (crc_over_frame(frame, n + 2) != 0) return FrameCheck::BadCrc;
    if (n < 4 || frame[0] != 0x55 || frame[1] != 0x55 || frame[n - 2] != 0xAA || frame[n - 1] != 0xAA)
        return FrameCheck::BadMarkers;
    return FrameCheck::Ok;
}

ByteView frame_payload(ByteView frame) {
    if (frame.size() < kMinFrame) return {};
    return frame.subspan(3, frame.size() - kMinFrame);
}

}  // namespace mxa::wire

// The datagrams of the Ethernet link: read and write requests (service, length,
// sequence number, index, sub-index, offset, payload), the reply header, and the
// 91-byte device announcement on port 12000. All 16-bit fields little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "wire/bytes.h"

namespace mxa::wire {

inline constexpr uint8_t kNetSvcRead = 0x0C;
inline constexpr uint8_t kNetSvcWrite = 0x0D;
inline constexpr size_t kReadRequestLength = 16;
inline constexpr size_t kReplyPayloadOffset = 12;
// Index 107 (the SM area) has no reserved word between the header and the payload.
inline constexpr uint16_t kNetObjSmArea = 107;

// A read request: exactly 16 bytes.
Bytes make_read_request(uint16_t seq, uint16_t index, uint16_t sub, uint16_t offset);

// The header length of a write to this index: 16 for the SM area, else 18.
size_t write_header_length(uint16_t index);

// A write request: header and payload. The total length travels as a signed 16-bit
// value: a datagram above 32767 bytes throws Error.
Bytes make_write_request(uint16_t seq, uint16_t index, uint16_t sub, uint16_t offset, ByteView payload);

// A request as the device reads it.
struct NetRequest {
    uint8_t service = 0;
    uint16_t length = 0;
    uint16_t seq = 0;
    uint16_t index = 0;
    uint16_t sub = 0;
    uint16_t offset = 0;
    Bytes payload;  // writes only
};
// Nothing when the datagram is not a well-formed read or write request.
std::optional<NetRequest> parse_request(ByteView datagram);

// The reply header as the tool reads it: the service in the low six bits of byte 0,
// the status in the top two (01 = positive), the sequence number at bytes 6..7.
struct NetReplyHeader {
    uint8_t service = 0;
    bool positive = false;
    uint16_t seq = 0;
};
// The payload of a reply: the bytes from 12 on (none when the datagram is shorter).
ByteView reply_payload(ByteView datagram);

// Throws Error::short_buffer for a datagram too short to hold what is read.
uint8_t reply_service(ByteView datagram);
NetReplyHeader parse_reply_header(ByteView datagram);

// A reply as the device builds it: service | 0x40 (positive) or | 0x80, the sequence
// number of the request, the payload from byte 12.
Bytes make_reply(uint8_t service, bool positive, uint16_t seq, ByteView payload);

// The device announcement: 91 bytes, kind 4 in byte 0.
inline constexpr size_t kAnnouncementLength = 91;
struct Announcement {
    std::array<uint8_t, 32> device_id{};
    std::array<uint8_t, 32> pd_tag{};
    std::array<uint8_t, 4> ip{};  // a.b.c.d, a first
    uint16_t port = 0;            // the device's command port
};
std::optional<Announcement> parse_announcement(ByteView datagram);
Bytes make_announcement(const Announcement& a);

}  // namespace mxa::wire

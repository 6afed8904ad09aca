/*
 * Builds and parses the Ethernet datagrams. Requests share one header written by put_header, in
 * which bytes 1..3 and 8..9 stay zero. Replies carry service and status in byte 0 and their
 * payload from byte 12. Announcements are fixed 91-byte records. The request and announcement
 * parsers return nothing for a malformed datagram, while the reply readers leave length checks to
 * the byte helpers.
 */
#include "wire/net_frame.h"

#include <algorithm>

#include "wire/error.h"

namespace mxa::wire {

namespace {

// The highest write is the offset field at bytes 14..15, so d must hold at least 16 bytes.
void put_header(Bytes& d, uint8_t service, uint16_t length, uint16_t seq, uint16_t index, uint16_t sub,
                uint16_t offset) {
    d[0] = service;
    put_u16le(d, 4, length);
    put_u16le(d, 6, seq);
    put_u16le(d, 10, index);
    put_u16le(d, 12, sub);
    put_u16le(d, 14, offset);
}

}  // namespace

Bytes make_read_request(uint16_t seq, uint16_t index, uint16_t sub, uint16_t offset) {
    Bytes d(kReadRequestLength, 0);
    put_header(d, kNetSvcRead, kReadRequestLength, seq, index, sub, offset);
    return d;
}

// For every index other than 107, bytes 16..17 are a reserved word, left zero by
// make_write_request.
size_t write_header_length(uint16_t index) { return index == kNetObjSmArea ? 16 : 18; }

Bytes make_write_request(uint16_t seq, uint16_t index, uint16_t sub, uint16_t offset, ByteView payload) {
    const size_t header = write_header_length(index);
    const size_t total = header + payload.size();
    // This is checked before allocating, since the length field must fit a signed 16-bit value.
    if (total > 32767) throw Error::overflow();
    // The buffer is at least 18 bytes while the header is written and is then cut back to total,
    // so an SM-area write with an empty payload ends up 16 bytes long.
    Bytes d(std::max(total, size_t{18}), 0);
    put_header(d, kNetSvcWrite, static_cast<uint16_t>(total), seq, index, sub, offset);
    d.resize(total);
    // The payload starts after the header, which includes the reserved word for any index but 107.
    std::copy(payload.begin(), payload.end(), d.begin() + static_cast<std::ptrdiff_t>(header));
    return d;
}

std::optional<NetRequest> parse_request(ByteView d) {
    if (d.size() < kReadRequestLength) return std::nullopt;
    NetRequest r;
    r.service = d[0];
    r.length = get_u16le(d, 4);
    r.seq = get_u16le(d, 6);
    r.index = get_u16le(d, 10);
    r.sub = get_u16le(d, 12);
    r.offset = get_u16le(d, 14);
    // The length field must equal the datagram's real size; a datagram that was truncated or
    // padded is refused.
    if (r.length != d.size()) return std::nullopt;
    // A read has no payload, so an 18-byte datagram with service 0x0C is refused.
    if (r.service == kNetSvcRead) return d.size() == kReadRequestLength ? std::optional(r) : std::nullopt;
    if (r.service != kNetSvcWrite) return std::nullopt;
    const size_t header = write_header_length(r.index);
    // For example, a 16-byte write to an index other than 107 is shorter than its 18-byte header
    // and is refused.
    if (d.size() < header) return std::nullopt;
    r.payload.assign(d.begin() + static_cast<std::ptrdiff_t>(header), d.end());
    return r;
}

// min clamps the start, so a datagram under 12 bytes yields an empty view instead of an
// out-of-range subspan.
ByteView reply_payload(ByteView d) { return d.subspan(std::min(kReplyPayloadOffset, d.size())); }

// get_u8 performs the length check that the header documents.
uint8_t reply_service(ByteView d) { return get_u8(d, 0) & 0x3F; }

NetReplyHeader parse_reply_header(ByteView d) {
    NetReplyHeader h;
    h.service = reply_service(d);
    // Only the status bits 01 count as positive; 00, 10 and 11 are all negative.
    h.positive = (d[0] & 0xC0) == 0x40;
    h.seq = get_u16le(d, 6);
    return h;
}

Bytes make_reply(uint8_t service, bool positive, uint16_t seq, ByteView payload) {
    Bytes d(kReplyPayloadOffset + payload.size(), 0);
    // For example, service 0x0C positive gives 0x4C and negative gives 0x8C; the service is cut to
    // six bits so it cannot touch the status.
    d[0] = static_cast<uint8_t>((service & 0x3F) | (positive ? 0x40 : 0x80));
    // The length field is capped at 0xFFFF when the payload is very large.
    put_u16le(d, 4, static_cast<uint16_t>(std::min<size_t>(d.size(), 0xFFFF)));
    put_u16le(d, 6, seq);
    std::copy(payload.begin(), payload.end(), d.begin() + kReplyPayloadOffset);
    return d;
}

std::optional<Announcement> parse_announcement(ByteView d) {
    // Both the exact size and kind 4 must match; anything else is not an announcement.
    if (d.size() != kAnnouncementLength || d[0] != 4) return std::nullopt;
    Announcement a;
    std::copy_n(d.begin() + 8, 32, a.device_id.begin());
    std::copy_n(d.begin() + 40, 32, a.pd_tag.begin());
    std::copy_n(d.begin() + 72, 4, a.ip.begin());
    // The port sits at bytes 87..88, just before the end at 90; the bytes between the IP and the
    // port are neither read nor written here.
    a.port = get_u16le(d, 87);
    return a;
}

Bytes make_announcement(const Announcement& a) {
    Bytes d(kAnnouncementLength, 0);
    d[0] = 4;
    std::copy(a.device_id.begin(), a.device_id.end(), d.begin() + 8);
    std::copy(a.pd_tag.begin(), a.pd_tag.end(), d.begin() + 40);
    std::copy(a.ip.begin(), a.ip.end(), d.begin() + 72);
    put_u16le(d, 87, a.port);
    return d;
}

}  // namespace mxa::wire

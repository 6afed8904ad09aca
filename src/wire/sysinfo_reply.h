// The system-information reply (serial function code 0x01, network read 10003/1): the
// payload that fills the system-parameter record, in its two link layouts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wire/bytes.h"
#include "wire/sysinfo_record.h"

namespace mxa::wire {

enum class Link { Serial, Network };

// What one reply carries: the record, and the values the readers show without keeping
// them in the record.
struct SysInfoReply {
    SysInfoRec rec;
    uint8_t no_program = 0;    // 1: the device holds no user program
    uint8_t boot_version = 0;  // high nibble major, low nibble minor
    // Slave timings of the device's serial port 1: the record has no fields for them,
    // they live in the window's text boxes.
    uint8_t port1_sub_err = 0;
    uint16_t port1_sub_intv = 0;
    uint16_t port1_sub_wait = 0;
    uint16_t flash_error_mask = 0;  // bit i: flash lamp i is red; bit 4: device parameters
};

// Payload bytes a reader needs: the serial reader stops at frame byte 94, the network
// reader at datagram byte 113.
inline constexpr size_t kSysInfoSerialNeeded = 92;
inline constexpr size_t kSysInfoNetworkNeeded = 102;
// Payload bytes the device sends: the 111-byte serial frame minus its 7 framing bytes;
// on the network the payload ends with the flash mask, the last byte any reader takes.
inline constexpr size_t kSysInfoSerialLength = 104;
inline constexpr size_t kSysInfoNetworkLength = 102;

constexpr size_t sysinfo_needed(Link link) {
    return link == Link::Serial ? kSysInfoSerialNeeded : kSysInfoNetworkNeeded;
}
constexpr size_t sysinfo_length(Link link) {
    return link == Link::Serial ? kSysInfoSerialLength : kSysInfoNetworkLength;
}

// payload: serial frame bytes 3.. or datagram bytes 12... The record starts as previous:
// HardAddr, and on the network the firmware version byte, keep their values. A payload
// shorter than the link's reader needs throws Error::short_buffer before any field is
// taken, so a caller never holds a record that is half old and half new.
SysInfoReply decode_sysinfo_reply(ByteView payload, Link link, const SysInfoRec& previous);

// The payload the device sends, sysinfo_length(link) bytes, unused bytes 0. The version
// byte goes to its place on both links. A channel counts as enabled when its flag is 1,
// as in the write blocks.
Bytes encode_sysinfo_reply(const SysInfoReply& reply, Link link);

}  // namespace mxa::wire

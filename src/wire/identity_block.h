// The device's identity on the wire: the 64-byte identity block of the serial reads and
// writes (DeviceID, then PD_Tag, 32 bytes each) and the 82-byte device description of
// network object 10010, which starts with the same two fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "wire/bytes.h"

namespace mxa::wire {

inline constexpr size_t kIdentityFieldLength = 32;
inline constexpr size_t kIdentityBlockLength = 64;
inline constexpr size_t kDevDescripLength = 82;
// What fills a field behind its text.
inline constexpr uint8_t kDeviceIdFill = '0';
inline constexpr uint8_t kPdTagFill = ' ';

using IdentityField = std::array<uint8_t, kIdentityFieldLength>;

// The text bytes followed by fill up to 32 bytes; more than 32 bytes throw
// Error::subscript (a field never silently loses its end).
IdentityField pad_identity_field(ByteView text, uint8_t fill);

// The text of a field as it travels: up to its first zero byte, trailing fill included.
ByteView identity_text(const IdentityField& field);

struct IdentityBlock {
    IdentityField device_id{};
    IdentityField pd_tag{};
};

// DeviceID text bytes padded with "0", PD_Tag text bytes padded with spaces.
Bytes encode_identity_block(ByteView device_id, ByteView pd_tag);
Bytes encode_identity_block(const IdentityBlock& block);
// The first 64 bytes; a shorter block throws Error::short_buffer.
IdentityBlock decode_identity_block(ByteView block);

// DevDescrip: the identity, then what the device says about itself on the network. All
// 16-bit fields little-endian.
struct DevDescrip {
    IdentityBlock identity;
    std::array<uint8_t, 4> ip{};  // first octet first
    uint8_t device_type = 0;
    uint8_t device_state = 0;  // 0 no address, 1 awaiting configuration, 2 configured
    uint16_t device_version = 0;
    uint16_t announce_interval = 0;  // seconds
    uint16_t announce_version = 0;
    uint8_t redundancy_state = 0;  // 0 active, 1 backup
    uint8_t redundancy_number = 0;
    uint16_t redundancy_port = 0;
    uint8_t max_redundancy = 0;
    uint8_t pd_tag_conflict = 0;  // non-zero: another device carries the same PD_Tag
};

Bytes encode_dev_descrip(const DevDescrip& d);
// The first 82 bytes; a shorter record throws Error::short_buffer.
DevDescrip decode_dev_descrip(ByteView record);

// A record read from the device with its identity replaced: bytes 0..63 from identity
// (64 bytes), bytes 64..81 as the device sent them. Anything but an 82-byte record and a
// 64-byte identity throws, so a write never goes out over a record of another shape.
Bytes replace_identity(ByteView record, ByteView identity);

}  // namespace mxa::wire

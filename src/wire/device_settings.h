// Small device settings on the wire, the same bytes on both links: the MAC address
// (6 bytes), gateway and subnet mask (8 bytes), the AO output types (8 bytes) and the
// AQ-to-DQ mask (1 byte). Serial: the payload from frame byte 3; network: the payload.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa::wire {

inline constexpr size_t kMacBlockLength = 6;
inline constexpr size_t kNetGateBlockLength = 8;
inline constexpr size_t kAqTypeBlockLength = 8;
inline constexpr size_t kAqToDqLength = 1;

// Byte k is box k of the window, box 0 first.
using MacBlock = std::array<uint8_t, kMacBlockLength>;
Bytes encode_mac_block(const MacBlock& mac);
MacBlock decode_mac_block(ByteView payload);

struct NetGateBlock {
    std::array<uint8_t, 4> gateway{};  // first octet first
    std::array<uint8_t, 4> mask{};
};
Bytes encode_net_gate_block(const NetGateBlock& block);
NetGateBlock decode_net_gate_block(ByteView payload);

// Byte i: the output type code of AO channel i.
using AqTypeBlock = std::array<uint8_t, kAqTypeBlockLength>;
inline constexpr uint8_t kAqTypeCount = 7;  // codes 0..6
Bytes encode_aq_type_block(const AqTypeBlock& types);
AqTypeBlock decode_aq_type_block(ByteView payload);
// The list position that shows a code: the code itself, 0 for a code the list lacks.
int aq_type_position(uint8_t code);

// Bit i set: AO channel i is used as a digital output.
uint8_t aq_to_dq_mask(const std::array<uint8_t, 8>& used_as_dq);

// Every decoder reads the first bytes of its layout; a shorter payload throws
// Error::short_buffer.

}  // namespace mxa::wire

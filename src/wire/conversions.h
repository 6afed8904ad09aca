// The shared width conversions and the hex-digit expander of the byte fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mxa {

// Two bytes as unsigned 0..65535 (zero extension).
inline int32_t Int2Long(int16_t v) { return static_cast<uint16_t>(v); }
// The low two bytes, taken as signed; never an overflow.
inline int16_t Long2Int(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int16_t Byte2Int(uint8_t v) { return v; }
// The low byte; never an overflow.
inline uint8_t Int2Byte(int16_t v) { return static_cast<uint8_t>(v & 0xFF); }

// Four "0"/"1" characters per input character, most significant bit first; a character
// that is not a hexadecimal digit counts as 0.
std::string Hex2Bin(std::string_view hex);

// The byte-order pass of the header and payload fields: hands the bytes back unchanged
// (both ends are little-endian).
inline std::vector<uint8_t> ChangeDataOrder(const std::vector<uint8_t>& bytes) { return bytes; }

}  // namespace mxa

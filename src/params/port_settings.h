// The two setting bytes of each of the device's serial ports and the positions of the
// five lists that show them: parity, data bits, stop bits, baud rate, protocol.
#pragma once

#include <array>
#include <cstdint>

namespace mxa {

// Positions in Combo6 (parity: 0 none, 1 odd, 2 even, 3 space, 4 mark), Combo7 (data
// bits), Combo8 (stop bits), Combo9 (baud), Combo10 (protocol); -1: no selection.
struct PortPositions {
    int parity = -1;
    int data_bits = -1;
    int stop_bits = -1;
    int baud = -1;
    int protocol = -1;
};

// What a record's bytes show: the line byte carries parity (bits 7..6, 3 = space or
// mark), data bits (5), stop bits (4) and baud (3..0); the protocol byte the protocol
// (3..0) and the mark flag (4).
PortPositions split_port_cfg(uint8_t line, uint8_t protocol);

// The bytes stored from the lists. A list without a selection contributes 0 to the
// line byte's low six bits; without a parity the top two bits keep their old value;
// without a protocol the protocol byte keeps its old value.
std::array<uint8_t, 2> compose_port_cfg(const PortPositions& p, std::array<uint8_t, 2> old);

// The packet interval proposed for a baud position of Combo9 (-1: no selection).
int proposed_packet_interval(int baud_position);

}  // namespace mxa

/*
 * Converts between a serial port's two setting bytes and the five list positions, and gives the
 * packet interval proposed for a baud position.
 */
#include "params/port_settings.h"

#include "wire/option_texts.h"

namespace mxa {

PortPositions split_port_cfg(uint8_t line, uint8_t protocol) {
    PortPositions p;
    p.parity = static_cast<int>(options::parity_entry(line, protocol));
    p.data_bits = (line >> 5) & 1;
    p.stop_bits = (line >> 4) & 1;
    p.baud = line & 0x0F;
    p.protocol = protocol & 0x0F;
    return p;
}

std::array<uint8_t, 2> compose_port_cfg(const PortPositions& p, std::array<uint8_t, 2> old) {
    int line = 0;
    if (p.data_bits >= 0) line += p.data_bits * 0x20;
    if (p.stop_bits >= 0) line += p.stop_bits * 0x10;
    if (p.baud >= 0) line += p.baud;
    static constexpr int kParityCode[] = {0x00, 0x40, 0x80, 0xC0, 0xC0};
    // Parity positions 3 and 4 both store bits 11 (0xC0); mark is told apart by 0x10 added to the
    // protocol byte, so mark with protocol 2 stores 0x12.
    line = (line & 0x3F) | ((p.parity >= 0 && p.parity <= 4) ? kParityCode[p.parity] : (old[0] & 0xC0));
    uint8_t protocol = old[1];
    if (p.protocol >= 0) protocol = static_cast<uint8_t>(p.protocol + (p.parity == 4 ? 0x10 : 0));
    return {static_cast<uint8_t>(line), protocol};
}

int proposed_packet_interval(int baud_position) {
    switch (baud_position) {
        case 0: return 32;
        case 1: return 16;
        case 2: return 8;
        case 3: return 4;
        default: return 2;
    }
}

}  // namespace mxa

// The serial function codes the simulated device knows, with their frame lengths: the one
// place the request decoder, the reply builder and the device state take lengths from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mxa::sim {

// One kind of request and its reply. Lengths count the whole frame (markers and CRC).
// A function code may have several rows when its requests come in several fixed lengths
// (each row then carries the reply length that goes with it). A request that carries a
// count of entries has count_at > 0: the frame offset of that 16-bit little-endian count
// n, and its length is request_len + n * request_step, refused above request_max.
struct SerialExchange {
    uint8_t fc = 0;
    uint16_t request_len = 0;
    uint16_t reply_len = 0;
    uint16_t count_at = 0;
    uint16_t request_step = 0;
    uint16_t request_max = 0;
    const char* name = "";

    // Whether len is one of this row's request lengths.
    bool accepts(size_t len) const;
};

// Every row the device answers.
std::span<const SerialExchange> serial_exchanges();

// The row of a request with this function code and whole-frame length, or nullptr.
const SerialExchange* find_exchange(std::span<const SerialExchange> table, uint8_t fc, size_t request_len);

}  // namespace mxa::sim

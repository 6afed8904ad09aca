// The index / sub-index pairs the simulated device knows on the Ethernet link, with their
// payload lengths: the one place the reply builder and the device state take them from.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mxa::sim {

// One kind of request. The same index and sub-index mean different data in a read and in
// a write, so each service has rows of its own.
// A read answers with reply_len payload bytes. A write is taken when its payload is
// request_len bytes, or, with request_step > 0, request_len + k * request_step bytes up to
// request_max; it is acknowledged with an empty payload.
struct NetExchange {
    uint8_t service = 0;  // wire::kNetSvcRead or wire::kNetSvcWrite
    uint16_t index = 0;
    uint16_t sub = 0;
    uint16_t request_len = 0;
    uint16_t request_step = 0;
    uint16_t request_max = 0;
    uint16_t reply_len = 0;
    // Read: the request's offset field chooses one of several records (the SM area by its
    // start, the slave table by 256 + slave number); otherwise the offset is ignored.
    bool by_offset = false;
    const char* name = "";

    // Whether a write payload of len bytes fits this row.
    bool accepts(size_t len) const;
};

// Where a read's payload lives in the device state: the offset counts only for rows that
// select by it, so a read that carries a stale offset still finds its record.
struct NetKey {
    uint16_t index = 0;
    uint16_t sub = 0;
    uint16_t offset = 0;
    auto operator<=>(const NetKey&) const = default;
};

// Every row the device answers.
std::span<const NetExchange> net_exchanges();

// The row for a request; for a write, one whose length accepts payload_len.
const NetExchange* find_net_exchange(std::span<const NetExchange> table, uint8_t service, uint16_t index,
                                     uint16_t sub, size_t payload_len = 0);
// Whether any row has this service, index and sub-index, whatever the length.
bool knows_net_item(std::span<const NetExchange> table, uint8_t service, uint16_t index, uint16_t sub);

NetKey read_key(const NetExchange& row, uint16_t offset);

}  // namespace mxa::sim

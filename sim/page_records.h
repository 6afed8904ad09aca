// The configuration blocks of the simulated device: control information, SM area,
// forwarding table, slave forwarding map and redundancy. One record for both links, so
// a write on either shows on a read of either; the defaults show something real.
#pragma once

#include <cstdint>
#include <optional>

#include "sim/net_exchanges.h"
#include "wire/bytes.h"
#include "wire/page_blocks.h"

namespace mxa::sim {

struct PageRecords {
    // Kept as the bytes the last write brought: reserved bytes included.
    wire::Bytes ctrl;
    wire::SmBlock sm{};
    // All 20 slots: a write of n entries sets the count and the first n slots.
    wire::ResendBlock resend;
    wire::SlaveMapBlock slave_map;
    wire::RongyuBlock rongyu;
};

PageRecords default_page_records();

// The read keys of the Ethernet link these records answer.
inline constexpr NetKey kCtrlKey{11008, 0, 0};
inline constexpr NetKey kSmPageKey{107, 0, 256};
inline constexpr NetKey kResendKey{14000, 4, 0};
inline constexpr NetKey kSlaveMapKey{14000, 3, 0};
inline constexpr NetKey kRongyuKey{15000, 0, 0};

// A serial exchange of these records: the reply payload of a read (0x4B, 0x49, 0x44,
// 0x42, 0x46), or for a write (0x4C, 0x4A, 0x45, 0x43, 0x47) the block kept and an empty
// payload; nothing for other codes.
std::optional<wire::Bytes> pages_serial_payload(PageRecords& rec, uint8_t fc, wire::ByteView request_payload);

// The reply payload of a read of one of the keys above; nothing for others.
std::optional<wire::Bytes> pages_net_read(const PageRecords& rec, const NetKey& key);

// Keeps an accepted write of 11008/0, 107/257, 14000/6, 14000/5 or 15000/0.
void pages_net_write(PageRecords& rec, uint16_t index, uint16_t sub, wire::ByteView payload);

}  // namespace mxa::sim

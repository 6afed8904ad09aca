// The device's table of sixteen slave records on both links: reads by slave number
// (serial request byte 3, network offset 256 + n), writes stored by the number the
// record carries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "wire/bytes.h"
#include "wire/slave_record.h"

namespace mxa::sim {

struct NetKey;

struct SlaveTableRecord {
    std::array<wire::SlaveRecord, wire::kSlaveCount> slaves{};
    // The slave numbers of the writes taken, in the order they came.
    std::vector<uint8_t> written;
    // The device leaves the reads of these slaves unanswered.
    std::vector<int> mute_slaves;
};

// Slaves 0..3 configured (slave 3 with a type code the tool's list lacks), the others
// not configured (type 255).
SlaveTableRecord default_slave_table();

// The reply payload of a slave read, or nothing when the request is no slave read.
// A read of a muted slave sets `muted` (the device sends nothing).
std::optional<wire::Bytes> slave_serial_payload(const SlaveTableRecord& t, uint8_t fc, wire::ByteView request_payload,
                                                bool& muted);
std::optional<wire::Bytes> slave_net_payload(const SlaveTableRecord& t, const NetKey& key, bool& muted);

// A slave write's record into the table; false when the payload is no slave record.
bool take_slave_record(SlaveTableRecord& t, wire::ByteView payload);

}  // namespace mxa::sim

// What the simulated device holds and answers with. Both links read and change this one
// state; it grows with the device's records as the simulator learns their layouts.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "sim/net_exchanges.h"
#include "wire/bytes.h"
#include "wire/net_frame.h"

namespace mxa::sim {

// A payload for every read the device answers, as long as its reply minus the 7 framing
// bytes: zeros, except where a plausible constant helps a person watching the tool.
std::map<uint8_t, wire::Bytes> default_reply_payloads();

// The same for the Ethernet link: a payload for every read key (records chosen by offset:
// the SM area at 0 and 256, the 16 slave records at 256..271).
std::map<NetKey, wire::Bytes> default_net_read_payloads();

struct DeviceState {
    // Read-reply payloads by function code. The frame length stays the table's: a payload
    // of another length is cut or zero-padded to fit.
    std::map<uint8_t, wire::Bytes> reply_payloads = default_reply_payloads();

    // Read-reply payloads on the Ethernet link, cut or zero-padded to the table's length
    // like the serial ones. A record that both links carry (system parameters, zero
    // points, ...) is held twice for now, once per link, in each link's layout; writes
    // that change what reads return will have to keep the two in step.
    std::map<NetKey, wire::Bytes> net_read_payloads = default_net_read_payloads();

    // The payload of the last accepted write to each index and sub-index, as it came.
    std::map<std::pair<uint16_t, uint16_t>, wire::Bytes> net_writes;
};

// The read key of the device description (DeviceID, PD_Tag, address, ...).
inline constexpr NetKey kDevDescripKey{10010, 2, 0};

// Puts the device's network identity into the records that carry it: DeviceID, PD_Tag,
// address and announcement interval into the device description, address and command
// port into the system parameters. The announcement is built from the description, so it
// follows what the device would report.
void place_on_network(DeviceState& state, const wire::Announcement& identity, int announce_ms);

// The announcement of a device at identity's address and port, with the DeviceID and
// PD_Tag that its description record holds now.
wire::Announcement announced_identity(const DeviceState& state, const wire::Announcement& where);

}  // namespace mxa::sim

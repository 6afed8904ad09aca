// What the simulated device holds and answers with. Both links read and change this one
// state; it grows with the device's records as the simulator learns their layouts.
#pragma once

#include <cstdint>
#include <map>

#include "wire/bytes.h"

namespace mxa::sim {

// A payload for every read the device answers, as long as its reply minus the 7 framing
// bytes: zeros, except where a plausible constant helps a person watching the tool.
std::map<uint8_t, wire::Bytes> default_reply_payloads();

struct DeviceState {
    // Read-reply payloads by function code. The frame length stays the table's: a payload
    // of another length is cut or zero-padded to fit.
    std::map<uint8_t, wire::Bytes> reply_payloads = default_reply_payloads();
};

}  // namespace mxa::sim

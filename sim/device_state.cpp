#include "sim/device_state.h"

#include "sim/serial_exchanges.h"
#include "wire/serial_frame.h"

namespace mxa::sim {

std::map<uint8_t, wire::Bytes> default_reply_payloads() {
    std::map<uint8_t, wire::Bytes> payloads;
    for (const SerialExchange& row : serial_exchanges())
        if (row.request_len == wire::kMinFrame && row.reply_len >= wire::kMinFrame)
            payloads.try_emplace(row.fc, wire::Bytes(row.reply_len - wire::kMinFrame, 0));

    // 00-FC-year-month-day-series, the shape of an address the tool composes itself.
    payloads[0x25] = {0x00, 0xFC, 0x18, 0x06, 0x0F, 0x01};
    // Gateway 192.168.1.1, subnet mask 255.255.255.0.
    payloads[0x4D] = {192, 168, 1, 1, 255, 255, 255, 0};
    return payloads;
}

}  // namespace mxa::sim

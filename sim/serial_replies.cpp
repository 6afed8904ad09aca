/*
 * Builds the reply frame to one serial request. After the frame checks and a table lookup, the
 * payload length comes from the table row, and the payload is filled from the first source that
 * has data, in a fixed order of precedence.
 */
#include "sim/serial_replies.h"

#include <algorithm>

#include "sim/record_writes.h"
#include "sim/serial_exchanges.h"
#include "wire/serial_frame.h"

namespace mxa::sim {

std::optional<wire::Bytes> serial_reply(DeviceState& state, wire::ByteView request) {
    // A frame shorter than the minimum, or one that fails check_reply, gets no answer at all.
    if (request.size() < wire::kMinFrame || wire::check_reply(request) != wire::FrameCheck::Ok) return std::nullopt;
    const uint8_t fc = request[2];
    const SerialExchange* row = find_exchange(serial_exchanges(), fc, request.size());
    if (!row || row->reply_len < wire::kMinFrame) return std::nullopt;

    // The payload is zero-filled to the row's length. fill then cuts a longer source and leaves a
    // shorter one padded with zeros, so the reply length never depends on the source.
    wire::Bytes payload(row->reply_len - wire::kMinFrame, 0);
    const auto fill = [&payload](const wire::Bytes& from) {
        std::copy_n(from.begin(), std::min(from.size(), payload.size()), payload.begin());
    };
    const wire::ByteView request_payload = wire::frame_payload(request);
    bool muted = false;
    const std::optional<wire::Bytes> slave = slave_serial_payload(state.slave_table, fc, request_payload, muted);
    // A muted slave read gets no frame at all, not even one of zeros.
    if (muted) return std::nullopt;
    // Precedence: the slave table, then an applied write (echoed), then a built record, then bytes
    // set in reply_payloads, then the calibration records.
    if (slave)
        fill(*slave);
    else if (apply_serial_write(state, fc, request_payload))
        fill(wire::Bytes(request_payload.begin(), request_payload.end()));  // the device echoes a write
    else if (const std::optional<wire::Bytes> built = record_payload(state, fc))
        fill(*built);
    else if (auto it = state.reply_payloads.find(fc); it != state.reply_payloads.end())
        fill(it->second);
    else if (const std::optional<wire::Bytes> calib = calib_serial_payload(state.calib, fc, request_payload))
        fill(*calib);
    // When no source has data, the frame still goes out with a payload of zeros of the table's
    // length.
    return wire::make_frame(fc, payload);
}

}  // namespace mxa::sim

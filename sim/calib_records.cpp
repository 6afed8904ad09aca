/*
 * Answers the simulated device's calibration and I/O reads and keeps its writes against one
 * CalibRecords, on the serial link by function code and on the Ethernet link by sub-index of
 * object 10003. Reads of the two live blocks go through live_raw and live_linear, which encode the
 * readings of the current phase and then advance live_reads, so every live read on either link
 * moves the next one a step along the triangle. A write decodes the request payload and replaces
 * the whole block it names, except the alarm write, which takes only the up and down limits and
 * leaves the rest of the alarm block as it was.
 */
#include "sim/calib_records.h"

namespace mxa::sim {

namespace {

// Object index of every calibration read and write on the Ethernet link; calib_net_read answers
// nothing and calib_net_write changes nothing for any other index.
constexpr uint16_t kDevice = 10003;

// A slow triangle, shifted per channel so the channels do not move in step.
int step(uint32_t reads, size_t channel, int wobble) {
    static constexpr int kShape[8] = {0, 1, 2, 1, 0, -1, -2, -1};
    // Integer arithmetic with truncation toward zero: with wobble 2, read 1 on channel 2 takes
    // kShape[3] = 1 and gives 1 * 2 / 2 = 1, while with wobble 1 the shape values ±1 give 0, so
    // only the ±2 peaks move and the swing is at most wobble either way.
    return kShape[(reads + channel) % 8] * wobble / 2;
}

wire::Bytes live_raw(CalibRecords& rec) {
    const wire::Bytes b = wire::encode_i32_channels(rec.raw_now());
    // The counter moves only after the bytes are built, so this reply carries the phase before the
    // increment and the next live read on either link sees the following step.
    ++rec.live_reads;
    return b;
}

wire::Bytes live_linear(CalibRecords& rec) {
    const wire::Bytes b = wire::encode_i16_channels(rec.linear_now());
    ++rec.live_reads;
    return b;
}

}  // namespace

wire::I32Channels CalibRecords::raw_now() const {
    wire::I32Channels v = raw_codes;
    // Each channel is offset by its own index in the shape, so with wobble 2 at live_reads 0 the
    // eight channels get 0, 1, 2, 1, 0, -1, -2, -1.
    for (size_t i = 0; i < v.size(); ++i) v[i] += step(live_reads, i, wobble);
    return v;
}

wire::I16Channels CalibRecords::linear_now() const {
    wire::I16Channels v = linear;
    // The sum is narrowed back to 16 bits, so a linear value near the int16_t limits wraps instead
    // of stopping there.
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<int16_t>(v[i] + step(live_reads, i, wobble));
    return v;
}

std::optional<wire::Bytes> calib_serial_payload(CalibRecords& rec, uint8_t fc, wire::ByteView request_payload) {
    switch (fc) {
        case 0x02: return wire::encode_i32_channels(rec.zero);
        case 0x03: return wire::encode_i32_channels(rec.full);
        case 0x08: return live_raw(rec);
        case 0x09: return live_linear(rec);
        case 0x0D: return wire::encode_aodido(rec.io);
        case 0x12: return wire::encode_i16_channels(rec.prjcal);
        case 0x32: return wire::encode_ai_alarm(rec.alarms);
        case 0x06: rec.zero = wire::decode_i32_channels(request_payload); break;
        case 0x07: rec.full = wire::decode_i32_channels(request_payload); break;
        case 0x11: rec.prjcal = wire::decode_i16_channels(request_payload); break;
        case 0x33: {
            const wire::AiLimits limits = wire::decode_ai_limits(request_payload);
            rec.alarms.up = limits.up;
            rec.alarms.down = limits.down;
            break;
        }
        default: return std::nullopt;
    }
    // Reached only by the write cases, which break out of the switch: the reply payload is the
    // request payload echoed byte for byte.
    return wire::Bytes(request_payload.begin(), request_payload.end());
}

std::optional<wire::Bytes> calib_net_read(CalibRecords& rec, uint16_t index, uint16_t sub) {
    if (index != kDevice) return std::nullopt;
    switch (sub) {
        case 2: return wire::encode_i32_channels(rec.zero);
        case 3: return wire::encode_i32_channels(rec.full);
        case 4: return wire::encode_i16_channels(rec.prjcal);
        case 8: return live_raw(rec);
        case 9: return live_linear(rec);
        case 13: return wire::encode_aodido(rec.io);
        case 20: return wire::encode_ai_alarm(rec.alarms);
        default: return std::nullopt;
    }
}

void calib_net_write(CalibRecords& rec, uint16_t index, uint16_t sub, wire::ByteView payload) {
    if (index != kDevice) return;
    switch (sub) {
        case 6: rec.zero = wire::decode_i32_channels(payload); break;
        case 7: rec.full = wire::decode_i32_channels(payload); break;
        // On the write side sub-index 8 stores prjcal, while a read of sub-index 8 returns the
        // live raw block and prjcal is read back through sub-index 4.
        case 8: rec.prjcal = wire::decode_i16_channels(payload); break;
        case 26: {
            const wire::AiLimits limits = wire::decode_ai_limits(payload);
            rec.alarms.up = limits.up;
            rec.alarms.down = limits.down;
            break;
        }
        default: break;
    }
}

}  // namespace mxa::sim

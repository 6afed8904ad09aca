/*
 * Applies output and device-command requests from both links to the same fields, so a write on
 * either link shows on a read of either. Serial writes are keyed by function code and return the
 * reply payload, either an echo of the request or empty. Network requests are keyed by the sub of
 * index 10003, and their writes return nothing.
 */
#include "sim/output_records.h"

#include "sim/device_state.h"

namespace mxa::sim {

namespace {

// The only network index the network functions answer; any other index leaves the state untouched.
constexpr uint16_t kDevice = 10003;

wire::Bytes echo(wire::ByteView payload) { return wire::Bytes(payload.begin(), payload.end()); }

wire::I16Channels i16_values(wire::ByteView payload) {
    return wire::decode_i16_channels(payload, wire::kI16ValuesBlockLength);
}

// Shared by serial 0x2B and network sub 22: only the run state is zeroed, and the call is counted.
void stop_and_clear(DeviceState& state) {
    state.sysinfo.rec.RunState = 0;
    ++state.outputs.stop_and_clear_count;
}

}  // namespace

std::optional<wire::Bytes> output_serial_write(DeviceState& state, uint8_t fc, wire::ByteView p) {
    OutputRecords& out = state.outputs;
    switch (fc) {
        case 0x0A: state.sysinfo.rec.AQPrjVal = i16_values(p); return echo(p);
        case 0x0B: out.self_cal_mode = wire::get_u8(p, 0); return wire::Bytes{};
        case 0x0E: state.calib.io.do_mask = wire::decode_do_mask(p); return echo(p);
        case 0x10: state.calib.io.ao_raw = wire::decode_ao_values(p); return echo(p);
        case 0x18: out.lamps = wire::decode_lamps(p); return echo(p);
        case 0x2B: stop_and_clear(state); return wire::Bytes{};
        case 0x31: state.sysinfo.rec.RunState = wire::get_u8(p, 0); return echo(p);
        // Only counted: no other field is returned to a default here.
        case 0x34: ++out.defaults_restored; return wire::Bytes{};
        case 0x38:
            // Without a block it is the restore of the saved system parameters.
            if (p.size() != wire::kResumeBlockLength) return std::nullopt;
            out.resume_mask = wire::decode_resume(p);
            ++out.resume_count;
            return wire::Bytes{};
        case 0x3C: state.sysinfo.rec.TempComp = wire::get_i16le(p, 0); return echo(p);
        case 0x3D: out.inner_cal = i16_values(p); return wire::Bytes{};
        default: return std::nullopt;
    }
}

std::optional<wire::Bytes> output_serial_read(const DeviceState& state, uint8_t fc) {
    if (fc == 0x17) return wire::encode_lamps(state.outputs.lamps);
    if (fc == 0x3E) return wire::encode_i16_values(state.outputs.inner_cal);
    return std::nullopt;
}

// Reads and writes of one field use different subs: lamps are read at 10 and written at 12, and
// the internal calibration is read at 21 and written at 27.
std::optional<wire::Bytes> output_net_read(const DeviceState& state, uint16_t index, uint16_t sub) {
    if (index != kDevice) return std::nullopt;
    if (sub == 10) return wire::encode_lamps(state.outputs.lamps);
    if (sub == 21) return wire::encode_i16_values(state.outputs.inner_cal);
    return std::nullopt;
}

void output_net_write(DeviceState& state, uint16_t index, uint16_t sub, wire::ByteView p) {
    if (index != kDevice) return;
    OutputRecords& out = state.outputs;
    switch (sub) {
        case 10: state.sysinfo.rec.AQPrjVal = i16_values(p); break;
        case 11: out.self_cal_mode = wire::get_u8(p, 0); break;
        case 12: out.lamps = wire::decode_lamps(p); break;
        case 14: state.calib.io.do_mask = wire::decode_do_mask(p); break;
        case 16: state.calib.io.ao_raw = wire::decode_ao_values(p); break;
        case 22: stop_and_clear(state); break;
        case 25: state.sysinfo.rec.RunState = wire::get_u8(p, 0); break;
        case 27: out.inner_cal = i16_values(p); break;
        case 28:
            out.resume_mask = wire::decode_resume(p);
            ++out.resume_count;
            break;
        default: break;
    }
}

}  // namespace mxa::sim

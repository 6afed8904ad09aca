/*
 * Routes a write request's payload to the record that keeps it, returning false when no record
 * does. Serial requests go first to the upgrade steps, then to the lamp-board check,
 * system-parameter, sensor-type and slave blocks, then to the settings and Zigbee records. Network
 * requests go to settings and Zigbee first, then to upgrade, then to the same four blocks under
 * index 10003.
 */
#include "sim/record_writes.h"

#include <algorithm>

#include "sim/settings_records.h"
#include "sim/zigbee_record.h"
#include "wire/sysinfo_write.h"

namespace mxa::sim {

namespace {

// The system-parameter block, short or extended, into the record.
bool take_sysinfo_block(DeviceState& state, wire::ByteView block) {
    // A block of at least the extended length is read as extended and cut to that length; anything
    // shorter must reach the short length or is refused.
    const bool extended = block.size() >= wire::kSysInfoFixBlockLength;
    const size_t length = extended ? wire::kSysInfoFixBlockLength : wire::kSysInfoBlockLength;
    if (block.size() < length) return false;
    const auto content = wire::decode_sysinfo_block(block.first(length), extended, state.sysinfo.rec);
    state.sysinfo.rec = content.rec;
    state.sysinfo.port1_sub_err = content.extras.port1_sub_err;
    state.sysinfo.port1_sub_intv = content.extras.port1_sub_intv;
    state.sysinfo.port1_sub_wait = content.extras.port1_sub_wait;
    state.last_sysinfo_write = content.extras;
    state.last_sysinfo_write_extended = extended;
    if (extended) {
        // The extended block also carries what the device keeps in its other records.
        const auto& x = content.extras;
        // Handed to the settings record as its own serial writes would be, so reads of that record
        // show the new values; the results of these calls are not checked.
        settings_serial_write(state, 0x24, x.mac);
        settings_serial_write(state, 0x26, x.aq_types);
        // The identity is the device id followed directly by the PD tag.
        wire::Bytes identity(x.device_id.begin(), x.device_id.end());
        identity.insert(identity.end(), x.pd_tag.begin(), x.pd_tag.end());
        store_identity(state, identity);
        state.calib.prjcal = x.prj;
        // Each channel's upper and lower alarm share one index and are narrowed to int16_t.
        for (size_t i = 0; i < x.ai_up.size(); ++i) {
            state.calib.alarms.up[i] = static_cast<int16_t>(x.ai_up[i]);
            state.calib.alarms.down[i] = static_cast<int16_t>(x.ai_down[i]);
        }
    }
    return true;
}

bool take_sensor_types(DeviceState& state, wire::ByteView codes) {
    // Takes one code byte per sensor; any extra bytes are ignored.
    if (codes.size() < state.sysinfo.rec.SensorType.size()) return false;
    std::copy_n(codes.begin(), state.sysinfo.rec.SensorType.size(), state.sysinfo.rec.SensorType.begin());
    return true;
}

bool take_lamp_board_check(DeviceState& state, wire::ByteView payload) {
    if (payload.size() != 1) return false;
    state.lamp_board_check = payload[0];
    return true;
}

}  // namespace

bool apply_serial_write(DeviceState& state, uint8_t fc, wire::ByteView payload) {
    // Checked before the switch, so an upgrade code never reaches the record handlers.
    if (const UpgradeStep step = serial_upgrade_step(fc); step != UpgradeStep::None)
        return take_upgrade_request(state.upgrade, step, payload);
    switch (fc) {
        case 0x2C: return take_lamp_board_check(state, payload);
        case 0x04: return take_sysinfo_block(state, payload);
        case 0x05: return take_sensor_types(state, payload);
        case 0x21: return take_slave_record(state.slave_table, payload);
        default: return settings_serial_write(state, fc, payload) || zigbee_serial_write(state, fc, payload);
    }
}

bool apply_net_write(DeviceState& state, uint16_t index, uint16_t sub, wire::ByteView payload) {
    if (settings_net_write(state, index, sub, payload) || zigbee_net_write(state, index, sub, payload)) return true;
    if (const UpgradeStep step = net_upgrade_step(index, sub); step != UpgradeStep::None)
        return take_upgrade_request(state.upgrade, step, payload);
    // These subs pair with the serial codes: 23 with 0x2C, 4 with 0x04, 5 with 0x05, and 17 with
    // 0x21.
    if (index != 10003) return false;
    switch (sub) {
        case 23: return take_lamp_board_check(state, payload);
        case 4: return take_sysinfo_block(state, payload);
        case 5: return take_sensor_types(state, payload);
        case 17: return take_slave_record(state.slave_table, payload);
        default: return false;
    }
}

}  // namespace mxa::sim

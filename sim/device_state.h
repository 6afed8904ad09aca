// What the simulated device holds and answers with. Both links read and change this one
// state; it grows with the device's records as the simulator learns their layouts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "sim/calib_records.h"
#include "sim/net_exchanges.h"
#include "sim/page_records.h"
#include "sim/upgrade_records.h"
#include "sim/slave_records.h"
#include "sim/output_records.h"
#include "wire/bytes.h"
#include "wire/net_frame.h"
#include "wire/sysinfo_reply.h"
#include "wire/sysinfo_write.h"
#include "wire/zigbee_block.h"

namespace mxa::sim {

// A running MXA4500 with a firmware the tool accepts, made on 2024-06-15 08:00:00; its
// address and UDP port are those of a device on 192.168.1.0/24 until place_on_network
// puts it on loopback.
wire::SysInfoReply default_sysinfo();

// A payload for every read the device answers, as long as its reply minus the 7 framing
// bytes: zeros, except where a plausible constant helps a person watching the tool. The
// reads built from a record (record_payload) have none.
std::map<uint8_t, wire::Bytes> default_reply_payloads();

// The same for the Ethernet link: a payload for every read key (records chosen by offset:
// the SM area at 0 and 256; the slave records are DeviceState::slave_table).
std::map<NetKey, wire::Bytes> default_net_read_payloads();

// The Zigbee set a device starts with (sim/zigbee_record.cpp).
wire::ZigbeeParamBlock default_zigbee_set();

struct DeviceState {
    // The system-parameter record with the reply's extras (boot version, flash mask, the
    // port-1 timings): the one copy from which both links' replies are built, so a change
    // shows on both.
    wire::SysInfoReply sysinfo = default_sysinfo();
    // What the last system-parameter write carried besides the record, and its form.
    wire::SysInfoWriteExtras last_sysinfo_write;
    bool last_sysinfo_write_extended = false;

    // Read-reply payloads by function code. The frame length stays the table's: a payload
    // of another length is cut or zero-padded to fit.
    std::map<uint8_t, wire::Bytes> reply_payloads = default_reply_payloads();

    // Read-reply payloads on the Ethernet link, cut or zero-padded to the table's length
    // like the serial ones. The other records that both links carry (zero points, ...)
    // are still held twice, once per link, in each link's layout, until they move into
    // records of their own like sysinfo.
    std::map<NetKey, wire::Bytes> net_read_payloads = default_net_read_payloads();

    // The payload of the last accepted write to each index and sub-index, as it came.
    std::map<std::pair<uint16_t, uint16_t>, wire::Bytes> net_writes;

    // The AI channels' live values, calibration points and values, alarm limits and the
    // AO/DI/DO block: one record for both links. A payload that a test puts into
    // reply_payloads or net_read_payloads for one of their reads wins over it.
    CalibRecords calib;

    // The blocks of the configuration pages: one record for both links, like calib.
    PageRecords pages = default_page_records();
    // Lamps, internal calibration and what the device commands did.
    OutputRecords outputs;

    // Writes the device turns down: a serial request with one of these function codes
    // gets no reply, a network write of one of these index / sub-index pairs a negative
    // one; neither changes a record.
    std::set<uint8_t> refused_fcs;
    std::set<std::pair<uint16_t, uint16_t>> refused_writes;

    // The system parameters the device saved (store command) and returns to (restore
    // command); at first those it started with.
    wire::SysInfoReply stored_sysinfo = default_sysinfo();

    // The firmware upgrade under way or last done, with its faults.
    UpgradeRecord upgrade;
    // The lamp-board check switch as the last lamp-board command left it (-1: never
    // sent). The RAM test answers with reply_payloads[0x28] / net_read_payloads 10003/18:
    // bit i set, item i failed.
    int lamp_board_check = -1;
    // The sixteen slave records, read by slave number on both links.
    SlaveTableRecord slave_table = default_slave_table();
    // The Zigbee parameter set (both links) and the result the serial link test answers
    // with: 0 passed, 1 not online, 2 not communicating, other values another error.
    wire::ZigbeeParamBlock zigbee = default_zigbee_set();
    uint8_t zigbee_test_result = 0;
};

// The read key of the device description (DeviceID, PD_Tag, address, ...).
inline constexpr NetKey kDevDescripKey{10010, 2, 0};
inline constexpr uint8_t kFcReadSysInfo = 0x01;
inline constexpr NetKey kSysParamKey{10003, 1, 0};

// The payload of a read that the device builds from a record of the state rather than
// holds as bytes; nothing for the others. These win over reply_payloads and
// net_read_payloads.
std::optional<wire::Bytes> record_payload(const DeviceState& state, uint8_t fc);
std::optional<wire::Bytes> record_payload(const DeviceState& state, const NetKey& key);

// Puts the device's network identity into the records that carry it: DeviceID, PD_Tag,
// address and announcement interval into the device description, address and command
// port into the system-parameter record; the description also takes the device type and
// version word from that record. The announcement is built from the description, so it
// follows what the device would report.
void place_on_network(DeviceState& state, const wire::Announcement& identity, int announce_ms);

// The announcement of a device at identity's address and port, with the DeviceID and
// PD_Tag that its description record holds now.
wire::Announcement announced_identity(const DeviceState& state, const wire::Announcement& where);

}  // namespace mxa::sim

/*
 * Builds the simulated device's starting payloads for both links and keeps the records that both
 * links share in step. default_reply_payloads and default_net_read_payloads give every plain read
 * in the exchange tables a zero payload of the table's length, drop the reads that sysinfo or
 * calib answer, and put in a few readable constants. record_payload builds the system-parameter
 * reply on either link from the one sysinfo record. place_on_network writes a new identity into
 * the description and into both sysinfo copies, and announced_identity reads DeviceID and PD_Tag
 * back out of that description, so the announcement follows what the records now hold.
 */
#include "sim/device_state.h"

#include <algorithm>

#include "sim/serial_exchanges.h"
#include "sim/settings_records.h"
#include "wire/serial_frame.h"

namespace mxa::sim {

namespace {

// Fields of the device description that the simulator fills (payload offsets).
constexpr size_t kDescIp = 64;
// The device-type byte sits between the address (64..67) and the version word; byte 69, between
// them, is not touched here.
constexpr size_t kDescType = 68;
constexpr size_t kDescVersion = 70;
// Announcement interval in whole seconds, written only by place_on_network.
constexpr size_t kDescInterval = 72;

// The exchange must be one that net_exchanges() lists: the result of find_net_exchange is
// dereferenced as it comes.
const NetExchange& row_of(uint8_t service, uint16_t index, uint16_t sub) {
    return *find_net_exchange(net_exchanges(), service, index, sub);
}

wire::Bytes& sized(std::map<NetKey, wire::Bytes>& payloads, const NetKey& key) {
    // operator[] creates an empty payload for a key not yet held; resize then keeps the bytes
    // already there and cuts or zero-pads them to the reply length of that key's read row.
    wire::Bytes& p = payloads[key];
    p.resize(row_of(wire::kNetSvcRead, key.index, key.sub).reply_len, 0);
    return p;
}

// The description repeats what the system-parameter record says about the device.
void describe_from_record(wire::Bytes& desc, const SysInfoRec& rec) {
    // Writes payload bytes 64 to 71, so desc must be at least 72 bytes long, as sized makes it
    // when the table's description reply is that long.
    std::copy(rec.IP.begin(), rec.IP.end(), desc.begin() + kDescIp);
    desc[kDescType] = rec.DeviceType;
    wire::put_u16le(desc, kDescVersion, rec.InnerVersion);
}

}  // namespace

wire::SysInfoReply default_sysinfo() {
    constexpr uint8_t kSensor4to20mA = 2;
    constexpr uint8_t k9600_8N1 = 0x03;  // no parity, 8 data bits, 1 stop bit, baud index 3
    constexpr uint8_t kModbusRtu = 0x01;
    constexpr uint8_t kPacketMsAt9600 = 4;  // what the tool proposes for 9600 baud

    wire::SysInfoReply x;
    SysInfoRec& r = x.rec;
    r.Series = 12;
    r.IP = {192, 168, 1, 100};
    r.ModuleAddr = 1;
    std::fill_n(r.SensorType.begin(), 8, kSensor4to20mA);
    // Both serial ports start at 9600 baud, 8N1, Modbus RTU; RSDataTime below gives each the
    // packet time matching that rate.
    r.ComCfg = {{{k9600_8N1, kModbusRtu}, {k9600_8N1, kModbusRtu}}};
    r.DIPrevent = {10, 0};
    r.DeviceType = 12;        // MXA4500
    r.InnerVersion = 0x2105;  // inside the range the tool accepts for this type
    r.Version = 0x12;
    r.ProdYear = {0xE8, 0x07};  // 2024
    r.ProdTime = {6, 15, 8, 0, 0};
    std::fill_n(r.ChnlEnable.begin(), 8, uint8_t{1});
    r.UdpPort = 40000;
    r.SubErr = 3;
    r.SubcommIntv = 100;
    r.SubWaitTime = 500;
    r.RSDataTime = {kPacketMsAt9600, kPacketMsAt9600};
    r.RunState = 1;
    x.boot_version = 0x21;
    // The reply's port-1 timing extras start equal to the record's own fields, so both views of
    // them agree until a write changes one.
    x.port1_sub_err = r.SubErr;
    x.port1_sub_intv = r.SubcommIntv;
    x.port1_sub_wait = r.SubWaitTime;
    return x;
}

std::map<uint8_t, wire::Bytes> default_reply_payloads() {
    std::map<uint8_t, wire::Bytes> payloads;
    // Only reads whose request carries no payload (exactly kMinFrame bytes) get a default, sized
    // to the reply minus the kMinFrame framing bytes; try_emplace keeps the first row when a
    // function code appears more than once.
    for (const SerialExchange& row : serial_exchanges())
        if (row.request_len == wire::kMinFrame && row.reply_len >= wire::kMinFrame)
            payloads.try_emplace(row.fc, wire::Bytes(row.reply_len - wire::kMinFrame, 0));
    // Without a held payload for these codes, their replies come from record_payload and
    // calib_serial_payload instead of stale zero bytes.
    payloads.erase(kFcReadSysInfo);  // built from DeviceState::sysinfo
    for (uint8_t fc : {0x02, 0x03, 0x08, 0x09, 0x0D, 0x12, 0x32}) payloads.erase(fc);  // DeviceState::calib

    // 00-FC-year-month-day-series, the shape of an address the tool composes itself.
    payloads[0x25] = {0x00, 0xFC, 0x18, 0x06, 0x0F, 0x01};
    // Gateway 192.168.1.1, subnet mask 255.255.255.0.
    payloads[0x4D] = {192, 168, 1, 1, 255, 255, 255, 0};
    // Unnamed until place_on_network: DeviceID of "0"s, PD_Tag of spaces.
    payloads[0x15] = wire::encode_identity_block({}, {});
    // 2024-06-15 12:00:00, a Saturday (weekday code 6).
    payloads[0x13] = {0xE8, 0x07, 6, 15, 12, 0, 0, 6};
    return payloads;
}

std::map<NetKey, wire::Bytes> default_net_read_payloads() {
    std::map<NetKey, wire::Bytes> payloads;
    for (const NetExchange& row : net_exchanges()) {
        // Writes and reads chosen by offset get no entry here; the SM area's two offset reads are
        // added below through sized.
        if (row.service != wire::kNetSvcRead || row.by_offset) continue;
        payloads.try_emplace(read_key(row, 0), wire::Bytes(row.reply_len, 0));
    }
    payloads.erase(kSysParamKey);  // built from DeviceState::sysinfo
    // Same sub-indices as calib_net_read answers, removed so the calibration record is the only
    // source for them.
    for (uint16_t sub : {2, 3, 4, 8, 9, 13, 20}) payloads.erase(NetKey{10003, sub, 0});  // DeviceState::calib

    // 2024-06-15 12:00:00, a Saturday (weekday code 6) in the SM area at payload 116.
    payloads[{10003, 5, 0}] = {0xE8, 0x07, 6, 15, 12, 0, 0};
    wire::Bytes& sm_head = sized(payloads, {wire::kNetObjSmArea, 0, 0});
    // sized has already zero-padded the block to the table's length, so offset 116 exists before
    // the weekday is written there.
    wire::put_i16le(sm_head, 116, 6);
    // Only created at its table length, all zeros; the returned reference is not needed.
    sized(payloads, {wire::kNetObjSmArea, 0, 256});

    // MAC and gateway are copied from the serial defaults so both links show the same values from
    // the start.
    const std::map<uint8_t, wire::Bytes> serial = default_reply_payloads();
    payloads[{10003, 16, 0}] = serial.at(0x25);  // MAC
    payloads[{14000, 5, 0}] = serial.at(0x4D);   // gateway and subnet mask

    // Unnamed and unconfigured until place_on_network: DeviceID of "0"s, PD_Tag of spaces.
    wire::Bytes& desc = sized(payloads, kDevDescripKey);
    std::fill_n(desc.begin(), 32, uint8_t{'0'});
    std::fill_n(desc.begin() + 32, 32, uint8_t{' '});
    // Set before describe_from_record, which fills the bytes around 69 but never 69 itself.
    desc[69] = 2;  // configured
    // The description starts with the address, type and version of the default record, so a fresh
    // state describes the device that default_sysinfo builds.
    describe_from_record(desc, default_sysinfo().rec);
    return payloads;
}

std::optional<wire::Bytes> record_payload(const DeviceState& state, uint8_t fc) {
    // Built anew on every read, so a change to state.sysinfo shows in the very next reply; every
    // other function code is left to the held payloads.
    if (fc == kFcReadSysInfo) return wire::encode_sysinfo_reply(state.sysinfo, wire::Link::Serial);
    return std::nullopt;
}

std::optional<wire::Bytes> record_payload(const DeviceState& state, const NetKey& key) {
    if (key == kSysParamKey) return wire::encode_sysinfo_reply(state.sysinfo, wire::Link::Network);
    return std::nullopt;
}

void place_on_network(DeviceState& state, const wire::Announcement& identity, int announce_ms) {
    wire::Bytes& desc = sized(state.net_read_payloads, kDevDescripKey);
    std::copy(identity.device_id.begin(), identity.device_id.end(), desc.begin());
    std::copy(identity.pd_tag.begin(), identity.pd_tag.end(), desc.begin() + 32);
    // Whole seconds, clamped to the 16-bit field: 2000 ms gives 2, 999 ms gives 0, and a negative
    // interval gives 0.
    wire::put_u16le(desc, kDescInterval, static_cast<uint16_t>(std::clamp(announce_ms / 1000, 0, 0xFFFF)));

    state.sysinfo.rec.IP = identity.ip;
    state.sysinfo.rec.UdpPort = identity.port;
    // The stored copy takes the address too, so a later restore command brings back the loopback
    // address rather than the default one.
    state.stored_sysinfo.rec.IP = identity.ip;
    state.stored_sysinfo.rec.UdpPort = identity.port;
    // Called after DeviceID and PD_Tag have been copied in, so it sees the new identity at the
    // head of the description.
    store_identity(state, wire::ByteView(desc).first(wire::kIdentityBlockLength));
    // Last, so the description's address, type and version word follow the record as updated
    // above.
    describe_from_record(desc, state.sysinfo.rec);
}

wire::Announcement announced_identity(const DeviceState& state, const wire::Announcement& where) {
    wire::Announcement a = where;
    // Cleared first, so a missing or short description leaves zero bytes instead of whatever the
    // caller's announcement held.
    a.device_id.fill(0);
    a.pd_tag.fill(0);
    if (auto it = state.net_read_payloads.find(kDevDescripKey); it != state.net_read_payloads.end()) {
        const wire::Bytes& desc = it->second;
        std::copy_n(desc.begin(), std::min<size_t>(desc.size(), 32), a.device_id.begin());
        // Only the bytes present are copied: a 40-byte description gives the full 32-byte DeviceID
        // and only the first 8 bytes of PD_Tag.
        if (desc.size() > 32) std::copy_n(desc.begin() + 32, std::min<size_t>(desc.size() - 32, 32), a.pd_tag.begin());
    }
    return a;
}

}  // namespace mxa::sim

#include "sim/device_state.h"

#include <algorithm>

#include "sim/serial_exchanges.h"
#include "wire/serial_frame.h"

namespace mxa::sim {

namespace {

constexpr uint8_t kTypeMxa4500 = 12;
constexpr uint16_t kInnerVersion = 0x2105;  // inside the range the tool accepts for this type
constexpr uint8_t kVersion = 0x12;

constexpr NetKey kSysParamKey{10003, 1, 0};

// Fields of the system-parameter reply and of the device description that the
// simulator fills (payload offsets).
constexpr size_t kSysIp = 4;
constexpr size_t kSysUdpPort = 53;
constexpr size_t kDescIp = 64;
constexpr size_t kDescInterval = 72;

const NetExchange& row_of(uint8_t service, uint16_t index, uint16_t sub) {
    return *find_net_exchange(net_exchanges(), service, index, sub);
}

wire::Bytes& sized(std::map<NetKey, wire::Bytes>& payloads, const NetKey& key) {
    wire::Bytes& p = payloads[key];
    p.resize(row_of(wire::kNetSvcRead, key.index, key.sub).reply_len, 0);
    return p;
}

}  // namespace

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

std::map<NetKey, wire::Bytes> default_net_read_payloads() {
    std::map<NetKey, wire::Bytes> payloads;
    for (const NetExchange& row : net_exchanges()) {
        if (row.service != wire::kNetSvcRead || row.by_offset) continue;
        payloads.try_emplace(read_key(row, 0), wire::Bytes(row.reply_len, 0));
    }

    // A running MXA4500 with a firmware the tool accepts, made on the day the clock shows.
    wire::Bytes& sys = sized(payloads, kSysParamKey);
    sys[30] = kTypeMxa4500;
    wire::put_u16le(sys, 35, kInnerVersion);
    sys[38] = kVersion;
    wire::put_u16le(sys, 43, 2024);
    sys[45] = 6;   // month
    sys[46] = 15;  // day
    sys[47] = 8;   // hour; minute and second 0
    sys[52] = 0xFF;  // all eight channels enabled
    sys[66] = 1;     // the program runs

    // 2024-06-15 12:00:00, a Saturday (weekday code 6) in the SM area at payload 116.
    payloads[{10003, 5, 0}] = {0xE8, 0x07, 6, 15, 12, 0, 0};
    wire::Bytes& sm_head = sized(payloads, {wire::kNetObjSmArea, 0, 0});
    wire::put_i16le(sm_head, 116, 6);
    sized(payloads, {wire::kNetObjSmArea, 0, 256});

    // Slave n: number, the constant 1, type code 255 ("not configured").
    for (uint16_t n = 0; n < 16; ++n) {
        wire::Bytes& rec = sized(payloads, {10003, 14, static_cast<uint16_t>(256 + n)});
        rec[0] = static_cast<uint8_t>(n);
        rec[1] = 1;
        wire::put_u16le(rec, 6, 255);
    }

    const std::map<uint8_t, wire::Bytes> serial = default_reply_payloads();
    payloads[{10003, 16, 0}] = serial.at(0x25);  // MAC
    payloads[{14000, 5, 0}] = serial.at(0x4D);   // gateway and subnet mask

    // Unnamed and unconfigured until place_on_network: DeviceID of "0"s, PD_Tag of spaces.
    wire::Bytes& desc = sized(payloads, kDevDescripKey);
    std::fill_n(desc.begin(), 32, uint8_t{'0'});
    std::fill_n(desc.begin() + 32, 32, uint8_t{' '});
    desc[68] = kTypeMxa4500;
    desc[69] = 2;  // configured
    wire::put_u16le(desc, 70, kInnerVersion);
    return payloads;
}

void place_on_network(DeviceState& state, const wire::Announcement& identity, int announce_ms) {
    wire::Bytes& desc = sized(state.net_read_payloads, kDevDescripKey);
    std::copy(identity.device_id.begin(), identity.device_id.end(), desc.begin());
    std::copy(identity.pd_tag.begin(), identity.pd_tag.end(), desc.begin() + 32);
    std::copy(identity.ip.begin(), identity.ip.end(), desc.begin() + kDescIp);
    wire::put_u16le(desc, kDescInterval, static_cast<uint16_t>(std::clamp(announce_ms / 1000, 0, 0xFFFF)));

    wire::Bytes& sys = sized(state.net_read_payloads, kSysParamKey);
    std::copy(identity.ip.begin(), identity.ip.end(), sys.begin() + kSysIp);
    wire::put_u16le(sys, kSysUdpPort, identity.port);
}

wire::Announcement announced_identity(const DeviceState& state, const wire::Announcement& where) {
    wire::Announcement a = where;
    a.device_id.fill(0);
    a.pd_tag.fill(0);
    if (auto it = state.net_read_payloads.find(kDevDescripKey); it != state.net_read_payloads.end()) {
        const wire::Bytes& desc = it->second;
        std::copy_n(desc.begin(), std::min<size_t>(desc.size(), 32), a.device_id.begin());
        if (desc.size() > 32) std::copy_n(desc.begin() + 32, std::min<size_t>(desc.size() - 32, 32), a.pd_tag.begin());
    }
    return a;
}

}  // namespace mxa::sim

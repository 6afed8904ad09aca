/*
 * Reads and writes the system-information payload for both links. Offsets below 83 are shared; the
 * four values after that come from the TailLayout that tail() picks by link. The decoder starts
 * from a copy of the previous record and overwrites only what the payload carries. The encoder
 * writes every field into a zero-filled buffer of the link's full length. Some record arrays are
 * split over several places in the payload, so the byte helpers take a count and a first index.
 */
#include "wire/sysinfo_reply.h"

#include <array>
#include <span>

namespace mxa::wire {

namespace {

// Payload offsets shared by both links (everything below 83).
constexpr size_t kSeries = 0;
constexpr size_t kIp = 4;
constexpr size_t kModuleAddr = 8;
// SensorType is spread over three places: channels 0..6 at 9..15, channel 7 at 37, and channels
// 8..10 at 67..69.
constexpr size_t kSensor0 = 9;  // channels 0..6
constexpr size_t kComCfg = 16;  // line, protocol of port 0, then of port 1
constexpr size_t kSysReserved = 20;
constexpr size_t kDIPrevent = 21;
constexpr size_t kTempComp = 23;
constexpr size_t kColdFlags = 25;
constexpr size_t kScanCtrl = 26;
constexpr size_t kScanInterval = 28;
constexpr size_t kDeviceType = 30;
// AQPrjVal is split the same way: outputs 0..1 at 31..34 and outputs 2..7 at 70..81.
constexpr size_t kAQPrjVal0 = 31;  // outputs 0..1
constexpr size_t kInnerVersion = 35;
constexpr size_t kSensor7 = 37;
constexpr size_t kVersion = 38;
// Bytes 39..42 are neither read nor written.
constexpr size_t kProdYear = 43;
constexpr size_t kProdTime = 45;
constexpr size_t kMasterSlave = 50;
constexpr size_t kEnableMask = 52;  // channels 0..7
constexpr size_t kUdpPort = 53;
constexpr size_t kCpuType = 55;
constexpr size_t kSubErr = 57;
constexpr size_t kSubcommIntv = 58;
constexpr size_t kSubWaitTime = 60;
constexpr size_t kRSDataTime = 62;
constexpr size_t kNoProgram = 64;
constexpr size_t kBootVersion = 65;
constexpr size_t kRunState = 66;
constexpr size_t kSensor8 = 67;     // channels 8..10
constexpr size_t kAQPrjVal2 = 70;   // outputs 2..7
constexpr size_t kEnableMask8 = 82;  // channels 8..10

// From 83 on the links differ.
struct TailLayout {
    size_t port1_sub_err;
    size_t port1_sub_intv;
    size_t port1_sub_wait;
    size_t flash_mask;
};
// The serial tail ends with the flash mask at 90..91 and the network tail at 100..101. This gives
// the needed payload lengths of 92 and 102.
constexpr TailLayout kSerialTail{85, 86, 88, 90};
constexpr TailLayout kNetworkTail{87, 88, 90, 100};

constexpr const TailLayout& tail(Link link) { return link == Link::Serial ? kSerialTail : kNetworkTail; }

template <size_t N>
void get_bytes(ByteView p, size_t off, std::array<uint8_t, N>& out, size_t count = N, size_t first = 0) {
    need(p, off, count);
    for (size_t i = 0; i < count; ++i) out[first + i] = p[off + i];
}

template <size_t N>
void put_bytes(std::span<uint8_t> p, size_t off, const std::array<uint8_t, N>& in, size_t count = N, size_t first = 0) {
    need(p, off, count);
    for (size_t i = 0; i < count; ++i) p[off + i] = in[first + i];
}

void unpack_mask(uint8_t mask, std::array<uint8_t, 11>& flags, size_t first, size_t count) {
    for (size_t i = 0; i < count; ++i) flags[first + i] = static_cast<uint8_t>((mask >> i) & 1);
}

uint8_t pack_mask(const std::array<uint8_t, 11>& flags, size_t first, size_t count) {
    uint8_t mask = 0;
    for (size_t i = 0; i < count; ++i)
        if (flags[first + i] == 1) mask = static_cast<uint8_t>(mask | (1u << i));
    return mask;
}

}  // namespace

SysInfoReply decode_sysinfo_reply(ByteView p, Link link, const SysInfoRec& previous) {
    // All or nothing: the reader works on a copy and takes it only when the whole reply
    // was there.
    need(p, 0, sysinfo_needed(link));

    SysInfoReply out;
    // Copying previous first keeps HardAddr, which has no place in the payload, and on the network
    // also the Version byte.
    out.rec = previous;
    SysInfoRec& r = out.rec;
    r.Series = get_i32le(p, kSeries);
    get_bytes(p, kIp, r.IP);
    r.ModuleAddr = get_u8(p, kModuleAddr);
    get_bytes(p, kSensor0, r.SensorType, 7, 0);
    // Each ComCfg entry is two bytes, line then protocol, so port 1 starts at 18.
    for (size_t port = 0; port < 2; ++port) get_bytes(p, kComCfg + 2 * port, r.ComCfg[port]);
    r.SysReserved = get_u8(p, kSysReserved);
    get_bytes(p, kDIPrevent, r.DIPrevent);
    r.TempComp = get_i16le(p, kTempComp);
    r.ColdFlags = get_u8(p, kColdFlags);
    r.ScanCtrl = get_u16le(p, kScanCtrl);
    r.ScanInterval = get_u16le(p, kScanInterval);
    r.DeviceType = get_u8(p, kDeviceType);
    for (size_t i = 0; i < 2; ++i) r.AQPrjVal[i] = get_i16le(p, kAQPrjVal0 + 2 * i);
    r.InnerVersion = get_u16le(p, kInnerVersion);
    r.SensorType[7] = get_u8(p, kSensor7);
    // The network reader leaves the version byte to the last serial read.
    if (link == Link::Serial) r.Version = get_u8(p, kVersion);
    get_bytes(p, kProdYear, r.ProdYear);
    get_bytes(p, kProdTime, r.ProdTime);
    get_bytes(p, kMasterSlave, r.MasterSlave);
    unpack_mask(get_u8(p, kEnableMask), r.ChnlEnable, 0, 8);
    r.UdpPort = get_u16le(p, kUdpPort);
    r.CpuType = get_u16le(p, kCpuType);
    r.SubErr = get_u8(p, kSubErr);
    r.SubcommIntv = get_u16le(p, kSubcommIntv);
    r.SubWaitTime = get_u16le(p, kSubWaitTime);
    get_bytes(p, kRSDataTime, r.RSDataTime);
    // no_program and boot_version go to the reply rather than the record, so nothing from previous
    // survives in them.
    out.no_program = get_u8(p, kNoProgram);
    out.boot_version = get_u8(p, kBootVersion);
    r.RunState = get_u8(p, kRunState);
    get_bytes(p, kSensor8, r.SensorType, 3, 8);
    for (size_t i = 2; i < 8; ++i) r.AQPrjVal[i] = get_i16le(p, kAQPrjVal2 + 2 * (i - 2));
    unpack_mask(get_u8(p, kEnableMask8), r.ChnlEnable, 8, 3);

    // The four tail values also stay outside the record.
    const TailLayout& t = tail(link);
    out.port1_sub_err = get_u8(p, t.port1_sub_err);
    out.port1_sub_intv = get_u16le(p, t.port1_sub_intv);
    out.port1_sub_wait = get_u16le(p, t.port1_sub_wait);
    out.flash_error_mask = get_u16le(p, t.flash_mask);
    return out;
}

Bytes encode_sysinfo_reply(const SysInfoReply& in, Link link) {
    // Zero-filled, so every byte no field covers goes out as 0: bytes 39..42, then 83..84 and
    // 92..103 on serial, or 83..86 and 92..99 on the network.
    Bytes out(sysinfo_length(link), 0);
    const std::span<uint8_t> p(out);
    // HardAddr has no offset here, so it is never encoded.
    const SysInfoRec& r = in.rec;
    put_i32le(p, kSeries, r.Series);
    put_bytes(p, kIp, r.IP);
    put_u8(p, kModuleAddr, r.ModuleAddr);
    put_bytes(p, kSensor0, r.SensorType, 7, 0);
    for (size_t port = 0; port < 2; ++port) put_bytes(p, kComCfg + 2 * port, r.ComCfg[port]);
    put_u8(p, kSysReserved, r.SysReserved);
    put_bytes(p, kDIPrevent, r.DIPrevent);
    put_i16le(p, kTempComp, r.TempComp);
    put_u8(p, kColdFlags, r.ColdFlags);
    put_u16le(p, kScanCtrl, r.ScanCtrl);
    put_u16le(p, kScanInterval, r.ScanInterval);
    put_u8(p, kDeviceType, r.DeviceType);
    for (size_t i = 0; i < 2; ++i) put_i16le(p, kAQPrjVal0 + 2 * i, r.AQPrjVal[i]);
    put_u16le(p, kInnerVersion, r.InnerVersion);
    put_u8(p, kSensor7, r.SensorType[7]);
    put_u8(p, kVersion, r.Version);
    put_bytes(p, kProdYear, r.ProdYear);
    put_bytes(p, kProdTime, r.ProdTime);
    put_bytes(p, kMasterSlave, r.MasterSlave);
    put_u8(p, kEnableMask, pack_mask(r.ChnlEnable, 0, 8));
    put_u16le(p, kUdpPort, r.UdpPort);
    put_u16le(p, kCpuType, r.CpuType);
    put_u8(p, kSubErr, r.SubErr);
    put_u16le(p, kSubcommIntv, r.SubcommIntv);
    put_u16le(p, kSubWaitTime, r.SubWaitTime);
    put_bytes(p, kRSDataTime, r.RSDataTime);
    put_u8(p, kNoProgram, in.no_program);
    put_u8(p, kBootVersion, in.boot_version);
    put_u8(p, kRunState, r.RunState);
    put_bytes(p, kSensor8, r.SensorType, 3, 8);
    for (size_t i = 2; i < 8; ++i) put_i16le(p, kAQPrjVal2 + 2 * (i - 2), r.AQPrjVal[i]);
    put_u8(p, kEnableMask8, pack_mask(r.ChnlEnable, 8, 3));

    const TailLayout& t = tail(link);
    put_u8(p, t.port1_sub_err, in.port1_sub_err);
    put_u16le(p, t.port1_sub_intv, in.port1_sub_intv);
    put_u16le(p, t.port1_sub_wait, in.port1_sub_wait);
    put_u16le(p, t.flash_mask, in.flash_error_mask);
    return out;
}

}  // namespace mxa::wire

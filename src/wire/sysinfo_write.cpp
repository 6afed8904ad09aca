/*
 * Encodes and decodes the system-parameter write block, whose offsets differ from the reply's. The
 * short form stops after offset 51. The extended form adds MAC, sensor types, AQ values and
 * further extras from 52 on. extended_sysinfo_form picks the form from a firmware version word.
 * Values the record lacks travel in SysInfoWriteExtras, and the decoder mirrors the encoder,
 * starting from a previous record.
 */
#include "wire/sysinfo_write.h"

#include <algorithm>

#include "wire/error.h"

namespace mxa::wire {

namespace {

uint8_t enable_mask(const SysInfoRec& r, size_t first, size_t count) {
    uint8_t mask = 0;
    for (size_t i = 0; i < count; ++i)
        if (r.ChnlEnable[first + i] == 1) mask = static_cast<uint8_t>(mask | (1u << i));
    return mask;
}

void unpack_mask(SysInfoRec& r, uint8_t mask, size_t first, size_t count) {
    for (size_t i = 0; i < count; ++i) r.ChnlEnable[first + i] = (mask >> i) & 1;
}

template <size_t N>
void put_bytes(Bytes& b, size_t off, const std::array<uint8_t, N>& a) {
    // need checks that the whole array fits before copying, so an offset too close to the end
    // throws instead of writing past b.
    need(ByteView(b), off, N);
    std::copy(a.begin(), a.end(), b.begin() + static_cast<std::ptrdiff_t>(off));
}

template <size_t N>
void get_bytes(ByteView b, size_t off, std::array<uint8_t, N>& a) {
    need(b, off, N);
    std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(off), N, a.begin());
}

}  // namespace

// True above 0x2553 and from 0x1107 to 0x1FFF. 0x1107 and 0x2554 give the extended form; 0x1106
// and 0x2000..0x2553 give the short one.
bool extended_sysinfo_form(uint16_t v) { return v > 0x2553 || (v > 0x1106 && v < 0x2000); }

Bytes encode_sysinfo_block(const SysInfoRec& r, const SysInfoWriteExtras& x, bool extended) {
    // Zero-filled, so unset bytes go out as 0. DeviceType, InnerVersion, Version, RunState and
    // HardAddr have no offset in either form.
    Bytes b(extended ? kSysInfoFixBlockLength : kSysInfoBlockLength, 0);
    put_i32le(b, 0, r.Series);
    put_bytes(b, 4, r.IP);
    put_u8(b, 8, r.ModuleAddr);
    put_bytes(b, 9, r.ComCfg[0]);
    put_bytes(b, 11, r.ComCfg[1]);
    put_u8(b, 13, r.SysReserved);
    put_bytes(b, 14, r.DIPrevent);
    put_i16le(b, 16, r.TempComp);
    put_u8(b, 18, r.ColdFlags);
    put_bytes(b, 19, r.ProdYear);
    put_bytes(b, 21, r.ProdTime);
    put_bytes(b, 26, r.MasterSlave);
    put_u8(b, 28, enable_mask(r, 0, 8));
    put_u16le(b, 29, r.UdpPort);
    put_u16le(b, 31, r.CpuType);
    put_u8(b, 33, r.SubErr);
    put_u16le(b, 34, r.SubcommIntv);
    put_u16le(b, 36, r.SubWaitTime);
    put_u16le(b, 38, r.ScanCtrl);
    put_u16le(b, 40, r.ScanInterval);
    put_bytes(b, 42, r.RSDataTime);
    put_u8(b, 44, enable_mask(r, 8, 3));
    // The 0x55, 0xAA pair at 45..46, and again at 52..53 in the extended form, is constant; the
    // decoder does not check it.
    put_u8(b, 45, 0x55);
    put_u8(b, 46, 0xAA);
    put_u8(b, 47, x.port1_sub_err);
    put_u16le(b, 48, x.port1_sub_intv);
    put_u16le(b, 50, x.port1_sub_wait);
    // The short form writes nothing past the port 1 slave timings at 50..51.
    if (!extended) return b;
    put_u8(b, 52, 0x55);
    put_u8(b, 53, 0xAA);
    put_bytes(b, 54, x.mac);
    put_bytes(b, 60, r.SensorType);
    for (size_t i = 0; i < 8; ++i) put_i16le(b, 71 + 2 * i, x.prj[i]);
    put_bytes(b, 93, x.aq_types);
    for (size_t i = 0; i < 8; ++i) put_i16le(b, 101 + 2 * i, r.AQPrjVal[i]);
    for (size_t i = 0; i < 8; ++i) put_u16le(b, 117 + 2 * i, x.ai_up[i]);
    for (size_t i = 0; i < 8; ++i) put_u16le(b, 133 + 2 * i, x.ai_down[i]);
    put_bytes(b, 149, x.device_id);
    put_bytes(b, 181, x.pd_tag);
    return b;
}

SysInfoBlockContent decode_sysinfo_block(ByteView b, bool extended, const SysInfoRec& previous) {
    // Any length other than the form's exact one is refused before a field is read, including a
    // longer one.
    if (b.size() != (extended ? kSysInfoFixBlockLength : kSysInfoBlockLength))
        throw Error::short_buffer("system-parameter block of " + std::to_string(b.size()) + " bytes");
    // Starting from previous keeps the record fields the block lacks, while the extras start at
    // their defaults.
    SysInfoBlockContent c{previous, {}};
    SysInfoRec& r = c.rec;
    SysInfoWriteExtras& x = c.extras;
    r.Series = get_i32le(b, 0);
    get_bytes(b, 4, r.IP);
    r.ModuleAddr = get_u8(b, 8);
    get_bytes(b, 9, r.ComCfg[0]);
    get_bytes(b, 11, r.ComCfg[1]);
    r.SysReserved = get_u8(b, 13);
    get_bytes(b, 14, r.DIPrevent);
    r.TempComp = get_i16le(b, 16);
    r.ColdFlags = get_u8(b, 18);
    get_bytes(b, 19, r.ProdYear);
    get_bytes(b, 21, r.ProdTime);
    get_bytes(b, 26, r.MasterSlave);
    unpack_mask(r, get_u8(b, 28), 0, 8);
    r.UdpPort = get_u16le(b, 29);
    r.CpuType = get_u16le(b, 31);
    r.SubErr = get_u8(b, 33);
    r.SubcommIntv = get_u16le(b, 34);
    r.SubWaitTime = get_u16le(b, 36);
    r.ScanCtrl = get_u16le(b, 38);
    r.ScanInterval = get_u16le(b, 40);
    get_bytes(b, 42, r.RSDataTime);
    unpack_mask(r, get_u8(b, 44), 8, 3);
    x.port1_sub_err = get_u8(b, 47);
    x.port1_sub_intv = get_u16le(b, 48);
    x.port1_sub_wait = get_u16le(b, 50);
    // In the short form, SensorType and AQPrjVal keep previous's values and the remaining extras
    // stay at their defaults.
    if (!extended) return c;
    get_bytes(b, 54, x.mac);
    get_bytes(b, 60, r.SensorType);
    for (size_t i = 0; i < 8; ++i) x.prj[i] = get_i16le(b, 71 + 2 * i);
    get_bytes(b, 93, x.aq_types);
    for (size_t i = 0; i < 8; ++i) r.AQPrjVal[i] = get_i16le(b, 101 + 2 * i);
    for (size_t i = 0; i < 8; ++i) x.ai_up[i] = get_u16le(b, 117 + 2 * i);
    for (size_t i = 0; i < 8; ++i) x.ai_down[i] = get_u16le(b, 133 + 2 * i);
    get_bytes(b, 149, x.device_id);
    get_bytes(b, 181, x.pd_tag);
    return c;
}

}  // namespace mxa::wire

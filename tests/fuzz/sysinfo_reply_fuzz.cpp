// Arbitrary bytes as a system-information reply payload on both links: a payload the
// reader cannot take whole is refused before anything is decoded; one it takes comes
// back unchanged through the device's encoder.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "fuzz/fuzz_check.h"
#include "wire/bytes.h"
#include "wire/error.h"
#include "wire/sysinfo_reply.h"

namespace {

using mxa::SysInfoRec;
using mxa::wire::Bytes;
using mxa::wire::ByteView;
using mxa::wire::Link;
using mxa::wire::SysInfoReply;

auto fields(const SysInfoReply& x) {
    const SysInfoRec& r = x.rec;
    return std::tie(r.Series, r.IP, r.ModuleAddr, r.HardAddr, r.SensorType, r.ComCfg, r.SysReserved, r.DIPrevent,
                    r.TempComp, r.ColdFlags, r.ScanCtrl, r.ScanInterval, r.DeviceType, r.AQPrjVal, r.InnerVersion,
                    r.Version, r.ProdYear, r.ProdTime, r.MasterSlave, r.ChnlEnable, r.UdpPort, r.CpuType, r.SubErr,
                    r.SubcommIntv, r.SubWaitTime, r.RSDataTime, r.RunState, x.no_program, x.boot_version,
                    x.port1_sub_err, x.port1_sub_intv, x.port1_sub_wait, x.flash_error_mask);
}

// A record the reply must partly keep: the fields it does not carry are seen again.
SysInfoRec previous_record() {
    SysInfoRec r;
    r.HardAddr = 0x5A;
    r.Version = 0x77;
    r.ChnlEnable.fill(2);  // a decoded flag is 0 or 1, so a stale one shows
    return r;
}

void check(ByteView in, Link link) {
    const SysInfoRec previous = previous_record();
    SysInfoReply first;
    try {
        first = mxa::wire::decode_sysinfo_reply(in, link, previous);
    } catch (const mxa::Error&) {
        FUZZ_CHECK(in.size() < mxa::wire::sysinfo_needed(link));
        return;
    }
    FUZZ_CHECK(in.size() >= mxa::wire::sysinfo_needed(link));
    FUZZ_CHECK(first.rec.HardAddr == previous.HardAddr);
    if (link == Link::Network) FUZZ_CHECK(first.rec.Version == previous.Version);
    for (uint8_t flag : first.rec.ChnlEnable) FUZZ_CHECK(flag <= 1);

    const Bytes sent = mxa::wire::encode_sysinfo_reply(first, link);
    FUZZ_CHECK(sent.size() == mxa::wire::sysinfo_length(link));
    const SysInfoReply second = mxa::wire::decode_sysinfo_reply(sent, link, previous);
    FUZZ_CHECK(fields(second) == fields(first));
    FUZZ_CHECK(mxa::wire::encode_sysinfo_reply(second, link) == sent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView in(data, size);
    check(in, Link::Serial);
    check(in, Link::Network);
    return 0;
}

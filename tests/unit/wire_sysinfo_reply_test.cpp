#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "wire/error.h"
#include "wire/net_frame.h"
#include "wire/serial_frame.h"
#include "wire/sysinfo_reply.h"

namespace mxa::wire {
namespace {

// A whole serial reply, one field per line. Every byte that a field takes is 0x81 + its
// payload offset (except the second enable mask, which has only 3 bits), so a field
// read from a neighbour's place shows as a wrong value; bytes no reader takes are 0.
const Bytes kSerialFrame{
    0x55, 0x55, 0x01,
    0x81, 0x82, 0x83, 0x84,                    // d 0  Series
    0x85, 0x86, 0x87, 0x88,                    // d 4  IP
    0x89,                                      // d 8  ModuleAddr
    0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90,  // d 9  SensorType 0..6
    0x91, 0x92, 0x93, 0x94,                    // d 16 ComCfg port 0, port 1
    0x95,                                      // d 20 SysReserved
    0x96, 0x97,                                // d 21 DIPrevent
    0x98, 0x99,                                // d 23 TempComp
    0x9A,                                      // d 25 ColdFlags
    0x9B, 0x9C,                                // d 26 ScanCtrl
    0x9D, 0x9E,                                // d 28 ScanInterval
    0x9F,                                      // d 30 DeviceType
    0xA0, 0xA1, 0xA2, 0xA3,                    // d 31 AQPrjVal 0..1
    0xA4, 0xA5,                                // d 35 InnerVersion
    0xA6,                                      // d 37 SensorType 7
    0xA7,                                      // d 38 Version
    0x00, 0x00, 0x00, 0x00,                    // d 39 not used
    0xAC, 0xAD,                                // d 43 ProdYear
    0xAE, 0xAF, 0xB0, 0xB1, 0xB2,              // d 45 ProdTime
    0xB3, 0xB4,                                // d 50 MasterSlave
    0xB5,                                      // d 52 enable mask 0..7: 1011 0101
    0xB6, 0xB7,                                // d 53 UdpPort
    0xB8, 0xB9,                                // d 55 CpuType
    0xBA,                                      // d 57 SubErr
    0xBB, 0xBC,                                // d 58 SubcommIntv
    0xBD, 0xBE,                                // d 60 SubWaitTime
    0xBF, 0xC0,                                // d 62 RSDataTime
    0xC1,                                      // d 64 no-program flag
    0xC2,                                      // d 65 boot version
    0xC3,                                      // d 66 RunState
    0xC4, 0xC5, 0xC6,                          // d 67 SensorType 8..10
    0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC,        // d 70 AQPrjVal 2..7
    0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2,
    0x05,                                      // d 82 enable mask 8..10: 101
    0x00, 0x00,                                // d 83 not used
    0xD6,                                      // d 85 port 1 slave errors
    0xD7, 0xD8,                                // d 86 port 1 interval
    0xD9, 0xDA,                                // d 88 port 1 wait time
    0xDB, 0xDC,                                // d 90 flash-error mask
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // d 92 not used
    0x4C, 0xD2, 0xAA, 0xAA,
};

// The network twin: the shared layout up to d 82, then the port-1 timings and the flash
// mask at their network places.
Bytes network_payload() {
    Bytes p(kSerialFrame.begin() + 3, kSerialFrame.begin() + 3 + 83);
    const Bytes tail{
        0x00, 0x00, 0x00, 0x00,  // d 83 not used
        0xD6,                    // d 87 port 1 slave errors
        0xD7, 0xD8,              // d 88 port 1 interval
        0xD9, 0xDA,              // d 90 port 1 wait time
        0, 0, 0, 0, 0, 0, 0, 0,  // d 92 not used
        0xDB, 0xDC,              // d 100 flash-error mask
    };
    p.insert(p.end(), tail.begin(), tail.end());
    return p;
}

// What the reader held before: different from every value of the replies above.
SysInfoRec previous_record() {
    SysInfoRec r;
    r.Series = 0x11111111;
    r.IP = {10, 0, 0, 1};
    r.ModuleAddr = 0x11;
    r.HardAddr = 0x5A;
    r.SensorType.fill(0x11);
    r.ComCfg = {{{0x11, 0x11}, {0x11, 0x11}}};
    r.SysReserved = 0x11;
    r.DIPrevent = {0x11, 0x11};
    r.TempComp = 0x1111;
    r.ColdFlags = 0x11;
    r.ScanCtrl = 0x1111;
    r.ScanInterval = 0x1111;
    r.DeviceType = 0x11;
    r.AQPrjVal.fill(0x1111);
    r.InnerVersion = 0x1111;
    r.Version = 0x77;
    r.ProdYear = {0x11, 0x11};
    r.ProdTime = {0x11, 0x11, 0x11, 0x11, 0x11};
    r.MasterSlave = {0x11, 0x11};
    r.ChnlEnable.fill(1);
    r.UdpPort = 0x1111;
    r.CpuType = 0x1111;
    r.SubErr = 0x11;
    r.SubcommIntv = 0x1111;
    r.SubWaitTime = 0x1111;
    r.RSDataTime = {0x11, 0x11};
    r.RunState = 0x11;
    return r;
}

// The worked serial frame decoded over previous_record().
SysInfoReply worked_reply() {
    SysInfoReply x;
    SysInfoRec& r = x.rec;
    r.Series = static_cast<int32_t>(0x84838281);
    r.IP = {0x85, 0x86, 0x87, 0x88};
    r.ModuleAddr = 0x89;
    r.HardAddr = 0x5A;  // not in the reply
    r.SensorType = {0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0xA6, 0xC4, 0xC5, 0xC6};
    r.ComCfg = {{{0x91, 0x92}, {0x93, 0x94}}};
    r.SysReserved = 0x95;
    r.DIPrevent = {0x96, 0x97};
    r.TempComp = static_cast<int16_t>(0x9998);
    r.ColdFlags = 0x9A;
    r.ScanCtrl = 0x9C9B;
    r.ScanInterval = 0x9E9D;
    r.DeviceType = 0x9F;
    r.AQPrjVal = {static_cast<int16_t>(0xA1A0), static_cast<int16_t>(0xA3A2), static_cast<int16_t>(0xC8C7),
                  static_cast<int16_t>(0xCAC9), static_cast<int16_t>(0xCCCB), static_cast<int16_t>(0xCECD),
                  static_cast<int16_t>(0xD0CF), static_cast<int16_t>(0xD2D1)};
    r.InnerVersion = 0xA5A4;
    r.Version = 0xA7;
    r.ProdYear = {0xAC, 0xAD};
    r.ProdTime = {0xAE, 0xAF, 0xB0, 0xB1, 0xB2};
    r.MasterSlave = {0xB3, 0xB4};
    r.ChnlEnable = {1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1};
    r.UdpPort = 0xB7B6;
    r.CpuType = 0xB9B8;
    r.SubErr = 0xBA;
    r.SubcommIntv = 0xBCBB;
    r.SubWaitTime = 0xBEBD;
    r.RSDataTime = {0xBF, 0xC0};
    r.RunState = 0xC3;
    x.no_program = 0xC1;
    x.boot_version = 0xC2;
    x.port1_sub_err = 0xD6;
    x.port1_sub_intv = 0xD8D7;
    x.port1_sub_wait = 0xDAD9;
    x.flash_error_mask = 0xDCDB;
    return x;
}

SysInfoReply network_worked_reply() {
    SysInfoReply x = worked_reply();
    x.rec.Version = previous_record().Version;  // the network reader does not take it
    return x;
}

Bytes serial_payload() {
    const ByteView p = frame_payload(kSerialFrame);
    return Bytes(p.begin(), p.end());
}

// Field by field, so a failure names the field.
void expect_same(const SysInfoReply& got, const SysInfoReply& want) {
#define SAME(f) EXPECT_EQ(got.f, want.f) << #f
    SAME(rec.Series);
    SAME(rec.IP);
    SAME(rec.ModuleAddr);
    SAME(rec.HardAddr);
    SAME(rec.SensorType);
    SAME(rec.ComCfg);
    SAME(rec.SysReserved);
    SAME(rec.DIPrevent);
    SAME(rec.TempComp);
    SAME(rec.ColdFlags);
    SAME(rec.ScanCtrl);
    SAME(rec.ScanInterval);
    SAME(rec.DeviceType);
    SAME(rec.AQPrjVal);
    SAME(rec.InnerVersion);
    SAME(rec.Version);
    SAME(rec.ProdYear);
    SAME(rec.ProdTime);
    SAME(rec.MasterSlave);
    SAME(rec.ChnlEnable);
    SAME(rec.UdpPort);
    SAME(rec.CpuType);
    SAME(rec.SubErr);
    SAME(rec.SubcommIntv);
    SAME(rec.SubWaitTime);
    SAME(rec.RSDataTime);
    SAME(rec.RunState);
    SAME(no_program);
    SAME(boot_version);
    SAME(port1_sub_err);
    SAME(port1_sub_intv);
    SAME(port1_sub_wait);
    SAME(flash_error_mask);
#undef SAME
}

TEST(SysInfoReply, WorkedRepliesOnBothLinks) {
    ASSERT_EQ(kSerialFrame.size(), 111u);
    ASSERT_EQ(check_reply(kSerialFrame), FrameCheck::Ok);
    const Bytes datagram = make_reply(kNetSvcRead, true, 1, network_payload());
    ASSERT_EQ(datagram.size(), 114u);

    struct Case {
        const char* name;
        Link link;
        ByteView payload;
        SysInfoReply expected;
    };
    const Case cases[] = {
        {"serial: frame bytes 3..", Link::Serial, frame_payload(kSerialFrame), worked_reply()},
        {"network: datagram bytes 12..", Link::Network, ByteView(datagram).subspan(kReplyPayloadOffset),
         network_worked_reply()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_same(decode_sysinfo_reply(c.payload, c.link, previous_record()), c.expected);
        // The device's side builds the same bytes, its version byte included.
        EXPECT_EQ(encode_sysinfo_reply(worked_reply(), c.link), Bytes(c.payload.begin(), c.payload.end()));
    }
    EXPECT_EQ(make_frame(0x01, encode_sysinfo_reply(worked_reply(), Link::Serial)), kSerialFrame);
}

TEST(SysInfoReply, EdgeCases) {
    struct Case {
        const char* name;
        Link link;
        std::vector<std::pair<size_t, Bytes>> writes;  // payload offset, bytes
        std::function<void(SysInfoReply&)> expect;     // change to the worked reply
    };
    const Bytes junk4(4, 0xEE);
    const Case cases[] = {
        {"enable mask 0x05", Link::Serial, {{52, {0x05}}},
         [](SysInfoReply& x) {
             const uint8_t flags[8] = {1, 0, 1, 0, 0, 0, 0, 0};
             std::copy(std::begin(flags), std::end(flags), x.rec.ChnlEnable.begin());
         }},
        {"second mask: bits 0..2 only", Link::Network, {{82, {0xFA}}},
         [](SysInfoReply& x) {
             x.rec.ChnlEnable[8] = 0;
             x.rec.ChnlEnable[9] = 1;
             x.rec.ChnlEnable[10] = 0;
         }},
        {"serial port-1 interval FF FF", Link::Serial, {{86, {0xFF, 0xFF}}},
         [](SysInfoReply& x) { x.port1_sub_intv = 65535; }},
        {"network port-1 interval FF FF", Link::Network, {{88, {0xFF, 0xFF}}},
         [](SysInfoReply& x) { x.port1_sub_intv = 65535; }},
        {"boot 0x21", Link::Serial, {{65, {0x21}}}, [](SysInfoReply& x) { x.boot_version = 0x21; }},
        {"boot 0x00", Link::Network, {{65, {0x00}}}, [](SysInfoReply& x) { x.boot_version = 0; }},
        {"no user program", Link::Serial, {{64, {0x01}}}, [](SysInfoReply& x) { x.no_program = 1; }},
        {"network flash mask bit 4", Link::Network, {{100, {0x10, 0x00}}},
         [](SysInfoReply& x) { x.flash_error_mask = 0x0010; }},
        {"temperature compensation -1", Link::Serial, {{23, {0xFF, 0xFF}}}, [](SysInfoReply& x) { x.rec.TempComp = -1; }},
        {"network leaves Version", Link::Network, {{38, {0x12}}}, [](SysInfoReply&) {}},
        {"serial: bytes no reader takes", Link::Serial,
         {{39, junk4}, {83, {0xEE, 0xEE}}, {92, Bytes(12, 0xEE)}}, [](SysInfoReply&) {}},
        {"network: bytes no reader takes", Link::Network, {{39, junk4}, {83, junk4}, {92, Bytes(8, 0xEE)}},
         [](SysInfoReply&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes payload = c.link == Link::Serial ? serial_payload() : network_payload();
        for (const auto& [at, bytes] : c.writes) std::copy(bytes.begin(), bytes.end(), payload.begin() + at);
        SysInfoReply want = c.link == Link::Serial ? worked_reply() : network_worked_reply();
        c.expect(want);
        expect_same(decode_sysinfo_reply(payload, c.link, previous_record()), want);
    }
}

TEST(SysInfoReply, RoundTripOnBothLinks) {
    SysInfoReply zero;
    SysInfoReply high = worked_reply();
    high.rec.ChnlEnable.fill(1);
    high.no_program = 1;
    high.port1_sub_intv = 0xFFFF;
    high.flash_error_mask = 0xFFFF;
    for (Link link : {Link::Serial, Link::Network}) {
        for (const SysInfoReply& sent : {zero, worked_reply(), high}) {
            SCOPED_TRACE(link == Link::Serial ? "serial" : "network");
            const Bytes payload = encode_sysinfo_reply(sent, link);
            EXPECT_EQ(payload.size(), link == Link::Serial ? 104u : 102u);
            SysInfoReply want = sent;
            want.rec.HardAddr = previous_record().HardAddr;
            if (link == Link::Network) want.rec.Version = previous_record().Version;
            expect_same(decode_sysinfo_reply(payload, link, previous_record()), want);
        }
    }
    // Only a flag of 1 enables a channel, as in the write blocks.
    SysInfoReply odd;
    odd.rec.ChnlEnable = {2, 1, 0xFF, 0, 0, 0, 0, 0, 0, 1, 2};
    const Bytes payload = encode_sysinfo_reply(odd, Link::Serial);
    EXPECT_EQ(payload[52], 0x02);
    EXPECT_EQ(payload[82], 0x02);
}

TEST(SysInfoReply, ShortPayloadThrowsBeforeTakingAnything) {
    const SysInfoRec previous = previous_record();
    for (Link link : {Link::Serial, Link::Network}) {
        SCOPED_TRACE(link == Link::Serial ? "serial" : "network");
        const Bytes full = link == Link::Serial ? serial_payload() : network_payload();
        const size_t needed = link == Link::Serial ? 92 : 102;  // frame 95, datagram 114 bytes
        ASSERT_EQ(sysinfo_needed(link), needed);

        // Enough: everything the reader takes is there.
        SysInfoReply want = link == Link::Serial ? worked_reply() : network_worked_reply();
        expect_same(decode_sysinfo_reply(ByteView(full).first(needed), link, previous), want);

        for (size_t n : {needed - 1, size_t{53}, size_t{0}}) {
            SCOPED_TRACE(n);
            SysInfoRec held = previous;
            try {
                held = decode_sysinfo_reply(ByteView(full).first(n), link, previous).rec;
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), 9);
            }
            SysInfoReply kept;
            kept.rec = held;
            SysInfoReply unchanged;
            unchanged.rec = previous;
            expect_same(kept, unchanged);
        }
    }
}

}  // namespace
}  // namespace mxa::wire

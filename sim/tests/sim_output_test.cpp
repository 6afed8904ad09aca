// The simulated device's outputs and device commands: what a write on either link changes
// is what a read on either link returns, and a write the device is told to refuse changes
// nothing.
#include <gtest/gtest.h>

#include "sim/net_replies.h"
#include "sim/serial_replies.h"
#include "wire/net_frame.h"
#include "wire/output_blocks.h"
#include "wire/serial_frame.h"

namespace mxa::sim {
namespace {

using wire::Bytes;

std::optional<Bytes> serial_payload(DeviceState& s, uint8_t fc, const Bytes& payload = {}) {
    const std::optional<Bytes> reply = serial_reply(s, wire::make_frame(fc, payload));
    if (!reply) return std::nullopt;
    const wire::ByteView p = wire::frame_payload(*reply);
    return Bytes(p.begin(), p.end());
}

Bytes net_read(DeviceState& s, uint16_t sub) {
    const std::optional<Bytes> reply = net_reply(s, wire::make_read_request(1, 10003, sub, 0));
    EXPECT_TRUE(reply);
    return reply && reply->size() >= 12 ? Bytes(reply->begin() + 12, reply->end()) : Bytes{};
}

// Whether the device acknowledged the write positively.
bool net_write(DeviceState& s, uint16_t sub, const Bytes& payload) {
    const std::optional<Bytes> reply = net_reply(s, wire::make_write_request(2, 10003, sub, 0, payload));
    return reply && *reply == wire::make_reply(wire::kNetSvcWrite, true, 2, {});
}

TEST(SimOutputs, WritesOnOneLinkShowOnTheOther) {
    DeviceState s;
    const wire::AoCodes ao{0x8000, 0xFFFF, 0, 1, 2, 3, 4, 0x7FFF};
    EXPECT_EQ(serial_payload(s, 0x10, wire::encode_ao_values(ao)), wire::encode_ao_values(ao));
    EXPECT_EQ(wire::decode_aodido(net_read(s, 13)).ao_raw, ao);
    EXPECT_TRUE(net_write(s, 14, {0x08, 0x80}));
    EXPECT_EQ(wire::decode_aodido(*serial_payload(s, 0x0D)).do_mask, 0x8008);

    wire::LampStates lamps{};
    lamps[17] = 1;
    EXPECT_TRUE(net_write(s, 12, wire::encode_lamps(lamps)));
    EXPECT_EQ(serial_payload(s, 0x17), wire::encode_lamps(lamps));
    lamps[0] = 1;
    serial_payload(s, 0x18, wire::encode_lamps(lamps));
    EXPECT_EQ(net_read(s, 10), wire::encode_lamps(lamps));

    const wire::I16Channels values{-1, 2, -3, 4, -5, 6, -7, 32767};
    serial_payload(s, 0x3D, wire::encode_i16_values(values));
    EXPECT_EQ(net_read(s, 21), wire::encode_i16_values(values));
    EXPECT_TRUE(net_write(s, 10, wire::encode_i16_values(values)));  // AQ calibration
    EXPECT_EQ(s.sysinfo.rec.AQPrjVal, values);
    serial_payload(s, 0x3C, {0xFB, 0xFF});
    EXPECT_EQ(s.sysinfo.rec.TempComp, -5);

    // Run/stop and stop-and-clear change the run state the system parameters report.
    serial_payload(s, 0x31, {0x00});
    EXPECT_EQ(s.sysinfo.rec.RunState, 0);
    EXPECT_TRUE(net_write(s, 25, {0x01}));
    EXPECT_EQ(s.sysinfo.rec.RunState, 1);
    EXPECT_TRUE(net_write(s, 22, {}));
    EXPECT_EQ(s.sysinfo.rec.RunState, 0);
    EXPECT_EQ(s.outputs.stop_and_clear_count, 1);

    // The restore of selected areas keeps its mask (nothing for a wrong guard pair); the
    // 7-byte request with the same function code stays the restore of saved parameters.
    EXPECT_EQ(serial_payload(s, 0x38, wire::encode_resume(0x91)), Bytes{});
    EXPECT_EQ(s.outputs.resume_mask, std::optional<uint8_t>(0x91));
    EXPECT_TRUE(net_write(s, 28, {0xAA, 0x55, 0x01}));
    EXPECT_EQ(s.outputs.resume_mask, std::nullopt);
    EXPECT_EQ(s.outputs.resume_count, 2);
    s.sysinfo.rec.ModuleAddr = 77;
    serial_payload(s, 0x38);
    EXPECT_EQ(s.sysinfo.rec.ModuleAddr, s.stored_sysinfo.rec.ModuleAddr);
    EXPECT_EQ(s.outputs.resume_count, 2);

    serial_payload(s, 0x0B, {0x01});
    EXPECT_EQ(s.outputs.self_cal_mode, std::optional<uint8_t>(1));
    serial_payload(s, 0x34);
    EXPECT_EQ(s.outputs.defaults_restored, 1);
}

TEST(SimOutputs, ARefusedWriteIsNotAnsweredPositivelyAndChangesNothing) {
    DeviceState s;
    s.refused_fcs.insert(0x0E);
    s.refused_writes.insert({10003, 14});
    EXPECT_FALSE(serial_payload(s, 0x0E, {0x01, 0x00}));
    EXPECT_FALSE(net_write(s, 14, {0x01, 0x00}));
    EXPECT_EQ(net_reply(s, wire::make_write_request(2, 10003, 14, 0, Bytes{0x01, 0x00})),
              wire::make_reply(wire::kNetSvcWrite, false, 2, {}));
    EXPECT_EQ(s.calib.io.do_mask, 0);
    EXPECT_TRUE(net_write(s, 16, Bytes(16, 0)));  // other writes still go through
}

}  // namespace
}  // namespace mxa::sim

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

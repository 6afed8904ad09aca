/*
 * Keeps the device's Zigbee parameter block in DeviceState and serves it to both the serial and
 * the network link. Reads encode the stored block. Writes decode a payload into it through take.
 * The serial test function answers with the stored test result, not with anything from the block.
 * A write accepts only a payload at least one block long; a shorter one returns false and leaves
 * state.zigbee unchanged.
 */
#include "sim/zigbee_record.h"

namespace mxa::sim {

namespace {

constexpr uint8_t kFcReadZigbee = 0x39;
constexpr uint8_t kFcWriteZigbee = 0x40;
constexpr uint8_t kFcTestZigbee = 0x41;
constexpr NetKey kZigbeeKey{14000, 1, 0};

// Only a payload shorter than the block is refused; a longer one still reaches
// decode_zigbee_block.
bool take(DeviceState& state, wire::ByteView payload) {
    if (payload.size() < wire::kZigbeeBlockLength) return false;
    state.zigbee = wire::decode_zigbee_block(payload);
    return true;
}

}  // namespace

// A coordinator on radio channel 11 with a MAC, a PAN id and timings a person would
// recognise as set.
wire::ZigbeeParamBlock default_zigbee_set() {
    wire::ZigbeeParamBlock z;
    z.ZigbeeDeviceNo = 1;
    // Bit 11 alone (2048) selects channel 11 and no other.
    z.ZigbeeChannelMask = 1u << 11;
    z.ZigbeeMac = {0x00, 0x12, 0x4B, 0x00, 0x00, 0x00, 0x00, 0x01};
    z.ZigbeeExtPanId = {0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD};
    z.ZigbeeEnable = 1;
    z.ZigbeeChainAddr = 1;
    z.ZigbeeReadInterval = 100;
    z.ZigbeeWriteInterval = 100;
    z.ZigbeeMaxWait = 1000;
    z.ZigbeeSelfCheckTime = 60;
    return z;
}

std::optional<wire::Bytes> zigbee_serial_payload(const DeviceState& state, uint8_t fc) {
    if (fc == kFcReadZigbee) return wire::encode_zigbee_block(state.zigbee);
    // A two-byte reply: the stored result, then a zero byte.
    if (fc == kFcTestZigbee) return wire::Bytes{state.zigbee_test_result, 0};
    return std::nullopt;
}

std::optional<wire::Bytes> zigbee_net_payload(const DeviceState& state, const NetKey& key) {
    if (key == kZigbeeKey) return wire::encode_zigbee_block(state.zigbee);
    return std::nullopt;
}

bool zigbee_serial_write(DeviceState& state, uint8_t fc, wire::ByteView payload) {
    // The && short-circuits, so take runs only for fc 0x40 and no other function code touches the
    // state.
    return fc == kFcWriteZigbee && take(state, payload);
}

bool zigbee_net_write(DeviceState& state, uint16_t index, uint16_t sub, wire::ByteView payload) {
    // Only index and sub are compared here, while the read compares the whole key with ==.
    return index == kZigbeeKey.index && sub == kZigbeeKey.sub && take(state, payload);
}

}  // namespace mxa::sim

// One Zigbee set and its 34 bytes, shared by the block, window and end-to-end tests:
// role 0, type 0, device 4464, channel boxes 0 and 15, MAC box 0 "1", EXP box 7 "AB",
// enabled, chain 5, intervals 50, 100, 1000, 60000.
#pragma once

#include "wire/zigbee_block.h"

namespace mxa::test {

inline wire::ZigbeeParamBlock zigbee_sample() {
    wire::ZigbeeParamBlock z;
    z.ZigbeeDeviceNo = 4464;
    z.ZigbeeChannelMask = (1u << 11) | (1u << 26);
    z.ZigbeeMac[0] = 0x01;
    z.ZigbeeExtPanId[7] = 0xAB;
    z.ZigbeeEnable = 1;
    z.ZigbeeChainAddr = 5;
    z.ZigbeeReadInterval = 50;
    z.ZigbeeWriteInterval = 100;
    z.ZigbeeMaxWait = 1000;
    z.ZigbeeSelfCheckTime = 60000;
    return z;
}

inline const wire::Bytes kZigbeeSampleBytes{
    0x00, 0x00,                                      // role, network type
    0x70, 0x11,                                      // device number 4464
    0x00, 0x08, 0x00, 0x04,                          // mask 0x04000800
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // MAC
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAB,  // extended PAN id
    0x01, 0x05,                                      // enable, chain address
    0x32, 0x00, 0x64, 0x00, 0xE8, 0x03, 0x60, 0xEA,  // 50, 100, 1000, 60000
};

}  // namespace mxa::test

// The system-parameter record as the program keeps it in memory.
#pragma once

#include <array>
#include <cstdint>

namespace mxa {

struct SysInfoRec {
    int32_t Series = 0;
    std::array<uint8_t, 4> IP{};  // a.b.c.d, a first
    uint8_t ModuleAddr = 0;
    // Hardware (switch) address: from the AO/DI/DO block, not from this reply.
    uint8_t HardAddr = 0;
    std::array<uint8_t, 11> SensorType{};
    // Line byte and protocol byte of the device's serial ports 0 and 1.
    std::array<std::array<uint8_t, 2>, 2> ComCfg{};
    uint8_t SysReserved = 0;
    std::array<uint8_t, 2> DIPrevent{};  // debounce time, low byte first
    int16_t TempComp = 0;
    uint8_t ColdFlags = 0;  // bits 0x44 together: temperature compensation on
    uint16_t ScanCtrl = 0;
    uint16_t ScanInterval = 0;
    uint8_t DeviceType = 0;
    std::array<int16_t, 8> AQPrjVal{};
    // Firmware version word: selects the write layout of the record and is checked
    // against the supported range when the record is shown.
    uint16_t InnerVersion = 0;
    uint8_t Version = 0;
    std::array<uint8_t, 2> ProdYear{};  // low byte first
    std::array<uint8_t, 5> ProdTime{};  // month, day, hour, minute, second
    std::array<uint8_t, 2> MasterSlave{};
    std::array<uint8_t, 11> ChnlEnable{};
    uint16_t UdpPort = 0;
    uint16_t CpuType = 0;
    uint8_t SubErr = 0;
    uint16_t SubcommIntv = 0;
    uint16_t SubWaitTime = 0;
    std::array<uint8_t, 2> RSDataTime{};
    uint8_t RunState = 0;  // 1: the device program runs

    friend bool operator==(const SysInfoRec&, const SysInfoRec&) = default;
};

}  // namespace mxa

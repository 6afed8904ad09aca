// The module-wide state of the program: the command stack, the frame buffer, the
// request fields and counters, the system-parameter record. One object, owned by the
// application and passed by reference.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "wire/bytes.h"
#include "wire/sysinfo_record.h"

namespace mxa {

inline constexpr int kCmdQueueLast = 10000;  // CmdQueue holds indices 0..10000

struct AppState {
    // Command stack: entry 0 holds the idle poll and is never popped.
    std::array<int16_t, kCmdQueueLast + 1> CmdQueue{};
    int16_t CmdTop = 0;

    // Serial frame state: one buffer for the request being sent and the reply received.
    int16_t SendLength = 0;
    int16_t ReplyLength = 0;
    wire::Bytes ComBuf;
    int16_t FrameLen = 0;
    int32_t CrcValue = 0;

    int16_t UpgradeFlag = 0;

    // The current network request: index, sub-index, offset (or the operation's argument).
    int32_t NetIndex = 0;
    int32_t NetSubIndex = 0;
    int32_t CmdArg = 0;

    // Exchange counters shown in Text4 (replies) and Text3 (silence expiries).
    int32_t RecvEventCount = 0;
    int32_t NetReplyCount = 0;
    int32_t TimeoutCount = 0;

    // The PC port of the serial link: COMn is ComPortIndex n - 1; the device path
    // actually opened is ComPortName.
    int16_t ComPortIndex = 0;
    QString ComPortName;

    QString CmdLine;
    bool VersionCheckPending = false;
    // 0 normal display, 1 zero-point editing, 2 full-scale editing.
    uint8_t ZFMode = 0;
    // The serial idle poll alternates between the linearised values and the DI/DO block.
    bool PollDiDoNext = false;
    // The DeviceID/PD_Tag reply is kept for a write rather than shown.
    bool IdReadForWrite = false;

    // Firmware upgrade.
    std::vector<wire::Bytes> UpgradeBlocks = std::vector<wire::Bytes>(2, wire::Bytes(512, 0));
    int16_t UpgradeBlockCount = 0;
    int16_t UpgradeBlockIndex = 0;

    SysInfoRec SysInfo;
};

}  // namespace mxa

// The module-wide state of the program: the command stack, the frame buffer, the
// request fields and counters, the system-parameter record. One object, owned by the
// application and passed by reference.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "wire/bytes.h"
#include "wire/sysinfo_record.h"
#include "wire/zigbee_block.h"

namespace mxa {

inline constexpr int kCmdQueueLast = 10000;  // CmdQueue holds indices 0..10000

struct AppState {
    // Command stack: entry 0 holds the idle poll and is never popped.
    std::array<int16_t, kCmdQueueLast + 1> CmdQueue{};
    // The argument of each entry (slave number, offset, switch state), stored when the
    // entry is pushed: whatever runs between push and send cannot change it.
    std::array<int32_t, kCmdQueueLast + 1> CmdArgQueue{};
    int16_t CmdTop = 0;
    // Told of the queued entries (1..CmdTop) that a replacement or emptying of the stack
    // discards before they ran: a feature whose window waits on its queued operations lets
    // go of it there, whichever command replaced the stack.
    std::vector<std::function<void(std::span<const int16_t> dropped)>> CmdDropWatchers;

    // Serial frame state: one buffer for the request being sent and the reply received.
    int16_t SendLength = 0;
    int16_t ReplyLength = 0;
    wire::Bytes ComBuf;
    int16_t FrameLen = 0;
    int32_t CrcValue = 0;

    int16_t UpgradeFlag = 0;

    // The current network request: index, sub-index, offset (or the argument of the entry
    // being run, which the executor copies into CmdArg when it runs the entry).
    int32_t NetIndex = 0;
    int32_t NetSubIndex = 0;
    int32_t CmdArg = 0;

    // Network request sequence numbers, one per service, never reset.
    int32_t NetReadSeq = 0;
    int32_t NetWriteSeq = 0;
    // Payload of the next network write; the last datagram received.
    wire::Bytes NetTxData;
    wire::Bytes NetRxBuf;
    // The last request sent on each service, kept with its sequence number: a reply is
    // dispatched by the request it answers, not by whatever request is current.
    struct NetRequestKey {
        uint16_t seq = 0;
        int32_t index = 0;
        int32_t sub = 0;
        int32_t offset = 0;
    };
    NetRequestKey LastReadRequest;
    NetRequestKey LastWriteRequest;
    // The device the command socket talks to (chosen in cmbDevice).
    bool DeviceSelected = false;
    std::array<uint8_t, 4> SelectedIP{};
    uint16_t SelectedPort = 0;
    // Datagrams on the command socket from anyone but the selected device: dropped.
    int32_t ForeignDatagramCount = 0;

    // Devices heard on the announcement port, in the order first heard; while none is
    // listed it holds one empty entry. No list at all before the first Ethernet start.
    struct DeviceRecord {
        std::array<uint8_t, 4> IP{};
        std::array<uint8_t, 32> DeviceID{};
        std::array<uint8_t, 32> PD_Tag{};
        uint16_t UdpPort = 0;
        int32_t LastSeen = 0;  // time of day in whole seconds
    };
    std::optional<std::vector<DeviceRecord>> DeviceList;

    // Raised by every connection start and stop: a serial frame taken out of the port is
    // dispatched only within the connection that received it.
    uint32_t LinkSession = 0;

    // Exchange counters shown in Text4 (replies) and Text3 (silence expiries).
    int32_t RecvEventCount = 0;
    int32_t NetReplyCount = 0;
    int32_t TimeoutCount = 0;

    // The PC port of the serial link: COMn is ComPortIndex n - 1; the device path
    // actually opened is ComPortName.
    int16_t ComPortIndex = 0;
    QString ComPortName;

    QString CmdLine;
    // The employee number a parameter image may carry; nothing reads it.
    QString EmployeeNo;
    // The records the next parameter upload hands to the upload component.
    QString UploadText;
    bool VersionCheckPending = false;
    // Maximum and minimum firmware version word by device type (12, 6) and by v >= 0x2000.
    std::array<std::pair<int32_t, int32_t>, 4> VersionLimits{};
    bool VersionLimitsLoaded = false;
    // A sensor code the list cannot show, per channel (-1: none): sent back by the writes
    // until the user picks another type for that channel.
    std::array<int, 8> UnshownSensorCode{-1, -1, -1, -1, -1, -1, -1, -1};
    // 0 normal display, 1 zero-point editing, 2 full-scale editing.
    uint8_t ZFMode = 0;
    // The channel whose zero or full-scale cell the editor works on, 0..7.
    uint8_t ZFChannel = 0;
    // Phases of the idle polls, one per link: 0 the input values next, 1 the AO/DI/DO
    // block next. They survive a connection stop.
    int32_t PollPhase = 0;
    int16_t NetPollPhase = 0;
    // Live values of the AI channels (elements 0..7 used): raw A/D codes, linearised
    // values, voltages; raw codes of the AQ outputs and the DI and DO states (0 or 1).
    std::array<int32_t, 11> ADMeas{};
    std::array<int16_t, 11> TemMeas{};
    std::array<float, 11> VoltMeas{};
    std::array<uint16_t, 8> AORaw{};
    std::array<uint8_t, 16> DIState{};
    std::array<uint8_t, 16> DOState{};
    // Zero and full-scale points of the AI channels (elements 0..7 used): as last read or
    // last taken from the grid's cells.
    std::array<int32_t, 11> ZeroData{};
    std::array<int32_t, 11> FullData{};
    // A request builder shows a message box: its nested event loop keeps Timer1 firing,
    // and those ticks run nothing until the box is closed.
    bool BuilderBoxOpen = false;
    // The DeviceID/PD_Tag reply is kept for a write rather than shown.
    bool IdReadForWrite = false;
    // The device description last shown, and the one that the pre-read of an identity
    // write brought: with the sequence number of the read it answered and the device it
    // came from, so the write goes out only over the record read for it.
    wire::Bytes DevDescripBuf;
    struct IdPreRead {
        wire::Bytes record;
        uint16_t seq = 0;
        std::array<uint8_t, 4> ip{};
        uint16_t port = 0;
    };
    std::optional<IdPreRead> IdWriteRecord;
    // AO output types built by the write command; AO channels used as digital outputs
    // (no control sets them: the mask goes out as 0).
    std::array<uint8_t, 8> AQChnlType{};
    std::array<uint8_t, 8> AQToDQSel{};

    // Outputs and device commands: the AO set values in engineering units as taken from
    // the set boxes, the 18 lamp states as last read or set, the cold-junction value last
    // computed, the self-calibration mode (0 gain, 1 offset) and the area mask of the last
    // confirmed restore.
    std::array<double, 8> AOSetValue{};
    std::array<uint8_t, 18> LightStateData{};
    int16_t ColdJunctionCal = 0;
    uint8_t SelfCalMode = 0;
    uint8_t ResumeMask = 0;
    // Requests handed to either link: the executor tells by it whether a builder sent one.
    uint32_t RequestsSent = 0;

    // Firmware upgrade.
    std::vector<wire::Bytes> UpgradeBlocks = std::vector<wire::Bytes>(2, wire::Bytes(512, 0));
    int16_t UpgradeBlockCount = 0;
    int16_t UpgradeBlockIndex = 0;
    // From the press of "升级" to the upgrade's end: nothing may push onto or replace the
    // stack between its blocks. Only the upgrade's end, a connection start or stop and a
    // device selection let go of it.
    bool UpgradeHoldsStack = false;

    SysInfoRec SysInfo;

    // The Zigbee parameter set: replaced by every read reply, changed by a write only
    // once all its checks have passed; a connection stop keeps it.
    wire::ZigbeeParamBlock Zigbee;
};

}  // namespace mxa

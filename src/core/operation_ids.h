// Operation ids as they stand on the command stack. Each operation has one name on both
// links; the number differs by link.
#pragma once

#include <cstdint>

namespace mxa {

// Serial link.
namespace sop {
// The value meant for the serial link. push_for_link pushes its serial id only while the first
// link option is checked, so equal numbers in sop and nop can name unrelated operations.
inline constexpr int16_t OpReadSysInfo = 1;
inline constexpr int16_t OpReadZero = 2;
inline constexpr int16_t OpReadFull = 3;
inline constexpr int16_t OpWriteSysInfo = 4;
inline constexpr int16_t OpWriteSensorType = 5;
inline constexpr int16_t OpWriteZero = 6;
inline constexpr int16_t OpWriteFull = 7;
// Polling is 8 here and 100 on Ethernet.
inline constexpr int16_t OpPoll = 8;
// Project calibration reads with 9 and writes with 12 here, but reads with 8 and writes with 9 on
// Ethernet, so 9 means a read on one link and a write on the other.
inline constexpr int16_t OpReadPrjval = 9;
inline constexpr int16_t OpWriteAqPrjval = 10;
inline constexpr int16_t OpSelfGain = 11;
inline constexpr int16_t OpWritePrjval = 12;
inline constexpr int16_t OpReadDiDo = 13;
inline constexpr int16_t OpWriteDo = 14;
// The PD tag pair is 15 and 17 here against 101 and 102 on Ethernet; 15 has no Ethernet row at
// all.
inline constexpr int16_t OpReadPdtag = 15;
inline constexpr int16_t OpWriteAo = 16;
inline constexpr int16_t OpWritePdtag = 17;
// The clock pair is 18 and 19 here, 12 and 17 on Ethernet.
inline constexpr int16_t OpReadClock = 18;
inline constexpr int16_t OpWriteClock = 19;
inline constexpr int16_t OpReadLamps = 23;
inline constexpr int16_t OpWriteLamps = 24;
// 32 reads slave info here, while nop 32 is OpStopAndClear.
inline constexpr int16_t OpReadSlaveInfo = 32;
inline constexpr int16_t OpWriteSlaveInfo = 33;
// MAC write comes before read here (36, 37); Ethernet has the reverse order (25 read, 26 write).
inline constexpr int16_t OpWriteMac = 36;
inline constexpr int16_t OpReadMac = 37;
inline constexpr int16_t OpWriteAqType = 38;
inline constexpr int16_t OpReadAqType = 39;
inline constexpr int16_t OpTestRam = 40;
inline constexpr int16_t OpWriteAqToDq = 41;
inline constexpr int16_t OpReadAqToDq = 42;
inline constexpr int16_t OpStopAndClear = 43;
inline constexpr int16_t OpLampBoardCheck = 44;
inline constexpr int16_t OpUpgradeStart = 45;
inline constexpr int16_t OpUpgradeSize = 46;
inline constexpr int16_t OpUpgradeBlock = 47;
// From 49 to 51, and from 66 to 78 except 72, the numbers are the same on both links.
inline constexpr int16_t OpRunStop = 49;
inline constexpr int16_t OpReadAiAlarm = 50;
inline constexpr int16_t OpWriteAiAlarm = 51;
// 55, 56, 60, 65, 72 and 80 have no Ethernet counterpart among the nop ids.
inline constexpr int16_t OpStoreSysParam = 55;
inline constexpr int16_t OpResumeSysParam = 56;
inline constexpr int16_t OpReadZigbee = 57;
inline constexpr int16_t OpWriteColdJunction = 60;
inline constexpr int16_t OpWriteInnerCal = 61;
inline constexpr int16_t OpReadInnerCal = 62;
inline constexpr int16_t OpWriteZigbee = 64;
// 65 here tests Zigbee, but nop 65 resumes selected parameters; likewise 64 writes Zigbee here and
// writes the weekday on Ethernet.
inline constexpr int16_t OpTestZigbee = 65;
inline constexpr int16_t OpReadCtrl = 66;
inline constexpr int16_t OpWriteCtrl = 67;
inline constexpr int16_t OpReadSm = 68;
inline constexpr int16_t OpWriteSm = 69;
inline constexpr int16_t OpReadResend = 70;
inline constexpr int16_t OpWriteResend = 71;
inline constexpr int16_t OpConvertDeviceType = 72;
inline constexpr int16_t OpReadRongyu = 73;
inline constexpr int16_t OpWriteRongyu = 74;
inline constexpr int16_t OpReadNetGate = 75;
inline constexpr int16_t OpWriteNetGate = 76;
inline constexpr int16_t OpReadResendSlave = 77;
inline constexpr int16_t OpWriteResendSlave = 78;
inline constexpr int16_t OpSetDefault = 80;
// Resuming selected parameters is 81 here and 65 on Ethernet.
inline constexpr int16_t OpResumeSelected = 81;
// Pushed by the start sequence although the serial table has no such operation.
inline constexpr int16_t NotOnSerialLink = 35;
}  // namespace sop

// Ethernet link.
namespace nop {
// Each nop value equals the id of one row in kRows, with the same name, so find_net_op finds a row
// for each of them. 0 has no serial counterpart.
inline constexpr int16_t OpReadUserBlock = 0;
inline constexpr int16_t OpReadSysInfo = 1;
inline constexpr int16_t OpReadZero = 2;
inline constexpr int16_t OpReadFull = 3;
inline constexpr int16_t OpWriteSysInfo = 4;
inline constexpr int16_t OpWriteSensorType = 5;
inline constexpr int16_t OpWriteZero = 6;
inline constexpr int16_t OpWriteFull = 7;
inline constexpr int16_t OpReadPrjval = 8;
inline constexpr int16_t OpWritePrjval = 9;
inline constexpr int16_t OpWriteAqPrjval = 10;
inline constexpr int16_t OpSelfGain = 11;
inline constexpr int16_t OpReadClock = 12;
inline constexpr int16_t OpReadDiDo = 13;
inline constexpr int16_t OpWriteDo = 14;
// 15 and 18 are skipped on this link; find_net_op returns nullptr for them.
inline constexpr int16_t OpWriteAo = 16;
inline constexpr int16_t OpWriteClock = 17;
inline constexpr int16_t OpReadSlaveInfo = 19;
inline constexpr int16_t OpWriteSlaveInfo = 20;
inline constexpr int16_t OpReadLamps = 23;
inline constexpr int16_t OpWriteLamps = 24;
inline constexpr int16_t OpReadMac = 25;
inline constexpr int16_t OpWriteMac = 26;
inline constexpr int16_t OpTestRam = 27;
inline constexpr int16_t OpReadAqType = 28;
inline constexpr int16_t OpWriteAqType = 29;
inline constexpr int16_t OpReadAqToDq = 30;
inline constexpr int16_t OpWriteAqToDq = 31;
inline constexpr int16_t OpStopAndClear = 32;
inline constexpr int16_t OpLampBoardCheck = 33;
inline constexpr int16_t OpUpgradeStart = 34;
inline constexpr int16_t OpUpgradeSize = 35;
inline constexpr int16_t OpUpgradeBlock = 36;
inline constexpr int16_t OpRunStop = 49;
inline constexpr int16_t OpReadAiAlarm = 50;
inline constexpr int16_t OpWriteAiAlarm = 51;
// The weekday pair exists only on the Ethernet link.
inline constexpr int16_t OpReadWeekday = 63;
inline constexpr int16_t OpWriteWeekday = 64;
inline constexpr int16_t OpResumeSelected = 65;
inline constexpr int16_t OpReadCtrl = 66;
inline constexpr int16_t OpWriteCtrl = 67;
inline constexpr int16_t OpReadSm = 68;
inline constexpr int16_t OpWriteSm = 69;
inline constexpr int16_t OpReadResend = 70;
inline constexpr int16_t OpWriteResend = 71;
inline constexpr int16_t OpReadRongyu = 73;
inline constexpr int16_t OpWriteRongyu = 74;
inline constexpr int16_t OpReadNetGate = 75;
inline constexpr int16_t OpWriteNetGate = 76;
inline constexpr int16_t OpReadResendSlave = 77;
inline constexpr int16_t OpWriteResendSlave = 78;
// Polling and the PD tag pair sit apart from the rest at 100 to 102.
inline constexpr int16_t OpPoll = 100;
inline constexpr int16_t OpReadPdtag = 101;
inline constexpr int16_t OpWritePdtag = 102;
inline constexpr int16_t OpReadZigbee = 176;
inline constexpr int16_t OpWriteZigbee = 177;
inline constexpr int16_t OpWriteInnerCal = 180;
inline constexpr int16_t OpReadInnerCal = 181;
}  // namespace nop

}  // namespace mxa

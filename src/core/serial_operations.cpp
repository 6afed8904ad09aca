/*
 * Holds the fixed table of every operation id the serial link can run, and gives the executor a
 * lookup of one row by id. Each row carries the function code, request and reply lengths, progress
 * text, Timer2 wait, text order, build kind and builder name. A 7-byte request is the bare frame
 * that SendCommand builds: two markers, the function code, two CRC bytes and two end markers.
 * Example: id 8 sends function code 0x09 as 7 bytes, waits for a 29-byte reply, arms Timer2 for
 * 1500 ms and writes its text before the builder runs. Row 47's 519 bytes are one 512-byte upgrade
 * block plus those 7 frame bytes.
 */
#include "core/serial_operations.h"

#include <algorithm>
#include <iterator>

namespace mxa {

namespace {

using B = SerialOpRow::Build;
// The text_first values: First writes the progress text to Text2 before the builder runs. It is
// used by the poll, the reads and writes of calibration and DI/DO data, the run/stop switch, and
// most rows from id 49 on.
constexpr bool First = true;
// After runs the builder first and writes the text afterwards. Rows with no text (ids 1-3 and 44)
// carry After as well, though they have nothing to write.
constexpr bool After = false;

// Ids missing here are not operations of this link ("无此功能号").
constexpr SerialOpRow kRows[] = {
    // id  operation              fc    req  rep  text                                   wait  order  build   builder
    {1, "OpReadSysInfo", 0x01, 7, 111, nullptr, 0, After, B::Plain, "GetSysInfo"},
    {2, "OpReadZero", 0x02, 7, 51, nullptr, 0, After, B::Plain, "GetZero"},
    {3, "OpReadFull", 0x03, 7, 51, nullptr, 0, After, B::Plain, "GetFull"},
    {4, "OpWriteSysInfo", 0x04, 220, 220, "置系统信息", 5000, First, B::Feature, "SetSysInfoFix/SetSysInfo"},
    {5, "OpWriteSensorType", 0x05, 18, 18, "正在写入传感器类型，请等待", 5000, After, B::Feature, "SetSensorType"},
    {6, "OpWriteZero", 0x06, 51, 51, "正在写入零点数据，请等待", 5000, After, B::Feature, "SetZero"},
    {7, "OpWriteFull", 0x07, 51, 51, "正在写入满度数据，请等待", 5000, After, B::Feature, "SetFull"},
    {8, "OpPoll", 0x09, 7, 29, "读AD转换码", 1500, First, B::Feature, "ReadData"},
    {9, "OpReadPrjval", 0x12, 7, 29, "读工程校准值", 0, First, B::Plain, "GetPrjval"},
    {10, "OpWriteAqPrjval", 0x0A, 23, 23, "正在写入AQ工程校准值", 2000, After, B::Feature, "SetAQPrjval"},
    {11, "OpSelfGain", 0x0B, 8, 14, "正在写入自增益校准值，请等待", 20000, After, B::Feature, "ExecuteSelfGain"},
    {12, "OpWritePrjval", 0x11, 29, 29, "写工程校准值", 1000, First, B::Feature, "SetPrjval"},
    {13, "OpReadDiDo", 0x0D, 7, 31, "读DIDO", 0, First, B::Plain, "ReadDIDO"},
    {14, "OpWriteDo", 0x0E, 9, 9, "正在写入DO数据，请等待", 5000, After, B::Feature, "WriteDo"},
    {15, "OpReadPdtag", 0x15, 7, 71, "读DeviceID、PDTag", 0, After, B::Plain, "GetPdtag"},
    {16, "OpWriteAo", 0x10, 23, 23, "正在写入AO数据，请等待", 5000, After, B::Feature, "WriteAO"},
    {17, "OpWritePdtag", 0x16, 71, 71, "正在写DeviceID、PDTag", 2000, After, B::Feature, "SetPdtag"},
    {18, "OpReadClock", 0x13, 7, 15, "正在读实时时钟", 2000, After, B::Plain, "ReadClock_S"},
    {19, "OpWriteClock", 0x14, 15, 15, "正在写实时时钟", 2000, After, B::Feature, "WriteClock_S"},
    {23, "OpReadLamps", 0x17, 7, 25, "正在读取小灯状态", 2000, After, B::Plain, "ReadLightState_S"},
    {24, "OpWriteLamps", 0x18, 25, 25, "正在写入小灯状态", 2000, After, B::Feature, "WriteLightState_S"},
    {32, "OpReadSlaveInfo", 0x20, 9, 19, "正在读从设备信息", 2000, After, B::Feature, "ReadSlaveInfo_S"},
    {33, "OpWriteSlaveInfo", 0x21, 19, 19, "正在写从设备信息", 1000, After, B::Feature, "WriteSlaveInfo_S"},
    {36, "OpWriteMac", 0x24, 13, 13, "正在写设备MAC地址", 1000, After, B::Feature, "WriteMAC"},
    {37, "OpReadMac", 0x25, 7, 13, "正在读设备MAC地址", 1000, After, B::Plain, "ReadMAC_S"},
    {38, "OpWriteAqType", 0x26, 15, 15, "正在写AQ通道类型", 5000, After, B::Feature, "WriteAQType"},
    {39, "OpReadAqType", 0x27, 7, 15, "正在读AQ通道类型", 1000, After, B::Plain, "ReadAQType_S"},
    {40, "OpTestRam", 0x28, 7, 8, "正在测试扩展RAM", 8000, After, B::Feature, "TestRAM_S"},
    {41, "OpWriteAqToDq", 0x29, 8, 8, "正在写AQ转DQ状态信息", 4000, After, B::Feature, "WriteAQToDQ"},
    {42, "OpReadAqToDq", 0x2A, 7, 8, "正在读AQ转DQ状态", 3000, After, B::Plain, "ReadAQToDQ_S"},
    {43, "OpStopAndClear", 0x2B, 7, 7, "正在写停止下位机运行并清除下位机指令命令", 3000, After, B::Feature, "WriteClearCode"},
    // The text of 44 depends on CmdArg (the executor writes it).
    {44, "OpLampBoardCheck", 0x2C, 8, 8, nullptr, 2000, After, B::Feature, "WriteCheckLight"},
    {45, "OpUpgradeStart", 0x2D, 7, 7, "正在启动下位机刷主程序", 7000, After, B::Feature, "StartUpgrade"},
    {46, "OpUpgradeSize", 0x2E, 9, 9, "正在通知下位机主程序大小", 7000, After, B::Feature, "SendUpgradeSize"},
    {47, "OpUpgradeBlock", 0x2F, 519, 7, "正在发送主程序", 5000, After, B::Feature, "SendUpgradeBlock"},
    {49, "OpRunStop", 0x31, 8, 8, "正在启动下位机运行或停止状态", 3000, First, B::Feature, "WriteRunStop"},
    {50, "OpReadAiAlarm", 0x32, 7, 40, "正在刷新AI报警灯状态", 3000, First, B::Plain, "ReadFreshAI"},
    {51, "OpWriteAiAlarm", 0x33, 39, 39, "正在写AI报警上下限值", 3000, First, B::Feature, "WriteAIWarning"},
    {55, "OpStoreSysParam", 0x37, 7, 7, "正在保存系统参数", 1000, First, B::Plain, "inline"},
    {56, "OpResumeSysParam", 0x38, 7, 7, "正在恢复系统参数", 1000, First, B::Plain, "inline"},
    {57, "OpReadZigbee", 0x39, 7, 41, "正在读取zigbee配置参数", 1000, First, B::Plain, "inline"},
    {60, "OpWriteColdJunction", 0x3C, 9, 9, "正在写入冷端校准值", 1000, First, B::Feature, "inline"},
    {61, "OpWriteInnerCal", 0x3D, 23, 7, "正在写入内部AI工程校准值", 1000, First, B::Feature, "inline"},
    {62, "OpReadInnerCal", 0x3E, 7, 23, "正在读取内部AI工程校准值", 1000, First, B::Plain, "inline"},
    {64, "OpWriteZigbee", 0x40, 41, 41, "正在写入zigbee配置参数", 1000, First, B::Feature, "WriteZigbeeParam"},
    {65, "OpTestZigbee", 0x41, 7, 9, "正在进行zigbee通信测试", 12000, First, B::Plain, "inline"},
    {66, "OpReadCtrl", 0x4B, 7, 249, "正在读取控制参数", 10000, First, B::Plain, "inline"},
    {67, "OpWriteCtrl", 0x4C, 249, 7, "正在写入控制参数", 10000, First, B::Feature, "WriteCtrl"},
    {68, "OpReadSm", 0x49, 7, 519, "正在读取SM区数据", 10000, First, B::Plain, "inline"},
    {69, "OpWriteSm", 0x4A, 519, 7, "正在写入SM区数据", 10000, First, B::Feature, "WriteSM"},
    {70, "OpReadResend", 0x44, 7, 495, "正在读取转发参数", 10000, First, B::Plain, "inline"},
    {71, "OpWriteResend", 0x45, 15, 7, "正在写入转发参数", 10000, First, B::Feature, "WriteResend"},
    {72, "OpConvertDeviceType", 0x3F, 7, 7, "正在转换设备类型", 12000, First, B::Plain, "inline"},
    {73, "OpReadRongyu", 0x46, 7, 215, "正在读取冗余信息", 10000, First, B::Plain, "inline"},
    {74, "OpWriteRongyu", 0x47, 215, 7, "正在写入冗余信息", 10000, First, B::Feature, "WriteRongyu"},
    {75, "OpReadNetGate", 0x4D, 7, 15, "正在读取网关信息", 3000, First, B::Plain, "inline"},
    {76, "OpWriteNetGate", 0x4E, 15, 7, "正在写入网关信息", 3000, First, B::Feature, "WriteNetGate"},
    {77, "OpReadResendSlave", 0x42, 7, 71, "正在读取从设备转发信息", 3000, First, B::Plain, "inline"},
    {78, "OpWriteResendSlave", 0x43, 71, 7, "正在写入从设备转发信息", 3000, First, B::Feature, "WriteSlave"},
    {80, "OpSetDefault", 0x34, 7, 7, "正在恢复默认参数", 12000, First, B::Plain, "inline"},
    {81, "OpResumeSelected", 0x38, 10, 7, "正在恢复默认参数", 12000, First, B::Feature, "inline"},
};

}  // namespace

// The ids in kRows are all distinct, so the first match is the only one. The search is by id and
// never by function code, because two rows (56 and 81) share 0x38 but differ in request length and
// build kind.
const SerialOpRow* find_serial_op(int16_t id) {
    // A linear search; the table is small and is only consulted when an operation starts.
    const auto* it = std::find_if(std::begin(kRows), std::end(kRows), [id](const SerialOpRow& r) { return r.id == id; });
    // Ids with no row, such as 20-22, 48 or 79, give nullptr. A found row points into the static
    // table, so the pointer stays valid for the whole run.
    return it == std::end(kRows) ? nullptr : it;
}

}  // namespace mxa

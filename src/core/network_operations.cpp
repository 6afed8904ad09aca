/*
 * Holds the constant table of Ethernet operations and the lookup that finds a row by operation id.
 * Each row gives the id and name, read or write, the index and sub-index, how the offset field is
 * filled, a progress text, a reply wait in milliseconds, whether the text comes first, the build
 * kind and the builder's name. An id without a row is not an operation of this link. A read and a
 * write may share index and sub-index, as ids 0 and 34 do on 10003/0, because reply branches are
 * keyed by service as well.
 */
#include "core/network_operations.h"

#include <algorithm>
#include <iterator>

namespace mxa {

namespace {

using B = NetOpRow::Build;
using O = NetOpRow::Offset;
// R and W fill the write column: false for a read request, true for a write. The same split picks
// the read or the write sequence counter and the read or the write reply branch.
constexpr bool R = false, W = true;
// First and After fill text_first. Every row whose text is nullptr says After, and id 65 is the
// only row with an empty text. Offsets are Kept only for ids 19, 33, 34, 35, 36, 49, 65 and 100;
// every other row sends 0, except id 68.
constexpr bool First = true, After = false;

// Ids missing here are not operations of this link ("无此功能号").
constexpr NetOpRow kRows[] = {
    // Its builder empties the image file before the read goes out.
    {0, "OpReadUserBlock", R, 10003, 0, O::Zero, 0, nullptr, 10000, After, B::Feature, "ReadCmd"},
    {1, "OpReadSysInfo", R, 10003, 1, O::Zero, 0, nullptr, 0, After, B::Read, "ReadCmd"},
    {2, "OpReadZero", R, 10003, 2, O::Zero, 0, nullptr, 0, After, B::Read, "ReadCmd"},
    {3, "OpReadFull", R, 10003, 3, O::Zero, 0, nullptr, 0, After, B::Read, "ReadCmd"},
    {4, "OpWriteSysInfo", W, 10003, 4, O::Zero, 0, "正在写入系统参数，请等待", 10000, After, B::FeatureWrite,
     "StoreSysInfoFix/StoreSysInfo"},
    {5, "OpWriteSensorType", W, 10003, 5, O::Zero, 0, "正在写入传感器类型，请等待", 5000, After, B::FeatureWrite,
     "StoreSensortype"},
    {6, "OpWriteZero", W, 10003, 6, O::Zero, 0, "正在写入零点数据，请等待", 5000, After, B::FeatureWrite,
     "StoreZeroPoint"},
    {7, "OpWriteFull", W, 10003, 7, O::Zero, 0, "正在写入满度数据，请等待", 5000, After, B::FeatureWrite,
     "StoreFullPoint"},
    {8, "OpReadPrjval", R, 10003, 4, O::Zero, 0, "读工程校准值", 0, First, B::Read, "ReadCmd"},
    {9, "OpWritePrjval", W, 10003, 8, O::Zero, 0, "写工程校准值", 1000, First, B::Feature, "StorPrj"},
    {10, "OpWriteAqPrjval", W, 10003, 10, O::Zero, 0, "正在写入AQ工程校准值", 2000, First, B::Feature, "StorAQPrj"},
    {11, "OpSelfGain", W, 10003, 11, O::Zero, 0, "正在写入自增益校准值，请等待", 20000, After, B::FeatureWrite,
     "StoreSelfGain"},
    {12, "OpReadClock", R, 10003, 5, O::Zero, 0, "读实时时钟", 0, First, B::Read, "ReadCmd"},
    {13, "OpReadDiDo", R, 10003, 13, O::Zero, 0, nullptr, 0, After, B::Read, "ReadCmd"},
    {14, "OpWriteDo", W, 10003, 14, O::Zero, 0, "正在写入DO数据，请等待", 5000, After, B::FeatureWrite, "StoreDOstate"},
    {16, "OpWriteAo", W, 10003, 16, O::Zero, 0, "正在写入AO数据，请等待", 5000, After, B::Feature, "WriteAO"},
    {17, "OpWriteClock", W, 10003, 9, O::Zero, 0, "写实时时钟", 0, First, B::Feature, "WriteClock_E"},
    {19, "OpReadSlaveInfo", R, 10003, 14, O::Kept, 0, nullptr, 0, After, B::Read, "ReadCmd"},
    {20, "OpWriteSlaveInfo", W, 10003, 17, O::Zero, 0, "正在写从设备信息，请等待", 1000, First, B::FeatureWrite,
     "StoreSlaveInfo"},
    {23, "OpReadLamps", R, 10003, 10, O::Zero, 0, nullptr, 0, After, B::Read, "ReadCmd"},
    {24, "OpWriteLamps", W, 10003, 12, O::Zero, 0, "正在写小灯状态", 0, After, B::FeatureWrite, "StoreLightState"},
    {25, "OpReadMac", R, 10003, 16, O::Zero, 0, "正在读MAC地址", 0, After, B::Read, "ReadCmd"},
    {26, "OpWriteMac", W, 10003, 19, O::Zero, 0, "正在写MAC地址", 2000, After, B::Feature, "WriteMAC"},
    {27, "OpTestRam", R, 10003, 18, O::Zero, 0, "正在测试扩展RAM", 8000, First, B::Feature, "ReadCmd"},
    {28, "OpReadAqType", R, 10003, 17, O::Zero, 0, "正在读AQ通道类型", 0, After, B::Read, "ReadCmd"},
    {29, "OpWriteAqType", W, 10003, 20, O::Zero, 0, "正在写AQ通道类型", 5000, After, B::Feature, "WriteAQType"},
    {30, "OpReadAqToDq", R, 10003, 19, O::Zero, 0, "正在读AQ转DQ状态", 0, After, B::Read, "ReadCmd"},
    {31, "OpWriteAqToDq", W, 10003, 21, O::Zero, 0, "正在写AQ转DQ状态信息", 3000, After, B::Feature, "WriteAQToDQ"},
    {32, "OpStopAndClear", W, 10003, 22, O::Zero, 0, "正在写停止下位机指令运行并清除指令命令", 3000, After, B::Feature,
     "WriteClearCode"},
    {33, "OpLampBoardCheck", W, 10003, 23, O::Kept, 0, nullptr, 2000, After, B::Feature, "WriteCheckLight"},
    {34, "OpUpgradeStart", W, 10003, 0, O::Kept, 0, "正在启动下位机刷主程序", 9000, After, B::Feature, "StartUpgrade"},
    {35, "OpUpgradeSize", W, 10003, 1, O::Kept, 0, "正在通知下位机主程序大小", 3000, After, B::Feature,
     "SendUpgradeSize"},
    {36, "OpUpgradeBlock", W, 10003, 2, O::Kept, 0, "正在发送主程序", 5000, After, B::Feature, "SendUpgradeBlock"},
    {49, "OpRunStop", W, 10003, 25, O::Kept, 0, "正在启动下位机运行或停止状态", 3000, First, B::Feature, "WriteRunStop"},
    // The alarm rows send offset 0 like the others, never one an earlier operation left.
    {50, "OpReadAiAlarm", R, 10003, 20, O::Zero, 0, "正在刷新AI报警灯状态", 3000, First, B::Read, "ReadCmd"},
    {51, "OpWriteAiAlarm", W, 10003, 26, O::Zero, 0, "正在写AI上下限报警值", 3000, First, B::Feature, "WriteAIWarning"},
    {63, "OpReadWeekday", R, 107, 0, O::Zero, 0, "正在读实时时钟星期", 3000, First, B::Read, "ReadCmd"},
    {64, "OpWriteWeekday", W, 107, 59, O::Zero, 0, "正在写实时时钟星期", 5000, First, B::Feature, "WriteWeekDay_E"},
    {65, "OpResumeSelected", W, 10003, 28, O::Kept, 0, "", 5000, First, B::Feature, "ResumeParam_E"},
    {66, "OpReadCtrl", R, 11008, 0, O::Zero, 0, "正在读取控制参数", 10000, First, B::Read, "ReadCmd"},
    {67, "OpWriteCtrl", W, 11008, 0, O::Zero, 0, "正在写入控制参数", 10000, First, B::Feature, "WriteCtrl"},
    {68, "OpReadSm", R, 107, 0, O::Value, 256, "正在读取SM区信息", 10000, First, B::Read, "ReadCmd"},
    {69, "OpWriteSm", W, 107, 257, O::Zero, 0, "正在写入SM区信息", 10000, First, B::Feature, "WriteSM"},
    {70, "OpReadResend", R, 14000, 4, O::Zero, 0, "正在读取转发信息", 10000, First, B::Read, "ReadCmd"},
    {71, "OpWriteResend", W, 14000, 6, O::Zero, 0, "正在写入转发信息", 10000, First, B::Feature, "WriteResend"},
    {73, "OpReadRongyu", R, 15000, 0, O::Zero, 0, "正在读取冗余信息", 10000, First, B::Read, "ReadCmd"},
    {74, "OpWriteRongyu", W, 15000, 0, O::Zero, 0, "正在写入冗余信息", 10000, First, B::Feature, "WriteRongyu"},
    {75, "OpReadNetGate", R, 14000, 5, O::Zero, 0, "正在读取网关信息", 3000, First, B::Read, "ReadCmd"},
    {76, "OpWriteNetGate", W, 14000, 7, O::Zero, 0, "正在写入网关信息", 3000, First, B::Feature, "WriteNetGate"},
    {77, "OpReadResendSlave", R, 14000, 3, O::Zero, 0, "正在读取从设备转发信息", 3000, First, B::Read, "ReadCmd"},
    {78, "OpWriteResendSlave", W, 14000, 5, O::Zero, 0, "正在写入从设备转发信息", 3000, First, B::Feature,
     "WriteSlave"},
    {100, "OpPoll", R, 10003, 9, O::Kept, 0, nullptr, 0, After, B::Feature, "CircularRead"},
    {101, "OpReadPdtag", R, 10010, 2, O::Zero, 0, nullptr, 0, After, B::Read, "ReadCmd"},
    {102, "OpWritePdtag", W, 10010, 1, O::Zero, 0, nullptr, 5000, After, B::FeatureWrite, "StorePDTag"},
    {176, "OpReadZigbee", R, 14000, 1, O::Zero, 0, "读取以太网zigbee参数", 1000, First, B::Read, "ReadCmd"},
    {177, "OpWriteZigbee", W, 14000, 1, O::Zero, 0, "写入以太网zigbee参数", 1000, First, B::Feature,
     "WriteZigbeeParam"},
    {180, "OpWriteInnerCal", W, 10003, 27, O::Zero, 0, "正在写入内部AI参数校准值", 1000, First, B::FeatureWrite,
     "inline"},
    {181, "OpReadInnerCal", R, 10003, 21, O::Zero, 0, "正在读取内部AI参数校准值", 1000, First, B::Read, "ReadCmd"},
};

}  // namespace

// Examples: id 35 finds OpUpgradeSize (write, 10003/1, offset kept, 3000 ms wait). Ids 15 and 18
// fall between rows and yield nullptr, as does any negative id. Ids 63 and 68 both read 107/0 and
// differ only in the offset: 0 against 256, with 68 the one row using O::Value.
const NetOpRow* find_net_op(int16_t id) {
    // A linear scan over the 58 rows. Ids are unique in the table, so the first match is the only
    // one.
    const auto* it = std::find_if(std::begin(kRows), std::end(kRows), [id](const NetOpRow& r) { return r.id == id; });
    // The pointer refers into the static table, so it stays valid for the whole run and must not
    // be freed.
    return it == std::end(kRows) ? nullptr : it;
}

}  // namespace mxa

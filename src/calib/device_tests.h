// The device's self-tests ("灯板/RAM测试"): the external-RAM test with its eight result
// lamps (serial link only) and the lamp board's automatic check switched on and off.
#pragma once

#include "wire/bytes.h"

namespace mxa {

class App;

void bt_CheckRAM_Click(App& app);
void cmdCheckLight_Click(App& app);
void cmdStopCheck_Click(App& app);

// Serial builder of the RAM test; builder of the lamp-board check on both links.
void TestRAM_S(App& app);
void WriteCheckLight(App& app);

// Paints ram_sap(i) red when bit i of the result byte is set, green when clear.
void DistributeRAMTest(App& app, wire::ByteView payload);

void install_device_tests(App& app);

}  // namespace mxa

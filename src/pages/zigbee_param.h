// The Zigbee parameters of the frame "ZigBee参数" in the main window: its buttons, the
// checks of a write, the block builder of both links, the display of a read and the
// edit handlers of its boxes.
#pragma once

#include <QString>
#include <cstdint>

#include "wire/zigbee_block.h"

namespace mxa {

class App;

// Buttons "读取参数", "写入参数" (also the end of a confirmed timing dialog, whose values
// the set holds by then) and "开始测试".
void Cmd_ReadzParam_Click(App& app);
void Cmd_WritezParam_Click(App& app);
void Cmd_TestZigbee_Click(App& app);

// The write builder of both links (serial id 64, network id 177): sends the set as it
// stands when the executor reaches the operation.
void WriteZigbeeParam(App& app);

// A read block into the set and the frame's controls.
void apply_zigbee_read(App& app, const wire::ZigbeeParamBlock& block);
// The set into the frame's controls, which it enables.
void ShowZigbeeParam(App& app);

// Edit handlers of the frame's boxes; index: the box of the eight that changed.
void Text_DNO_Change(App& app);
void Text_ChainAddr_Change(App& app);
void txt_AC_Change(App& app, int index);
void txt_EXPAN_Change(App& app, int index);

// The status text of a link-test result.
QString zigbee_test_text(uint8_t code);

// Builders and reply branches of the Zigbee operations on both links.
void install_zigbee(App& app);

}  // namespace mxa

// The internal calibration values of the 8 AI channels (txt_LeiCkeck 0..7, row "内部校准"):
// read on both links and written from the boxes ("内部校准"); and the cold-junction value
// ("计算写入") computed from the live values and "温度补偿", written on the serial link.
#pragma once

#include <cstdint>
#include <optional>

#include "wire/bytes.h"
#include "wire/calib_blocks.h"

namespace mxa {

class App;

void Cmd_LeiCheck_Click(App& app);

// The eight boxes as the write sends them: the low 16 bits of each rounded number (halves
// to even). A box that is empty, not a number or outside -32768..65535 throws, so the
// write is refused as a whole.
wire::I16Channels inner_cal_values(App& app);

// Builders of OpWriteInnerCal: serial frame 0x3D, network write of 10003/27. A refused
// box sends nothing: one error-log line and a status text, and the operation ends.
void write_inner_cal_serial(App& app);
bool write_inner_cal_net(App& app);

// Serial reply 0x3E and network read reply of 10003/21: the values into the boxes.
void show_inner_cal(App& app, wire::ByteView payload);

// The correction of the live values: the rounded mean of 3000 - v over channels 0..7;
// nothing when a channel lies outside 0..6000.
std::optional<int32_t> cold_junction_correction(const std::array<int32_t, 8>& live);

void Cmd_Wtite_Temprature_Click(App& app);
// Builder of OpWriteColdJunction (serial frame 0x3C).
void write_cold_junction(App& app);

}  // namespace mxa

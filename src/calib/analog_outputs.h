// The analogue outputs AQ0..AQ7: the set boxes checked into AOSetValue ("AQ设置", and
// "统一设置" for box 0 on all eight), and the write of the eight raw codes scaled by each
// output's type, followed by the AO/DI/DO read-back.
#pragma once

namespace mxa {

class App;

void cmdSetAO_Click(App& app);
void Cmd_AQ_Unit_Click(App& app);

// Builder of OpWriteAo on both links (serial frame 0x10, or the write of 10003/16).
bool WriteAO(App& app);

}  // namespace mxa

// Self-gain and self-offset calibration: the two confirming procedures set SelfCalMode
// (0 gain, 1 offset) and queue OpSelfGain, whose builders send the mode byte. No control
// of the window calls the procedures.
#pragma once

#include "wire/bytes.h"

namespace mxa {

class App;

void CmdGainE_Click(App& app);
void CmdGainD_Click(App& app);

// Serial builder (frame 0x0B) and network builder (payload of 10003/11).
void ExecuteSelfGain(App& app);
bool StoreSelfGain(App& app);

// Serial reply 0x0B: its text, the silence timer back to 5000 ms, and the executor resumes.
void serial_self_gain_reply(App& app, const wire::Bytes& frame);

}  // namespace mxa

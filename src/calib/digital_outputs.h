// The 16 digital outputs: a click on cmdDO(j) flips the tool's copy of output j, and the
// write sends all 16 states as one mask, followed by the AO/DI/DO read-back that
// recolours the buttons.
#pragma once

namespace mxa {

class App;

void cmdDO_Click(App& app, int j);

// Serial builder of OpWriteDo (frame 0x0E) and the network one (payload of 10003/14).
void WriteDo(App& app);
bool StoreDOstate(App& app);

}  // namespace mxa

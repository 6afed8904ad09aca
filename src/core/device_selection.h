// Choosing a discovered device: the window is reset, the command socket is pointed at
// the device's address and announced port, and the start-up reads are queued.
#pragma once

namespace mxa {

class App;

// The user picked item index of cmbDevice.
void cmbDevice_Click(App& app, int index);

}  // namespace mxa

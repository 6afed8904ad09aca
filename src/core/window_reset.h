// The connection stop ("停止通讯") and the reset of the main window's device fields and
// controls that the stop, the choice of a device and the loss of a device share.
#pragma once

namespace mxa {

class App;

// The four forms of the reset, named by their callers: the stop, the choice of a device
// in cmbDevice, the loss of the current device while others remain listed, the loss of
// the last listed device.
enum class ResetForm { Stop, Select, DeviceLost, LastDeviceLost };

// Empties the fields that show a device's data, disables the controls that need a device
// and stops Timer1 and timMscon, zeroing NetReplyCount and TimeoutCount; the features
// learn that what was queued for the device does not go out. It touches nothing else:
// the caller does its own work on Text2, the device list and the sockets.
// A failing step throws to the caller's error trap; the steps before it stay done.
void ResetDeviceView(App& app, ResetForm form);

// The Click event of cmdStop: ends the connection on either link and leaves the window idle.
void cmdStop_Click(App& app);

}  // namespace mxa

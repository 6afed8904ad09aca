// Saving the device's current system parameters inside the device and returning to the
// saved ones: two serial commands without payload, and their replies.
#pragma once

namespace mxa {

class App;

void Command_Store_Click(App& app);
// Queues the read-all batch, then the restore on top of it, so the restored parameters
// are read back.
void Command_Resume_Click(App& app);

void install_device_store(App& app);

}  // namespace mxa

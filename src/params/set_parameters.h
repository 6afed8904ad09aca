// The set-parameters command ("置参数(F7)", the F7 key, the channel-enable buttons) and its
// check-free variant for import-and-download: the window is checked, copied into the
// record and the command stack replaced by the write sequence of the link and firmware.
#pragma once

namespace mxa {

class App;

// True when every box the write needs holds some text.
bool CheckParam(App& app);

// Each returns whether the write sequence was queued.
bool cmdSetPara_Click(App& app);
bool cmdSetPara_Vk(App& app);

// The Click event of cmdChnlEnable(index): toggles the channel and writes the parameters;
// a write that is not queued gives the button and the flag back their old state.
void cmdChnlEnable_Click(App& app, int index);

// The rebuilt serial number and DeviceID texts, from the date box and the series box.
void refresh_serial_number(App& app);

}  // namespace mxa

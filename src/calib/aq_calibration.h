// The engineering calibration values of the 8 analogue outputs ("AQ工程校准值",
// txt_AQjust 0..7): "校准设置" takes them into SysInfo.AQPrjVal and queues the write,
// which sends what the record holds when it runs.
#pragma once

namespace mxa {

class App;

void bt_AQAdjust_Click(App& app);

// Serial builder of OpWriteAqPrjval (frame 0x0A) and the network one (write of 10003/10).
void SetAQPrjval(App& app);
bool StorAQPrj(App& app);

}  // namespace mxa

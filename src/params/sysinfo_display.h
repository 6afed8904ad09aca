// The display of the system-parameter record: every parameter control refreshed from
// SysInfo, the serial number and DeviceID rebuilt, and once per connection start the
// firmware version checked against the supported range.
#pragma once

#include <QString>
#include <cstdint>

namespace mxa {

class App;

void ShowSysInfo(App& app);

// Sets the version limits once at program start.
bool InitVersionLimits(App& app);

// "2.105" for 0x2105: the high byte's two digits around a point, then the low byte's.
QString inner_version_text(uint16_t v);
// "1.2" for 0x12.
QString version_text(uint8_t v);

}  // namespace mxa

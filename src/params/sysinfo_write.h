// The system-parameter write: the short and the extended block built from the record and
// the window when the executor sends the write, on both links, and the write's replies.
#pragma once

#include <optional>

#include "wire/sysinfo_write.h"

namespace mxa {

class App;

// What the blocks carry besides the record, read from the window with the checks and
// messages of the write; nothing when a check stopped the build.
std::optional<wire::SysInfoWriteExtras> collect_write_extras(App& app, bool extended);

// The serial builder of the write: the extended or the short frame by the firmware word.
void SetSysInfo_Serial(App& app);
// The network builder: the payload in NetTxData; true when the block is complete.
bool StoreSysInfo_Network(App& app);

// The reply branches: serial function code 0x04, network write 10003/4.
void serial_sysinfo_write_reply(App& app, const wire::Bytes& frame);
void net_sysinfo_write_reply(App& app, const wire::Bytes& datagram);

}  // namespace mxa

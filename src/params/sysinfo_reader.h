// The system-information reply on both links: the record, the boot version, the device
// type, the flash-error lamps and the timings of the second port, then the display.
#pragma once

#include "wire/bytes.h"

namespace mxa {

class App;

// The branch of function code 0x01 (frame: the whole checked reply).
void serial_sysinfo_reply(App& app, const wire::Bytes& frame);
// DistributeSysParam: the reply to the read of 10003/1 (datagram: the whole reply).
void DistributeSysParam(App& app, const wire::Bytes& datagram);

}  // namespace mxa

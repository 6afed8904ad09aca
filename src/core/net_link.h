// Sending on the Ethernet link: the read and write requests of the current operation,
// each with the sequence number of its service.
#pragma once

#include "wire/bytes.h"

namespace mxa {

class App;

// A read of NetIndex / NetSubIndex at offset CmdArg.
void ReadCmd(App& app);
// A write of NetTxData to NetIndex / NetSubIndex at offset CmdArg.
void WriteCmd(App& app);
// A write of payload (taken into NetTxData) to the index and sub-index the executor has set.
void send_net_write(App& app, wire::ByteView payload);

}  // namespace mxa

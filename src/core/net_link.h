// Sending on the Ethernet link: the read and write requests of the current operation,
// each with the sequence number of its service.
#pragma once

namespace mxa {

class App;

// A read of NetIndex / NetSubIndex at offset CmdArg.
void ReadCmd(App& app);
// A write of NetTxData to NetIndex / NetSubIndex at offset CmdArg.
void WriteCmd(App& app);

}  // namespace mxa

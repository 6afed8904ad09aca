// The output types of the 8 AO channels and the AQ-to-DQ mask: the read and write
// commands with their unified / per-channel modes, the builders of both links and the
// replies.
#pragma once

#include "wire/bytes.h"

namespace mxa {

class App;

// Event handlers.
void bt_ReadAQType_Click(App& app);
void bt_WriteAQType_Click(App& app);
void OpAqSingle_Click(App& app);
void OpAqUnion_Click(App& app);

// The type write of both links (serial id 38, network id 29), and the AQ-to-DQ mask write
// (serial id 41, network id 31).
void WriteAQType(App& app);
void WriteAQToDQ(App& app);
// A read reply's type codes into the lists.
void DistributeAQType(App& app, wire::ByteView block);

void install_aq_types(App& app);

}  // namespace mxa

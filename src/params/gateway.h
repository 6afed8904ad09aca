// The device's default gateway and subnet mask: the eight octet boxes, the write command
// and builder of both links, and the read and write replies.
#pragma once

#include "wire/bytes.h"

namespace mxa {

class App;

void bt_NetGate_Click(App& app);
// The write builder of both links (id 76).
void WriteNetGate(App& app);
// A read reply's block into the boxes.
void DistributeNetGate(App& app, wire::ByteView block);

void install_gateway(App& app);

}  // namespace mxa

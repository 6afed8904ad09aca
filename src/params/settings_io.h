// What the device-settings features share on both links: the payload of a checked reply
// (rejected whole when it is shorter than its layout). Requests whose payload is built
// go out through send_serial_request and send_net_write of the core.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/net_link.h"
#include "core/serial_link.h"
#include "wire/bytes.h"

namespace mxa {

class App;

// Frame bytes 3 .. 3 + length - 1 of a serial reply whose layout is reply_length bytes
// long; a shorter frame throws before anything of it is applied.
wire::ByteView serial_reply_payload(const wire::Bytes& frame, size_t reply_length);

// Datagram bytes 12 .. 12 + length - 1 of a network read reply; a shorter datagram throws.
wire::ByteView net_reply_payload(const wire::Bytes& datagram, size_t length);

}  // namespace mxa

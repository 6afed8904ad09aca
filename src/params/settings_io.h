// What the device-settings features share on both links: the payload of a checked reply
// (rejected whole when it is shorter than its layout) and the sending of a request whose
// payload is already built.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa {

class App;

// Frame bytes 3 .. 3 + length - 1 of a serial reply whose layout is reply_length bytes
// long; a shorter frame throws before anything of it is applied.
wire::ByteView serial_reply_payload(const wire::Bytes& frame, size_t reply_length);

// Datagram bytes 12 .. 12 + length - 1 of a network read reply; a shorter datagram throws.
wire::ByteView net_reply_payload(const wire::Bytes& datagram, size_t length);

// A serial request: function code, payload, markers and CRC; the port raises its receive
// event once reply_length bytes are waiting.
void send_serial_request(App& app, uint8_t fc, wire::ByteView payload, size_t reply_length);

// A network write of payload to the index and sub-index the executor has set.
void send_net_write(App& app, wire::ByteView payload);

}  // namespace mxa

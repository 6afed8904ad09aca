/*
 * Cuts the payload out of a checked reply on either link, throwing rather than returning a shorter
 * view when the buffer is shorter than its layout.
 */
#include "params/settings_io.h"

#include <algorithm>
#include <string>

#include "core/app.h"
#include "core/net_link.h"
#include "core/serial_dispatch.h"
#include "core/serial_link.h"
#include "wire/net_frame.h"
#include "wire/serial_frame.h"

namespace mxa {

// The payload starts after the three header bytes and is reply_length minus kMinFrame long; the
// length is checked before the view is made.
wire::ByteView serial_reply_payload(const wire::Bytes& frame, size_t reply_length) {
    require_reply_length(frame, reply_length);
    return wire::ByteView(frame).subspan(3, reply_length - wire::kMinFrame);
}

wire::ByteView net_reply_payload(const wire::Bytes& datagram, size_t length) {
    if (datagram.size() < wire::kReplyPayloadOffset + length)
        throw Error::short_buffer("reply of " + std::to_string(datagram.size()) + " bytes, " +
                                  std::to_string(wire::kReplyPayloadOffset + length) + " expected");
    return wire::ByteView(datagram).subspan(wire::kReplyPayloadOffset, length);
}

}  // namespace mxa

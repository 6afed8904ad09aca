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

void send_serial_request(App& app, uint8_t fc, wire::ByteView payload, size_t reply_length) {
    auto& st = app.st;
    const size_t n = payload.size() + wire::kMinFrame;
    st.SendLength = static_cast<int16_t>(n);
    st.ReplyLength = static_cast<int16_t>(reply_length);
    st.ComBuf.assign(n, 0);
    st.ComBuf[2] = fc;
    std::copy(payload.begin(), payload.end(), st.ComBuf.begin() + 3);
    SendCommand(app);
}

void send_net_write(App& app, wire::ByteView payload) {
    app.st.NetTxData.assign(payload.begin(), payload.end());
    WriteCmd(app);
}

}  // namespace mxa

// Cuts the tool's requests out of the serial byte stream, whatever the chunking, and
// resynchronises on 0x55 0x55 after garbage, cut frames and bad CRCs.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "sim/serial_exchanges.h"
#include "wire/bytes.h"

namespace mxa::sim {

class RequestDecoder {
public:
    struct Frame {
        wire::Bytes bytes;
        bool ok = false;  // a known request with intact CRC and markers
    };

    // More than the longest request, so a frame is never cut by the cap.
    static constexpr size_t kMaxBuffered = 4096;

    explicit RequestDecoder(std::span<const SerialExchange> table = serial_exchanges());

    // Takes the next bytes of the stream; returns the frames they complete, in order.
    // Rejected frames come back too (ok = false): a known function code whose frame fails
    // its checks, a function code the table lacks (its first three bytes only).
    std::vector<Frame> feed(wire::ByteView bytes);

    // The line went quiet: nothing will complete what is held, so a partial frame is
    // returned as rejected and the rest is decoded with no more bytes to come. Leaves the
    // decoder empty.
    std::vector<Frame> flush();

    size_t buffered() const { return buf_.size() - pos_; }

private:
    void decode(std::vector<Frame>& out, bool at_end);
    bool step(std::vector<Frame>& out, bool at_end);

    std::span<const SerialExchange> table_;
    wire::Bytes buf_;
    size_t pos_ = 0;  // the first byte not yet decoded
};

}  // namespace mxa::sim

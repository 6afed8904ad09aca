#include "sim/request_decoder.h"

#include <algorithm>
#include <cstring>

#include "wire/serial_frame.h"

namespace mxa::sim {

namespace {

constexpr uint8_t kStart = 0x55;
constexpr uint8_t kEnd = 0xAA;

// p holds at least len bytes. The end markers are tested first: they rule out almost every
// wrong candidate length without running the CRC.
bool frame_ok(const uint8_t* p, size_t len) {
    if (len < wire::kMinFrame || p[len - 2] != kEnd || p[len - 1] != kEnd) return false;
    return wire::check_reply(wire::ByteView(p, len)) == wire::FrameCheck::Ok;
}

}  // namespace

RequestDecoder::RequestDecoder(std::span<const SerialExchange> table) : table_(table) {}

std::vector<RequestDecoder::Frame> RequestDecoder::feed(wire::ByteView bytes) {
    std::vector<Frame> out;
    while (!bytes.empty()) {
        buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ = 0;
        if (buf_.size() >= kMaxBuffered) {
            // Only a table row longer than the cap could hold this much; drop the oldest
            // byte rather than grow.
            pos_ = 1;
            continue;
        }
        const size_t take = std::min(kMaxBuffered - buf_.size(), bytes.size());
        buf_.insert(buf_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
        bytes = bytes.subspan(take);
        decode(out, false);
    }
    return out;
}

std::vector<RequestDecoder::Frame> RequestDecoder::flush() {
    std::vector<Frame> out;
    decode(out, true);
    buf_.clear();
    pos_ = 0;
    return out;
}

void RequestDecoder::decode(std::vector<Frame>& out, bool at_end) {
    // Every step either consumes at least one byte or stops, so this ends.
    while (pos_ < buf_.size() && step(out, at_end)) {
    }
}

// One decision at pos_: consume garbage, a frame, or one byte of a rejected frame; or
// return false to wait for more bytes.
bool RequestDecoder::step(std::vector<Frame>& out, bool at_end) {
    const uint8_t* p = buf_.data() + pos_;
    const size_t avail = buf_.size() - pos_;

    if (p[0] != kStart) {
        const void* next = std::memchr(p, kStart, avail);
        pos_ = next ? static_cast<size_t>(static_cast<const uint8_t*>(next) - buf_.data()) : buf_.size();
        return true;
    }
    if (avail >= 2 && p[1] != kStart) {
        pos_ += 1;
        return true;
    }
    if (avail < 3) {
        if (!at_end) return false;
        pos_ = buf_.size();  // a preamble with nothing behind it
        return true;
    }

    const uint8_t fc = p[2];
    bool known = false;
    bool pending = false;  // some row still needs bytes that have not come
    size_t seen = 3;       // how much of the head the rows looked at, for the record
    for (const SerialExchange& row : table_) {
        if (row.fc != fc) continue;
        known = true;
        size_t len = row.request_len;
        if (row.count_at > 0 && row.request_step > 0) {
            if (avail < size_t{row.count_at} + 2) {
                pending = true;
                continue;
            }
            len += size_t{wire::get_u16le(wire::ByteView(p, avail), row.count_at)} * row.request_step;
            if (len > row.request_max) {  // a count beyond the largest table
                seen = std::max(seen, size_t{row.count_at} + 2);
                continue;
            }
        }
        if (len > avail) {
            pending = true;
            continue;
        }
        seen = std::max(seen, len);
        if (frame_ok(p, len)) {
            out.push_back({wire::Bytes(p, p + len), true});
            pos_ += len;
            return true;
        }
    }

    if (!known) {
        // A run of 0x55 longer than the preamble is no function code worth reporting.
        if (fc != kStart) out.push_back({wire::Bytes(p, p + 3), false});
        pos_ += 1;
        return true;
    }
    if (pending && !at_end) return false;
    if (pending) seen = avail;  // cut short: all that came of it
    out.push_back({wire::Bytes(p, p + seen), false});
    pos_ += 1;
    return true;
}

}  // namespace mxa::sim

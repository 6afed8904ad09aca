/*
 * Moves the small setting blocks between their array or struct form and payload bytes, and folds
 * per-channel flags into a bit mask. Every decoder goes through take, which checks the length
 * before copying only the leading bytes, so a longer payload's extra bytes are ignored.
 */
#include "wire/device_settings.h"

#include <algorithm>

namespace mxa::wire {

namespace {

template <size_t N>
std::array<uint8_t, N> take(ByteView payload) {
    // Checked before copy_n, so a short payload throws instead of being read past its end.
    need(payload, 0, N);
    std::array<uint8_t, N> out;
    std::copy_n(payload.begin(), N, out.begin());
    return out;
}

}  // namespace

Bytes encode_mac_block(const MacBlock& mac) { return Bytes(mac.begin(), mac.end()); }

MacBlock decode_mac_block(ByteView payload) { return take<kMacBlockLength>(payload); }

Bytes encode_net_gate_block(const NetGateBlock& block) {
    Bytes out(block.gateway.begin(), block.gateway.end());
    out.insert(out.end(), block.mask.begin(), block.mask.end());
    return out;
}

NetGateBlock decode_net_gate_block(ByteView payload) {
    const auto all = take<kNetGateBlockLength>(payload);
    NetGateBlock block;
    // The gateway is bytes 0..3 and the mask is bytes 4..7 of the same 8-byte block.
    std::copy_n(all.begin(), 4, block.gateway.begin());
    std::copy_n(all.begin() + 4, 4, block.mask.begin());
    return block;
}

Bytes encode_aq_type_block(const AqTypeBlock& types) { return Bytes(types.begin(), types.end()); }

AqTypeBlock decode_aq_type_block(ByteView payload) { return take<kAqTypeBlockLength>(payload); }

// Codes 0..6 map to themselves, and any larger code maps to 0; for example, code 9 shows the same
// entry as code 0.
int aq_type_position(uint8_t code) { return code < kAqTypeCount ? code : 0; }

uint8_t aq_to_dq_mask(const std::array<uint8_t, 8>& used_as_dq) {
    uint8_t mask = 0;
    for (size_t i = 0; i < used_as_dq.size(); ++i)
        if (used_as_dq[i]) mask = static_cast<uint8_t>(mask | (1u << i));
    return mask;
}

}  // namespace mxa::wire

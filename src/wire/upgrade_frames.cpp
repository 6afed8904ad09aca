/*
 * Builds the firmware-upgrade requests: the payload functions give what the Ethernet writes carry,
 * and the frame functions wrap those same payloads, with their function codes, through make_frame.
 */
#include "wire/upgrade_frames.h"

#include "wire/serial_frame.h"

namespace mxa::wire {

Bytes upgrade_start_payload() { return Bytes{0}; }

Bytes upgrade_size_payload(uint16_t block_count) {
    Bytes out(2, 0);
    put_u16le(out, 0, block_count);
    return out;
}

Bytes upgrade_block_payload(ByteView block) {
    // Exactly one block: a shorter one would leave the device's page half written.
    if (block.size() != kUpgradeBlockSize) throw_short(0, kUpgradeBlockSize, block.size());
    return Bytes(block.begin(), block.end());
}

// The serial start request carries no payload, unlike the single zero byte the Ethernet start
// sends.
Bytes upgrade_start_frame() { return make_frame(kFcUpgradeStart); }

Bytes upgrade_size_frame(uint16_t block_count) { return make_frame(kFcUpgradeSize, upgrade_size_payload(block_count)); }

Bytes upgrade_block_frame(ByteView block) { return make_frame(kFcUpgradeBlock, upgrade_block_payload(block)); }

}  // namespace mxa::wire

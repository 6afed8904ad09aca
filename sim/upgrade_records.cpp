/*
 * Records a simulated firmware upgrade: it maps serial function codes and network index/sub pairs
 * to upgrade steps, gives the line speed each step needs, and stores what each accepted request
 * carries. A start clears the stored blocks, a size request sets the announced count, and each
 * block is appended, so image() joins only the blocks received since the last start.
 * upgrade_fault_for must be asked before take_upgrade_request, because it compares the fault's
 * block number with the blocks already stored.
 */
#include "sim/upgrade_records.h"

#include "wire/upgrade_frames.h"

namespace mxa::sim {

wire::Bytes UpgradeRecord::image() const {
    wire::Bytes out;
    // Reserves full-size blocks because take_upgrade_request appends nothing shorter or longer
    // than kUpgradeBlockSize.
    out.reserve(blocks.size() * wire::kUpgradeBlockSize);
    for (const wire::Bytes& b : blocks) out.insert(out.end(), b.begin(), b.end());
    return out;
}

UpgradeStep serial_upgrade_step(uint8_t fc) {
    switch (fc) {
        case wire::kFcUpgradeStart: return UpgradeStep::Start;
        case wire::kFcUpgradeSize: return UpgradeStep::Size;
        case wire::kFcUpgradeBlock: return UpgradeStep::Block;
        default: return UpgradeStep::None;
    }
}

UpgradeStep net_upgrade_step(uint16_t index, uint16_t sub) {
    if (index != 10003) return UpgradeStep::None;
    switch (sub) {
        case 0: return UpgradeStep::Start;
        case 1: return UpgradeStep::Size;
        case 2: return UpgradeStep::Block;
        default: return UpgradeStep::None;
    }
}

int required_baud(UpgradeStep step) {
    switch (step) {
        case UpgradeStep::Start:
        case UpgradeStep::Size: return 9600;
        case UpgradeStep::Block: return 115200;
        case UpgradeStep::None: return 0;
    }
    // Reached only for a value outside the four named steps.
    return 0;
}

UpgradeFault::Kind upgrade_fault_for(const UpgradeRecord& rec, UpgradeStep step) {
    const UpgradeFault& f = rec.fault;
    if (step == UpgradeStep::None || f.step != step) return UpgradeFault::Kind::None;
    // The check runs before the block is stored, so block 1 hits the second block, when one is
    // already held. The fault is never cleared here; it hits again only if the count returns to
    // that number after a new start.
    if (step == UpgradeStep::Block && static_cast<size_t>(f.block) != rec.blocks.size()) return UpgradeFault::Kind::None;
    return f.kind;
}

bool take_upgrade_request(UpgradeRecord& rec, UpgradeStep step, wire::ByteView payload) {
    switch (step) {
        case UpgradeStep::Start:
            ++rec.starts;
            // A start forgets the earlier count and blocks, so image() never mixes two upgrades.
            rec.announced_blocks = -1;
            rec.blocks.clear();
            return true;
        case UpgradeStep::Size:
            if (payload.size() != 2) return false;
            // The two payload bytes are read as a little-endian count.
            rec.announced_blocks = wire::get_u16le(payload, 0);
            return true;
        case UpgradeStep::Block:
            if (payload.size() != wire::kUpgradeBlockSize) return false;
            rec.blocks.emplace_back(payload.begin(), payload.end());
            return true;
        case UpgradeStep::None: return false;
    }
    return false;
}

}  // namespace mxa::sim

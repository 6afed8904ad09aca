// The firmware upgrade and the self-tests as the simulated device takes them: the image
// received block by block since the last start, the serial speed each upgrade request
// must come at, faults aimed at one step of an upgrade, the RAM-test result mask and the
// lamp-board check switch.
#pragma once

#include <cstdint>
#include <vector>

#include "wire/bytes.h"

namespace mxa::sim {

enum class UpgradeStep : uint8_t { None, Start, Size, Block };

// One fault aimed at one upgrade request: the start, the block count, or block `block`.
struct UpgradeFault {
    enum class Kind : uint8_t {
        None,
        Silent,      // no answer, and the request is not taken
        Late,        // taken, answered late_ms late
        Refuse,      // Ethernet: a negative write reply, the request not taken
        CorruptCrc,  // serial: taken, answered with both CRC bytes inverted
    };
    Kind kind = Kind::None;
    UpgradeStep step = UpgradeStep::None;
    int block = 0;  // for UpgradeStep::Block
    int late_ms = 0;
};

struct UpgradeRecord {
    int starts = 0;
    int announced_blocks = -1;         // the count of the last block-count request
    std::vector<wire::Bytes> blocks;   // since the last start, in the order received
    int wrong_speed = 0;               // serial upgrade requests ignored for their speed
    UpgradeFault fault;

    // The blocks joined: what the device would write to its flash.
    wire::Bytes image() const;
};

UpgradeStep serial_upgrade_step(uint8_t fc);
UpgradeStep net_upgrade_step(uint16_t index, uint16_t sub);

// The line speed a serial upgrade request must come at (0: any).
int required_baud(UpgradeStep step);

// The fault that hits the next request of this step, or Kind::None.
UpgradeFault::Kind upgrade_fault_for(const UpgradeRecord& rec, UpgradeStep step);

// Takes an upgrade request's payload; false when it does not fit (a block not of 512
// bytes, a count of other than 2 bytes).
bool take_upgrade_request(UpgradeRecord& rec, UpgradeStep step, wire::ByteView payload);

}  // namespace mxa::sim

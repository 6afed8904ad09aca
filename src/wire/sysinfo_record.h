// The system-parameter record as the program keeps it in memory.
#pragma once

#include <cstdint>

namespace mxa {

struct SysInfoRec {
    // Firmware version word: selects the write layout of the record and is checked
    // against the supported range when the record is shown.
    uint16_t InnerVersion = 0;
};

}  // namespace mxa

// The operations of the Ethernet link: service, index, sub-index, what goes into the
// offset field, progress text, reply wait and builder of every operation id the
// executor can run while the Ethernet link is selected.
#pragma once

#include <cstdint>

namespace mxa {

struct NetOpRow {
    enum class Build : uint8_t {
        Read,          // ReadCmd with the row's index, sub-index and offset
        Feature,       // the feature's builder sends the request itself
        FeatureWrite,  // the feature fills NetTxData; WriteCmd follows only for a whole payload
    };
    enum class Offset : uint8_t { Zero, Kept, Value };

    int16_t id;
    const char* name;
    bool write;
    uint16_t index;
    uint16_t sub;
    Offset offset;
    int32_t offset_value;  // for Offset::Value
    const char* text;      // nullptr: none; "": the status line is cleared
    int wait_ms;           // 0: no wait
    bool text_first;
    Build build;
    const char* builder;
};

// The row of id, or nullptr when the Ethernet link has no such operation.
const NetOpRow* find_net_op(int16_t id);

}  // namespace mxa

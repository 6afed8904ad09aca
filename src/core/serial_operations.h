// The operations of the serial link: function code, frame lengths, progress text, reply
// wait and builder of every operation id the executor can run while the serial link is
// selected.
#pragma once

#include <cstdint>

namespace mxa {

struct SerialOpRow {
    enum class Build : uint8_t {
        Plain,    // a request without payload: the executor's shared builder sends it
        Feature,  // the feature's builder, bound at start (Form1's features install it)
    };

    int16_t id;
    const char* name;
    uint8_t fc;
    uint16_t req;      // SendLength (variable rows: what their builder sets)
    uint16_t rep;      // ReplyLength
    const char* text;  // progress text for Text2; nullptr: none
    int wait_ms;       // Timer2 interval armed after sending; 0: no wait
    bool text_first;   // the text is written before the builder runs
    Build build;
    const char* builder;  // the builder's procedure name ("inline": the executor's own)
};

// The row of id, or nullptr when the serial link has no such operation.
const SerialOpRow* find_serial_op(int16_t id);

}  // namespace mxa

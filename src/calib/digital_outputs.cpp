/*
 * A click flips entry j of DOState and queues the write followed by its read-back. WriteDo
 * (serial) and StoreDOstate (network) pack all of DOState into one mask.
 */
#include "calib/digital_outputs.h"

#include "core/app.h"
#include "core/command_stack.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "wire/output_blocks.h"

namespace mxa {

static_assert(sop::OpWriteDo == nop::OpWriteDo && sop::OpReadDiDo == nop::OpReadDiDo);

void cmdDO_Click(App& app, int j) {
    app.trap("cmdDO_Click(Form1)", [&] {
        // at() throws for a j outside DOState.
        uint8_t& state = app.st.DOState.at(static_cast<size_t>(j));
        // Any value other than 1 becomes 1.
        state = state == 1 ? 0 : 1;
        // The colour follows the read-back, not the click.
        push_cmd(app.st, sop::OpReadDiDo);
        push_cmd(app.st, sop::OpWriteDo);
    });
}

void WriteDo(App& app) {
    app.trap("WriteDo(Form1)", [&] {
        send_serial_request(app, 0x0E, wire::encode_do_mask(wire::do_mask_of(app.st.DOState)), 9);
    });
}

bool StoreDOstate(App& app) {
    // Only fills NetTxData; nothing is sent here.
    return app.trap("StoreDOstate(Form1)",
                    [&] { app.st.NetTxData = wire::encode_do_mask(wire::do_mask_of(app.st.DOState)); });
}

}  // namespace mxa

/*
 * Sends the eight AQ engineering calibration values. The click parses txt_AQjust into
 * SysInfo.AQPrjVal and queues the write. SetAQPrjval (serial) or StorAQPrj (network) later encodes
 * whatever AQPrjVal holds at that moment.
 */
#include "calib/aq_calibration.h"

#include <QLineEdit>

#include "calib/box_number.h"
#include "core/app.h"
#include "core/command_stack.h"
#include "core/net_link.h"
#include "core/operation_ids.h"
#include "core/serial_link.h"
#include "wire/output_blocks.h"

namespace mxa {

static_assert(sop::OpWriteAqPrjval == nop::OpWriteAqPrjval);

void bt_AQAdjust_Click(App& app) {
    app.trap("bt_AQAdjust_Click(Form1)", [&] {
        // A refused box ends the click: the channels before it keep their new values.
        for (size_t c = 0; c < app.f.txt_AQjust.size(); ++c)
            app.st.SysInfo.AQPrjVal[c] = leading_int16(app.f.txt_AQjust[c]->text());
        // Reached only if every box parsed, so a refused box queues no write.
        push_cmd(app.st, sop::OpWriteAqPrjval);
    });
}

void SetAQPrjval(App& app) {
    app.trap("SetAQPrjval(Form1)", [&] {
        send_serial_request(app, 0x0A, wire::encode_i16_values(app.st.SysInfo.AQPrjVal), 23);
    });
}

bool StorAQPrj(App& app) {
    return app.trap("StorAQPrj(Form1)",
                    [&] { send_net_write(app, wire::encode_i16_values(app.st.SysInfo.AQPrjVal)); });
}

}  // namespace mxa

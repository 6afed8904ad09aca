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
        push_cmd(app.st, sop::OpWriteAqPrjval);
    });
}

void SetAQPrjval(App& app) {
    app.trap("SetAQPrjval(Form1)", [&] {
        auto& st = app.st;
        const wire::Bytes block = wire::encode_i16_values(st.SysInfo.AQPrjVal);
        st.SendLength = 23;
        st.ReplyLength = 23;
        st.ComBuf.assign(23, 0);
        st.ComBuf[2] = 0x0A;
        std::copy(block.begin(), block.end(), st.ComBuf.begin() + 3);
        SendCommand(app);
    });
}

bool StorAQPrj(App& app) {
    return app.trap("StorAQPrj(Form1)", [&] {
        app.st.NetTxData = wire::encode_i16_values(app.st.SysInfo.AQPrjVal);
        WriteCmd(app);
    });
}

}  // namespace mxa

#include "calib/idle_poll.h"

#include "core/app.h"
#include "core/net_link.h"
#include "core/serial_link.h"

namespace mxa {

void ReadData(App& app) {
    app.trap("ReadData(Form1)", [&] {
        auto& st = app.st;
        uint8_t fc = 0x08;  // raw A/D codes while editing
        int16_t reply = 51;
        if (st.ZFMode == 0) {
            fc = st.PollDiDoNext ? 0x0D : 0x09;
            reply = st.PollDiDoNext ? 31 : 29;
            st.PollDiDoNext = !st.PollDiDoNext;
        }
        st.SendLength = 7;
        st.ReplyLength = reply;
        st.ComBuf.assign(7, 0);
        st.ComBuf[2] = fc;
        SendCommand(app);
    });
}

bool CircularRead(App& app) {
    return app.trap("CircularRead(Form1)", [&] {
        auto& st = app.st;
        st.NetIndex = 10003;
        st.CmdArg = 0;
        st.NetSubIndex = st.PollDiDoNext ? 13 : (st.ZFMode == 0 ? 9 : 8);
        st.PollDiDoNext = !st.PollDiDoNext;
        ReadCmd(app);
    });
}

}  // namespace mxa
